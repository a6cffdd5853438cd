#include "trace/TfrmSQLTrace.h"
#include "shell/WindowOperations.h"

#include "projects/IBDatabase.h"
#include "projects/IBMonitor.h"
#include "shell/Commands.h"
#include "shell/TfrmTarnwellMain.h"
#include "shell/Workspace.h"
#include "sqledit/EditorSetup.h"
#include "sqledit/Highlighters.h"
#include "sqledit/SyntaxMemoWithStuff.h"
#include "trace/TraceLog.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>

namespace tarnwell {

TfrmSQLTrace::TfrmSQLTrace(IBMonitor* monitor, QWidget* parent)
    : TarnwellWindow(WindowKind::SqlTrace, parent), trcSQL(monitor),
      m_queue(new TTraceLogQueue(this)) {
    setObjectName(QStringLiteral("frmSQLTrace"));
    setWindowTitle(QStringLiteral("SQLTrace"));
    setWindowMenuCaption(QStringLiteral("SQL Trace"));
    buildControls();
    buildMenus();
    buildPopupMenu();
    applyGeometry();
    connect(m_queue, &TTraceLogQueue::linesReady, this, &TfrmSQLTrace::appendLines);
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
    edTrace->setEolMode(QsciScintilla::EolWindows);
    edTrace->setContextMenuPolicy(Qt::CustomContextMenu);
    setCentralWidget(edTrace);

    stsScript = new QStatusBar(this);
    stsScript->setObjectName(QStringLiteral("stsScript"));
    const int widths[3] = {65, 90, 50};
    for (int i = 0; i < 3; ++i) {
        stsPanels[i] = new QLabel(stsScript);
        stsPanels[i]->setMinimumWidth(widths[i]);
        stsScript->addWidget(stsPanels[i]);
    }
    setStatusBar(stsScript);
    connect(edTrace, &TSyntaxMemoWithStuff::cursorPositionChanged, this,
            &TfrmSQLTrace::updateStatusBar);
    connect(edTrace, &TSyntaxMemoWithStuff::modificationChanged, this,
            &TfrmSQLTrace::updateStatusBar);
}

void TfrmSQLTrace::buildMenus() {
    mnuFile = addMergedMenu(0, QStringLiteral("&File"));
    addStripCommand(mnuFile, Command::NewProject);
    addStripCommand(mnuFile, Command::OpenProject);
    addStripCommand(mnuFile, Command::CloseProject);
    mnuFile->addSeparator();
    addStripCommand(mnuFile, Command::NewObject);
    mnuFile->addSeparator();
    actOpenFromFile = mnuFile->addAction(QStringLiteral("Open From F&ile..."));
    actSaveToFile = mnuFile->addAction(QStringLiteral("Save &To File..."));
    connect(actSaveToFile, &QAction::triggered, this, &TfrmSQLTrace::SaveToFile1Click);
    mnuFile->addSeparator();
    addStripCommand(mnuFile, Command::Disconnect);
    mnuFile->addSeparator();
    addStripCommand(mnuFile, Command::PrintSetup);
    actPrint = mnuFile->addAction(QStringLiteral("&Print"));
    actPrintPreview = mnuFile->addAction(QStringLiteral("Print Pre&view"));
    mnuFile->addSeparator();
    QAction* close = mnuFile->addAction(QStringLiteral("C&lose"));
    connect(close, &QAction::triggered, this, &QWidget::close);
    addStripCommand(mnuFile, Command::Exit);
    connect(mnuFile, &QMenu::aboutToShow, this, &TfrmSQLTrace::fileMenuPopup);

    mnuEdit = addMergedMenu(1, QStringLiteral("&Edit"));
    actUndo = mnuEdit->addAction(QStringLiteral("&Undo"));
    mnuEdit->addSeparator();
    actCut = mnuEdit->addAction(QStringLiteral("Cu&t"));
    actCopy = mnuEdit->addAction(QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    actPaste = mnuEdit->addAction(QStringLiteral("&Paste"));
    actSelectAll = mnuEdit->addAction(QStringLiteral("Se&lect All"));
    mnuEdit->addSeparator();
    actFind = mnuEdit->addAction(QStringLiteral("&Find"), QKeySequence(Qt::CTRL | Qt::Key_F));
    actFindNext = mnuEdit->addAction(QStringLiteral("Find &Next"), QKeySequence(Qt::Key_F3));
    actReplace = mnuEdit->addAction(QStringLiteral("&Replace"));
    for (QAction* a : {actCopy, actFind, actFindNext})
        a->setShortcutContext(Qt::WindowShortcut);
    // Undo, Cut, Paste and Replace are offered for the common menu layout; the
    // log is read-only, so they never do anything.
    connect(actCopy, &QAction::triggered, edTrace, &TSyntaxMemoWithStuff::copy);
    connect(actSelectAll, &QAction::triggered, this, [this] { edTrace->selectAll(true); });
    connect(actFind, &QAction::triggered, edTrace, &TSyntaxMemoWithStuff::showFindDialog);
    connect(actFindNext, &QAction::triggered, this, &TfrmSQLTrace::findNext);
    connect(mnuEdit, &QMenu::aboutToShow, this, &TfrmSQLTrace::editMenuPopup);

    mnuView = addMergedMenu(1, QStringLiteral("&View"));
    actDatabaseManager = addStripCommand(mnuView, Command::DatabaseManager);
    actProjectOptions = addStripCommand(mnuView, Command::ProjectOptions);
    addStripCommand(mnuView, Command::NextWindow);
    connect(mnuView, &QMenu::aboutToShow, this, &TfrmSQLTrace::viewMenuPopup);
}

void TfrmSQLTrace::buildPopupMenu() {
    mnuPopup = new QMenu(this);
    QAction* setBookmark = mnuPopup->addAction(QStringLiteral("Set Bookmark"));
    QMenu* gotoBookmark = mnuPopup->addMenu(QStringLiteral("Goto Bookmark"));
    for (int i = 0; i <= 9; ++i)
        gotoBookmark->addAction(QString::number(i));
    mnuPopup->addSeparator();
    QAction* cut = mnuPopup->addAction(QStringLiteral("Cut"));
    popCopy = mnuPopup->addAction(QStringLiteral("Copy"), edTrace, &TSyntaxMemoWithStuff::copy);
    QAction* paste = mnuPopup->addAction(QStringLiteral("Paste"));
    popSelectAll = mnuPopup->addAction(QStringLiteral("Select All"), this,
                                       [this] { edTrace->selectAll(true); });
    mnuPopup->addSeparator();
    QAction* save = mnuPopup->addAction(QStringLiteral("Save To File..."));
    mnuPopup->addSeparator();
    mnuPopup->addAction(QStringLiteral("Properties"), this,
                        [this] { runStripCommand(Command::Options, this); });
    m_popupAlwaysDisabled = {setBookmark, gotoBookmark->menuAction(), cut, paste, save};
    connect(mnuPopup, &QMenu::aboutToShow, this, &TfrmSQLTrace::popupMenuPopup);
    connect(edTrace, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { mnuPopup->popup(edTrace->mapToGlobal(at)); });
}

void TfrmSQLTrace::applyGeometry() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect full = screen->geometry();
    const QRect work = screen->availableGeometry();
    const int top = full.height() / 3 * 2;
    const int left = full.width() / 4 + 4;
    setGeometry(left, top, full.width() - left, work.bottom() - top);
}

void TfrmSQLTrace::attachMonitor() {
    if (trcSQL || !workspace().database)
        return;
    trcSQL = workspace().database->monitor();
    connect(trcSQL, &IBMonitor::monitorOutputItem, this, &TfrmSQLTrace::monitorOutputItem);
}

void TfrmSQLTrace::setMonitorActive(bool on) {
    if (on)
        attachMonitor();
    if (trcSQL)
        trcSQL->setEnabled(on);
}

void TfrmSQLTrace::monitorOutputItem(const QString& itemText) {
    m_queue->addItem(itemText);
}

void TfrmSQLTrace::flushPendingItems() {
    m_queue->flush();
}

void TfrmSQLTrace::appendLines(const QString& text) {
    // append() writes past the read-only flag and keeps no undo history, so a
    // long trace costs the text and nothing more.
    edTrace->append(text);
    edTrace->SendScintilla(QsciScintilla::SCI_GOTOPOS, edTrace->length());
    updateStatusBar();
}

void TfrmSQLTrace::closeEvent(QCloseEvent* e) {
    if (trcSQL)
        trcSQL->setEnabled(false);
    m_queue->clear();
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
    m_queue->flush();
    return edTrace->saveToFile(fileName, error);
}

void TfrmSQLTrace::updateStatusBar() {
    const QPoint caret = edTrace->caretXY();
    stsPanels[0]->setText(QStringLiteral("%1:%2").arg(caret.y()).arg(caret.x()));
    stsPanels[1]->setText(edTrace->isModified() ? QStringLiteral("Modified") : QString());
    stsPanels[2]->setText(edTrace->insertMode() ? QStringLiteral("Insert")
                                                : QStringLiteral("Overwrite"));
}

void TfrmSQLTrace::fileMenuPopup() {
    actSaveToFile->setEnabled(edTrace->length() > 0);
    actOpenFromFile->setEnabled(false);
    actPrint->setEnabled(false);
    actPrintPreview->setEnabled(false);
}

void TfrmSQLTrace::editMenuPopup() {
    const bool hasText = edTrace->length() > 0;
    actCopy->setEnabled(edTrace->hasSelectedText());
    for (QAction* a : {actSelectAll, actFind, actFindNext})
        a->setEnabled(hasText);
    for (QAction* a : {actUndo, actCut, actPaste, actReplace})
        a->setEnabled(false);
}

void TfrmSQLTrace::viewMenuPopup() {
    const TfrmTarnwellMain* strip = mainWindow();
    const bool projectOpen = strip && strip->state() != StripState::NoProject;
    actProjectOptions->setEnabled(projectOpen);
    actDatabaseManager->setEnabled(projectOpen && workspace().connected);
}

void TfrmSQLTrace::popupMenuPopup() {
    popCopy->setEnabled(edTrace->hasSelectedText());
    popSelectAll->setEnabled(edTrace->length() > 0);
    for (QAction* a : m_popupAlwaysDisabled)
        a->setEnabled(false);
}

void TfrmSQLTrace::findNext() {
    const QString text = edTrace->searchOptions().text;
    if (text.isEmpty())
        return;
    if (!edTrace->findNext())
        QMessageBox::information(this, QString(),
                                 QLatin1Char('"') + text + QStringLiteral("\" not found."));
}

} // namespace tarnwell
