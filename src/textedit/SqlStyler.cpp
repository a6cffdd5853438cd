/*
 * Lexes SQL in one pass from left to right. At each position the main loop picks a kind of token
 * from the current byte and the next one, finds the token's end, fills that range with its style
 * and moves on to the end. Bytes that no branch claims, such as blanks, keep the default style the
 * array starts with. The order of the branches matters: the comment openers are tested before the
 * operators, which contain the same characters.
 */
#include "textedit/SqlStyler.h"

#include "textedit/SqlKeywords.h"

#include <QSet>
#include <cctype>
#include <cstring>

namespace tarnwell {

namespace {

// Bytes from 0x80 up belong to multi-byte UTF-8 characters, so a name with accented letters stays
// one token. The parameter is unsigned because std::isalpha() must not get a negative value.
bool isIdentStart(unsigned char c) {
    return std::isalpha(c) || c == '_' || c >= 0x80;
}
bool isIdentChar(unsigned char c) {
    return isIdentStart(c) || std::isdigit(c) || c == '$';
}

// The set is filled once with lower-case words and the word is lowered before the lookup, so
// "Select" and "SELECT" both match.
bool isKeyword(const QByteArray& word) {
    static const QSet<QByteArray> keywords = [] {
        QSet<QByteArray> set;
        for (const QString& k : sqlHighlightKeywords())
            set.insert(k.toLatin1());
        return set;
    }();
    return keywords.contains(word.toLower());
}

bool isOperatorChar(char c) {
    static const char chars[] = "+-*/=<>()|,;.:[]!^~%";
    // strchr() also finds the terminating zero of the string, so a zero byte has to be ruled out
    // first.
    return c != '\0' && std::strchr(chars, c) != nullptr;
}

} // namespace

QByteArray styleSqlText(const QByteArray& text, bool startsInComment) {
    const qsizetype n = text.size();
    QByteArray styles(n, StyleDefault);
    qsizetype i = 0;
    auto fill = [&](qsizetype from, qsizetype to, char style) {
        for (qsizetype k = from; k < to; ++k)
            styles[k] = style;
    };
    auto blockComment = [&](qsizetype from) {
        const qsizetype close = text.indexOf("*/", from);
        const qsizetype end = close < 0 ? n : close + 2;
        fill(i, end, StyleComment);
        i = end;
    };

    if (startsInComment)
        blockComment(0);
    while (i < n) {
        const char c = text[i];
        // Zero stands in when there is no next byte and fits none of the tests below.
        const char next = i + 1 < n ? text[i + 1] : '\0';
        if (c == '/' && next == '*') {
            blockComment(i + 2);
        } else if (c == '-' && next == '-') {
            qsizetype end = i;
            // Stops before the line end, which keeps the default style; in the comment style it
            // would look like a block comment still open on the next line.
            while (end < n && text[end] != '\n' && text[end] != '\r')
                ++end;
            fill(i, end, StyleComment);
            i = end;
        } else if (c == '\'' || c == '"') {
            // A doubled quote stands for one quote inside the literal.
            qsizetype end = i + 1;
            while (end < n) {
                // In 'it''s' the quote at index 3 is followed by another, so end jumps to 5; the
                // quote at index 6 stands alone and ends the literal at 7.
                if (text[end] == c) {
                    if (end + 1 < n && text[end + 1] == c) {
                        end += 2;
                        continue;
                    }
                    ++end;
                    break;
                }
                ++end;
            }
            // A name in double quotes is an identifier even when it spells a keyword.
            fill(i, end, c == '\'' ? StyleString : StyleIdentifier);
            i = end;
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   (c == '.' && std::isdigit(static_cast<unsigned char>(next)))) {
            // Letters and points are taken along, so 1.5e10 is one number.
            qsizetype end = i + 1;
            while (end < n &&
                   (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '.'))
                ++end;
            fill(i, end, StyleNumber);
            i = end;
        } else if (isIdentStart(static_cast<unsigned char>(c))) {
            qsizetype end = i + 1;
            while (end < n && isIdentChar(static_cast<unsigned char>(text[end])))
                ++end;
            // The word is looked up as a whole, so "selected" is no keyword although it begins
            // with one.
            fill(i, end, isKeyword(text.mid(i, end - i)) ? StyleKeyword : StyleIdentifier);
            i = end;
        } else if (isOperatorChar(c)) {
            // At the last byte mid() returns a single character, which matches no pair and gives
            // length 1. In "a<=b" the pair "<=" gives one token of two bytes.
            const QByteArray pair = text.mid(i, 2);
            const qsizetype len =
                sqlMultiCharOperators().contains(QString::fromLatin1(pair)) ? 2 : 1;
            fill(i, i + len, StyleOperator);
            i += len;
        } else {
            ++i;
        }
    }
    return styles;
}

} // namespace tarnwell
