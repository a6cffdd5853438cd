// Script runs from the windows: Execute Script in the SQL editor (error marked
// in the text, continue mode, the last select's rows, recording) and the Run
// Script File window (rows per statement, Stop).
#include "ConnectedWorkspace.h"
#include "EngineActivity.h"
#include "ScriptWindowRun.h"
#include "SqlFormRun.h"
#include "TempDatabase.h"
#include "TestEnvironment.h"

#include "core/SettingsStore.h"
#include "core/Workspace.h"
#include "db/IBDatabase.h"
#include "db/ResultSetModel.h"
#include "scripts/ScriptRunWindow.h"
#include "shell/Commands.h"
#include "sqledit/TfrmSQLForm.h"
#include "textedit/EditorSetup.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

// Takes the first column of the top-level rows, in the order shown.
QStringList rowTexts(const QTreeWidget* list) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(0);
    return out;
}

const char* kScript = "insert into t values (1);\n"
                      "select x from t;\n"
                      "insert into t\n"
                      "  valuez (2);\n"
                      "insert into t values (3);\n"
                      "select x * 10 from t order by 1;\n"
                      "insert into nowhere values (4);\n";

// A script file of these bytes in dir.
QString scriptFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    // An empty path stands for a file that could not be written in full, and the callers check for
    // it before opening a window.
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

// Inserts of 0, 1, ... count - 1 into T, a line each.
QByteArray numberedInserts(int count) {
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += "insert into t values (" + QByteArray::number(i) + ");\n";
    return out;
}

} // namespace

// Each test gets a new database with an empty table T and a connection to it. Scripts are run from
// a window, and the tests compare the rows it lists, its status text and what T holds afterwards.
class TestScriptWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<TempDatabase> m_file;
    // Uses the database in m_file, so it has to be released first, here and in cleanup.
    std::unique_ptr<ConnectedWorkspace> m_connection;
    QStringList m_recorded;

    TfrmSQLForm* openForm(const QString& text) {
        auto* w = new TfrmSQLForm();
        // Puts the test's own list in the place where statements are handed over for recording, so
        // a test can see which ones were passed on without opening a script window.
        w->setRecorder([this](const QString& s) { m_recorded << s; });
        w->show();
        w->edSQLStatement->setText(text);
        return w;
    }

    // The contents of T in ascending order, such as "1,1,3". The sorting makes the result
    // independent of the order of the inserts. An empty table gives an empty string, because LIST
    // over no rows is null.
    QString values() const {
        return m_file->queryValue("select list(x, ',') from (select x from t order by x)");
    }

private Q_SLOTS:
    void initTestCase() {
        EditorSetup::setErrorReporter([](const QString&) {});
        loadSettings();
    }

    void init() {
        // The list belongs to the test object, which lives through all the tests, so entries of
        // the last one must be dropped.
        m_recorded.clear();
        m_file = std::make_unique<TempDatabase>();
        QVERIFY2(m_file->isValid(), qPrintable(m_file->error()));
        m_file->exec("create table t (x integer)");
        m_connection = std::make_unique<ConnectedWorkspace>(*m_file);
    }

    void cleanup() {
        m_connection.reset();
        m_file.reset();
    }

    void executeScriptStopsAndMarksTheError() {
        TfrmSQLForm* w = openForm(kScript);
        QCOMPARE(w->action("Execute &Script")->shortcut(), QKeySequence("Ctrl+Shift+F9"));
        w->action("Execute &Script")->trigger();
        // The run goes on while events are handled, so the test has to keep the event loop turning
        // until it ends, for two minutes at most.
        QVERIFY(QTest::qWaitFor([w] { return !w->isRunning(); }, 120000));
        QCOMPARE(rowTexts(w->lstResults).mid(0, 2),
                 QStringList({"Line 1: 1 row inserted", "Line 2: query opened"}));
        QCOMPARE(w->lstResults->topLevelItemCount(), 3);
        QVERIFY(w->lstResults->currentItem());
        QVERIFY2(w->lstResults->currentItem()->text(0).startsWith("Statement 3: "),
                 qPrintable(w->lstResults->currentItem()->text(0)));
        QCOMPARE(w->errorLine(), 4);
        QCOMPARE(w->edSQLStatement->lineAttribute(4).background, settings().ErrorLineBGColor);
        QCOMPARE(w->edSQLStatement->caretXY(), QPoint(3, 4));
        // Page 0 holds the text. The form must stay there so that the marked line is in view,
        // although an earlier select did return rows.
        QCOMPARE(w->pgSQLStatement->currentIndex(), 0);
        // The failed statement is counted, so two good ones and one bad one make 3.
        QCOMPARE(w->stsPanels[2]->text(), QString("Script: 3 statements, 1 errors"));
        QCOMPARE(values(), QString("1"));
        // Only the insert that worked is passed on. The select changes nothing and the third
        // statement failed.
        QCOMPARE(m_recorded, QStringList{"insert into t values (1)"});
        QVERIFY(w->history().isEmpty());
    }

    void continueAfterErrorsRunsTheRest() {
        TfrmSQLForm* w = openForm(kScript);
        w->action("Continue after &Errors")->trigger();
        executeScriptAndWait(w);
        const QStringList rows = rowTexts(w->lstResults);
        QCOMPARE(rows.size(), 6);
        QVERIFY2(rows[2].startsWith("Statement 3: ") && rows[6 - 1].startsWith("Statement 6: "),
                 qPrintable(rows.join('\n')));
        QCOMPARE(values(), QString("1,3"));
        // The first error is the one marked.
        QCOMPARE(w->errorLine(), 4);
        // The last select's rows are in the grid.
        QCOMPARE(w->mdlSQLStatement->rowCount(), 2);
        // The last select gives 10 and 30, so the second row is 30. The earlier select saw a
        // single row, which is how the two results can be told apart.
        QCOMPARE(w->mdlSQLStatement->index(1, 0).data().toString(), QString("30"));
        QCOMPARE(m_recorded, QStringList({"insert into t values (1)", "insert into t values (3)"}));
    }

    void scriptWithoutErrorsShowsItsRowsAndGoesToHistory() {
        TfrmSQLForm* w = openForm("set term ^;\nexecute block as begin insert into t values (5); "
                                  "end^\nset term ;^\nselect x from t;");
        executeScriptAndWait(w);
        QCOMPARE(rowTexts(w->lstResults),
                 QStringList({"Line 2: executed", "Line 4: query opened"}));
        QCOMPARE(w->pgSQLStatement->currentIndex(), 1);
        QCOMPARE(w->mdlSQLStatement->index(0, 0).data().toString(), QString("5"));
        // The whole script goes into the history as one item, not one for each statement.
        QCOMPARE(w->history().items().size(), 1);
    }

    void runScriptFileListsRowsAndStopsAtTheError() {
        QTemporaryDir dir;
        const QString path = scriptFile(dir, "run.sql", kScript);
        QVERIFY(!path.isEmpty());
        auto* w = new ScriptRunWindow(path);
        w->show();
        QVERIFY(w->windowMenuItem() == nullptr || w->windowMenuItem()->text().contains("Run"));
        runAndWait(w);
        const QStringList rows = rowTexts(w->lstResults);
        QCOMPARE(rows.size(), 3);
        QVERIFY2(rows[2].contains("at line 4, column 3"), qPrintable(rows[2]));
        QCOMPARE(w->stsProgress->text(), QString("Stopped at an error: 3 statements, 1 errors"));
        QCOMPARE(values(), QString("1"));

        // The second run starts its list and counts afresh, giving 6 rows and not 9. The table
        // keeps the 1 from the first run, and the second adds 1 and 3, hence "1,1,3".
        w->chkContinue->setChecked(true);
        runAndWait(w);
        QCOMPARE(w->lstResults->topLevelItemCount(), 6);
        QCOMPARE(w->stsProgress->text(), QString("Done: 6 statements, 2 errors"));
        QCOMPARE(values(), QString("1,1,3"));
    }

    // Run Script File is reached from the File menu of the window in front, not
    // only from the strip's, which no connected session shows.
    void runScriptFileFromAnEditorsFileMenu() {
        QWidget* sender = nullptr;
        // The handler stands in for the real command and notes which window it was called with. It
        // writes to a local variable, so it is taken out again after the item has been triggered.
        setCommandHandler(Command::RunScriptFile, [&](QWidget* w) { sender = w; });
        TfrmSQLForm* w = openForm("select 1 from rdb$database");
        QAction* item = nullptr;
        for (QAction* a : w->findChildren<QAction*>())
            if (a->text() == commandCaption(Command::RunScriptFile))
                item = a;
        QVERIFY(item);
        QVERIFY(item->isEnabled());
        item->trigger();
        setCommandHandler(Command::RunScriptFile, nullptr);
        QCOMPARE(sender, static_cast<QWidget*>(w));
    }

    // The first statement loops inside the engine until the table gate has a row, which gives the
    // test a fixed point at which the run is known to be busy.
    void stopEndsTheRunBetweenStatements() {
        m_file->exec("create table gate (x integer)");
        QTemporaryDir dir;
        // The first statement waits for the test, which clicks Stop meanwhile.
        const QString path = scriptFile(dir, "long.sql",
                                        "set term ^;\n"
                                        "execute block as begin\n"
                                        "  while (not exists(select 1 from gate)) do begin end\n"
                                        "  insert into t values (-1);\n"
                                        "end^\n"
                                        "set term ;^\n" +
                                            numberedInserts(200));
        QVERIFY(!path.isEmpty());
        auto* w = new ScriptRunWindow(path);
        w->show();
        w->btnRunClick();
        QVERIFY(w->isRunning());
        // The order matters from here on. Stop is clicked while the first statement is known to be
        // executing, and the gate is opened afterwards. Opened first, the 200 short inserts could
        // be over before the click arrived.
        QVERIFY(waitUntilExecuting(*m_file));
        // The other windows stay live, and the connection refuses their work.
        QVERIFY(workspace().database->isRunning());
        QTest::mouseClick(w->btnStop, Qt::LeftButton);
        m_file->exec("insert into gate values (1)");
        QVERIFY(QTest::qWaitFor([w] { return !w->isRunning(); }, 120000));
        QVERIFY(w->summary().stoppedByUser);
        QVERIFY2(w->stsProgress->text().startsWith("Stopped: "),
                 qPrintable(w->stsProgress->text()));
        const int ran = m_file->queryValue("select count(*) from t").toInt();
        QVERIFY2(ran < 200, qPrintable(QString::number(ran)));
        // Every statement that is run here adds one row to T, the block included, so the row count
        // and the number of successes must agree. A difference would mean that work was lost or
        // miscounted when the run stopped.
        QCOMPARE(qint64(ran), w->summary().succeeded);
        QVERIFY(w->btnRun->isEnabled());
        QVERIFY(!workspace().database->isRunning());
    }

    // An 8-bit script without SET NAMES is not read as UTF-8 (its letters would
    // be stored as U+FFFD): nothing runs until its encoding is chosen.
    void eightBitScriptWaitsForItsEncoding() {
        m_file->exec("create table names (s varchar(20))");
        QTemporaryDir dir;
        // "Привет" in WIN1251, on line 3.
        const QString path = scriptFile(dir, "cp1251.sql",
                                        "insert into t values (1);\n\ninsert into names values "
                                        "('\xCF\xF0\xE8\xE2\xE5\xF2');\n");
        QVERIFY(!path.isEmpty());
        auto* w = new ScriptRunWindow(path);
        w->show();
        runAndWait(w);
        // The one row is the refusal itself. The first insert is plain ASCII and could have run,
        // but T stays empty: the text is checked before anything is executed, so no half of the
        // script is left in the database.
        const QStringList rows = rowTexts(w->lstResults);
        QCOMPARE(rows.size(), 1);
        QVERIFY2(rows[0].contains("is not UTF-8 text (line 3)") && rows[0].contains("SET NAMES"),
                 qPrintable(rows[0]));
        QCOMPARE(values(), QString());
        QCOMPARE(w->stsProgress->text(), QString("Stopped at an error: 0 statements, 1 errors"));

        // The same window is run again, now with an encoding chosen. Reading the name back proves
        // that the bytes were stored as the right letters, and the single 1 in T that the refused
        // run had inserted nothing.
        w->cbEncoding->setCurrentIndex(w->cbEncoding->findData("WIN1251"));
        runAndWait(w);
        QCOMPARE(w->summary().errors, qint64(0));
        QCOMPARE(m_file->queryValue("select s from names"), QString::fromUtf8("Привет"));
        QCOMPARE(values(), QString("1"));
    }

    void longRunsListEveryErrorButNotEveryRow() {
        QTemporaryDir dir;
        // Fifty more than the number of successes that are listed. With the insert after the
        // error, 51 go unlisted.
        const int count = ScriptRunWindow::kMaxInfoRows + 50;
        const QString path =
            scriptFile(dir, "many.sql",
                       numberedInserts(count) +
                           "insert into nowhere values (1);\ninsert into t values (-1);\n");
        QVERIFY(!path.isEmpty());
        auto* w = new ScriptRunWindow(path);
        w->chkContinue->setChecked(true);
        runAndWait(w);
        const QStringList rows = rowTexts(w->lstResults);
        // The listed successes, the error and the closing summary line. The error comes after the
        // limit was reached and must still get its own row, numbered count + 1 as it follows all
        // the numbered inserts.
        QVERIFY2(rows.size() == ScriptRunWindow::kMaxInfoRows + 2,
                 qPrintable(rows.mid(rows.size() - 3).join('\n')));
        QVERIFY2(rows[rows.size() - 2].startsWith("Statement " + QString::number(count + 1)),
                 qPrintable(rows[rows.size() - 2]));
        QCOMPARE(rows.last(), QString("51 more statements ran without error (not listed)"));
        // All the numbered inserts and the one after the error, which runs because the window was
        // told to continue.
        QCOMPARE(m_file->queryValue("select count(*) from t").toInt(), count + 1);
    }
};

TARNWELL_TEST_MAIN(TestScriptWindows)
#include "tst_scriptwindows.moc"
