/*
 * Keeps program-wide tables of callbacks, so that code wanting to open, create, print or drop an
 * object needs no knowledge of the editor classes. Editors register by object kind, and the calls
 * look the kind up and return false when no matching callback is set. A registered entry may be
 * only partly filled, so each callback is tested before use.
 */
#include "explorer/EditorOpeners.h"

#include <QHash>

namespace tarnwell {

namespace {
// Created on first use, so registration does not depend on the order in which static objects are
// initialised.
QHash<int, EditorOpener>& openers() {
    static QHash<int, EditorOpener> registry;
    return registry;
}
DropObjectRunner& dropRunner() {
    static DropObjectRunner runner;
    return runner;
}
std::function<void()>& triggersHandler() {
    static std::function<void()> handler;
    return handler;
}
} // namespace

void setEditorOpener(ObjectKind kind, EditorOpener opener) {
    EditorOpener& entry = openers()[int(kind)];
    // An opener without a printer keeps the one already registered, so setObjectPrinter() may be
    // called before or after this.
    if (!opener.print)
        opener.print = std::move(entry.print);
    entry = std::move(opener);
}

void setObjectPrinter(ObjectKind kind, decltype(EditorOpener::print) print) {
    // Creates the entry if there is none, leaving its other callbacks empty.
    openers()[int(kind)].print = std::move(print);
}

void clearEditorOpeners() {
    openers().clear();
    dropRunner() = nullptr;
    triggersHandler() = nullptr;
}

bool openObjectEditor(ObjectKind kind, const QString& name) {
    const auto it = openers().constFind(int(kind));
    if (it == openers().cend() || !it->open)
        return false;
    it->open(name);
    return true;
}

bool openObjectEditorAt(ObjectKind kind, const QString& name, int line, int column) {
    const auto it = openers().constFind(int(kind));
    // Without a positioned opener the object still opens, but line and column are dropped.
    if (it == openers().cend() || !it->openAt)
        return openObjectEditor(kind, name);
    it->openAt(name, line, column);
    return true;
}

bool newObjectEditor(ObjectKind kind) {
    const auto it = openers().constFind(int(kind));
    if (it == openers().cend() || !it->create)
        return false;
    it->create();
    return true;
}

bool printObject(ObjectKind kind, const QString& name, bool preview,
                 const std::function<void(const QString&)>& status) {
    const auto it = openers().constFind(int(kind));
    if (it == openers().cend() || !it->print)
        return false;
    it->print(name, preview, status);
    return true;
}

void setDropObjectRunner(DropObjectRunner runner) {
    dropRunner() = std::move(runner);
}

bool runDropObject(ObjectKind kind, const QString& name, bool closeEditor) {
    if (!dropRunner())
        return false;
    dropRunner()(kind, name, closeEditor);
    return true;
}

void setTriggersChangedHandler(std::function<void()> handler) {
    triggersHandler() = std::move(handler);
}

void notifyTriggersChanged() {
    if (triggersHandler())
        triggersHandler()();
}

} // namespace tarnwell
