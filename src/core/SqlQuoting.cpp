#include "core/SqlQuoting.h"

#include <QSet>

namespace tarnwell {

namespace {

const QSet<QString>& reservedWords() {
    static const QSet<QString> words = [] {
        const char* list[] = {"ADD",
                              "ADMIN",
                              "ALL",
                              "ALTER",
                              "AND",
                              "ANY",
                              "AS",
                              "AT",
                              "AVG",
                              "BEGIN",
                              "BETWEEN",
                              "BIGINT",
                              "BIT_LENGTH",
                              "BLOB",
                              "BOOLEAN",
                              "BOTH",
                              "BY",
                              "CASE",
                              "CAST",
                              "CHAR",
                              "CHAR_LENGTH",
                              "CHARACTER",
                              "CHARACTER_LENGTH",
                              "CHECK",
                              "CLOSE",
                              "COLLATE",
                              "COLUMN",
                              "COMMIT",
                              "CONNECT",
                              "CONSTRAINT",
                              "CORR",
                              "COUNT",
                              "COVAR_POP",
                              "COVAR_SAMP",
                              "CREATE",
                              "CROSS",
                              "CURRENT",
                              "CURRENT_CONNECTION",
                              "CURRENT_DATE",
                              "CURRENT_ROLE",
                              "CURRENT_TIME",
                              "CURRENT_TIMESTAMP",
                              "CURRENT_TRANSACTION",
                              "CURRENT_USER",
                              "CURSOR",
                              "DATE",
                              "DAY",
                              "DEC",
                              "DECIMAL",
                              "DECLARE",
                              "DEFAULT",
                              "DELETE",
                              "DELETING",
                              "DETERMINISTIC",
                              "DISCONNECT",
                              "DISTINCT",
                              "DOUBLE",
                              "DROP",
                              "ELSE",
                              "END",
                              "ESCAPE",
                              "EXECUTE",
                              "EXISTS",
                              "EXTERNAL",
                              "EXTRACT",
                              "FALSE",
                              "FETCH",
                              "FILTER",
                              "FLOAT",
                              "FOR",
                              "FOREIGN",
                              "FROM",
                              "FULL",
                              "FUNCTION",
                              "GDSCODE",
                              "GLOBAL",
                              "GRANT",
                              "GROUP",
                              "HAVING",
                              "HOUR",
                              "IN",
                              "INDEX",
                              "INNER",
                              "INSENSITIVE",
                              "INSERT",
                              "INSERTING",
                              "INT",
                              "INTEGER",
                              "INTO",
                              "IS",
                              "JOIN",
                              "LEADING",
                              "LEFT",
                              "LIKE",
                              "LONG",
                              "LOWER",
                              "MAX",
                              "MERGE",
                              "MIN",
                              "MINUTE",
                              "MONTH",
                              "NATIONAL",
                              "NATURAL",
                              "NCHAR",
                              "NO",
                              "NOT",
                              "NULL",
                              "NUMERIC",
                              "OCTET_LENGTH",
                              "OF",
                              "OFFSET",
                              "ON",
                              "ONLY",
                              "OPEN",
                              "OR",
                              "ORDER",
                              "OUTER",
                              "OVER",
                              "PARAMETER",
                              "PLAN",
                              "POSITION",
                              "POST_EVENT",
                              "PRECISION",
                              "PRIMARY",
                              "PROCEDURE",
                              "RDB$DB_KEY",
                              "RDB$RECORD_VERSION",
                              "REAL",
                              "RECORD_VERSION",
                              "RECREATE",
                              "RECURSIVE",
                              "REFERENCES",
                              "REGR_AVGX",
                              "REGR_AVGY",
                              "REGR_COUNT",
                              "REGR_INTERCEPT",
                              "REGR_R2",
                              "REGR_SLOPE",
                              "REGR_SXX",
                              "REGR_SXY",
                              "REGR_SYY",
                              "RELEASE",
                              "RETURN",
                              "RETURNING_VALUES",
                              "RETURNS",
                              "REVOKE",
                              "RIGHT",
                              "ROLLBACK",
                              "ROW",
                              "ROW_COUNT",
                              "ROWS",
                              "SAVEPOINT",
                              "SCROLL",
                              "SECOND",
                              "SELECT",
                              "SENSITIVE",
                              "SET",
                              "SIMILAR",
                              "SMALLINT",
                              "SOME",
                              "SQLCODE",
                              "SQLSTATE",
                              "START",
                              "STDDEV_POP",
                              "STDDEV_SAMP",
                              "SUM",
                              "TABLE",
                              "THEN",
                              "TIME",
                              "TIMESTAMP",
                              "TO",
                              "TRAILING",
                              "TRIGGER",
                              "TRIM",
                              "TRUE",
                              "UNION",
                              "UNIQUE",
                              "UNKNOWN",
                              "UPDATE",
                              "UPDATING",
                              "UPPER",
                              "USER",
                              "USING",
                              "VALUE",
                              "VALUES",
                              "VAR_POP",
                              "VAR_SAMP",
                              "VARCHAR",
                              "VARIABLE",
                              "VARYING",
                              "VIEW",
                              "WHEN",
                              "WHERE",
                              "WHILE",
                              "WITH",
                              "YEAR"};
        QSet<QString> set;
        for (const char* w : list)
            set.insert(QString::fromLatin1(w));
        return set;
    }();
    return words;
}

bool isPlainUpperIdentifier(const QString& name) {
    if (name.isEmpty() || name.at(0) < QLatin1Char('A') || name.at(0) > QLatin1Char('Z'))
        return false;
    for (QChar c : name) {
        const bool ok = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                        (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_') ||
                        c == QLatin1Char('$');
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

bool IsReservedWord(const QString& name) {
    return reservedWords().contains(name.toUpper());
}

QString QuoteIdentifier(const QString& name) {
    if (isPlainUpperIdentifier(name) && !IsReservedWord(name))
        return name;
    QString inner = name;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString CatalogueName(const QString& typed) {
    const QString name = typed.trimmed();
    if (name.size() >= 2 && name.startsWith(QLatin1Char('"')) && name.endsWith(QLatin1Char('"')))
        return name.mid(1, name.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    const QString upper = name.toUpper();
    return isPlainUpperIdentifier(upper) ? upper : name;
}

QString QuoteString(const QString& text) {
    QString inner = text;
    inner.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

QString CommentSafe(QString text) {
    return text.replace(QStringLiteral("*/"), QStringLiteral("* /"));
}

} // namespace tarnwell
