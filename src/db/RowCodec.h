#pragma once

// Private to the access layer: the cell format of a dataset's fetched rows in a
// RowStore, which RowWriter writes and RowReader reads back. RowCodec.cpp holds
// the format for all three, so that its per-cell helpers stay in one translation
// unit with the fetch and read loops that call them for every cell.

#include "db/FbValues.h"
#include "db/RowStore.h"

#include <vector>

namespace tarnwell::detail {

// The bytes of stored row `row` (for a replacement row built from another store).
const char* storedRow(const RowStore& store, const std::vector<ColumnDesc>& cols, qint64 row);
// Byte length of a stored row.
size_t rowLength(const std::vector<ColumnDesc>& cols, const char* row);
// Appends a whole text cell, as a replacement row's first column.
void appendTextCell(std::vector<char>& out, const char* text, quint16 length);

} // namespace tarnwell::detail
