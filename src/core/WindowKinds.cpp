/*
 * Holds the fixed facts about each window kind in one table and answers questions from it.
 * windowKindRow finds the row of a kind, and the short predicates each read one field of that row.
 * kindsClosedByDisconnect and editorWindowKind walk the whole table instead, one to build the
 * closing order, the other to get from an object kind to its window. A new kind therefore needs a
 * row here besides its enum value.
 */
#include "core/WindowKinds.h"

#include <algorithm>

namespace tarnwell {

namespace {

// Domain is a real object kind, so editedKind means nothing until isObjectEditor has been checked.
constexpr ObjectKind kNone = ObjectKind::Domain; // ignored where isObjectEditor is false

} // namespace

// Built at the first call and shared afterwards, so references to rows stay valid. The Other row
// must stay first because windowKindRow falls back to it. Disconnect orders run from 1 to 18
// without repeats; 0 marks the two kinds that stay open, Other and SqlTrace.
const QList<WindowKindRow>& windowKindTable() {
    // kind, name, needs connection, Disconnect order, save question, edited kind, editor
    static const QList<WindowKindRow> table = {
        {WindowKind::Other, "other", false, 0, SaveQuestion::None, kNone, false},
        {WindowKind::DatabaseExplorer, "database explorer", true, 1, SaveQuestion::None, kNone,
         false},
        {WindowKind::ProcedureEditor, "procedure editor", true, 2, SaveQuestion::BeforeClosing,
         ObjectKind::Procedure, true},
        {WindowKind::TableEditor, "table editor", true, 3, SaveQuestion::BeforeClosing,
         ObjectKind::Table, true},
        {WindowKind::SqlEditor, "SQL editor", true, 4, SaveQuestion::BeforeClosing, kNone, false},
        {WindowKind::TriggerEditor, "trigger editor", true, 5, SaveQuestion::BeforeClosing,
         ObjectKind::Trigger, true},
        {WindowKind::GeneratorEditor, "generator editor", true, 6, SaveQuestion::BeforeClosing,
         ObjectKind::Generator, true},
        {WindowKind::ExceptionEditor, "exception editor", true, 7, SaveQuestion::BeforeClosing,
         ObjectKind::Exception, true},
        {WindowKind::PrintPreview, "print preview", true, 8, SaveQuestion::None, kNone, false},
        {WindowKind::ScriptEditor, "script editor", true, 9, SaveQuestion::BeforeClosing, kNone,
         false},
        {WindowKind::ScriptRun, "script run", true, 10, SaveQuestion::OnClose, kNone, false},
        {WindowKind::FunctionEditor, "UDF editor", true, 11, SaveQuestion::BeforeClosing,
         ObjectKind::Function, true},
        {WindowKind::ViewEditor, "view editor", true, 12, SaveQuestion::BeforeClosing,
         ObjectKind::View, true},
        {WindowKind::SearchResults, "search results", true, 13, SaveQuestion::None, kNone, false},
        {WindowKind::SyntaxHelp, "syntax help", true, 14, SaveQuestion::None, kNone, false},
        {WindowKind::CodeSnippets, "code snippets", true, 15, SaveQuestion::None, kNone, false},
        {WindowKind::PsqlFunctionEditor, "function editor", true, 16, SaveQuestion::BeforeClosing,
         ObjectKind::PsqlFunction, true},
        {WindowKind::PackageEditor, "package editor", true, 17, SaveQuestion::BeforeClosing,
         ObjectKind::Package, true},
        {WindowKind::RoleEditor, "role editor", true, 18, SaveQuestion::BeforeClosing,
         ObjectKind::Role, true},
        {WindowKind::SqlTrace, "SQL trace", false, 0, SaveQuestion::None, kNone, false},
    };
    return table;
}

const WindowKindRow& windowKindRow(WindowKind kind) {
    const QList<WindowKindRow>& table = windowKindTable();
    for (const WindowKindRow& row : table)
        if (row.kind == kind)
            return row;
    // A kind without a row is treated as Other: it needs no connection, stays open on Disconnect
    // and asks no save question.
    return table.front();
}

bool needsConnection(WindowKind kind) {
    return windowKindRow(kind).needsConnection;
}

bool closedByDisconnect(WindowKind kind) {
    return windowKindRow(kind).disconnectOrder > 0;
}

SaveQuestion saveQuestion(WindowKind kind) {
    return windowKindRow(kind).save;
}

QList<WindowKind> kindsClosedByDisconnect() {
    QList<WindowKindRow> rows;
    // Rows are copied because the shared table is constant and must keep its own order.
    for (const WindowKindRow& row : windowKindTable())
        if (row.disconnectOrder > 0)
            rows.append(row);
    // std::sort does not keep equal elements in order, so the sequence is fixed only while the
    // order numbers differ. The result runs from DatabaseExplorer, 1, to RoleEditor, 18.
    std::sort(rows.begin(), rows.end(), [](const WindowKindRow& a, const WindowKindRow& b) {
        return a.disconnectOrder < b.disconnectOrder;
    });
    QList<WindowKind> kinds;
    for (const WindowKindRow& row : rows)
        kinds.append(row.kind);
    return kinds;
}

WindowKind editorWindowKind(ObjectKind kind) {
    // Domain, TableConstraint, TableColumn and Index have no editor row and end in Other. Function
    // and PsqlFunction are separate kinds with separate windows.
    for (const WindowKindRow& row : windowKindTable())
        if (row.isObjectEditor && row.editedKind == kind)
            return row.kind;
    return WindowKind::Other;
}

} // namespace tarnwell
