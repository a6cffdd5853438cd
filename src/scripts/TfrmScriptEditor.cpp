/*
 * Builds a window that edits one script file and switches its recording on and off. The
 * constructor reads the file, builds the controls, then the menus that act on the editor, and only
 * then fills the editor. Starting and stopping change a flag, a blink timer and a label together.
 * The editor's modified mark ties loading, saving and closing: loading and saving clear it, the
 * status bar shows it, and closing asks only while it is set.
 */
#include "scripts/TfrmScriptEditor.h"

#include "db/ScriptFile.h"
#include "sqledit/EditorMenus.h"
#include "textedit/EditorFiles.h"
#include "textedit/EditorSetup.h"
#include "textedit/EditorStatusBar.h"
#include "textedit/Highlighters.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tarnwell {

TfrmScriptEditor::TfrmScriptEditor(QWidget* owner, const QString& scriptFileName)
    : TarnwellWindow(WindowKind::ScriptEditor, owner), ScriptFileName(scriptFileName) {
    // Read first: a file that cannot be read fails the creation.
    TextEncoding encoding;
    const QString text = readScriptFile(ScriptFileName, &encoding);

    setWindowTitle(QStringLiteral("Script Editor - [") + ScriptFileName + QStringLiteral("]"));
    setWindowMenuCaption(QStringLiteral("Script Editor"));
    buildControls();
    buildMenus();
    placeInLowerThird();

    edScript->clear();
    edScript->setText(text);
    edScript->setFileEncoding(encoding);
    // Loaded text counts as saved, so the mark is cleared after the text is in. A mark left set
    // would make mayClose ask about a file nobody edited.
    edScript->setModified(false);
    // Goes through the normal stop path so that flag, timer and label agree from the start. It
    // needs the label and timer that buildControls creates.
    stopRecording();
    updateStatusBar();
    // Both callbacks read the window when they are called, not a copy taken here. As a member, the
    // registration is destroyed before the base class deletes the child widgets, so edScript still
    // exists at that point.
    m_recovery = std::make_unique<RecoveryRegistration>([this] { return windowTitle(); },
                                                        [this] { return edScript->text(); });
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
    // A label fills its background only with this on; without it the black set by
    // setRecordingLabel would not show.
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
    // The buttons use the same methods as callers of the ScriptTarget interface, so either route
    // leaves the same state.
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
    page->addWidget(edScript);
    pgMacro->addTab(tsEdit, QStringLiteral("Edit View"));

    layout->addWidget(pnlButtons);
    layout->addWidget(pgMacro, 1);
    setCentralWidget(central);

    // The panels must exist before the signals below are connected, because updateStatusBar writes
    // to them.
    stsScript = addEditorStatusPanels(this, stsPanels);
    connect(edScript, &TSyntaxMemoWithStuff::cursorPositionChanged, this,
            &TfrmScriptEditor::updateStatusBar);
    connect(edScript, &TSyntaxMemoWithStuff::textChanged, this, &TfrmScriptEditor::updateStatusBar);
    // Needed besides the other two signals: saving clears the mark without moving the cursor or
    // changing the text.
    connect(edScript, &TSyntaxMemoWithStuff::modificationChanged, this,
            &TfrmScriptEditor::updateStatusBar);

    tmrRecord = new QTimer(this);
    tmrRecord->setObjectName(QStringLiteral("tmrRecord"));
    // Each tick flips the label, so a full blink takes two ticks, 1100 ms. The timer runs only
    // after startRecording.
    tmrRecord->setInterval(550);
    connect(tmrRecord, &QTimer::timeout, this, &TfrmScriptEditor::tmrRecordTimer);
}

void TfrmScriptEditor::buildMenus() {
    const TextFileMenu file = addTextFileMenu(QStringLiteral("Conn&ect..."));
    mnuFile = file.menu;
    connect(file.saveToFile, &QAction::triggered, this, &TfrmScriptEditor::saveToFile);
    // Saving goes to the script file; the other text items, and connecting,
    // are not offered here.
    for (QAction* a : {file.openFromFile, file.print, file.printPreview, file.connectItem})
        a->setEnabled(false);

    // One EditorMenus object supplies both the Edit menu and the popup for edScript, which is why
    // buildControls has to run first.
    auto* editorMenus = new EditorMenus(edScript, EditorMenus::Access::Editable, this);
    mnuEdit = addMergedMenu(1, QStringLiteral("&Edit"));
    editorMenus->addEditMenuItems(mnuEdit);
    mnuView = addMergedMenu(1, QStringLiteral("&View"));
    addWindowCommands(mnuView, true);
    mnuPopup = editorMenus->createPlainPopup();
}

// Sets the label at once instead of waiting for the first tick. A second call while recording
// restarts the interval and shows the word again.
void TfrmScriptEditor::startRecording() {
    Recording = true;
    tmrRecord->start();
    setRecordingLabel(QStringLiteral("Record"), QColor(0, 255, 0));
}

// May be called when already stopped, as the constructor does. Setting the text also covers a last
// tick that left the label blank.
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

// The label's own text is the blink state: "Record" at 0 ms, empty at 550 ms, "Record" again at
// 1100 ms.
void TfrmScriptEditor::tmrRecordTimer() {
    // A tick handled after stopping would otherwise find "Stop", which is not empty, and blank it.
    if (!Recording)
        return;
    lblRecording->setText(lblRecording->text().isEmpty() ? QStringLiteral("Record") : QString());
}

void TfrmScriptEditor::reloadScript() {
    TextEncoding encoding;
    // Read before the editor is touched, so a read that throws leaves its text and mark as they
    // were.
    const QString text = readScriptFile(ScriptFileName, &encoding);
    edScript->setText(text);
    edScript->setFileEncoding(encoding);
    edScript->setModified(false);
    // Show the newest entry.
    const int last = edScript->lines() - 1;
    // Positions count from zero: with 10 lines the last is 9. An empty text still has one line,
    // giving 0.
    edScript->setCursorPosition(last, 0);
    edScript->ensureLineVisible(last);
}

bool TfrmScriptEditor::saveToFile() {
    if (!saveEditorText(this, edScript, ScriptFileName))
        return false;
    // Reached only after a successful save; a cancelled or failed one keeps the mark, so closing
    // will ask again.
    edScript->setModified(false);
    return true;
}

bool TfrmScriptEditor::mayClose() {
    if (!edScript->isModified())
        return true;
    switch (askSaveChanges(QFileInfo(ScriptFileName).fileName())) {
    case QMessageBox::Yes:
        // The window closes only if the save worked; otherwise it stays open with the edits.
        return saveToFile();
    case QMessageBox::No:
        return true;
    default:
        return false;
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

} // namespace tarnwell
