/*
 * Lets the user type SQL, run it and look at the result: the first tab holds the editor, the
 * second the grid, and a panel below lists messages. Execute1Click empties grid and panel and
 * hands the text to a StatementRunner; when the run ends, runFinished shows messages, time and
 * rows and updates the history. While m_running is set, another execute, Commit, Rollback and a
 * change of Auto Commit are refused, and Stop has something to act on. With Auto Commit off,
 * executed statements wait in m_uncommittedStatements until Commit1Click records them or
 * Rollback1Click drops them.
 */
#include "sqledit/TfrmSQLForm.h"

#include "core/SettingsStore.h"
#include "core/TextHelpers.h"
#include "core/Workspace.h"
#include "db/BusyCursor.h"
#include "db/IBDataSet.h"
#include "db/IBError.h"
#include "db/ResultSetModel.h"
#include "db/ScriptRecorder.h"
#include "shell/ObjectIcons.h"
#include "shell/TfrmTarnwellMain.h"
#include "sqledit/EditorDropTarget.h"
#include "sqledit/ResultStatus.h"
#include "sqledit/SqlResultGrid.h"
#include "sqledit/TfrmStatementHistory.h"
#include "textedit/EditorSetup.h"
#include "textedit/EditorStatusBar.h"
#include "textedit/ErrorLineMark.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace tarnwell {

namespace {
constexpr int kResultsHeight = 80;
// Item data under this role holds the ResultMessage kind, by which lstResultsClick tells errors
// from information.
constexpr int kKindRole = Qt::UserRole;
} // namespace

TfrmSQLForm::TfrmSQLForm(QWidget* owner)
    : TarnwellWindow(WindowKind::SqlEditor, owner), m_recorder(defaultRecorder()) {
    setWindowTitle(QStringLiteral("SQL Statement"));
    setWindowMenuCaption(QStringLiteral("SQL Editor"));
    qrySQLStatement = new IBDataSet(workspace().database, this);
    buildControls();
    buildToolbar();
    buildMenus();
    buildPopupMenus();
    EditorSetup::registerEditor(edSQLStatement, SetupKind::Full);
    // Changing the text fires updateStatusBar, which uses btnExecute, btnClear and btnCaptureCode.
    // buildControls does not create these, so the other build steps must come before this line.
    edSQLStatement->clear();
    edSQLStatement->setModified(false);
    showResultsPanel(false);
    placeAsEditor();
    updateStatusBar();
    edSQLStatement->setFocus();
    // Both callbacks read the window when they are called, so they give the title and text of that
    // moment and not those of construction.
    m_recovery = std::make_unique<RecoveryRegistration>([this] { return windowTitle(); },
                                                        [this] { return edSQLStatement->text(); });
}

TfrmSQLForm::~TfrmSQLForm() {
    // A script still running ends before the datasets it uses go.
    delete m_scriptJob;
    m_scriptJob = nullptr;
    // A statement still running (the window closed without asking) ends first.
    if (m_running && qrySQLStatement->database()) {
        qrySQLStatement->database()->cancelOperation();
        qrySQLStatement->waitForRun();
    }
    // The grid goes before the dataset it shows.
    mdlSQLStatement->setDataSet(nullptr);
}

// The order of the tabs matters: other methods address the editor as index 0 and the grid as index
// 1. The stretch factor of 1 gives the tabs the spare height, while showResultsPanel fixes the
// height of the message panel.
void TfrmSQLForm::buildControls() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pgSQLStatement = new QTabWidget(central);
    pgSQLStatement->setObjectName(QStringLiteral("pgSQLStatement"));
    tsSQLStatement = new QWidget;
    auto* editLayout = new QVBoxLayout(tsSQLStatement);
    editLayout->setContentsMargins(0, 0, 0, 0);
    edSQLStatement = new TSyntaxMemoWithStuff(tsSQLStatement);
    edSQLStatement->setObjectName(QStringLiteral("edSQLStatement"));
    editLayout->addWidget(edSQLStatement);
    pgSQLStatement->addTab(tsSQLStatement, QStringLiteral("Edit View"));

    tsResultsView = new QWidget;
    auto* gridLayout = new QVBoxLayout(tsResultsView);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    grdSQLStatement = new QTableView(tsResultsView);
    grdSQLStatement->setObjectName(QStringLiteral("grdSQLStatement"));
    mdlSQLStatement = new ResultSetModel(this);
    grdSQLStatement->setModel(mdlSQLStatement);
    grdSQLStatement->setItemDelegate(new SqlResultDelegate(grdSQLStatement));
    grdSQLStatement->setContextMenuPolicy(Qt::CustomContextMenu);
    grdSQLStatement->verticalHeader()->setDefaultSectionSize(
        grdSQLStatement->fontMetrics().height() + 6);
    gridLayout->addWidget(grdSQLStatement);
    pgSQLStatement->addTab(tsResultsView, QStringLiteral("Results View"));
    layout->addWidget(pgSQLStatement, 1);

    pnlResults = new QWidget(central);
    pnlResults->setObjectName(QStringLiteral("pnlResults"));
    auto* resultsLayout = new QVBoxLayout(pnlResults);
    resultsLayout->setContentsMargins(0, 0, 0, 0);
    lstResults = new QTreeWidget(pnlResults);
    lstResults->setObjectName(QStringLiteral("lstResults"));
    lstResults->setHeaderLabels({QStringLiteral("Error/Info")});
    lstResults->setColumnWidth(0, 800);
    lstResults->setRootIsDecorated(false);
    lstResults->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resultsLayout->addWidget(lstResults);
    layout->addWidget(pnlResults);
    setCentralWidget(central);

    stsSQLStatement = addEditorStatusPanels(this, stsPanels, PanelFrames::Boxed);
    // The drop target gets a callback and not the database itself, because Execute1Click may
    // replace qrySQLStatement with a new dataset later.
    m_dropTarget = new EditorDropTarget(edSQLStatement, stsPanels[2],
                                        [this] { return qrySQLStatement->database(); });
    lblFetched = new QLabel(stsSQLStatement);
    lblFetched->setObjectName(QStringLiteral("lblFetched"));
    lblTime = new QLabel(stsSQLStatement);
    lblTime->setObjectName(QStringLiteral("lblTime"));
    prgRunning = new QProgressBar(stsSQLStatement);
    prgRunning->setObjectName(QStringLiteral("prgRunning"));
    prgRunning->setRange(0, 0); // no end known: the bar moves to and fro
    prgRunning->setTextVisible(false);
    prgRunning->setMaximumWidth(120);
    prgRunning->setMaximumHeight(14);
    stsSQLStatement->addPermanentWidget(prgRunning);
    prgRunning->hide();
    // The toolbar may be hidden: Stop stays at hand next to the busy bar.
    btnStatusStop = new QToolButton(stsSQLStatement);
    btnStatusStop->setObjectName(QStringLiteral("btnStatusStop"));
    btnStatusStop->setText(QStringLiteral("Stop"));
    btnStatusStop->setToolTip(QStringLiteral("Stop the running statement (Esc)"));
    btnStatusStop->setAutoRaise(true);
    connect(btnStatusStop, &QToolButton::clicked, this, &TfrmSQLForm::Stop1Click);
    stsSQLStatement->addPermanentWidget(btnStatusStop);
    btnStatusStop->hide();
    for (QLabel* label : {lblFetched, lblTime}) {
        label->setFrameShape(QFrame::StyledPanel);
        label->setMinimumWidth(90);
        stsSQLStatement->addPermanentWidget(label);
    }
    lblTransaction = new QLabel(QStringLiteral("Transaction active"), stsSQLStatement);
    lblTransaction->setObjectName(QStringLiteral("lblTransaction"));
    lblTransaction->setFrameShape(QFrame::StyledPanel);
    stsSQLStatement->addPermanentWidget(lblTransaction);
    lblTransaction->hide();
    m_runTimer = new QTimer(this);
    m_runTimer->setInterval(100);
    connect(m_runTimer, &QTimer::timeout, this, &TfrmSQLForm::showElapsed);
    // Watching both widgets lets eventFilter see Esc and Ctrl+End before the editor or the grid
    // handles them.
    grdSQLStatement->installEventFilter(this);
    edSQLStatement->installEventFilter(this);

    connect(edSQLStatement, &QsciScintilla::textChanged, this, &TfrmSQLForm::updateStatusBar);
    connect(edSQLStatement, &QsciScintilla::selectionChanged, this, &TfrmSQLForm::updateStatusBar);
    connect(edSQLStatement, &QsciScintilla::cursorPositionChanged, this,
            &TfrmSQLForm::updateStatusBar);
    connect(edSQLStatement, &QsciScintilla::modificationChanged, this,
            &TfrmSQLForm::updateStatusBar);
    // A key typed in the editor gives panel 2 back to the editing mode and removes the error mark,
    // which may no longer fit the changed text.
    connect(edSQLStatement, &TSyntaxMemoWithStuff::keyDown, this,
            [this](int, Qt::KeyboardModifiers) {
                m_keepRunStatus = false;
                clearErrorLine();
            });
    connect(lstResults, &QTreeWidget::itemClicked, this, &TfrmSQLForm::lstResultsClick);
    connect(grdSQLStatement, &QTableView::doubleClicked, this,
            &TfrmSQLForm::grdSQLStatementDblClick);
    connect(mdlSQLStatement, &ResultSetModel::errorOccurred, this, &TfrmSQLForm::onGridError);
    connect(mdlSQLStatement, &QAbstractItemModel::rowsInserted, this,
            &TfrmSQLForm::updateFetchedRows);
    connect(mdlSQLStatement, &QAbstractItemModel::modelReset, this,
            &TfrmSQLForm::updateFetchedRows);
    connect(mdlSQLStatement, &ResultSetModel::fetchedMore, this, &TfrmSQLForm::updateFetchedRows);
}

void TfrmSQLForm::setStatus(int panel, const QString& text) {
    stsPanels[panel]->setText(text);
    // repaint draws at once and does not wait for the event loop, so the text is visible even when
    // the code after it blocks.
    stsPanels[panel]->repaint();
}

void TfrmSQLForm::updateStatusBar() {
    const QPoint caret = edSQLStatement->caretXY();
    // Line first, then column: a caret with y 12 and x 5 reads 12:5.
    stsPanels[0]->setText(QString::number(caret.y()) + QLatin1Char(':') +
                          QString::number(caret.x()));
    Modified = edSQLStatement->isModified();
    stsPanels[1]->setText(Modified ? QStringLiteral("Modified") : QString());
    // Panel 2 has an order of precedence: a running statement wins, a status marked to be kept is
    // left as it stands, and only then does the editing mode show.
    if (m_running)
        stsPanels[2]->setText(QStringLiteral("Executing Statement - Please Wait..."));
    else if (!m_keepRunStatus)
        stsPanels[2]->setText(edSQLStatement->insertMode() ? QStringLiteral("Insert")
                                                           : QStringLiteral("Overwrite"));
    const bool hasText = edSQLStatement->length() > 0;
    btnExecute->setEnabled(hasText);
    btnClear->setEnabled(hasText);
    btnCaptureCode->setEnabled(edSQLStatement->hasSelectedText());
}

void TfrmSQLForm::showResultsPanel(bool show) {
    // The status bar stays at the bottom: the panel sits above it in the layout.
    pnlResults->setFixedHeight(show ? kResultsHeight : 0);
    pnlResults->setVisible(show);
}

void TfrmSQLForm::addResultRow(const ResultMessage& message) {
    showResultsPanel(true);
    // Constructing the item with the list as parent appends it, so the newest message is the last
    // row; runFinished relies on that.
    auto* item = new QTreeWidgetItem(lstResults);
    item->setText(0, message.text);
    item->setData(0, kKindRole, int(message.kind));
    item->setIcon(0, styleIcon(message.kind == ResultMessage::Error
                                   ? QStyle::SP_MessageBoxCritical
                                   : QStyle::SP_MessageBoxInformation));
}

void TfrmSQLForm::clearErrorLine() {
    // The namespace is needed: an unqualified call would find this method instead of the free
    // function and not compile.
    tarnwell::clearErrorLine(edSQLStatement, ErrorLine);
}

// A missing action counts as switched off.
bool TfrmSQLForm::showQueryPlan() const {
    return actShowQueryPlan && actShowQueryPlan->isChecked();
}

// First half of a run: it prepares the window and starts the statement, and runFinished does the
// rest. Only a text of length zero is ignored here; blanks alone still go to the runner.
void TfrmSQLForm::Execute1Click() {
    if (edSQLStatement->length() == 0)
        return;
    if (refusedWhileRunning())
        return;
    clearErrorLine();
    setStatus(2, QStringLiteral("Executing Statement - Please Wait..."));
    pgSQLStatement->setCurrentIndex(0);
    showResultsPanel(false);
    lstResults->clear();
    // The grid lets go of the old rows before the dataset closes them.
    mdlSQLStatement->setDataSet(nullptr);
    // A form opened without a connection holds a dataset without a database. Once the workspace
    // has a connection, a new dataset is made on it.
    if (!qrySQLStatement->database() && workspace().database) {
        delete qrySQLStatement;
        qrySQLStatement = new IBDataSet(workspace().database, this);
    }

    // The callback below carries this copy, so the history receives the text that ran even if the
    // user edits the statement in the meantime.
    const QString text = edSQLStatement->text();
    qrySQLStatement->setAutoCommit(autoCommit());
    // This must come before start. A refused statement calls runFinished from within start, and
    // setting the flag after that would leave the window running with nothing to end it.
    setRunning(true);
    // Auto Commit off: a statement is recorded when its transaction commits.
    StatementRunner::Recorder recorder = m_recorder;
    if (!autoCommit())
        recorder = [this](const QString& statement) { m_uncommittedStatements << statement; };
    // The statement runs on the connection's worker: the window stays usable and
    // runFinished comes once it has ended (at once when it is refused).
    StatementRunner(recorder).start(
        *qrySQLStatement, text, showQueryPlan(),
        [this, text](const ExecuteOutcome& out) { runFinished(text, out); });
}

bool TfrmSQLForm::refusedWhileRunning() {
    // The message row is added here, so callers only have to return when the answer is true.
    if (!m_running)
        return false;
    addResultRow({ResultMessage::Info,
                  QStringLiteral("A statement is still running: stop it (Esc) or wait until it "
                                 "ends before executing another.")});
    return true;
}

// Second half of a run, with three ways out: cancelled, failed and succeeded. Messages and the
// time are shown in each case, while the grid and the history change only on success.
void TfrmSQLForm::runFinished(const QString& text, const ExecuteOutcome& out) {
    // The clock is read first, so the time spent filling the panel and the grid is not counted.
    const qint64 elapsed = m_runClock.elapsed();
    setRunning(false);
    updateTransactionState();
    lblTime->setText(executionTimeText(elapsed));
    for (const ResultMessage& m : out.messages)
        addResultRow(m);
    // A cancelled run marks no error line; panel 2 is emptied and then shows the editing mode
    // again.
    if (out.cancelled) {
        setStatus(2, QString());
        updateStatusBar();
        return;
    }
    if (!out.succeeded) {
        // The last message is made current because lstResultsClick works on the current, selected
        // row and marks its line in the editor. With no rows the index is -1, topLevelItem gives
        // null and lstResultsClick returns.
        lstResults->setCurrentItem(lstResults->topLevelItem(lstResults->topLevelItemCount() - 1));
        setStatus(2, QString());
        lstResultsClick();
        return;
    }
    if (out.showRows)
        showResultRows();
    // Only a successful run gets this far, so failed and cancelled texts do not enter the history.
    History.add(text);
    keepText();
    btnHistory->setEnabled(true);
    btnPrevious->setEnabled(true);
    btnNext->setEnabled(true);
    if (out.live)
        setStatus(2, QStringLiteral("Record Set Live"));
    else if (out.showRows)
        setStatus(2, QStringLiteral("Record Set Read-Only"));
    else
        updateStatusBar(); // no record set to describe: panel 2 shows the editing mode
}

// The flag, both Stop buttons, the Stop action, the busy bar and the clock are switched together
// here, so they cannot disagree. Set m_running through this method and not directly.
void TfrmSQLForm::setRunning(bool on) {
    m_running = on;
    m_keepRunStatus = false;
    actStop->setEnabled(on);
    btnStop->setEnabled(on);
    prgRunning->setVisible(on);
    btnStatusStop->setVisible(on);
    if (on) {
        m_runClock.start();
        // The timer first fires after 100 ms; this call replaces the time of the previous run
        // straight away.
        showElapsed();
        m_runTimer->start();
    } else {
        m_runTimer->stop();
    }
    // Comes last because it reads the flags set above to choose the text of panel 2.
    updateStatusBar();
}

void TfrmSQLForm::showElapsed() {
    // One decimal is shown: 2340 ms reads 2.3 s.
    lblTime->setText(QStringLiteral("Running: %1 s").arg(m_runClock.elapsed() / 1000.0, 0, 'f', 1));
}

// Only asks for the stop. For a single statement m_running stays set until runFinished reports the
// end, so the window keeps refusing other work until then.
void TfrmSQLForm::Stop1Click() {
    if (!m_running || !qrySQLStatement->database())
        return;
    if (m_scriptJob) {
        // Between statements: a cancel sent while none runs would hit the next one.
        setStatus(2, QStringLiteral("Stopping..."));
        m_scriptJob->cancel();
        return;
    }
    setStatus(2, QStringLiteral("Stopping..."));
    // A single statement is cancelled through its connection, unlike a script, which is told
    // through its job.
    qrySQLStatement->database()->cancelOperation();
}

bool TfrmSQLForm::autoCommit() const {
    return actAutoCommit->isChecked();
}

void TfrmSQLForm::setAutoCommit(bool on) {
    // Switching on must first settle an open transaction; switching off asks nothing. The running
    // check comes first, so the question does not appear during a run. On a refusal the action is
    // put back to the opposite of on, since it may already show the new state.
    if (refusedWhileRunning() || (on && !mayEndTransaction())) {
        actAutoCommit->setChecked(!on);
        return;
    }
    actAutoCommit->setChecked(on);
    qrySQLStatement->setAutoCommit(on);
    updateTransactionState();
}

void TfrmSQLForm::Commit1Click() {
    if (refusedWhileRunning())
        return;
    try {
        // When the commit throws, m_uncommittedStatements keeps its entries, so a later successful
        // commit can still record them.
        qrySQLStatement->commit();
    } catch (const EIBError& e) {
        addResultRow({ResultMessage::Error, FlattenWhitespace(e.message())});
        updateTransactionState();
        return;
    }
    // The list is emptied before recording starts, so a second commit cannot record the same
    // statements again.
    const QStringList statements = std::exchange(m_uncommittedStatements, {});
    for (const QString& statement : statements) {
        // The try sits inside the loop: a statement that cannot be recorded leaves a note, and the
        // following ones still get their turn.
        try {
            if (m_recorder)
                m_recorder(statement);
        } catch (const EScriptRecordError& e) {
            addResultRow({ResultMessage::Info, FlattenWhitespace(e.message())});
        }
    }
    updateTransactionState();
}

void TfrmSQLForm::Rollback1Click() {
    if (refusedWhileRunning())
        return;
    try {
        qrySQLStatement->rollback();
    } catch (const EIBError& e) {
        addResultRow({ResultMessage::Error, FlattenWhitespace(e.message())});
    }
    // Work that was rolled back never took effect, so its statements are dropped without being
    // recorded.
    m_uncommittedStatements.clear();
    updateTransactionState();
}

// Call this after each step that may open or end a transaction; the label, menu entries and
// buttons do not follow by themselves. The menu actions are looked up by caption, ampersand
// included, so a caption changed where the menu is built must be changed here too.
void TfrmSQLForm::updateTransactionState() {
    const bool open = qrySQLStatement->inTransaction();
    lblTransaction->setVisible(open);
    // Only uncommitted work gives Commit and Rollback something to do.
    for (QAction* a : {action(QStringLiteral("Co&mmit")), action(QStringLiteral("&Rollback"))})
        a->setEnabled(open);
    btnCommit->setEnabled(open);
    btnRollback->setEnabled(open);
}

// Tells the caller whether it may go on with a step that needs the transaction ended. Without an
// open transaction it says yes and asks nothing.
bool TfrmSQLForm::mayEndTransaction() {
    if (!qrySQLStatement->inTransaction())
        return true;
    switch (QMessageBox::question(
        this, QStringLiteral("Confirm"), QStringLiteral("Commit the open transaction?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes:
        Commit1Click();
        // Commit1Click reports a failure in the panel and does not throw, so the state is checked
        // again: a transaction still open means the commit failed and the caller must not go on.
        return !qrySQLStatement->inTransaction();
    case QMessageBox::No:
        Rollback1Click();
        return true;
    default:
        return false;
    }
}

bool TfrmSQLForm::mayStopRunning() {
    if (!m_running)
        return true;
    // No is the default button, so pressing Enter by habit leaves the statement running.
    const auto answer = QMessageBox::question(
        this, QStringLiteral("Confirm"), QStringLiteral("A statement is still running. Stop it?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return false;
    // The cancel ends the statement within moments; wait for it here.
    BusyCursor busy;
    Stop1Click();
    qrySQLStatement->waitForRun();
    return true;
}

void TfrmSQLForm::fitGridColumns(bool widenOnly) {
    // The rows in view decide; very long values stay cut at 320 pixels.
    for (int c = 0; c < mdlSQLStatement->columnCount(); ++c) {
        // QTableView redeclares sizeHintForColumn as protected, while it is public in
        // QAbstractItemView; the call therefore goes through a base pointer.
        const QAbstractItemView* view = grdSQLStatement;
        const int wanted =
            std::min(std::max(view->sizeHintForColumn(c),
                              grdSQLStatement->horizontalHeader()->sectionSizeHint(c)),
                     320);
        const int now = grdSQLStatement->columnWidth(c);
        // If the cells need 400 pixels and the heading 90, wanted is 320. A column dragged to 500
        // stays at 500 with widenOnly and shrinks to 320 without it.
        grdSQLStatement->setColumnWidth(c, widenOnly ? std::max(now, wanted) : wanted);
    }
}

// The loop ends at 40 rows or when the model has no more to fetch, so a result of 7 rows stops at
// 7 and an empty one is shown with its headings alone.
void TfrmSQLForm::showResultRows() {
    mdlSQLStatement->setDataSet(qrySQLStatement);
    // Fit the columns to a first screenful of rows, so long values do not all
    // read "..."; the grid would fetch these rows at once anyway.
    while (mdlSQLStatement->rowCount() < 40 && mdlSQLStatement->canFetchMore({}))
        mdlSQLStatement->fetchMore({});
    // With false the columns may shrink as well, so widths left over from an earlier result do not
    // remain.
    fitGridColumns(false);
    pgSQLStatement->setCurrentIndex(1);
}

// Serves both a click in the panel and runFinished after a failure. Information rows and rows that
// are not selected do nothing.
void TfrmSQLForm::lstResultsClick() {
    QTreeWidgetItem* item = lstResults->currentItem();
    if (!item || !item->isSelected() || item->data(0, kKindRole).toInt() != ResultMessage::Error)
        return;
    const int marked = markErrorLine(edSQLStatement, item->text(0), ErrorLine);
    // Zero means no line was marked for this message; ErrorLine then keeps its value.
    if (marked == 0)
        return;
    ErrorLine = marked;
    // The editor takes the focus only while its tab is in front; on the results tab the mark is
    // set and the focus stays where it is.
    if (pgSQLStatement->currentIndex() == 0)
        edSQLStatement->setFocus();
}

void TfrmSQLForm::replaceEditorText(const QString& text) {
    // One undoable step (setText would empty the undo history), so Undo
    // brings back what the user had typed.
    edSQLStatement->beginUndoAction();
    edSQLStatement->selectAll();
    edSQLStatement->replaceSelectedText(text);
    edSQLStatement->endUndoAction();
}

void TfrmSQLForm::Previous1Click() {
    QString text;
    // When there is no earlier entry to give, the editor keeps its text.
    if (History.previous(&text))
        replaceEditorText(text);
}

void TfrmSQLForm::Next1Click() {
    QString text;
    if (History.next(&text))
        replaceEditorText(text);
}

void TfrmSQLForm::History1Click() {
    if (!History.canChoose())
        return;
    TfrmStatementHistory dialog(History.items(), this);
    QString text;
    // The order of the conditions matters: choose is called only after OK, so cancelling leaves
    // the history and the editor alone.
    if (dialog.exec() == QDialog::Accepted && History.choose(dialog.selectedRow(), &text))
        replaceEditorText(text);
}

void TfrmSQLForm::ClearEditBuffer1Click() {
    edSQLStatement->clear();
}

bool TfrmSQLForm::onResultsView() const {
    return pgSQLStatement->currentIndex() == 1;
}

// An open dataset is not enough: the grid must also be attached to it and hold a row.
// Execute1Click detaches the model first, so old rows do not count during a new run.
bool TfrmSQLForm::resultsHaveRows() const {
    return qrySQLStatement->isOpen() && mdlSQLStatement->dataSet() &&
           mdlSQLStatement->rowCount() > 0;
}

bool TfrmSQLForm::eventFilter(QObject* watched, QEvent* e) {
    // A click in the editor ends a kept run status just as a key does. The event is not consumed,
    // so the caret still moves.
    if (watched == edSQLStatement && e->type() == QEvent::MouseButtonPress)
        m_keepRunStatus = false;
    // Returning true keeps this Esc from the editor or grid. With nothing running, the key passes
    // through and keeps its usual meaning.
    if (m_running && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape &&
        (watched == edSQLStatement || watched == grdSQLStatement)) {
        Stop1Click();
        return true;
    }
    if (watched == grdSQLStatement && e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        // The grid's own Ctrl+End would go to the last row fetched so far, so fetchToLastRow
        // handles it instead. The modifiers must match exactly: Ctrl+Shift+End still goes to the
        // grid.
        if (key->key() == Qt::Key_End && key->modifiers() == Qt::ControlModifier) {
            fetchToLastRow();
            return true;
        }
    }
    return TarnwellWindow::eventFilter(watched, e);
}

} // namespace tarnwell
