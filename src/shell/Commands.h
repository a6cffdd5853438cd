#pragma once

#include <QKeySequence>
#include <QString>
#include <functional>

class QWidget;

namespace tarnwell {

class TarnwellWindow;
enum class WindowKind;

// The strip's commands. Other windows forward project and view commands to the
// strip through these ids; subsystems plug their behaviour in with
// setCommandHandler().
enum class Command {
    NewProject,      // File > New Project...
    OpenProject,     // File > Open Project...
    CloseProject,    // File > Close Project...
    NewObject,       // File > New...
    CreateDatabase,  // File > Create Database...
    RunScriptFile,   // File > Run Script File...
    Connect,         // File > Connect...
    Disconnect,      // File > Disconnect
    PrintSetup,      // File > Print Setup...
    Exit,            // File > Exit
    DatabaseManager, // View > Database Manager...
    ProjectOptions,  // View > Project Options...
    NextWindow,      // View > Next Window
    SqlEditor,       // Tools > SQL Editor...
    MetadataExtract, // Tools > Metadata Extract...
    SearchMetadata,  // Tools > Search Metadata...
    SyntaxHelp,      // Tools > Syntax Help...
    CodeSnippets,    // Tools > SQL Code Snippets...
    SqlTrace,        // Tools > SQL Trace
    Options,         // Tools > Options...
    RecordNewScript, // Script > Record New Script...
    AppendToScript,  // Script > Append to Existing Script...
    RecordScript,    // Script > Record
    StopScript,      // Script > Stop
    WindowList,      // Window > Window List...
    HelpTopics,      // Help > Help Topics
    Tutorial,        // Help > Tutorial
    About,           // Help > About...
};

// The strip's caption (with its access key) and shortcut of a command; windows
// that forward a command show the same.
QString commandCaption(Command command);
QKeySequence commandShortcut(Command command);

// The sender is the window the command came from: the strip itself, or the
// window that forwarded it.
using CommandHandler = std::function<void(QWidget* sender)>;

// Commands whose behaviour belongs to another subsystem (projects,
// connection, editors, extract, scripts, options ...) do nothing until a
// handler is set. A handler set for a command the strip implements itself
// replaces the strip's behaviour. Passing an empty handler removes it.
void setCommandHandler(Command command, CommandHandler handler);
bool hasCommandHandler(Command command);
// Runs the handler if one is set; returns whether one ran.
bool runCommandHandler(Command command, QWidget* sender);
// Whether choosing the command does something: a handler is set, or the strip
// does it itself (with the window factory it needs, where it opens a window).
bool commandAvailable(Command command);

// Creates the window of a single-instance or on-demand kind (explorer, syntax
// help, code snippets, SQL trace, SQL editor). The factory shows nothing;
// the caller shows the window.
using WindowFactory = std::function<TarnwellWindow*()>;
void setWindowFactory(WindowKind kind, WindowFactory factory);
TarnwellWindow* createWindow(WindowKind kind); // null when no factory is set
bool hasWindowFactory(WindowKind kind);

} // namespace tarnwell
