#pragma once

#include "core/RecoveryRegistration.h"
#include "db/StatementRunner.h"
#include "shell/TarnwellWindow.h"
#include "sqledit/StatementHistory.h"
#include <memory>

#include <QElapsedTimer>

class QAction;
class QLabel;
class QMimeData;
class QProgressBar;
class QTimer;
class QMenu;
class QStatusBar;
class QTabWidget;
class QTableView;
class QToolBar;
class QToolButton;
class QTreeWidget;

namespace tarnwell {

class EditorDropTarget;
class EditorMenus;
class IBDataSet;
class Job;
struct ScriptRunSummary;
class ResultSetModel;
class TSyntaxMemoWithStuff;

// "SQL Statement": one statement typed, executed on the shared connection and
// answered by a result grid, the rows processed, the plan or the server's error
// with its position marked in the text.
class TfrmSQLForm : public TarnwellWindow {
    Q_OBJECT
public:
    explicit TfrmSQLForm(QWidget* owner = nullptr);
    ~TfrmSQLForm() override;

    int helpContext() const override { return 14; }

    // Object > Execute...
    void Execute1Click();
    // Object > Stop (Esc): cancels the running statement on the server.
    void Stop1Click();
    // Object > Commit (Ctrl+Alt+C) / Rollback (Ctrl+Alt+R): ends the editor's own
    // transaction while Auto Commit is off. A commit records its statements.
    void Commit1Click();
    void Rollback1Click();
    // Object > Auto Commit (on by default): off, the statements run in the editor's
    // own transaction until Commit or Rollback.
    void setAutoCommit(bool on);
    bool autoCommit() const;
    // A statement started by Execute is still running.
    bool isRunning() const { return m_running; }
    // Object > Execute Script: every statement of the text in turn, as isql would,
    // as a job on the connection's worker (isRunning() until it ends).
    void ExecuteScript1Click();
    // View > Previous / Next / History...
    void Previous1Click();
    void Next1Click();
    void History1Click();
    void ClearEditBuffer1Click();
    // Capture Code Snippet...: the selection saved as a snippet.
    void captureSelection();
    // Results View: the save dialog, the file dialog and the export.
    void saveResultRows();
    // Edit View: the editor text to a file; Open From File.
    void saveTextToFile();
    void openTextFromFile();
    // Save To File: the rows on the results page, otherwise the text.
    void saveShownPage();
    // Print / Print Preview: the result rows on the results page ("SQL Result
    // Set"), otherwise the statement text.
    void printShownPage(bool preview);
    void setBookmark();
    // Marks the error position of the selected Error/Info row.
    void lstResultsClick();
    // Double-click in the grid on the current cell.
    void grdSQLStatementDblClick();
    // Inserts what a drop carries at a viewport point of the editor.
    void dropAt(const QMimeData* mime, const QPoint& viewportPoint);
    // Ctrl+End in the grid: fetches every remaining row and goes to the last.
    void fetchToLastRow();

    // The text differs from the one last saved, opened or executed.
    bool hasUnsavedText() const;
    // The file the text was last opened from or saved to; "" when none.
    QString fileName() const { return m_fileName; }

    const StatementHistory& history() const { return History; }
    int errorLine() const { return ErrorLine; }
    bool showQueryPlan() const;
    void setRecorder(StatementRunner::Recorder recorder) { m_recorder = std::move(recorder); }

    QTabWidget* pgSQLStatement = nullptr;
    QWidget* tsSQLStatement = nullptr;
    QWidget* tsResultsView = nullptr;
    TSyntaxMemoWithStuff* edSQLStatement = nullptr;
    QTableView* grdSQLStatement = nullptr;
    IBDataSet* qrySQLStatement = nullptr;
    ResultSetModel* mdlSQLStatement = nullptr;
    QWidget* pnlResults = nullptr;
    QTreeWidget* lstResults = nullptr;
    QStatusBar* stsSQLStatement = nullptr;
    QLabel* stsPanels[3] = {};
    QLabel* lblFetched = nullptr; // rows the grid holds, "(all)" at the end
    QLabel* lblTime = nullptr;    // execution time of the last statement
    QToolBar* tlbrSQLEditor = nullptr;
    QToolButton* btnExecute = nullptr;
    QToolButton* btnClear = nullptr;
    QToolButton* btnNext = nullptr;
    QToolButton* btnPrevious = nullptr;
    QToolButton* btnHistory = nullptr;
    QToolButton* btnCaptureCode = nullptr;
    QToolButton* btnStop = nullptr;
    QToolButton* btnStatusStop = nullptr; // beside the busy bar while a statement runs
    QToolButton* btnCommit = nullptr;
    QToolButton* btnRollback = nullptr;
    QLabel* lblTransaction = nullptr; // "Transaction active" while work is uncommitted
    QAction* actAutoCommit = nullptr;
    QProgressBar* prgRunning = nullptr; // the busy indicator while a statement runs
    QAction* actStop = nullptr;

    QMenu* mnuFile = nullptr;
    QMenu* mnuEdit = nullptr;
    QMenu* mnuView = nullptr;
    QMenu* mnuObject = nullptr;
    QMenu* mnuEditorPopup = nullptr;
    QMenu* mnuGridPopup = nullptr;
    QMenu* mnuGotoBookmark = nullptr;

    // Menu items by caption (as shown, with the access key).
    QAction* action(const QString& caption) const;

protected:
    bool mayClose() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void scriptFinished(const QString& text, const ScriptRunSummary& summary);
    void buildControls();
    void buildToolbar();
    void buildMenus();
    void buildPopupMenus();
    void updateStatusBar();
    void fileMenuPopup();
    void editMenuPopup();
    void viewMenuPopup();
    void objectMenuPopup();
    void editorPopupPopup();
    void setStatus(int panel, const QString& text);
    void showResultsPanel(bool show);
    void addResultRow(const ResultMessage& message);
    void showResultRows();
    void clearErrorLine();
    void replaceEditorText(const QString& text);
    // The text now shown counts as kept (saved or executed); a file name
    // given becomes the window's file.
    void keepText(const QString& fileName = {});
    bool onResultsView() const;
    bool resultsHaveRows() const;
    void onGridError(const QString& message);
    void updateFetchedRows();
    // Column widths from the rows in view; widenOnly never narrows a column.
    void fitGridColumns(bool widenOnly);
    void toggleQueryPlan();
    // Shows or ends the running state: busy indicator, elapsed time, Stop.
    void setRunning(bool on);
    void showElapsed();
    void runFinished(const QString& text, const ExecuteOutcome& out);
    // While a statement runs: asks whether to stop it; on Yes cancels it and waits.
    bool mayStopRunning();
    // True (with a message in the Error/Info list) while a statement runs.
    bool refusedWhileRunning();
    // With uncommitted work: "Commit the open transaction?" Yes commits, No rolls
    // back; false on Cancel.
    bool mayEndTransaction();
    void updateTransactionState();
    // Makes actions findable by action(): prefix + caption.
    void remember(const QList<QAction*>& actions, const QString& prefix = {});

    StatementHistory History;
    int ErrorLine = 0;
    bool Modified = false;
    QString m_keptText;
    QString m_fileName;
    StatementRunner::Recorder m_recorder;
    QAction* actShowQueryPlan = nullptr;
    QAction* actContinueAfterErrors = nullptr;
    // The second dataset of script runs: the last select's rows stay in one of two.
    IBDataSet* qryScript = nullptr;
    QAction* actToolbar = nullptr;
    QAction* actSetBookmark = nullptr;
    QHash<QString, QAction*> m_actions;
    bool m_running = false;
    Job* m_scriptJob = nullptr;
    // Panel 2 shows how a script run ended rather than the editing mode.
    bool m_keepRunStatus = false;
    // Auto Commit off: executed statements that wait for Commit to be recorded.
    QStringList m_uncommittedStatements;
    QElapsedTimer m_runClock;
    QTimer* m_runTimer = nullptr;
    EditorMenus* m_editorMenus = nullptr;
    EditorDropTarget* m_dropTarget = nullptr;
    // Declared last: gone before the editor it reads.
    std::unique_ptr<RecoveryRegistration> m_recovery;
};

} // namespace tarnwell
