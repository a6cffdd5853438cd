#pragma once

#include "core/Workspace.h"

#include <QString>

class QWidget;

namespace tarnwell {

class TarnwellWindow;
enum class WindowKind;

// Operations on the program's open windows. They need no strip, so windows
// under test can call them; the strip's methods of the same meaning call these.

// Closes the first open editor of that kind (Table ... Function) whose object
// name equals name, upper-cased, after setting its dropped-object mark.
void closeDroppedObjectEditor(const QString& name, ObjectKind kind);

// Asks every open code snippets window to reload its catalogue.
void refreshCodeSnippets();

bool isScriptEditorOpen();
bool isScriptRecording();

// Single-instance tool windows: every open window of the kind is brought to
// front; only if none is open is one created (through its factory) and shown.
// Returns the first window found or the new one (null without a factory).
TarnwellWindow* showSingleInstance(WindowKind kind);

// Closes every window that needs the connection (all but SQL trace windows).
void closeConnectionWindows();

// Next Window: brings the window before the sender among the candidate windows
// (most recently activated first; minimised windows and explorers skipped) to
// front, wrapping around. A sender that is not a candidate counts as entry 0.
// Does nothing with fewer than two candidates. Returns the target or null.
TarnwellWindow* activateNextWindow(QWidget* sender);

// Runs a strip command on behalf of a window: through the strip when one
// exists, otherwise straight through the registered handler.
enum class Command;
void runStripCommand(Command command, QWidget* sender);

// Paste is offered only while the clipboard holds text.
bool clipboardHasText();

} // namespace tarnwell
