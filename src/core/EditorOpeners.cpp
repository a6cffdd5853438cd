/*
 * Holds process-wide registries of the functions that open, create, print and drop objects, so
 * that callers need not know the windows behind them. The setters fill the registries, and the
 * can... queries test whether a function is present. The calls that run a function return false
 * when nothing suitable is registered, so an empty std::function is not invoked.
 */
#include "core/EditorOpeners.h"
#include "core/RegistryChanges.h"

#include <QHash>

namespace tarnwell {

namespace {
// A static inside the function is built on first use, so registering works whatever the order in
// which source files are initialised.
QHash<int, EditorOpener>& openers() {
    static QHash<int, EditorOpener> registry;
    return registry;
}
DropObjectRunner& dropRunner() {
    static DropObjectRunner runner;
    return runner;
}
std::function<bool(ObjectKind)>& droppableKinds() {
    static std::function<bool(ObjectKind)> droppable;
    return droppable;
}
NewTriggerOpener& newTriggerOpener() {
    static NewTriggerOpener opener;
    return opener;
}
} // namespace

void setEditorOpener(ObjectKind kind, EditorOpener opener) {
    // operator[] inserts an empty entry for a kind not seen before, so entry.print is then simply
    // empty.
    EditorOpener& entry = openers()[int(kind)];
    // The old print function has to be taken out before the assignment below overwrites the entry.
    if (!opener.print)
        opener.print = std::move(entry.print);
    entry = std::move(opener);
    notifyRegistryChanged();
}

void setObjectPrinter(ObjectKind kind, decltype(EditorOpener::print) print) {
    // This can create an entry that has print alone, which is why the can... queries test the
    // single function and not just whether the kind is present.
    openers()[int(kind)].print = std::move(print);
    notifyRegistryChanged();
}

void clearEditorOpeners() {
    openers().clear();
    dropRunner() = nullptr;
    droppableKinds() = nullptr;
    newTriggerOpener() = nullptr;
    notifyRegistryChanged();
}

bool canOpenObjectEditor(ObjectKind kind) {
    const auto it = openers().constFind(int(kind));
    return it != openers().cend() && it->open;
}

bool canNewObjectEditor(ObjectKind kind) {
    const auto it = openers().constFind(int(kind));
    return it != openers().cend() && it->create;
}

bool canPrintObject(ObjectKind kind) {
    const auto it = openers().constFind(int(kind));
    return it != openers().cend() && it->print;
}

// The openers are copied before they run: an opener may register others.
bool openObjectEditor(ObjectKind kind, const QString& name) {
    if (!canOpenObjectEditor(kind))
        return false;
    const EditorOpener opener = openers().value(int(kind));
    opener.open(name);
    return true;
}

bool openObjectEditorAt(ObjectKind kind, const QString& name, int line, int column) {
    const auto it = openers().constFind(int(kind));
    // Without openAt the line and column are dropped and the plain opener decides the result,
    // false if that is missing too.
    if (it == openers().cend() || !it->openAt)
        return openObjectEditor(kind, name);
    it->openAt(name, line, column);
    return true;
}

bool newObjectEditor(ObjectKind kind) {
    if (!canNewObjectEditor(kind))
        return false;
    const EditorOpener opener = openers().value(int(kind));
    opener.create();
    return true;
}

bool printObject(ObjectKind kind, const QString& name, bool preview,
                 const std::function<void(const QString&)>& status) {
    if (!canPrintObject(kind))
        return false;
    const EditorOpener opener = openers().value(int(kind));
    opener.print(name, preview, status);
    return true;
}

void setDropObjectRunner(DropObjectRunner runner, std::function<bool(ObjectKind)> droppable) {
    dropRunner() = std::move(runner);
    droppableKinds() = std::move(droppable);
    notifyRegistryChanged();
}

bool hasDropObjectRunner() {
    return bool(dropRunner());
}

bool canDropObject(ObjectKind kind) {
    // A runner is required, but an empty predicate allows every kind.
    return dropRunner() && (!droppableKinds() || droppableKinds()(kind));
}

bool runDropObject(ObjectKind kind, const QString& name, bool closeEditor) {
    if (!canDropObject(kind))
        return false;
    dropRunner()(kind, name, closeEditor);
    return true;
}

void setNewTriggerOpener(NewTriggerOpener opener) {
    newTriggerOpener() = std::move(opener);
}

bool newTriggerFor(const QString& relation, const QString& event) {
    // The dedicated opener takes precedence. The fallback below cannot pass on relation and event,
    // and returns false when the Trigger kind has no create function.
    if (newTriggerOpener()) {
        newTriggerOpener()(relation, event);
        return true;
    }
    return newObjectEditor(ObjectKind::Trigger);
}

} // namespace tarnwell
