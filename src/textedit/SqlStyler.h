#pragma once

#include <QByteArray>

namespace tarnwell {

// Style numbers of the SQL highlighter's elements.
enum SqlStyle : char {
    StyleDefault = 0,
    StyleIdentifier = 3,
    StyleString = 4,
    StyleNumber = 5,
    StyleComment = 6,
    StyleOperator = 11,
    StyleKeyword = 12,
};

// Lexes UTF-8 SQL text and returns one style number per byte (the editor
// stores styles per byte). startsInComment continues a /* */ comment begun
// before the text. Line ends inside a /* */ comment take the comment style and
// every other line end the default style, so the style of the byte before a
// line start tells whether a block comment is still open there.
QByteArray styleSqlText(const QByteArray& utf8, bool startsInComment);

} // namespace tarnwell
