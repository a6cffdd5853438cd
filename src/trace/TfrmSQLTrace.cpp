/*
 * Shows what a statement monitor reports as a growing log. Each item goes from the monitor through
 * monitorOutputItem() into the queue, which stamps and batches it and later hands the batch to
 * appendLines() through linesReady. Switching the trace on or off acts on the monitor, while
 * closing the window also drops what is still queued. Saving flushes the queue first, so the file
 * does not lag behind the monitor.
 */
#include "trace/TfrmSQLTrace.h"

#include "core/Workspace.h"
#include "db/IBDatabase.h"
#include "db/IBMonitor.h"
#include "shell/TfrmTarnwellMain.h"
#include "sqledit/EditorMenus.h"
#include "textedit/EditorSetup.h"
#include "textedit/EditorStatusBar.h"
#include "textedit/Highlighters.h"
#include "textedit/SyntaxMemoWithStuff.h"
#include "trace/TraceLogQueue.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>

namespace tarnwell {

TfrmSQLTrace::TfrmSQLTrace(IBMonitor* monitor, QWidget* parent)
    : TarnwellWindow(WindowKind::SqlTrace, parent), trcSQL(monitor),
      m_queue(new TraceLogQueue(this)) {
    setObjectName(QStringLiteral("frmSQLTrace"));
    setWindowTitle(QStringLiteral("SQLTrace"));
    setWindowMenuCaption(QStringLiteral("SQL Trace"));
    // The controls come before the menus, because buildMenus() hands edTrace to the edit commands
    // and connects to it.
    buildControls();
    buildMenus();
    placeInLowerThird();
    connect(m_queue, &TraceLogQueue::linesReady, this, &TfrmSQLTrace::appendLines);
    // A monitor passed in is used as it is. Without one, attachMonitor() takes the workspace's, or
    // leaves trcSQL null until tracing is switched on.
    if (trcSQL)
        connect(trcSQL, &IBMonitor::monitorOutputItem, this, &TfrmSQLTrace::monitorOutputItem);
    else
        attachMonitor();
    edTrace->clear();
    edTrace->setModified(false);
    updateStatusBar();
}

TfrmSQLTrace::~TfrmSQLTrace() {
    // The monitor goes with the window: nothing is reported to nobody.
    if (trcSQL)
        trcSQL->setEnabled(false);
}

void TfrmSQLTrace::buildControls() {
    edTrace = new TSyntaxMemoWithStuff(this);
    edTrace->setObjectName(QStringLiteral("edTrace"));
    if (Highlighters* highlighters = Highlighters::current()) {
        edTrace->setParsers(highlighters->parMain(), highlighters->parPlain());
        edTrace->setActiveParser(1);
    }
    EditorSetup::registerEditor(edTrace, SetupKind::Light);
    edTrace->setReadOnly(true);
    // QScintilla's handling of modification notices costs time in proportion
    // to the whole text on every append, so a long trace slowed each new line
    // down more (100,000 lines: 28 s in turns of 1,000; 1.2 s without). The
    // log is only ever appended to here, so it listens to none and the status
    // bar is updated by appendLines().
    edTrace->SendScintilla(QsciScintilla::SCI_SETMODEVENTMASK, 0L);
    // The same CR LF that the queue puts in front of each entry, so the log has one kind of line
    // end.
    edTrace->setEolMode(QsciScintilla::EolWindows);
    setCentralWidget(edTrace);

    stsScript = addEditorStatusPanels(this, stsPanels);
    stsScript->setObjectName(QStringLiteral("stsScript"));
    // Connected after the panels exist, since updateStatusBar() writes to all three of them.
    connect(edTrace, &TSyntaxMemoWithStuff::cursorPositionChanged, this,
            &TfrmSQLTrace::updateStatusBar);
    connect(edTrace, &TSyntaxMemoWithStuff::modificationChanged, this,
            &TfrmSQLTrace::updateStatusBar);
}

void TfrmSQLTrace::buildMenus() {
    const TextFileMenu file = addTextFileMenu();
    mnuFile = file.menu;
    QAction* save = file.saveToFile;
    connect(save, &QAction::triggered, this, &TfrmSQLTrace::SaveToFile1Click);
    // The log grows without the menu being told, so the state is worked out each time the menu
    // opens.
    connect(mnuFile, &QMenu::aboutToShow, this,
            [this, save] { save->setEnabled(edTrace->length() > 0); });
    // This window connects no handler to these three commands.
    for (QAction* a : {file.openFromFile, file.print, file.printPreview})
        a->setEnabled(false);

    // The log is read-only: the items that would change it stay disabled.
    auto* editorMenus = new EditorMenus(edTrace, EditorMenus::Access::ReadOnly, this);
    mnuEdit = addMergedMenu(1, QStringLiteral("&Edit"));
    editorMenus->addEditMenuItems(mnuEdit);
    mnuView = addMergedMenu(1, QStringLiteral("&View"));
    addWindowCommands(mnuView, true);
    mnuPopup = editorMenus->createPlainPopup();
}

void TfrmSQLTrace::attachMonitor() {
    // The first monitor found is kept. Without this test a second call would connect the signal
    // again and log every item twice. As trcSQL is a QPointer, it turns null when its monitor is
    // destroyed, and the next call can attach to the current database's monitor.
    if (trcSQL || !workspace().database)
        return;
    trcSQL = workspace().database->monitor();
    connect(trcSQL, &IBMonitor::monitorOutputItem, this, &TfrmSQLTrace::monitorOutputItem);
}

void TfrmSQLTrace::setMonitorActive(bool on) {
    // Only switching on looks for a monitor. Switching off when there is none does nothing, and
    // switching on without a database leaves the trace silent until the next call.
    if (on)
        attachMonitor();
    if (trcSQL)
        trcSQL->setEnabled(on);
}

void TfrmSQLTrace::monitorOutputItem(const QString& itemText) {
    // The queue takes the time stamp now, so a line shows when its item arrived and not when the
    // batch was written.
    m_queue->addItem(itemText);
}

void TfrmSQLTrace::flushPendingItems() {
    m_queue->flush();
}

void TfrmSQLTrace::appendLines(const QString& text) {
    // append() writes past the read-only flag and keeps no undo history, so a
    // long trace costs the text and nothing more.
    edTrace->append(text);
    // Moves the caret to the end and scrolls there, so the newest lines are in view. This also
    // drops a selection the user had made in the log.
    edTrace->SendScintilla(QsciScintilla::SCI_GOTOPOS, edTrace->length());
    updateStatusBar();
}

void TfrmSQLTrace::closeEvent(QCloseEvent* e) {
    // The monitor is switched off first, so that nothing refills the queue emptied next. Clearing
    // also stops the queue's timer, so no late batch reaches the editor of a closed window.
    if (trcSQL)
        trcSQL->setEnabled(false);
    m_queue->clear();
    // The strip's toggle must follow when the window is closed by its own button. There may be no
    // main window.
    if (TfrmTarnwellMain* strip = mainWindow())
        strip->setSqlTraceChecked(false);
    TarnwellWindow::closeEvent(e);
}

void TfrmSQLTrace::SaveToFile1Click() {
    QFileDialog dialog(this, QStringLiteral("Save SQL Trace Log"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(
        {QStringLiteral("Text Files (*.txt)"), QStringLiteral("All Files (*.*)")});
    dialog.setDefaultSuffix(QStringLiteral("log"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString error;
    if (!saveLogTo(dialog.selectedFiles().constFirst(), &error))
        QMessageBox::critical(this, QStringLiteral("Error"), error);
}

bool TfrmSQLTrace::saveLogTo(const QString& fileName, QString* error) const {
    // Items may still be waiting for the timer. flush() emits linesReady, and appendLines() runs
    // within that call, so the editor is complete before it is written. The method can be const
    // because it changes the queue and the editor, not its own pointers.
    m_queue->flush();
    return edTrace->saveToFile(fileName, error);
}

void TfrmSQLTrace::updateStatusBar() {
    const QPoint caret = edTrace->caretXY();
    // Line before column: a caret with y 12 and x 5 shows as "12:5".
    stsPanels[0]->setText(QStringLiteral("%1:%2").arg(caret.y()).arg(caret.x()));
    stsPanels[1]->setText(edTrace->isModified() ? QStringLiteral("Modified") : QString());
    stsPanels[2]->setText(edTrace->insertMode() ? QStringLiteral("Insert")
                                                : QStringLiteral("Overwrite"));
}

} // namespace tarnwell
