/*
 * Turns names and text into pieces of SQL, and typed names into catalogue names. QuoteIdentifier()
 * and CatalogueName() share one test for plain upper-case names, so a typed name that is plain
 * once upper-cased needs quotes in generated SQL only if it is reserved.
 */
#include "core/SqlQuoting.h"

#include "core/KeywordList.h"

namespace tarnwell {

namespace {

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
    return isFirebirdReservedWord(name);
}

QString QuoteIdentifier(const QString& name) {
    if (isPlainUpperIdentifier(name) && !IsReservedWord(name))
        return name;
    QString inner = name;
    // Inner quotes are doubled before the outer pair is added, or that pair would be doubled too.
    // An empty name becomes "".
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString CatalogueName(const QString& typed) {
    const QString name = typed.trimmed();
    // The size check keeps a lone quote, which both starts and ends the name, from being taken as
    // a quoted one.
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
