#include "scripts/ScriptRunWindow.h"

#include "core/Workspace.h"
#include "db/BusyCursor.h"
#include "db/IBDataSet.h"
#include "db/IBDatabase.h"
#include "db/ScriptFile.h"
#include "db/ScriptFileReader.h"
#include "db/StatementRunner.h"
#include "shell/ObjectIcons.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tarnwell {

namespace {

constexpr int kProgressEveryMs = 100;

// While a script runs, only the run window takes input (its Stop button); the
// other windows wait as they would for a single statement.
class InputGate : public QObject {
public:
    explicit InputGate(QWidget* open) : m_open(open) { qApp->installEventFilter(this); }
    ~InputGate() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride: {
            auto* widget = qobject_cast<QWidget*>(watched);
            return widget && widget->window() != m_open;
        }
        default:
            return false;
        }
    }

private:
    QWidget* m_open;
};

} // namespace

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

void ScriptRunWindow::addRow(const ScriptMessage& m) {
    auto* item = new QTreeWidgetItem(lstResults);
    item->setText(0, m.text);
    item->setData(0, Qt::UserRole, int(m.kind));
    item->setIcon(0, styleIcon(m.kind == ResultMessage::Error ? QStyle::SP_MessageBoxCritical
                                                              : QStyle::SP_MessageBoxInformation));
    if (m.kind == ResultMessage::Error && !lstResults->currentItem())
        lstResults->setCurrentItem(item);
}

void ScriptRunWindow::showProgress(const QString& text) {
    stsProgress->setText(text);
    // Paints the progress and takes a Stop click; other windows get no input.
    QApplication::processEvents();
}

qint64 ScriptRunWindow::countStatements() {
    ScriptFileReader counter(m_fileName);
    ScriptItem item;
    qint64 total = 0;
    QElapsedTimer shown;
    shown.start();
    while (!m_stopRequested && counter.next(item)) {
        total += countsAsScriptStatement(item) ? 1 : 0;
        if (shown.elapsed() >= kProgressEveryMs) {
            shown.start();
            showProgress(QStringLiteral("Reading the script: %1 statements").arg(total));
        }
    }
    return total;
}

void ScriptRunWindow::btnRunClick() {
    IBDatabase* db = workspace().database;
    if (isRunning() || !db || !db->connected())
        return;
    lstResults->clear();
    m_stopRequested = false;
    m_summary = {};
    btnRun->setEnabled(false);
    btnStop->setEnabled(true);
    chkContinue->setEnabled(false);
    InputGate gate(this);
    // One busy span for the whole run, not one per statement.
    BusyCursor busy;
    delete m_first;
    delete m_second;
    m_first = new IBDataSet(db, this);
    m_second = new IBDataSet(db, this);
    ScriptRun run(*db, *m_first, *m_second, defaultRecorder());
    m_run = &run;
    try {
        run.setTotal(countStatements());
        run.setContinueAfterErrors(chkContinue->isChecked());
        QElapsedTimer shown;
        run.setProgressHandler([&](const ScriptProgress& p) {
            if (shown.isValid() && shown.elapsed() < kProgressEveryMs)
                return;
            shown.start();
            showProgress(scriptProgressText(p));
            if (m_stopRequested)
                run.requestStop();
        });
        run.setMessageHandler([this](const ScriptMessage& m) { addRow(m); });
        run.setInfoLimit(kMaxInfoRows);
        ScriptFileReader reader(m_fileName);
        if (!m_stopRequested)
            m_summary = run.run([&reader](ScriptItem& item) { return reader.next(item); });
        else
            m_summary.stoppedByUser = true;
    } catch (const EScriptFileError& e) {
        addRow({ResultMessage::Error, e.message()});
        ++m_summary.errors;
    }
    m_run = nullptr;
    if (const qint64 unlisted = run.unlistedInfo(); unlisted > 0)
        addRow({ResultMessage::Info,
                QStringLiteral("%1 more statements ran without error (not listed)").arg(unlisted)});
    QString status =
        QStringLiteral("%1 statements, %2 errors").arg(m_summary.statements).arg(m_summary.errors);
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
    if (m_closeRequested)
        close();
}

void ScriptRunWindow::btnStopClick() {
    m_stopRequested = true;
    if (m_run)
        m_run->requestStop();
}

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
