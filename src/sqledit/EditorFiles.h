#pragma once

#include <QString>

class QWidget;

namespace tarnwell {

class TSyntaxMemoWithStuff;

// File > Open From File... and Save To File... of the editing windows.

// The save dialog (SQL, text and all files; ".sql" added when no extension
// is given; overwrite prompt); "" when cancelled.
QString chooseSaveFile(QWidget* parent, const QString& title = QStringLiteral("Save File"));

// Asks before replacing a non-empty editor's text ("Opening from a text file
// will clear ..."), then loads the file chosen in the "Open File" dialog.
// Errors show in an error box.
void openEditorFromFile(TSyntaxMemoWithStuff* editor, QWidget* parent);

// Writes the editor's text to the file chosen in the save dialog.
void saveEditorToFile(TSyntaxMemoWithStuff* editor, QWidget* parent,
                      const QString& title = QStringLiteral("Save File"));

} // namespace tarnwell
