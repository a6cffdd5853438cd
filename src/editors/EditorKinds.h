#pragma once

#include "core/Workspace.h"

#include <QString>

namespace tarnwell {

// The texts every object editor of a kind shows: window caption, its item in
// the strip's Window menu when opened and after a compile (without the "&1 "
// the window menu adds), the word of its Drop question, its help context.
struct EditorKindTexts {
    ObjectKind kind;
    const char* windowCaption;    // "%1" is the name
    const char* openedMenuItem;   // "%1" is the name passed by the opener
    const char* compiledMenuItem; // "%1" is the compiled name
    const char* dropWord;
    int helpContext;
};

// Kinds with an editor window: Table ... Function, PsqlFunction, Package, Role.
// Null for the others.
const EditorKindTexts* editorKindTexts(ObjectKind kind);

QString editorCaption(ObjectKind kind, const QString& name);
QString openedMenuItem(ObjectKind kind, const QString& name);
QString compiledMenuItem(ObjectKind kind, const QString& name);
// "Are you sure that you wish to drop the <word> "NAME"?"
QString dropQuestion(ObjectKind kind, const QString& name);

} // namespace tarnwell
