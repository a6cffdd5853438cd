#pragma once

// Private to the access layer: how a dataset's fetched rows are written into a
// RowStore and read back.

#include "FbValues.h"
#include "RowStore.h"

#include <string>
#include <vector>

namespace tarnwell::detail {

// Appends rows of output messages to a store. Each cell is a tag byte (0 is NULL)
// and its bytes: integers, dates and times keep only the low bytes that sign-extend
// back to the value; text (CHAR without padding) keeps its length in the tag when
// short, and a text that starts like the same column of the row before, in the same
// index group of the store, keeps only what differs. Every other value is raw.
class RowWriter {
public:
    void append(RowStore& store, const std::vector<ColumnDesc>& cols, const unsigned char* msg);

private:
    std::vector<std::string> m_previous; // each column's text in the row before
};

// Column col of stored row `row` as toText / toVariant take it (integers back at
// their column's width); nullptr for NULL. Bytes that had to be rebuilt are in
// scratch, which must outlive their use.
const char* readCell(const RowStore& store, const std::vector<ColumnDesc>& cols, qint64 row,
                     int col, int& length, std::string& scratch);
// The bytes of stored row `row` (for a replacement row built from another store).
const char* storedRow(const RowStore& store, const std::vector<ColumnDesc>& cols, qint64 row);
// Byte length of a stored row.
size_t rowLength(const std::vector<ColumnDesc>& cols, const char* row);
// Appends a whole text cell, as a replacement row's first column.
void appendTextCell(std::vector<char>& out, const char* text, quint16 length);

} // namespace tarnwell::detail
