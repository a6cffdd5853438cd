/*
 * Breaks SQL text into tokens in one pass, skipping blanks and comments, and gives each token its
 * place in the text and its parenthesis depth. It checks no syntax: unclosed quotes and comments
 * simply run to the end.
 */
#include "db/SqlTokens.h"

namespace tarnwell::detail {

QList<Token> tokenize(const QString& s, int maxTokens) {
    QList<Token> out;
    int depth = 0;
    int i = 0;
    const int n = int(s.size());
    // A negative maxTokens sets no limit.
    while (i < n && (maxTokens < 0 || out.size() < maxTokens)) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && s.at(i + 1) == QLatin1Char('-')) {
            while (i < n && s.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && s.at(i + 1) == QLatin1Char('*')) {
            const int close = int(s.indexOf(QStringLiteral("*/"), i + 2));
            i = close < 0 ? n : close + 2;
            continue;
        }
        Token t;
        t.start = i;
        // Taken before the parenthesis itself is counted: in "(a)" the depths are 0, 1 and 1.
        t.depth = depth;
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            ++i;
            while (i < n) {
                if (s.at(i) == c) {
                    // A doubled quote belongs to the text, so 'it''s' is one token.
                    if (i + 1 < n && s.at(i + 1) == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
        } else if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$')) {
            while (i < n && (s.at(i).isLetterOrNumber() || s.at(i) == QLatin1Char('_') ||
                             s.at(i) == QLatin1Char('$')))
                ++i;
        } else {
            if (c == QLatin1Char('('))
                ++depth;
            else if (c == QLatin1Char(')'))
                --depth;
            ++i;
        }
        t.end = i;
        t.text = s.mid(t.start, t.end - t.start);
        // Double-quoted names are case-sensitive in SQL, so "User" must not match the keyword
        // USER.
        t.upper = t.text.startsWith(QLatin1Char('"')) ? t.text : t.text.toUpper();
        out.append(t);
    }
    return out;
}

} // namespace tarnwell::detail
