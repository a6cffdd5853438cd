#pragma once

#include <QString>

class QWidget;

namespace tarnwell {

class TSyntaxMemoWithStuff;

// Open From File and Save To File of the editing windows.

// "Open File" / "Save File" dialogs with the SQL, text and all-files filters
// (save: default extension .sql, asks before overwriting). "" when cancelled.
QString chooseTextFileToOpen(QWidget* parent);
QString chooseTextFileToSave(QWidget* parent);

// Reads the file into the editor (in its own encoding, see TextFile); a file
// that cannot be read is reported and changes nothing.
bool openEditorText(QWidget* parent, TSyntaxMemoWithStuff* editor, const QString& fileName);
// Writes the editor's text in the encoding it was read in, unless the user
// chooses UTF-8 (asked only for texts read in another encoding). False when
// cancelled or not written (reported).
bool saveEditorText(QWidget* parent, TSyntaxMemoWithStuff* editor, const QString& fileName);

} // namespace tarnwell
