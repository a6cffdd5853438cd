#pragma once

#include <QString>
#include <optional>

namespace tarnwell {

// Where a server error points: a 1-based line and column as the message says them.
struct ErrorPosition {
    int line = 0;
    int column = 0;
    bool operator==(const ErrorPosition&) const = default;
};

// Reads the position out of a server error message: the first number token
// after a word LINE is the line; after CHAR, or COLUMN (Firebird's word), the
// column; a position word met before the number replaces the pending one, and
// later mentions win. Numbers that do not convert to an integer are ignored.
// Returns the absolute values, or nothing when the line or the column is
// missing or both are zero. Every window that marks server errors uses this;
// the column counts UTF-8 bytes, and TSyntaxMemoWithStuff::caretFromServer()
// turns the pair into an editor position.
std::optional<ErrorPosition> findErrorPosition(const QString& message);

} // namespace tarnwell
