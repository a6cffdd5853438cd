/*
 * Gives object editors their window captions, Window menu items and Drop question from one table
 * keyed by object kind. editorKindTexts() finds the row, and the three caption functions fill its
 * pattern with the object's name. Kinds without a row still get a usable text: the bare name, or
 * the word "object" in the question.
 */
#include "editors/EditorKinds.h"

namespace tarnwell {

namespace {

// One row per kind with an editor window.
constexpr EditorKindTexts kKinds[] = {
    {ObjectKind::Table, "Tables - [%1]", "Table - [%1]", "Table - [%1]", "Table", 36},
    {ObjectKind::View, "Views - [%1]", "View - [%1]", "View - [%1]", "View", 63},
    {ObjectKind::Procedure, "Stored Procedure - [%1]", "Stored Procedure [%1]",
     "Stored Procedure - [%1]", "stored procedure", 11},
    {ObjectKind::Trigger, "Trigger - [%1]", "Trigger [%1]", "Trigger - [%1]", "trigger", 37},
    {ObjectKind::Generator, "Generators - [%1]", "Generator - [%1]", "Generator - [%1]",
     "Generator", 32},
    {ObjectKind::Exception, "Exceptions - [%1]", "Exception - [%1]", "Exception - [%1]",
     "Exception", 28},
    {ObjectKind::Function, "User Defined Function - [%1]", "UDF - [%1]",
     "User Defined Function - [%1]", "UDF", 68},
    // Help shares the stored procedure's page: the editor is the same.
    {ObjectKind::PsqlFunction, "Function - [%1]", "Function [%1]", "Function - [%1]", "function",
     11},
    {ObjectKind::Package, "Package - [%1]", "Package [%1]", "Package - [%1]", "package", 11},
    {ObjectKind::Role, "Role - [%1]", "Role - [%1]", "Role - [%1]", "role", 0},
};

// The pattern's "%1" replaced by name as it is (no argument markers in name
// are interpreted).
QString fill(const char* pattern, const QString& name) {
    QString text = QString::fromLatin1(pattern);
    return text.replace(QStringLiteral("%1"), name);
}

} // namespace

// Scans the table for the kind. The pointer leads into static data, so it stays valid for the
// whole run and the caller must not free it; callers have to test it for null.
const EditorKindTexts* editorKindTexts(ObjectKind kind) {
    for (const EditorKindTexts& k : kKinds)
        if (k.kind == kind)
            return &k;
    return nullptr;
}

// For a procedure ADD_EMP this gives "Stored Procedure - [ADD_EMP]", while openedMenuItem() gives
// "Stored Procedure [ADD_EMP]": the patterns differ by use, so one cannot stand in for another.
QString editorCaption(ObjectKind kind, const QString& name) {
    const EditorKindTexts* k = editorKindTexts(kind);
    return k ? fill(k->windowCaption, name) : name;
}

QString openedMenuItem(ObjectKind kind, const QString& name) {
    const EditorKindTexts* k = editorKindTexts(kind);
    return k ? fill(k->openedMenuItem, name) : name;
}

QString compiledMenuItem(ObjectKind kind, const QString& name) {
    const EditorKindTexts* k = editorKindTexts(kind);
    return k ? fill(k->compiledMenuItem, name) : name;
}

QString dropQuestion(ObjectKind kind, const QString& name) {
    const EditorKindTexts* k = editorKindTexts(kind);
    // Joined piece by piece, so a "%1" inside the name stays as it is. The name goes between the
    // quotes unchanged; quotes within it are not doubled, as this is text to read, not SQL.
    return QStringLiteral("Are you sure that you wish to drop the ") +
           QString::fromLatin1(k ? k->dropWord : "object") + QStringLiteral(" \"") + name +
           QStringLiteral("\"?");
}

} // namespace tarnwell
