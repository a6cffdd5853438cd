#pragma once

#include <QString>

class QWidget;

namespace tarnwell {

class TSyntaxMemoWithStuff;

// Open From File and Save To File of the editing windows.

// "Open File" / "Save File" dialogs with the SQL, text and all-files filters
// (save: default extension .sql, asks before overwriting). "" when cancelled.
QString chooseTextFileToOpen(QWidget* parent);
QString chooseTextFileToSave(QWidget* parent, const QString& title = QStringLiteral("Save File"));

// Reads the file into the editor (in its own encoding, see TextFile); a file
// that cannot be read is reported and changes nothing.
bool openEditorText(QWidget* parent, TSyntaxMemoWithStuff* editor, const QString& fileName);
// Writes the editor's text in the encoding it was read in, unless the user
// chooses UTF-8 (asked only for texts read in another encoding). False when
// cancelled or not written (reported).
bool saveEditorText(QWidget* parent, TSyntaxMemoWithStuff* editor, const QString& fileName);

// The two commands whole: asks before replacing a non-empty editor's text
// ("Opening from a text file will clear ..."), then opens the chosen file;
// or saves to the file chosen in the save dialog. The file used, "" when
// cancelled or failed.
QString openEditorFromFile(TSyntaxMemoWithStuff* editor, QWidget* parent);
QString saveEditorToFile(TSyntaxMemoWithStuff* editor, QWidget* parent,
                         const QString& title = QStringLiteral("Save File"));

} // namespace tarnwell
