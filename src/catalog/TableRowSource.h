#pragma once

#include <QStringList>
#include <functional>

namespace tarnwell {

struct Table;

// Supplies the rows of a table as SQL literals, one list per row in the order of
// the columns asked for.
class TableRowSource {
public:
    virtual ~TableRowSource() = default;
    using RowFn = std::function<void(const QStringList& literals)>;
    virtual void forEachRow(const Table& table, const QStringList& columns, const RowFn& fn) = 0;
};

} // namespace tarnwell
