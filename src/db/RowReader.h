#pragma once

// Private to the access layer: how a dataset's fetched rows are read back from
// a RowStore (the cell format is RowCodec.h's).

#include "db/FbValues.h"
#include "db/RowStore.h"

#include <string>
#include <vector>

namespace tarnwell::detail {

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

} // namespace tarnwell::detail
