#pragma once

#include "core/Workspace.h"

#include <QList>

namespace tarnwell {

// What a top-level window is, so the strip can find windows by kind
// (single-instance tool windows, closing the windows that need the
// connection, the dropped-object editor, script recording).
enum class WindowKind {
    Other,
    DatabaseExplorer,
    SqlEditor,
    TableEditor,
    ViewEditor,
    ProcedureEditor,
    TriggerEditor,
    GeneratorEditor,
    ExceptionEditor,
    FunctionEditor,
    ScriptEditor,
    ScriptRun,
    SqlTrace,
    PrintPreview,
    SearchResults,
    SyntaxHelp,
    CodeSnippets,
    PsqlFunctionEditor,
    PackageEditor,
    RoleEditor,
};

// How a window with unsaved work asks before it goes.
enum class SaveQuestion {
    None,          // holds nothing to lose
    BeforeClosing, // asked with the others before any window closes (mayClose)
    OnClose,       // asks in its own close handling and may stay open
};

// One row per kind: every path that asks which windows need the connection,
// which Disconnect closes (and in which order) or which edits an object kind
// reads this table, so the answers cannot drift apart.
struct WindowKindRow {
    WindowKind kind;
    const char* name;
    bool needsConnection; // works only while connected
    int disconnectOrder;  // closed by Disconnect and Close Project, lowest first; 0: stays
    SaveQuestion save;
    ObjectKind editedKind; // the object kind an object editor edits
    bool isObjectEditor;
};

const QList<WindowKindRow>& windowKindTable();
const WindowKindRow& windowKindRow(WindowKind kind);

bool needsConnection(WindowKind kind);
bool closedByDisconnect(WindowKind kind);
SaveQuestion saveQuestion(WindowKind kind);
// The kinds Disconnect closes, in the order they are asked.
QList<WindowKind> kindsClosedByDisconnect();
// The editor window kind of an object kind; Other where none is a window.
WindowKind editorWindowKind(ObjectKind kind);

} // namespace tarnwell
