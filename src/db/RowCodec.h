#pragma once

// Private to the access layer: how a dataset's fetched rows are written into a
// RowStore and read back.

#include "db/FbValues.h"
#include "db/RowStore.h"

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

// Reads cells back. A text kept as what differs from the row before is rebuilt from
// the start of its index group, or from the last one rebuilt in that column when
// reading in order (a grid, an export).
class RowReader {
public:
    bool isNull(const RowStore& store, const std::vector<ColumnDesc>& cols, qint64 row,
                int col) const;
    // Column col of stored row `row` as toText / toVariant take it (integers back at
    // their column's width); nullptr for NULL. Valid until the next call.
    const char* cell(const RowStore& store, const std::vector<ColumnDesc>& cols, qint64 row,
                     int col, int& length) const;

private:
    struct Rebuilt {
        quint64 generation = 0;
        qint64 row = -1;
        std::string text;
    };
    mutable std::vector<Rebuilt> m_rebuilt; // per column
    mutable std::string m_scratch;
};
// The bytes of stored row `row` (for a replacement row built from another store).
const char* storedRow(const RowStore& store, const std::vector<ColumnDesc>& cols, qint64 row);
// Byte length of a stored row.
size_t rowLength(const std::vector<ColumnDesc>& cols, const char* row);
// Appends a whole text cell, as a replacement row's first column.
void appendTextCell(std::vector<char>& out, const char* text, quint16 length);

} // namespace tarnwell::detail
