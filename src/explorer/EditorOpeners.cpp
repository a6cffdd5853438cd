#include "explorer/EditorOpeners.h"
#include "shell/Availability.h"

#include <QHash>

namespace tarnwell {

namespace {
QHash<int, EditorOpener>& openers() {
    static QHash<int, EditorOpener> registry;
    return registry;
}
DropObjectRunner& dropRunner() {
    static DropObjectRunner runner;
    return runner;
}
RowsPrinter& rowsPrinter() {
    static RowsPrinter printer;
    return printer;
}
TextPrinter& textPrinter() {
    static TextPrinter printer;
    return printer;
}
SnippetCapture& snippetCapture() {
    static SnippetCapture capture;
    return capture;
}
std::function<void()>& triggersHandler() {
    static std::function<void()> handler;
    return handler;
}
} // namespace

void setEditorOpener(ObjectKind kind, EditorOpener opener) {
    openers().insert(int(kind), std::move(opener));
    recheckAvailability();
}

void clearEditorOpeners() {
    openers().clear();
    dropRunner() = nullptr;
    rowsPrinter() = nullptr;
    textPrinter() = nullptr;
    snippetCapture() = nullptr;
    triggersHandler() = nullptr;
    recheckAvailability();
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

void setDropObjectRunner(DropObjectRunner runner) {
    dropRunner() = std::move(runner);
    recheckAvailability();
}

bool hasDropObjectRunner() {
    return bool(dropRunner());
}

bool runDropObject(ObjectKind kind, const QString& name, bool closeEditor) {
    if (!dropRunner())
        return false;
    dropRunner()(kind, name, closeEditor);
    return true;
}

void setRowsPrinter(RowsPrinter printer) {
    rowsPrinter() = std::move(printer);
    recheckAvailability();
}

void setTextPrinter(TextPrinter printer) {
    textPrinter() = std::move(printer);
    recheckAvailability();
}

bool hasRowsPrinter() {
    return bool(rowsPrinter());
}

bool hasTextPrinter() {
    return bool(textPrinter());
}

bool printRows(QAbstractItemModel* rows, const QString& title, bool preview, QWidget* parent) {
    if (!rowsPrinter())
        return false;
    rowsPrinter()(rows, title, preview, parent);
    return true;
}

bool printText(const QString& text, const QString& title, bool preview, QWidget* parent) {
    if (!textPrinter())
        return false;
    textPrinter()(text, title, preview, parent);
    return true;
}

void setSnippetCapture(SnippetCapture capture) {
    snippetCapture() = std::move(capture);
    recheckAvailability();
}

bool hasSnippetCapture() {
    return bool(snippetCapture());
}

bool captureSnippet(const QString& text, QWidget* parent) {
    if (!snippetCapture())
        return false;
    snippetCapture()(text, parent);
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
