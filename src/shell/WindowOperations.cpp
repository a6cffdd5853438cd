/*
 * Finds open windows through TarnwellWindow::openWindows and closes, reloads, raises or queries
 * them. No state is kept here between calls. Where windows are closed, the list is gathered first
 * as guarded pointers, because closing can change the set being walked.
 */
#include "shell/WindowOperations.h"
#include "shell/Commands.h"
#include "shell/TarnwellWindow.h"
#include "shell/TfrmTarnwellMain.h"

#include <QClipboard>
#include <QGuiApplication>

#include <QPointer>

namespace tarnwell {

void closeDroppedObjectEditor(const QString& name, ObjectKind kind) {
    const WindowKind editorKind = editorWindowKind(kind);
    if (editorKind == WindowKind::Other)
        return;
    // QPointer turns null when its window is destroyed, so a window that went away while an
    // earlier one closed is skipped below.
    QList<QPointer<TarnwellWindow>> doomed;
    for (TarnwellWindow* w : TarnwellWindow::openWindows(editorKind))
        if (w->editedObjectName().compare(name, Qt::CaseInsensitive) == 0)
            doomed.append(w);
    for (const QPointer<TarnwellWindow>& w : doomed)
        if (w)
            w->closeAsDropped();
}

void refreshCodeSnippets() {
    for (TarnwellWindow* w : TarnwellWindow::openWindows(WindowKind::CodeSnippets))
        w->reloadCatalogue();
}

bool isScriptEditorOpen() {
    return !TarnwellWindow::openWindows(WindowKind::ScriptEditor).isEmpty();
}

bool isScriptRecording() {
    for (TarnwellWindow* w : TarnwellWindow::openWindows(WindowKind::ScriptEditor))
        if (w->isRecording())
            return true;
    return false;
}

TarnwellWindow* showSingleInstance(WindowKind kind) {
    // A copy of the list, so raising windows cannot change what is walked or which window counts
    // as first.
    const auto found = TarnwellWindow::openWindows(kind);
    for (TarnwellWindow* w : found)
        w->bringToFront();
    if (!found.isEmpty())
        return found.first();
    TarnwellWindow* created = createWindow(kind);
    if (created)
        created->show();
    return created;
}

void closeConnectionWindows() {
    QList<QPointer<TarnwellWindow>> doomed;
    for (WindowKind kind : kindsClosedByDisconnect())
        for (TarnwellWindow* w : TarnwellWindow::openWindows(kind))
            doomed.append(w);
    // A window may refuse close(); the loop still goes on to the others.
    for (const QPointer<TarnwellWindow>& w : doomed)
        if (w)
            w->close();
}

TarnwellWindow* activateNextWindow(QWidget* sender) {
    QList<TarnwellWindow*> candidates;
    for (TarnwellWindow* w : TarnwellWindow::openWindows()) {
        if (w->windowKind() == WindowKind::DatabaseExplorer || w->isMinimized() || !w->isVisible())
            continue;
        candidates.append(w);
    }
    if (candidates.size() < 2)
        return nullptr;
    // A null sender, or one of another class, casts to null, is not found and so becomes entry 0.
    qsizetype at = candidates.indexOf(qobject_cast<TarnwellWindow*>(sender));
    if (at < 0)
        at = 0;
    // With A, B, C in the list, A leads to C and B leads to A. Once C has moved to the head of the
    // list, the next call from C leads to B, so repeated calls visit all three.
    TarnwellWindow* target = candidates[at == 0 ? candidates.size() - 1 : at - 1];
    target->bringToFront();
    return target;
}

void runStripCommand(Command command, QWidget* sender) {
    if (TfrmTarnwellMain* strip = mainWindow())
        strip->runCommand(command, sender);
    else
        runCommandHandler(command, sender);
}

bool clipboardHasText() {
    return !QGuiApplication::clipboard()->text().isEmpty();
}

} // namespace tarnwell
