#include "scripts/TfrmScriptEditor.h"
#include "shell/WindowOperations.h"

#include "scripts/ScriptFile.h"
#include "shell/Commands.h"
#include "shell/TfrmTarnwellMain.h"
#include "shell/Workspace.h"
#include "sqledit/EditorSetup.h"
#include "sqledit/Highlighters.h"
#include "sqledit/SyntaxMemoWithStuff.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tarnwell {

TfrmScriptEditor::TfrmScriptEditor(QWidget* owner, const QString& scriptFileName)
    : TarnwellWindow(WindowKind::ScriptEditor, owner), ScriptFileName(scriptFileName) {
    // Read first: a file that cannot be read fails the creation.
    const QString text = readScriptFile(ScriptFileName);

    setWindowTitle(QStringLiteral("Script Editor - [") + ScriptFileName + QStringLiteral("]"));
    setWindowMenuCaption(QStringLiteral("Script Editor"));
    buildControls();
    buildMenus();
    buildPopupMenu();
    applyGeometry();

    edScript->clear();
    edScript->setText(text);
    edScript->setModified(false);
    stopRecording();
    updateStatusBar();
}

TfrmScriptEditor::~TfrmScriptEditor() = default;

void TfrmScriptEditor::buildControls() {
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pnlButtons = new QWidget(central);
    pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
    auto* buttons = new QVBoxLayout(pnlButtons);
    lblRecording = new QLabel(pnlButtons);
    lblRecording->setObjectName(QStringLiteral("lblRecording"));
    lblRecording->setAlignment(Qt::AlignCenter);
    lblRecording->setAutoFillBackground(true);
    lblRecording->setMinimumHeight(24);
    QFont bold = lblRecording->font();
    bold.setBold(true);
    lblRecording->setFont(bold);
    btnRecord = new QPushButton(QStringLiteral("Record"), pnlButtons);
    btnRecord->setObjectName(QStringLiteral("btnRecord"));
    btnStop = new QPushButton(QStringLiteral("Stop"), pnlButtons);
    btnStop->setObjectName(QStringLiteral("btnStop"));
    buttons->addWidget(lblRecording);
    buttons->addWidget(btnRecord);
    buttons->addWidget(btnStop);
    buttons->addStretch();
    pnlButtons->setFixedWidth(80);
    connect(btnRecord, &QPushButton::clicked, this, &TfrmScriptEditor::startRecording);
    connect(btnStop, &QPushButton::clicked, this, &TfrmScriptEditor::stopRecording);

    pgMacro = new QTabWidget(central);
    pgMacro->setObjectName(QStringLiteral("pgMacro"));
    tsEdit = new QWidget(pgMacro);
    auto* page = new QVBoxLayout(tsEdit);
    page->setContentsMargins(0, 0, 0, 0);
    edScript = new TSyntaxMemoWithStuff(tsEdit);
    edScript->setObjectName(QStringLiteral("edScript"));
    if (Highlighters* highlighters = Highlighters::current())
        edScript->setParsers(highlighters->parMain(), highlighters->parPlain());
    EditorSetup::registerEditor(edScript, SetupKind::Full);
    // Script files are CR LF text; lines typed here keep them so.
    edScript->setEolMode(QsciScintilla::EolWindows);
    edScript->setContextMenuPolicy(Qt::CustomContextMenu);
    page->addWidget(edScript);
    pgMacro->addTab(tsEdit, QStringLiteral("Edit View"));

    layout->addWidget(pnlButtons);
    layout->addWidget(pgMacro, 1);
    setCentralWidget(central);

    stsScript = new QStatusBar(this);
    const int widths[3] = {65, 90, 50};
    for (int i = 0; i < 3; ++i) {
        stsPanels[i] = new QLabel(stsScript);
        stsPanels[i]->setMinimumWidth(widths[i]);
        stsScript->addWidget(stsPanels[i]);
    }
    setStatusBar(stsScript);
    connect(edScript, &TSyntaxMemoWithStuff::cursorPositionChanged, this,
            &TfrmScriptEditor::updateStatusBar);
    connect(edScript, &TSyntaxMemoWithStuff::textChanged, this, &TfrmScriptEditor::updateStatusBar);
    connect(edScript, &TSyntaxMemoWithStuff::modificationChanged, this,
            &TfrmScriptEditor::updateStatusBar);

    tmrRecord = new QTimer(this);
    tmrRecord->setObjectName(QStringLiteral("tmrRecord"));
    tmrRecord->setInterval(550);
    connect(tmrRecord, &QTimer::timeout, this, &TfrmScriptEditor::tmrRecordTimer);
}

void TfrmScriptEditor::buildMenus() {
    mnuFile = addMergedMenu(0, QStringLiteral("&File"));
    addStripCommand(mnuFile, Command::NewProject);
    addStripCommand(mnuFile, Command::OpenProject);
    addStripCommand(mnuFile, Command::CloseProject);
    mnuFile->addSeparator();
    addStripCommand(mnuFile, Command::NewObject);
    mnuFile->addSeparator();
    actOpenFromFile = mnuFile->addAction(QStringLiteral("Open From F&ile..."));
    actSaveToFile = mnuFile->addAction(QStringLiteral("Save &To File..."));
    connect(actSaveToFile, &QAction::triggered, this, &TfrmScriptEditor::saveToFile);
    mnuFile->addSeparator();
    mnuFile->addAction(QStringLiteral("Conn&ect..."));
    addStripCommand(mnuFile, Command::Disconnect);
    mnuFile->addSeparator();
    addStripCommand(mnuFile, Command::PrintSetup);
    actPrint = mnuFile->addAction(QStringLiteral("&Print"));
    actPrintPreview = mnuFile->addAction(QStringLiteral("Print Pre&view"));
    mnuFile->addSeparator();
    QAction* close = mnuFile->addAction(QStringLiteral("C&lose"));
    connect(close, &QAction::triggered, this, &QWidget::close);
    addStripCommand(mnuFile, Command::Exit);
    connect(mnuFile, &QMenu::aboutToShow, this, &TfrmScriptEditor::fileMenuPopup);

    mnuEdit = addMergedMenu(1, QStringLiteral("&Edit"));
    actUndo = mnuEdit->addAction(QStringLiteral("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnuEdit->addSeparator();
    actCut = mnuEdit->addAction(QStringLiteral("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X));
    actCopy = mnuEdit->addAction(QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    actPaste = mnuEdit->addAction(QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
    actSelectAll = mnuEdit->addAction(QStringLiteral("Se&lect All"));
    mnuEdit->addSeparator();
    actFind = mnuEdit->addAction(QStringLiteral("&Find"), QKeySequence(Qt::CTRL | Qt::Key_F));
    actFindNext = mnuEdit->addAction(QStringLiteral("Find &Next"), QKeySequence(Qt::Key_F3));
    actReplace = mnuEdit->addAction(QStringLiteral("&Replace"), QKeySequence(Qt::CTRL | Qt::Key_R));
    for (QAction* a :
         {actUndo, actCut, actCopy, actPaste, actSelectAll, actFind, actFindNext, actReplace})
        a->setShortcutContext(Qt::WindowShortcut);
    connect(actUndo, &QAction::triggered, edScript, &TSyntaxMemoWithStuff::undo);
    connect(actCut, &QAction::triggered, edScript, &TSyntaxMemoWithStuff::cut);
    connect(actCopy, &QAction::triggered, edScript, &TSyntaxMemoWithStuff::copy);
    connect(actPaste, &QAction::triggered, this, [this] {
        if (clipboardHasText())
            edScript->paste();
    });
    connect(actSelectAll, &QAction::triggered, this, [this] { edScript->selectAll(true); });
    connect(actFind, &QAction::triggered, edScript, &TSyntaxMemoWithStuff::showFindDialog);
    connect(actFindNext, &QAction::triggered, this, &TfrmScriptEditor::findNext);
    // Replace is offered but does nothing, as in the SQL editor.
    connect(mnuEdit, &QMenu::aboutToShow, this, &TfrmScriptEditor::editMenuPopup);

    mnuView = addMergedMenu(1, QStringLiteral("&View"));
    actDatabaseManager = addStripCommand(mnuView, Command::DatabaseManager);
    actProjectOptions = addStripCommand(mnuView, Command::ProjectOptions);
    addStripCommand(mnuView, Command::NextWindow);
    connect(mnuView, &QMenu::aboutToShow, this, &TfrmScriptEditor::viewMenuPopup);
}

void TfrmScriptEditor::buildPopupMenu() {
    mnuPopup = new QMenu(this);
    QAction* setBookmark = mnuPopup->addAction(QStringLiteral("Set Bookmark"));
    QMenu* gotoBookmark = mnuPopup->addMenu(QStringLiteral("Goto Bookmark"));
    for (int i = 0; i <= 9; ++i)
        gotoBookmark->addAction(QString::number(i));
    mnuPopup->addSeparator();
    popCut = mnuPopup->addAction(QStringLiteral("Cut"), edScript, &TSyntaxMemoWithStuff::cut);
    popCopy = mnuPopup->addAction(QStringLiteral("Copy"), edScript, &TSyntaxMemoWithStuff::copy);
    popPaste = mnuPopup->addAction(QStringLiteral("Paste"), edScript, &TSyntaxMemoWithStuff::paste);
    popSelectAll = mnuPopup->addAction(QStringLiteral("Select All"), this,
                                       [this] { edScript->selectAll(true); });
    mnuPopup->addSeparator();
    QAction* save = mnuPopup->addAction(QStringLiteral("Save To File..."));
    mnuPopup->addSeparator();
    mnuPopup->addAction(QStringLiteral("Properties"), this,
                        [this] { runStripCommand(Command::Options, this); });
    m_popupAlwaysDisabled = {setBookmark, gotoBookmark->menuAction(), save};
    connect(mnuPopup, &QMenu::aboutToShow, this, &TfrmScriptEditor::popupMenuPopup);
    connect(edScript, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { mnuPopup->popup(edScript->mapToGlobal(at)); });
}

void TfrmScriptEditor::applyGeometry() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect full = screen->geometry();
    const QRect work = screen->availableGeometry();
    const int top = full.height() / 3 * 2;
    const int left = full.width() / 4 + 4;
    setGeometry(left, top, full.width() - left, work.bottom() - top);
}

void TfrmScriptEditor::startRecording() {
    Recording = true;
    tmrRecord->start();
    setRecordingLabel(QStringLiteral("Record"), QColor(0, 255, 0));
}

void TfrmScriptEditor::stopRecording() {
    Recording = false;
    tmrRecord->stop();
    setRecordingLabel(QStringLiteral("Stop"), QColor(255, 0, 0));
}

void TfrmScriptEditor::setRecordingLabel(const QString& text, const QColor& color) {
    QPalette palette = lblRecording->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, color);
    lblRecording->setPalette(palette);
    lblRecording->setText(text);
}

void TfrmScriptEditor::tmrRecordTimer() {
    if (!Recording)
        return;
    lblRecording->setText(lblRecording->text().isEmpty() ? QStringLiteral("Record") : QString());
}

void TfrmScriptEditor::reloadScript() {
    const QString text = readScriptFile(ScriptFileName);
    edScript->setText(text);
    edScript->setModified(false);
    // Show the newest entry.
    const int last = edScript->lines() - 1;
    edScript->setCursorPosition(last, 0);
    edScript->ensureLineVisible(last);
}

void TfrmScriptEditor::saveToFile() {
    try {
        writeScriptFile(ScriptFileName, edScript->text());
        edScript->setModified(false);
    } catch (const EScriptFileError& e) {
        QMessageBox::critical(this, QStringLiteral("Error"), e.message());
    }
}

void TfrmScriptEditor::updateStatusBar() {
    int line = 0, index = 0;
    edScript->getCursorPosition(&line, &index);
    stsPanels[0]->setText(QStringLiteral("%1:%2").arg(line + 1).arg(index + 1));
    stsPanels[1]->setText(edScript->isModified() ? QStringLiteral("Modified") : QString());
    stsPanels[2]->setText(edScript->overwriteMode() ? QStringLiteral("Overwrite")
                                                    : QStringLiteral("Insert"));
}

void TfrmScriptEditor::fileMenuPopup() {
    actSaveToFile->setEnabled(true);
    actOpenFromFile->setEnabled(false);
    actPrint->setEnabled(false);
    actPrintPreview->setEnabled(false);
}

void TfrmScriptEditor::editMenuPopup() {
    const bool selection = edScript->hasSelectedText();
    const bool hasText = edScript->length() > 0;
    actUndo->setEnabled(edScript->isUndoAvailable());
    actCut->setEnabled(selection);
    actCopy->setEnabled(selection);
    actPaste->setEnabled(clipboardHasText());
    for (QAction* a : {actSelectAll, actFind, actFindNext, actReplace})
        a->setEnabled(hasText);
}

void TfrmScriptEditor::viewMenuPopup() {
    const TfrmTarnwellMain* strip = mainWindow();
    const bool projectOpen = strip && strip->state() != StripState::NoProject;
    actProjectOptions->setEnabled(projectOpen);
    actDatabaseManager->setEnabled(projectOpen && workspace().connected);
}

void TfrmScriptEditor::popupMenuPopup() {
    const bool selection = edScript->hasSelectedText();
    popCut->setEnabled(selection);
    popCopy->setEnabled(selection);
    popPaste->setEnabled(clipboardHasText());
    popSelectAll->setEnabled(edScript->length() > 0);
    for (QAction* a : m_popupAlwaysDisabled)
        a->setEnabled(false);
}

void TfrmScriptEditor::findNext() {
    const QString text = edScript->searchOptions().text;
    if (text.isEmpty())
        return;
    if (!edScript->findNext())
        QMessageBox::information(this, QString(),
                                 QLatin1Char('"') + text + QStringLiteral("\" not found."));
}

} // namespace tarnwell
