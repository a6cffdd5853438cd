#pragma once

// Private to the access layer: how a dataset's fetched rows are written into a
// RowStore (the cell format is RowCodec.h's).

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

} // namespace tarnwell::detail
