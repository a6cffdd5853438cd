/*
 * Keeps two program-wide tables, one of command handlers and one of window factories, and answers
 * from them what can be run or opened. A registration changes its table first and then has the
 * bound actions checked again, so menu items follow it. Running a command uses the handler table
 * alone, while the availability check falls back to the factories and a fixed list of commands.
 * Captions and shortcuts are plain lookups that touch neither table.
 */
#include "shell/Commands.h"
#include "shell/Availability.h"
#include "shell/TarnwellWindow.h"

#include <QHash>

namespace tarnwell {

namespace {

// The table is built on first use, so code that registers during static initialisation already
// finds it ready. The key is the enum value as an int, which gives one handler per command.
QHash<int, CommandHandler>& handlers() {
    static QHash<int, CommandHandler> table;
    return table;
}

// Separate from the handlers because the int key is a window kind here and a command there.
QHash<int, WindowFactory>& factories() {
    static QHash<int, WindowFactory> table;
    return table;
}

} // namespace

// The switch has no default, so a compiler that checks enum switches can warn when a new command
// lacks a caption. The & marks the access key.
QString commandCaption(Command command) {
    switch (command) {
    case Command::NewProject:
        return QStringLiteral("&New Project...");
    case Command::OpenProject:
        return QStringLiteral("&Open Project...");
    case Command::CloseProject:
        return QStringLiteral("&Close Project...");
    case Command::NewObject:
        return QStringLiteral("Ne&w...");
    case Command::CreateDatabase:
        return QStringLiteral("&Create Database...");
    case Command::RunScriptFile:
        return QStringLiteral("&Run Script File...");
    case Command::Connect:
        return QStringLiteral("C&onnect...");
    case Command::Disconnect:
        return QStringLiteral("&Disconnect");
    case Command::PrintSetup:
        return QStringLiteral("Print Set&up...");
    case Command::Exit:
        return QStringLiteral("E&xit");
    case Command::DatabaseManager:
        return QStringLiteral("&Database Manager...");
    case Command::ProjectOptions:
        return QStringLiteral("&Project Options...");
    case Command::NextWindow:
        return QStringLiteral("&Next Window");
    case Command::SqlEditor:
        return QStringLiteral("&SQL Editor...");
    case Command::MetadataExtract:
        return QStringLiteral("&Metadata Extract...");
    case Command::SearchMetadata:
        return QStringLiteral("S&earch Metadata...");
    case Command::SyntaxHelp:
        return QStringLiteral("Syntax Help...");
    case Command::CodeSnippets:
        return QStringLiteral("SQL Code Snippets...");
    case Command::SqlTrace:
        return QStringLiteral("S&QL Trace");
    case Command::Options:
        return QStringLiteral("&Options...");
    case Command::RecordNewScript:
        return QStringLiteral("&Record New Script...");
    case Command::AppendToScript:
        return QStringLiteral("&Append to Existing Script...");
    case Command::RecordScript:
        return QStringLiteral("R&ecord");
    case Command::StopScript:
        return QStringLiteral("&Stop");
    case Command::WindowList:
        return QStringLiteral("&Window List...");
    case Command::HelpTopics:
        return QStringLiteral("&Help Topics");
    case Command::Tutorial:
        return QStringLiteral("Tutorial");
    case Command::About:
        return QStringLiteral("&About...");
    }
    // Reached only for a value that is none of the enumerators; the caption is then empty.
    return {};
}

QKeySequence commandShortcut(Command command) {
    switch (command) {
    case Command::DatabaseManager:
        return QKeySequence(Qt::Key_F11);
    case Command::NextWindow:
        return QKeySequence(Qt::Key_F12);
    // An empty key sequence means that the command has no shortcut.
    default:
        return {};
    }
}

// Setting A and then B leaves only B. An empty handler is removed, never stored, so finding an
// entry is enough to know it can be called.
void setCommandHandler(Command command, CommandHandler handler) {
    if (handler)
        handlers().insert(int(command), std::move(handler));
    else
        handlers().remove(int(command));
    // Comes after the table change, because the conditions asked here may look the command up
    // again.
    recheckAvailability();
}

bool hasCommandHandler(Command command) {
    return handlers().contains(int(command));
}

// The result tells whether a handler ran, not whether it succeeded.
bool runCommandHandler(Command command, QWidget* sender) {
    const auto it = handlers().constFind(int(command));
    if (it == handlers().constEnd())
        return false;
    // A copy: the handler may replace itself while it runs.
    const CommandHandler handler = it.value();
    handler(sender);
    return true;
}

void setWindowFactory(WindowKind kind, WindowFactory factory) {
    if (factory)
        factories().insert(int(kind), std::move(factory));
    else
        factories().remove(int(kind));
    // Factories decide availability too: adding the SqlEditor factory can enable the SQL Editor
    // command without any handler.
    recheckAvailability();
}

bool hasWindowFactory(WindowKind kind) {
    return factories().contains(int(kind));
}

// A handler is enough on its own, even where the window factory is absent. Without one, SqlEditor
// depends on its factory, Exit is available, and OpenProject is not.
bool commandAvailable(Command command) {
    if (hasCommandHandler(command))
        return true;
    // What the strip does itself (TfrmTarnwellMain::runCommand).
    switch (command) {
    case Command::DatabaseManager:
        return hasWindowFactory(WindowKind::DatabaseExplorer);
    case Command::SqlEditor:
        return hasWindowFactory(WindowKind::SqlEditor);
    case Command::SyntaxHelp:
        return hasWindowFactory(WindowKind::SyntaxHelp);
    case Command::CodeSnippets:
        return hasWindowFactory(WindowKind::CodeSnippets);
    case Command::SqlTrace:
        return hasWindowFactory(WindowKind::SqlTrace);
    case Command::Exit:
    case Command::PrintSetup:
    case Command::NextWindow:
    case Command::WindowList:
    case Command::HelpTopics:
    case Command::Tutorial:
    case Command::About:
        return true;
    // These commands have no behaviour besides a handler, and the test above found none. A new
    // command lands here until it gets a case.
    default:
        return false;
    }
}

TarnwellWindow* createWindow(WindowKind kind) {
    const auto it = factories().constFind(int(kind));
    // The first pair of parentheses fetches the stored factory and the second calls it. Nothing is
    // cached here, so each call runs the factory again.
    return it == factories().constEnd() ? nullptr : it.value()();
}

} // namespace tarnwell
