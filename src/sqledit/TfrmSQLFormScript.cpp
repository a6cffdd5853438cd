// Execute Script: the editor's text run statement by statement.
#include "sqledit/TfrmSQLForm.h"

#include "core/Workspace.h"
#include "db/IBDataSet.h"
#include "db/IBError.h"
#include "db/Job.h"
#include "db/ResultSetModel.h"
#include "db/ScriptRunJob.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QAction>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>

namespace tarnwell {

void TfrmSQLForm::ExecuteScript1Click() {
    if (edSQLStatement->length() == 0 || !workspace().database || refusedWhileRunning())
        return;
    clearErrorLine();
    pgSQLStatement->setCurrentIndex(0);
    showResultsPanel(false);
    lstResults->clear();
    mdlSQLStatement->setDataSet(nullptr);
    IBDatabase* db = workspace().database;
    if (qrySQLStatement->database() != db) {
        delete qrySQLStatement;
        qrySQLStatement = new IBDataSet(db, this);
    }
    if (!qryScript || qryScript->database() != db) {
        delete qryScript;
        qryScript = new IBDataSet(db, this);
    }

    const QString text = edSQLStatement->text();
    auto items = std::make_shared<QList<ScriptItem>>(splitScript(text));
    ScriptRunJobSetup setup;
    setup.total = std::count_if(items->begin(), items->end(), countsAsScriptStatement);
    setup.source = [items, next = qsizetype(0)](ScriptItem& item) mutable {
        if (next >= items->size())
            return false;
        item = (*items)[next++];
        return true;
    };
    setup.continueAfterErrors = actContinueAfterErrors->isChecked();
    setup.recorder = m_recorder;
    ScriptRunJobHandlers handlers;
    handlers.progress = [this](const ScriptProgress& p) { setStatus(2, scriptProgressText(p)); };
    handlers.message = [this](const ScriptMessage& m) { addResultRow({m.kind, m.text}); };
    handlers.done = [this, text](const ScriptRunJobResult& r) { scriptFinished(text, r.summary); };
    try {
        m_scriptJob = startScriptRunJob(*db, *qrySQLStatement, *qryScript, std::move(setup),
                                        std::move(handlers), this);
    } catch (const EIBError& e) {
        addResultRow({ResultMessage::Error, e.message()});
        return;
    }
    connect(m_scriptJob, &Job::finished, this, [this] {
        m_scriptJob->deleteLater();
        m_scriptJob = nullptr;
        // Ended without its result (the connection went): the window is idle again.
        if (m_running)
            setRunning(false);
    });
    setRunning(true);
}

void TfrmSQLForm::scriptFinished(const QString& text, const ScriptRunSummary& summary) {
    setRunning(false);
    if (summary.rows) {
        if (summary.rows != qrySQLStatement)
            std::swap(qrySQLStatement, qryScript);
        showResultRows();
    }
    if (summary.errors == 0) {
        History.add(text);
        btnHistory->setEnabled(true);
        btnPrevious->setEnabled(true);
        btnNext->setEnabled(true);
    } else {
        // The first error is marked in the text, as after a failed Execute.
        for (int i = 0; i < lstResults->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = lstResults->topLevelItem(i);
            if (item->text(0) == summary.firstError.text) {
                lstResults->setCurrentItem(item);
                break;
            }
        }
        pgSQLStatement->setCurrentIndex(0);
        lstResultsClick();
    }
    // The caret moved to the error tells the window so when it next paints (the
    // status repaint may be that): the run's summary stays until the user types or
    // clicks in the text.
    m_keepRunStatus = true;
    setStatus(2, QStringLiteral("Script: %1 statements, %2 errors")
                     .arg(summary.statements)
                     .arg(summary.errors));
}

} // namespace tarnwell
