/*
 * Runs a script file as a job and lists its messages in a window. btnRunClick() opens the reader,
 * fills the job's setup and handlers and starts it; while it runs, the handlers add rows and store
 * the result in m_result, and runEnded() turns that into the summary and status text. A non-null
 * m_job is the mark of a running job and guards against a second start. Stop and close requests
 * are kept as flags, because the job ends some time after it is asked to.
 */
#include "scripts/ScriptRunWindow.h"

#include "core/CharacterSets.h"
#include "core/Workspace.h"
#include "db/IBDataSet.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"
#include "db/Job.h"
#include "db/ScriptFile.h"
#include "db/ScriptFileReader.h"
#include "db/ScriptRunJob.h"
#include "db/StatementRunner.h"
#include "shell/ObjectIcons.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

namespace tarnwell {

ScriptRunWindow::ScriptRunWindow(const QString& fileName, QWidget* owner)
    : TarnwellWindow(WindowKind::ScriptRun, owner), m_fileName(fileName) {
    setWindowTitle(QStringLiteral("Run Script - [") + fileName + QLatin1Char(']'));
    setWindowMenuCaption(QStringLiteral("Run Script"));
    QMenu* file = addMergedMenu(0, QStringLiteral("&File"));
    addProjectCommands(file);
    addCloseCommands(file);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    lblFile =
        new QLabel(QStringLiteral("Script: ") + QFileInfo(fileName).absoluteFilePath(), central);
    lblFile->setObjectName(QStringLiteral("lblFile"));
    layout->addWidget(lblFile);
    auto* row = new QHBoxLayout;
    chkContinue = new QCheckBox(QStringLiteral("Continue after errors"), central);
    chkContinue->setObjectName(QStringLiteral("chkContinue"));
    btnRun = new QPushButton(QStringLiteral("Run"), central);
    btnRun->setObjectName(QStringLiteral("btnRun"));
    btnStop = new QPushButton(QStringLiteral("Stop"), central);
    btnStop->setObjectName(QStringLiteral("btnStop"));
    btnStop->setEnabled(false);
    row->addWidget(chkContinue);
    auto* encodingLabel = new QLabel(QStringLiteral("Encoding:"), central);
    cbEncoding = new QComboBox(central);
    cbEncoding->setObjectName(QStringLiteral("cbEncoding"));
    // The empty data of this entry is passed on as the character set and means that none was
    // chosen. The loop below leaves out NONE and UTF8, so the other entries are real alternatives
    // to it.
    cbEncoding->addItem(QStringLiteral("UTF-8 or its SET NAMES"), QString());
    for (const QString& name : characterSetNames())
        if (!name.isEmpty() && name != QLatin1String("NONE") && name != QLatin1String("UTF8"))
            cbEncoding->addItem(name, name);
    encodingLabel->setBuddy(cbEncoding);
    row->addWidget(encodingLabel);
    row->addWidget(cbEncoding);
    row->addStretch(1);
    row->addWidget(btnRun);
    row->addWidget(btnStop);
    layout->addLayout(row);
    lstResults = new QTreeWidget(central);
    lstResults->setObjectName(QStringLiteral("lstResults"));
    lstResults->setHeaderLabels({QStringLiteral("Error/Info")});
    lstResults->setRootIsDecorated(false);
    lstResults->setUniformRowHeights(true);
    lstResults->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(lstResults, 1);
    setCentralWidget(central);
    stsProgress = new QLabel(central);
    stsProgress->setObjectName(QStringLiteral("stsProgress"));
    statusBar()->addWidget(stsProgress, 1);

    connect(btnRun, &QPushButton::clicked, this, &ScriptRunWindow::btnRunClick);
    connect(btnStop, &QPushButton::clicked, this, &ScriptRunWindow::btnStopClick);
    placeInLowerThird();
}

// The first error becomes the current row because nothing is current after clear(); later errors,
// or a row the user has picked, leave the selection where it is. The kind is also stored under
// Qt::UserRole, so it can be read back without looking at the icon.
void ScriptRunWindow::addRow(const ScriptMessage& m) {
    auto* item = new QTreeWidgetItem(lstResults);
    item->setText(0, m.text);
    item->setData(0, Qt::UserRole, int(m.kind));
    item->setIcon(0, styleIcon(m.kind == ResultMessage::Error ? QStyle::SP_MessageBoxCritical
                                                              : QStyle::SP_MessageBoxInformation));
    if (m.kind == ResultMessage::Error && !lstResults->currentItem())
        lstResults->setCurrentItem(item);
}

ScriptRunWindow::~ScriptRunWindow() {
    // The job uses the datasets: it ends before they go.
    delete m_job;
}

// Does nothing while a job runs or without an open connection. The results of the last run are
// cleared only after that check, so a refused click leaves them on show.
void ScriptRunWindow::btnRunClick() {
    IBDatabase* db = workspace().database;
    if (isRunning() || !db || !db->connected())
        return;
    lstResults->clear();
    m_summary = {};
    // The datasets of the last run stay until here; new ones are made so that they belong to the
    // connection that is open now.
    delete m_first;
    delete m_second;
    m_first = new IBDataSet(db, this);
    m_second = new IBDataSet(db, this);

    ScriptRunJobSetup setup;
    const QString fileName = m_fileName;
    const QString charSet = cbEncoding->currentData().toString();
    // Captures copies of the file name and character set instead of the window, so counting does
    // not reach into its members. The inner callback returns false once the job is cancelled,
    // which tells the count to stop.
    setup.count = [fileName, charSet](JobControl& control) {
        return countScriptStatements(fileName, charSet, [&control](qint64 counted) {
            control.report(QStringLiteral("Reading the script: %1 statements").arg(counted));
            return !control.cancelled();
        });
    };
    // Opened before the job starts, so a file that cannot be read is reported at once and the
    // buttons keep their state. The shared pointer keeps the reader alive in the source lambda
    // after this method has returned.
    std::shared_ptr<ScriptFileReader> reader;
    try {
        reader = std::make_shared<ScriptFileReader>(fileName, charSet);
    } catch (const EScriptFileError& e) {
        addRow({ResultMessage::Error, e.message()});
        stsProgress->setText(QStringLiteral("Not run"));
        return;
    }
    setup.source = [reader](ScriptItem& item) { return reader->next(item); };
    setup.continueAfterErrors = chkContinue->isChecked();
    // Statements past this limit are only counted; runEnded() sums them up in one last row.
    setup.infoLimit = kMaxInfoRows;
    setup.recorder = defaultRecorder();

    ScriptRunJobHandlers handlers;
    handlers.progress = [this](const ScriptProgress& p) {
        stsProgress->setText(scriptProgressText(p));
    };
    handlers.message = [this](const ScriptMessage& m) { addRow(m); };
    handlers.done = [this](const ScriptRunJobResult& r) { m_result = r; };
    // Cleared so that a job which fails before its done handler runs does not show the numbers of
    // the run before.
    m_result = {};
    try {
        // If this throws, m_job is still null and the controls are untouched, so Run can be
        // clicked again.
        m_job = startScriptRunJob(*db, *m_first, *m_second, std::move(setup), std::move(handlers),
                                  this);
    } catch (const EIBError& e) {
        addRow({ResultMessage::Error, e.message()});
        stsProgress->setText(e.message());
        return;
    }
    connect(m_job, &Job::progress, stsProgress, &QLabel::setText);
    connect(m_job, &Job::finished, this, &ScriptRunWindow::runEnded);
    btnRun->setEnabled(false);
    btnStop->setEnabled(true);
    chkContinue->setEnabled(false);
    cbEncoding->setEnabled(false);
    // A stop requested before m_job was set could only leave the flag, so it is passed on here.
    if (m_stopRequested)
        m_job->cancel();
}

// The error text is read before m_job is let go. The job is deleted later, not here, because this
// slot is called from its own finished signal. Setting m_job to null makes isRunning() false for
// the rest of the method.
void ScriptRunWindow::runEnded() {
    const QString failure = m_job->error();
    m_job->deleteLater();
    m_job = nullptr;
    m_summary = m_result.summary;
    if (m_stopRequested)
        m_summary.stoppedByUser = true;
    m_stopRequested = false;
    // A read error is shown in preference to the job's own error, and either counts as one more:
    // 12 statements with 1 error and then a read error give "Stopped at an error: 12 statements, 2
    // errors".
    if (!m_result.readError.isEmpty() || !failure.isEmpty()) {
        addRow({ResultMessage::Error, m_result.readError.isEmpty() ? failure : m_result.readError});
        ++m_summary.errors;
        m_summary.stoppedByError = true;
    }
    if (m_result.unlistedInfo > 0)
        addRow({ResultMessage::Info,
                QStringLiteral("%1 more statements ran without error (not listed)")
                    .arg(m_result.unlistedInfo)});
    QString status =
        QStringLiteral("%1 statements, %2 errors").arg(m_summary.statements).arg(m_summary.errors);
    // A stop by the user wins over an error in the wording. Errors that did not stop the run still
    // read as done, for example "Done: 40 statements, 2 errors".
    if (m_summary.stoppedByUser)
        status = QStringLiteral("Stopped: ") + status;
    else if (m_summary.stoppedByError)
        status = QStringLiteral("Stopped at an error: ") + status;
    else
        status = QStringLiteral("Done: ") + status;
    stsProgress->setText(status);
    btnRun->setEnabled(true);
    btnStop->setEnabled(false);
    chkContinue->setEnabled(true);
    cbEncoding->setEnabled(true);
    // Comes last, when m_job is null, so that closeEvent() now lets the window go.
    if (m_closeRequested)
        close();
}

void ScriptRunWindow::btnStopClick() {
    m_stopRequested = true;
    if (m_job)
        m_job->cancel();
}

// Closing during a run takes two passes: this one only requests the stop and is ignored, and
// runEnded() calls close() again.
void ScriptRunWindow::closeEvent(QCloseEvent* e) {
    if (isRunning()) {
        // The run ends at the next statement; the window goes then.
        m_closeRequested = true;
        btnStopClick();
        e->ignore();
        return;
    }
    TarnwellWindow::closeEvent(e);
}

// The window opens idle; the run starts with its Run button, which leaves time to choose the
// encoding and the error handling.
ScriptRunWindow* RunScriptFile(QWidget* parent) {
    const QString fileName = QFileDialog::getOpenFileName(
        parent, QStringLiteral("Run Script File"), QString(),
        QStringLiteral("SQL Files (*.sql);;Text Files (*.txt);;All Files (*.*)"), nullptr,
        QFileDialog::DontUseNativeDialog);
    if (fileName.isEmpty())
        return nullptr;
    auto* window = new ScriptRunWindow(fileName);
    window->show();
    return window;
}

} // namespace tarnwell
