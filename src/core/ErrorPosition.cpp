#include "core/ErrorPosition.h"

#include "core/TextParser.h"

#include <cstdlib>

namespace tarnwell {

namespace {

enum class PositionWord { None, Line, Column };

PositionWord positionWord(const TToken& token) {
    if (token.kind != tkIdentifier)
        return PositionWord::None;
    const QString word = token.text.toUpper();
    if (word == QLatin1String("LINE"))
        return PositionWord::Line;
    if (word == QLatin1String("CHAR") || word == QLatin1String("COLUMN"))
        return PositionWord::Column;
    return PositionWord::None;
}

} // namespace

std::optional<ErrorPosition> findErrorPosition(const QString& message) {
    if (message.isEmpty())
        return std::nullopt;
    TTextParser parser(message);
    TToken token;
    ErrorPosition position;
    bool lineFound = false;
    bool columnFound = false;
    PositionWord pending = PositionWord::None;
    // The number belongs to the last position word before it: Firebird writes
    // "-Column unknown / -X / -At line 2, column 8", where the first "Column"
    // is part of the message and must not take the line's number.
    for (parser.nextToken(token); token.kind != tkEnd; parser.nextToken(token)) {
        const PositionWord word = positionWord(token);
        if (word != PositionWord::None) {
            pending = word;
            continue;
        }
        if (token.kind != tkNumber || pending == PositionWord::None)
            continue;
        bool ok = false;
        const int number = token.text.toInt(&ok);
        if (ok && pending == PositionWord::Line) {
            position.line = number;
            lineFound = true;
        } else if (ok) {
            position.column = number;
            columnFound = true;
        }
        pending = PositionWord::None;
    }
    if (!lineFound || !columnFound)
        return std::nullopt;
    position.line = std::abs(position.line);
    position.column = std::abs(position.column);
    if (position.line == 0 && position.column == 0)
        return std::nullopt;
    return position;
}

} // namespace tarnwell
