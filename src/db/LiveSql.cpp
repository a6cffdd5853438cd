/*
 * Rewrites a select over one table so that it also returns each row's RDB$DB_KEY, and builds the
 * statements that change a row found by that key. The select is scanned as tokens, not parsed; a
 * shape the scan does not accept gives an empty string. New text is spliced in at token offsets,
 * so the rest of the statement stays as written. Values go in as ? parameters, and in an update
 * the key is the last one.
 */
#include "db/LiveSql.h"
#include "core/SqlQuoting.h"
#include "db/SqlTokens.h"

#include <QSet>

namespace tarnwell::detail {

namespace {

bool isName(const Token& t) {
    const QChar c = t.text.at(0);
    return c == QLatin1Char('"') || c.isLetter();
}

} // namespace

QString sqlWithDbKey(const QString& sql) {
    static const QSet<QString> afterTable = {
        "WHERE", "ORDER", "GROUP", "PLAN",  "HAVING", "ROWS",  "FOR",     "WITH",   "UNION",
        "JOIN",  "INNER", "LEFT",  "RIGHT", "FULL",   "CROSS", "NATURAL", "OFFSET", "FETCH"};
    // Spares the tokenizer every statement that plainly is no select.
    const QStringView lead = QStringView(sql).trimmed().left(6);
    // Text that opens with something other than a letter, such as a comment, cannot be judged by
    // six characters and goes on to the tokenizer.
    if (!lead.isEmpty() && lead.at(0).isLetter() &&
        lead.compare(QLatin1String("SELECT"), Qt::CaseInsensitive) != 0)
        return {};
    const QList<Token> t = tokenize(sql);
    if (t.isEmpty() || t[0].upper != QLatin1String("SELECT"))
        return {};
    // DISTINCT with the row key added would count every row as distinct.
    for (const Token& w : t)
        if (w.upper == QLatin1String("DISTINCT"))
            return {};
    int i = 1;
    // FIRST n / SKIP n / DISTINCT / ALL before the column list.
    while (i < t.size()) {
        const QString& w = t[i].upper;
        if (w == QLatin1String("FIRST") || w == QLatin1String("SKIP")) {
            ++i;
            if (i < t.size() && t[i].text == QLatin1String("(")) {
                const int depth = t[i].depth;
                ++i;
                // The closing parenthesis is matched at one more than the depth of the opening
                // one, so pairs nested inside FIRST (...) do not end the skip early.
                while (i < t.size() &&
                       !(t[i].text == QLatin1String(")") && t[i].depth == depth + 1))
                    ++i;
            }
            ++i;
        } else if (w == QLatin1String("DISTINCT") || w == QLatin1String("ALL")) {
            ++i;
        } else {
            break;
        }
    }
    // A missing count or an unclosed parenthesis leaves i at the end or one past it.
    if (i >= t.size())
        return {};
    const int listStart = i;
    int from = -1;
    // Only a FROM at depth 0 starts the clause; the one in extract(year from D) lies deeper.
    for (int k = listStart; k < t.size(); ++k)
        if (t[k].depth == 0 && t[k].upper == QLatin1String("FROM")) {
            from = k;
            break;
        }
    if (from < 0 || from + 1 >= t.size() || !isName(t[from + 1]))
        return {};
    // A subquery column shows another row (of this table or another) than the
    // one the key addresses: an edit of it would be posted to the wrong row.
    for (int k = listStart; k < from; ++k)
        if (t[k].upper == QLatin1String("SELECT"))
            return {};
    const Token& table = t[from + 1];
    QString qualifier = table.text;
    int k = from + 2;
    if (k < t.size() && t[k].upper == QLatin1String("AS"))
        ++k;
    // In "from T where" the keyword is in afterTable, so T stays the qualifier; in "from T x
    // where" x replaces it, because an alias hides the table's name.
    if (k < t.size() && isName(t[k]) && !afterTable.contains(t[k].upper)) {
        qualifier = t[k].text;
        ++k;
    }
    // Only one table: nothing but the end, a clause keyword or ";" may follow.
    if (k < t.size() && !afterTable.contains(t[k].upper) && t[k].text != QLatin1String(";"))
        return {};
    // The join keywords and UNION are in afterTable so that they are not taken for an alias; they
    // pass the check above and are refused here.
    for (int j = k; j < t.size(); ++j)
        if (t[j].depth == 0 &&
            (t[j].upper == QLatin1String("JOIN") || t[j].upper == QLatin1String("UNION")))
            return {};
    // "select first 5 * from T x" becomes "select first 5 x.RDB$DB_KEY, x.* from T x".
    const Token& first = t[listStart];
    QString out = sql.left(first.start) + qualifier + QStringLiteral(".RDB$DB_KEY, ");
    if (first.text == QLatin1String("*"))
        out += qualifier + QStringLiteral(".*") + sql.mid(first.end);
    else
        out += sql.mid(first.start);
    return out;
}

namespace {

QStringList quoted(const QStringList& names) {
    QStringList out;
    for (const QString& n : names)
        out << QuoteIdentifier(n);
    return out;
}

} // namespace

QString liveUpdateSql(const QString& table, const QStringList& columns) {
    QStringList sets;
    for (const QString& c : quoted(columns))
        sets << c + QStringLiteral(" = ?");
    // One arg() call fills both markers in a single pass; a chained second call could also replace
    // a %1 inside the quoted table name.
    return QStringLiteral("update %1 set %2 where rdb$db_key = ?")
        .arg(QuoteIdentifier(table), sets.join(QStringLiteral(", ")));
}

QString liveInsertSql(const QString& table, const QStringList& columns) {
    if (columns.isEmpty())
        return QStringLiteral("insert into %1 default values").arg(QuoteIdentifier(table));
    // One mark per column, so values must be bound in the order of columns.
    const QStringList marks(columns.size(), QStringLiteral("?"));
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(QuoteIdentifier(table), quoted(columns).join(QStringLiteral(", ")),
             marks.join(QStringLiteral(", ")));
}

QString liveDeleteSql(const QString& table) {
    return QStringLiteral("delete from %1 where rdb$db_key = ?").arg(QuoteIdentifier(table));
}

} // namespace tarnwell::detail
