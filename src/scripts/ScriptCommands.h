#pragma once

class QWidget;

namespace tarnwell {

class TfrmScriptEditor;

// The Script menu's commands. The strip enables them; these do the work.
// parent is the window the command came from (dialogs are shown over it).

// Script > Record New Script...: asks about an open script window, asks for
// the file, asks before overwriting, writes the header and opens a stopped
// script window on the file. Returns the window, or null when the user
// stopped or writing failed (the error was shown).
TfrmScriptEditor* RecordNewScript(QWidget* parent);

// Script > Append to Existing Script...: the same questions, then a stopped
// script window on the chosen file; nothing is written. Null when the user
// stopped or the file could not be read (the error was shown).
TfrmScriptEditor* AppendToExistingScript(QWidget* parent);

// Plugs the four Script menu commands (Record New Script, Append to Existing
// Script, Record, Stop) and File > Run Script File... into the strip's command
// handlers.
void installScriptCommands();

} // namespace tarnwell
