#pragma once

#include "db/ScriptRunJob.h"
#include "shell/TarnwellWindow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace tarnwell {

class IBDataSet;
class Job;

// "Run Script": runs a script file on the open database without loading it
// into an editor, reading it a block at a time. A counting pass gives the
// progress its total; the Error/Info list shows a row per statement (the
// first kMaxInfoRows of them; every error always). The run is a job on the
// connection's worker: the windows stay live, other work on the connection is
// refused until it ends, and Stop ends it between statements.
class ScriptRunWindow : public TarnwellWindow {
    Q_OBJECT
public:
    static constexpr int kMaxInfoRows = int(kListedScriptInfoRows);

    explicit ScriptRunWindow(const QString& fileName, QWidget* owner = nullptr);
    ~ScriptRunWindow() override;

    QString fileName() const { return m_fileName; }
    bool isRunning() const { return m_job != nullptr; }

    // Starts running the whole file; isRunning() until it ended, failed or was
    // stopped.
    void btnRunClick();
    void btnStopClick();
    const ScriptRunSummary& summary() const { return m_summary; }

    QLabel* lblFile = nullptr;
    QCheckBox* chkContinue = nullptr;
    // The file's character set when it is not UTF-8 and names none (SET NAMES).
    QComboBox* cbEncoding = nullptr;
    QPushButton* btnRun = nullptr;
    QPushButton* btnStop = nullptr;
    QTreeWidget* lstResults = nullptr;
    QLabel* stsProgress = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // A row of the list (the run lists no more than kMaxInfoRows info rows).
    void addRow(const ScriptMessage& message);
    void runEnded();

    QString m_fileName;
    IBDataSet* m_first = nullptr;
    IBDataSet* m_second = nullptr;
    Job* m_job = nullptr;
    ScriptRunJobResult m_result;
    ScriptRunSummary m_summary;
    bool m_stopRequested = false;
    bool m_closeRequested = false;
};

// File > Run Script File...: asks for the file and opens a window running it.
ScriptRunWindow* RunScriptFile(QWidget* parent);

} // namespace tarnwell
