#pragma once

#include "core/Workspace.h"

#include <QString>
#include <functional>

class QAbstractItemModel;
class QWidget;

namespace tarnwell {

// How the explorer and the editing windows reach the object editors, the drop
// dialog and the printing subsystem, which register themselves here. A command
// whose behaviour is not registered is disabled (see shell/Availability.h);
// every setter re-checks availability.
struct EditorOpener {
    // Opens the editor of an existing object (the domain dialog runs modally).
    std::function<void(const QString& name)> open;
    // Opens a new, empty editor of the kind.
    std::function<void()> create;
    // Builds the documentation report of the object and prints it (preview
    // false) or opens a print preview (preview true); progress texts go to
    // the status callback.
    std::function<void(const QString& name, bool preview,
                       const std::function<void(const QString&)>& status)>
        print;
    // Opens the editor with the caret on a place in the object's stored source
    // (line from 0, column from 1); without it, open() is used.
    std::function<void(const QString& name, int line, int column)> openAt = nullptr;
};

// Registering an opener keeps a print function already set for the kind when
// the new opener has none (the printing subsystem sets it on its own).
void setEditorOpener(ObjectKind kind, EditorOpener opener);
// Sets only the print function of the kind.
void setObjectPrinter(ObjectKind kind, decltype(EditorOpener::print) print);
void clearEditorOpeners();

// Whether the kind's opener has the function.
bool canOpenObjectEditor(ObjectKind kind);
bool canNewObjectEditor(ObjectKind kind);
bool canPrintObject(ObjectKind kind);

// Each returns whether something was registered and ran.
bool openObjectEditor(ObjectKind kind, const QString& name);
bool openObjectEditorAt(ObjectKind kind, const QString& name, int line, int column);
bool newObjectEditor(ObjectKind kind);
bool printObject(ObjectKind kind, const QString& name, bool preview,
                 const std::function<void(const QString&)>& status);

// The drop object dialog, run modally for an object after the user confirmed.
// closeEditor asks it to close the object's open editor after the drop; it
// reports the drop through the main window's NotifyExplorer.
using DropObjectRunner =
    std::function<void(ObjectKind kind, const QString& name, bool closeEditor)>;
// droppable tells the kinds the runner can drop; without it, every kind.
void setDropObjectRunner(DropObjectRunner runner,
                         std::function<bool(ObjectKind)> droppable = nullptr);
bool hasDropObjectRunner();
bool canDropObject(ObjectKind kind);
bool runDropObject(ObjectKind kind, const QString& name, bool closeEditor);

// The trigger editor for a new trigger on a table or view, its event preset
// ("BEFORE INSERT", or "" for none); set by the trigger editor. Without it
// newTriggerFor() opens a plain new trigger editor.
using NewTriggerOpener = std::function<void(const QString& relation, const QString& event)>;
void setNewTriggerOpener(NewTriggerOpener opener);
bool newTriggerFor(const QString& relation, const QString& event);

} // namespace tarnwell
