/*
 * Turns the position named in a server message into a coloured line and a caret move in the
 * editor.
 */
#include "textedit/ErrorLineMark.h"

#include "core/ErrorPosition.h"
#include "core/SettingsStore.h"
#include "textedit/SyntaxMemoWithStuff.h"

namespace tarnwell {

int markErrorLine(TSyntaxMemoWithStuff* editor, const QString& message, int markedLine,
                  int lineShift) {
    std::optional<ErrorPosition> pos = findErrorPosition(message);
    if (pos)
        pos->line -= lineShift;
    if (!pos || pos->line < 1)
        return 0;
    // The old mark goes first, because clearing it later would wipe the new one when both are on
    // the same line.
    clearErrorLine(editor, markedLine);
    const Settings& s = settings();
    editor->setLineAttribute(pos->line, s.ErrorLineBGColor, s.ErrorLineFontColor);
    const QPoint caret = editor->caretFromServer(pos->line, pos->column);
    editor->setCaretXY(caret.x(), caret.y());
    return pos->line;
}

void clearErrorLine(TSyntaxMemoWithStuff* editor, int line) {
    if (line > 0)
        editor->setLineAttribute(line, -1, -1);
}

} // namespace tarnwell
