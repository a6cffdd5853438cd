#pragma once

#include "db/ScriptRun.h"
#include "shell/TarnwellWindow.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace tarnwell {

class IBDataSet;

// "Run Script": runs a script file on the open database without loading it
// into an editor, reading it a block at a time. A counting pass gives the
// progress its total; the Error/Info list shows a row per statement (the
// first kMaxInfoRows of them; every error always). Stop ends the run between
// statements; while it runs, the other windows take no input.
class ScriptRunWindow : public TarnwellWindow {
    Q_OBJECT
public:
    static constexpr int kMaxInfoRows = int(kListedScriptInfoRows);

    explicit ScriptRunWindow(const QString& fileName, QWidget* owner = nullptr);

    QString fileName() const { return m_fileName; }
    bool isRunning() const { return m_run != nullptr; }

    // Runs the whole file; returns when it ended, failed or was stopped.
    void btnRunClick();
    void btnStopClick();
    const ScriptRunSummary& summary() const { return m_summary; }

    QLabel* lblFile = nullptr;
    QCheckBox* chkContinue = nullptr;
    QPushButton* btnRun = nullptr;
    QPushButton* btnStop = nullptr;
    QTreeWidget* lstResults = nullptr;
    QLabel* stsProgress = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // A row of the list (the run lists no more than kMaxInfoRows info rows).
    void addRow(const ScriptMessage& message);
    void showProgress(const QString& text);
    qint64 countStatements();

    QString m_fileName;
    IBDataSet* m_first = nullptr;
    IBDataSet* m_second = nullptr;
    ScriptRun* m_run = nullptr;
    ScriptRunSummary m_summary;
    bool m_stopRequested = false;
    bool m_closeRequested = false;
};

// File > Run Script File...: asks for the file and opens a window running it.
ScriptRunWindow* RunScriptFile(QWidget* parent);

} // namespace tarnwell
