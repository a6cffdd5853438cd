// Execute Script: the editor's text run statement by statement.
#include "sqledit/TfrmSQLForm.h"

#include "core/Workspace.h"
#include "db/BusyCursor.h"
#include "db/IBDataSet.h"
#include "db/ResultSetModel.h"
#include "db/ScriptRun.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace tarnwell {

namespace {
constexpr int kProgressEveryMs = 100;
}

void TfrmSQLForm::ExecuteScript1Click() {
    if (edSQLStatement->length() == 0 || !workspace().database || refusedWhileRunning())
        return;
    clearErrorLine();
    BusyCursor busy;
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
    const QList<ScriptItem> items = splitScript(text);
    const qint64 total = std::count_if(items.begin(), items.end(), countsAsScriptStatement);
    ScriptRun run(*db, *qrySQLStatement, *qryScript, m_recorder);
    run.setTotal(total);
    run.setContinueAfterErrors(actContinueAfterErrors->isChecked());
    QElapsedTimer shown;
    run.setProgressHandler([&](const ScriptProgress& p) {
        if (shown.isValid() && shown.elapsed() < kProgressEveryMs && p.index != total)
            return;
        shown.start();
        setStatus(2, scriptProgressText(p));
    });
    run.setMessageHandler([this](const ScriptMessage& m) { addResultRow({m.kind, m.text}); });
    qsizetype next = 0;
    const ScriptRunSummary summary = run.run([&](ScriptItem& item) {
        if (next >= items.size())
            return false;
        item = items[next++];
        return true;
    });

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
    setStatus(2, QStringLiteral("Script: %1 statements, %2 errors")
                     .arg(summary.statements)
                     .arg(summary.errors));
}

} // namespace tarnwell
