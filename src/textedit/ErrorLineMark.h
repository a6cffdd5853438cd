#pragma once

#include <QString>

namespace tarnwell {

class TSyntaxMemoWithStuff;

// Marks where a server error points in a source editor: when the message names
// a position (findErrorPosition), the line gets the error-line colours of the
// settings and the caret goes to the position. Returns the marked line, or
// markedLine unchanged when the message names no position. The mark of
// markedLine is cleared first. lineShift: how many lines of the statement the
// server saw come before the editor's first line; a position among them marks
// nothing.
int markErrorLine(TSyntaxMemoWithStuff* editor, const QString& message, int markedLine,
                  int lineShift = 0);

// Takes the error-line colours off the line again; line 0 is no line.
void clearErrorLine(TSyntaxMemoWithStuff* editor, int line);

} // namespace tarnwell
