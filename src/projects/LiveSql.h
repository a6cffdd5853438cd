#pragma once

#include <QString>

namespace tarnwell::detail {

// The select with "<qualifier>.RDB$DB_KEY, " put in front of its column list (and a
// leading "*" qualified), so a live dataset can address each row it shows. The
// qualifier is the alias of the one table in FROM, else its name as written. Returns ""
// when the statement is not a plain select over one table, or a column is a subquery.
QString sqlWithDbKey(const QString& sql);

} // namespace tarnwell::detail
