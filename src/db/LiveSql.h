#pragma once

#include <QString>
#include <QStringList>

namespace tarnwell::detail {

// The select with "<qualifier>.RDB$DB_KEY, " put in front of its column list (and a
// leading "*" qualified), so a live dataset can address each row it shows. The
// qualifier is the alias of the one table in FROM, else its name as written. Returns ""
// when the statement is not a plain select over one table, or a column is a subquery.
QString sqlWithDbKey(const QString& sql);

// The statements a live dataset posts, names quoted by QuoteIdentifier:
// "update T set A = ?, B = ? where rdb$db_key = ?",
// "insert into T (A, B) values (?, ?)" ("insert into T default values" for no
// columns) and "delete from T where rdb$db_key = ?".
QString liveUpdateSql(const QString& table, const QStringList& columns);
QString liveInsertSql(const QString& table, const QStringList& columns);
QString liveDeleteSql(const QString& table);

} // namespace tarnwell::detail
