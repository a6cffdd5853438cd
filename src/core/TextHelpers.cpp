/*
 * Small string routines for splitting, trimming and wrapping text. They work on copies and leave
 * the caller's string alone; WrapText is built on repeated calls of SplitLineAt.
 */
#include "core/TextHelpers.h"

namespace tarnwell {

// Cuts one field off the front per pass: for "a;b;c" and n = 2 the first pass leaves "b;c" and the
// second returns "b". An n below 1 gives an empty string.
QString GetDelimitedField(const QString& text, int n, QChar delimiter) {
    QString copy = text;
    for (int i = 1; i <= n; ++i) {
        const int at = int(copy.indexOf(delimiter));
        // The last field has no delimiter behind it, so what remains is the answer only when field
        // n has been reached.
        if (at < 0)
            return i == n ? copy : QString();
        if (i == n)
            return copy.left(at);
        copy.remove(0, at + 1);
    }
    return {};
}

QString TrimControls(const QString& text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && text.at(begin).unicode() <= 32)
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

QString FlattenWhitespace(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    return out;
}

bool CloseParenNear(int p, const QString& text) {
    // Positions outside the text are skipped, so p may lie before its start or near its end.
    for (int i = p; i <= p + 6; ++i)
        if (i >= 1 && i <= text.size() && text.at(i - 1) == QLatin1Char(')'))
            return true;
    return false;
}

SplitLine SplitLineAt(const QString& text, int width) {
    QString t = text;
    if (t.startsWith(QLatin1Char(' ')))
        t.remove(0, 1);
    if (t.size() <= width)
        return {t, {}};
    // "ab cd" at width 4 gives "ab " and " cd": the blank is in both parts, and the next call
    // drops it from the rest. The width must be at least 1 for the rest to shrink.
    for (int p = width; p >= 1; --p)
        if (t.at(p - 1) == QLatin1Char(' '))
            return {t.left(p), t.mid(p - 1)};
    // No blank to break at: cut hard so nothing is lost and the caller moves on.
    return {t.left(width), t.mid(width)};
}

QString WrapText(const QString& text) {
    QString t = text;
    // Breaks are deleted, not replaced, so "ab" and "cd" on two lines become "abcd".
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    SplitLine part = SplitLineAt(t, 80);
    QString result = part.head;
    while (!part.rest.isEmpty()) {
        // Each call drops the rest's leading blank, so the rest always shrinks.
        part = SplitLineAt(part.rest, 80);
        result += QStringLiteral("\r\n") + part.head;
    }
    return result;
}

} // namespace tarnwell
