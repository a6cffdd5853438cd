// The SQL editor window driven headless on a real database: execute outcomes,
// error marking, history, drops, live grid edits and awkward input.
#include "ConnectedWorkspace.h"
#include "SqlFormRun.h"
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "catalog/DropText.h"
#include "core/ExplorerDrag.h"
#include "core/SettingsStore.h"
#include "core/Workspace.h"
#include "db/IBDataSet.h"
#include "db/IBDatabase.h"
#include "db/IBMonitor.h"
#include "db/ResultSetModel.h"
#include "shell/TarnwellWindow.h"
#include "sqledit/SqlResultGrid.h"
#include "sqledit/TfrmBlobViewer.h"
#include "sqledit/TfrmSQLForm.h"
#include "sqledit/TfrmSaveFileFormat.h"
#include "sqledit/TfrmStatementHistory.h"
#include "textedit/EditorSetup.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

// Polling works because the timer fires inside whatever event loop is running, including the one a
// dialog's exec() starts. With no modal widget up it looks again 10 ms later, without a limit. It
// hands over the first modal widget it meets, whichever that is, so a step has to check the type
// before acting.
void stepWhenModal(const std::function<void(QWidget*)>& step) {
    if (QWidget* modal = QApplication::activeModalWidget())
        step(modal);
    else
        QTimer::singleShot(10, [step] { stepWhenModal(step); });
}

// Runs a step once a modal widget is up; only acts, never checks. Each retry holds
// only the step (a poll that held itself was never freed).
void whenModal(std::function<void(QWidget*)> step) {
    // The zero timer puts the first look off until control is back in an event loop. A test can
    // therefore call this first and then make the call that blocks in a dialog.
    QTimer::singleShot(0, [step] { stepWhenModal(step); });
}

} // namespace

// Drives one SQL form per test against a database built afresh for it. A test gets a form from
// openForm(), runs text through execute(), then compares what the form shows (page, result rows,
// status panel, history) with what the database holds when asked through m_file. Code that blocks
// in a dialog is answered by a whenModal() step armed beforehand. Qt Test calls init() and
// cleanup() around every test function and every data row, so changes to table t never reach the
// next one.
class TestSqlForm : public QObject {
    Q_OBJECT

    std::unique_ptr<TempDatabase> m_file;
    // Built from *m_file, so it must be released before the file is.
    std::unique_ptr<ConnectedWorkspace> m_connection;
    // Filled by the form through the pointer that openForm() passes, and emptied in init() so that
    // a test sees its own statements only.
    QStringList m_recorded;

    TfrmSQLForm* openForm() { return openRecordingForm(&m_recorded); }

    // Replaces the whole editor text, so what an earlier call left there is not run again.
    void execute(TfrmSQLForm* w, const QString& text) {
        w->edSQLStatement->setText(text);
        executeAndWait(w);
    }

private Q_SLOTS:
    // Runs once, before the first init(). Editor errors go to a reporter that does nothing, and
    // the settings are loaded before a test reads them, as the error line colour check does.
    void initTestCase() {
        EditorSetup::setErrorReporter([](const QString&) {});
        loadSettings();
    }

    void init() {
        m_recorded.clear();
        m_file = std::make_unique<TempDatabase>();
        QVERIFY2(m_file->isValid(), qPrintable(m_file->error()));
        // The tests count on these rows: ids 1 to 3 with qty equal to the id, a note on row 1
        // alone, and a check on qty that turns negative numbers down. Changing them changes
        // expected values further down.
        m_file->exec({"create table t (id integer not null primary key, name varchar(20), "
                      "qty integer check (qty >= 0), notes blob sub_type 1)",
                      "insert into t values (1, 'one', 1, 'first note')",
                      "insert into t values (2, 'two', 2, null)",
                      "insert into t values (3, 'three', 3, null)",
                      "create procedure p_none returns (r integer) as begin r = 1; suspend; end",
                      // Made before the standalone P_TWIN, so a read that does not
                      // leave packages out finds the packaged one's inputs first.
                      "create package pk_twin as begin procedure p_twin (x date, y date) "
                      "returns (r integer); end",
                      "create package body pk_twin as begin procedure p_twin (x date, y date) "
                      "returns (r integer) as begin r = 1; suspend; end end",
                      "create procedure p_twin (a integer) returns (r integer) "
                      "as begin r = a; suspend; end",
                      "create procedure p_two (a integer, b varchar(10)) returns (r integer) "
                      "as begin r = a; suspend; end",
                      "create procedure \"Mixed Case\" (a integer) as begin end"});
        // Connects last, when the tables and procedures are already in place.
        m_connection = std::make_unique<ConnectedWorkspace>(*m_file);
    }

    // Runs after a failed test too, which is why the prefix source that dropText() installs is
    // taken out here and not at the end of that test.
    void cleanup() {
        m_connection.reset();
        m_file.reset();
        setPrefixRelationsSource({});
    }

    // Page 0 is the editor and page 1 the results. The recorded column is separate from the
    // history: each statement here enters the history, but the plain selects are not recorded.
    void executeOutcome_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("showPlan");
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("rows"); // "PLAN" stands for any plan row
        QTest::addColumn<bool>("recorded");
        QTest::addColumn<QString>("status");
        QTest::newRow("select with plan") << "select id, name from t order by id" << true << 1
                                          << QStringList{"PLAN"} << false << "Record Set Live";
        QTest::newRow("select without plan") << "select id, name from t" << false << 1
                                             << QStringList{} << false << "Record Set Live";
        // The plan is switched on, yet no row is expected, because the block reads no table.
        QTest::newRow("select over no table, plan on")
            << "execute block returns (n integer) as begin n = 1; suspend; end" << true << 1
            << QStringList{} << false << "Record Set Read-Only";
        QTest::newRow("select not over one table")
            << "select count(*) from t" << false << 1 << QStringList{} << false
            << "Record Set Read-Only";
        // Statements without rows leave no record set: the panel shows the editing mode.
        QTest::newRow("update") << "update t set name = 'x' where id < 3" << true << 0
                                << QStringList{"Rows Processed : 2", "PLAN"} << true << "Insert";
        QTest::newRow("delete without plan")
            << "delete from t where id = 3" << false << 0 << QStringList{"Rows Processed : 1"}
            << true << "Insert";
        // A plain insert adds neither a count nor a plan row, even with the plan on, so the
        // results panel stays hidden.
        QTest::newRow("insert") << "insert into t (id, name) values (9, 'nine')" << true << 0
                                << QStringList{} << true << "Insert";
        QTest::newRow("create table")
            << "create table u (a integer)" << true << 0 << QStringList{} << true << "Insert";
        // Behaves as both kinds at once: it returns a row, so the results page opens, and it
        // changes data, so it is recorded.
        QTest::newRow("insert returning")
            << "insert into t (id, name) values (10, 'ten') returning id" << false << 1
            << QStringList{} << true << "Record Set Read-Only";
    }

    void executeOutcome() {
        QFETCH(QString, sql);
        QFETCH(bool, showPlan);
        QFETCH(int, page);
        QFETCH(QStringList, rows);
        QFETCH(bool, recorded);
        QFETCH(QString, status);
        TfrmSQLForm* w = openForm();
        // Triggering the action flips the state, so it is done only when the form differs from
        // what the data row wants.
        if (w->showQueryPlan() != showPlan)
            w->action("&Show Query Plan")->trigger();
        execute(w, sql);

        QCOMPARE(w->pgSQLStatement->currentIndex(), page);
        const QStringList got = rowTexts(w);
        // The sizes are compared first because QCOMPARE leaves the function on a mismatch, which
        // keeps got[i] below within range.
        QCOMPARE(got.size(), rows.size());
        for (int i = 0; i < rows.size(); ++i) {
            if (rows[i] == "PLAN")
                QVERIFY2(got[i].startsWith("PLAN"), qPrintable(got[i]));
            else
                QCOMPARE(got[i], rows[i]);
        }
        QCOMPARE(w->pnlResults->isVisible(), !rows.isEmpty());
        // Compares the whole list, so a statement recorded twice fails just as one left out does.
        QCOMPARE(m_recorded, recorded ? QStringList{sql} : QStringList{});
        QCOMPARE(w->history().items(), QStringList{sql});
        QCOMPARE(w->stsPanels[2]->text(), status);
        // Asks for at least one row and not an exact number, since the model fetches in steps and
        // may not hold them all yet.
        if (page == 1)
            QVERIFY(w->mdlSQLStatement->rowCount() >= 1);
        if (sql.contains("returning"))
            QCOMPARE(w->mdlSQLStatement->index(0, 0).data().toString(), QString("10"));
        // The toggle is stored as the setting.
        auto s = openSettingsRoot();
        QCOMPARE(s->value("Settings/ShowQueryPlan").toInt(), showPlan ? 1 : 0);
    }

    // The trace shows one prepare per execution, whatever ran before; a select
    // that follows other statements is still live.
    void oneExecutionOnePrepare() {
        // One form runs selects, changes and a returning insert in turn, so a prepare left over
        // from the statement before, or an extra one made to learn about the next, would show up
        // in the trace.
        IBMonitor* monitor = m_connection->database()->monitor();
        QStringList items;
        const QMetaObject::Connection listening = connect(
            monitor, &IBMonitor::monitorOutputItem, this, [&](const QString& t) { items << t; });
        monitor->setEnabled(true);
        TfrmSQLForm* w = openForm();
        const QStringList statements{"select id, name from t",
                                     "select id, name from t order by id",
                                     "update t set name = 'x' where id = 1",
                                     "select count(*) from t",
                                     "delete from t where id = 3",
                                     "insert into t (id, name) values (10, 'ten') returning id",
                                     "select id, name from t order by id"};
        for (const QString& sql : statements) {
            // Emptied for each statement, so the counts below belong to that execution alone.
            items.clear();
            execute(w, sql);
            // Comparing with a list of one entry checks the number of prepares and the exact text
            // together.
            QCOMPARE(items.filter("[Prepare]"), QStringList{"[Prepare] " + sql});
            QCOMPARE(items.filter("[Execute]").size(), 1);
        }
        monitor->setEnabled(false);
        // The lambda holds a reference to the local items while its context object, the test
        // class, lives on, so the connection is ended before items goes away.
        disconnect(listening);
        QCOMPARE(w->stsPanels[2]->text(), QString("Record Set Live"));
        // Row 0 is id 1, whose name the update above set to 'x'. Column 1 is name, so a live
        // record set must write 'edited' there.
        QVERIFY(
            w->mdlSQLStatement->setData(w->mdlSQLStatement->index(0, 1), "edited", Qt::EditRole));
        QCOMPARE(m_file->queryValue("select name from t where id = 1"), QString("edited"));
    }

    // Follows one server error through the form: the page, the single error row, the marked line,
    // the caret, and both the history and the recording left empty.
    void failedStatementMarksPositionUntilNextKey() {
        TfrmSQLForm* w = openForm();
        execute(w, "select id\nfrom t\nwhere nosuch = 1");
        QCOMPARE(w->pgSQLStatement->currentIndex(), 0);
        QCOMPARE(errorRows(w), 1);
        QCOMPARE(w->lstResults->topLevelItemCount(), 1);
        const QString row = rowTexts(w).constFirst();
        // The message has to fit one list row, so its line breaks must be gone. The name is looked
        // for in capitals because the server folds unquoted names to upper case.
        QVERIFY2(!row.contains('\n') && row.contains("NOSUCH"), qPrintable(row));
        QCOMPARE(w->errorLine(), 3);
        QCOMPARE(w->edSQLStatement->lineAttribute(3).background, settings().ErrorLineBGColor);
        QCOMPARE(w->edSQLStatement->caretXY(), QPoint(7, 3));
        QVERIFY(w->history().isEmpty());
        QVERIFY(m_recorded.isEmpty());
        QVERIFY(w->pnlResults->isVisible());

        // An arrow key changes no text, so this shows that a key press is enough to clear the
        // mark. A background of -1 means the line has none.
        QTest::keyClick(w->edSQLStatement, Qt::Key_Right);
        QCOMPARE(w->edSQLStatement->lineAttribute(3).background, -1);
    }

    void historySteps() {
        TfrmSQLForm* w = openForm();
        QVERIFY(!w->btnHistory->isEnabled());
        for (const char* s : {"select 'A' from rdb$database", "select 'B' from rdb$database",
                              "select 'C' from rdb$database"})
            execute(w, s);
        execute(w, "selct broken"); // a failure leaves the history alone
        QCOMPARE(w->history().count(), 3);
        // Entries count from 0, so index 3 lies one past the newest of three. The first Previous
        // therefore gives C (2) and the second B (1); Next returns to C, and one more Next leaves
        // C because nothing newer exists.
        QCOMPARE(w->history().index(), 3);
        QVERIFY(w->btnHistory->isEnabled() && w->btnPrevious->isEnabled() &&
                w->btnNext->isEnabled());

        w->pgSQLStatement->setCurrentIndex(0);
        // The menu is never opened here, so its signal is sent by hand to bring the enabled states
        // up to date before they are read.
        Q_EMIT w->mnuView->aboutToShow();
        QVERIFY(w->action("&Previous")->isEnabled());
        QVERIFY(w->action("&Next")->isEnabled());

        const QStringList expected = {"C", "B", "C", "C"};
        const QList<bool> back = {true, true, false, false};
        for (int i = 0; i < expected.size(); ++i) {
            if (back[i])
                w->Previous1Click();
            else
                w->Next1Click();
            QCOMPARE(w->edSQLStatement->text(), "select '" + expected[i] + "' from rdb$database");
        }

        // On Results View the three items are off.
        w->pgSQLStatement->setCurrentIndex(1);
        Q_EMIT w->mnuView->aboutToShow();
        QVERIFY(!w->action("&History...")->isEnabled());
        w->pgSQLStatement->setCurrentIndex(0);

        // Must be armed before History1Click(), which does not return until the dialog closes.
        whenModal([](QWidget* modal) {
            auto* dialog = qobject_cast<TfrmStatementHistory*>(modal);
            if (!dialog)
                return;
            // The first row is the oldest statement, 'A', so after OK there is nothing for
            // Previous to go back to.
            dialog->lvStatements->setCurrentItem(dialog->lvStatements->topLevelItem(0));
            dialog->btnOK->click();
        });
        w->History1Click();
        QCOMPARE(w->edSQLStatement->text(), QString("select 'A' from rdb$database"));
        Q_EMIT w->mnuView->aboutToShow();
        QVERIFY(!w->action("&Previous")->isEnabled());
        QVERIFY(w->action("&Next")->isEnabled());
    }

    // Presses OK with no row chosen and checks that the message comes up and the dialog stays open
    // behind it. Two modal loops are nested here, so each answer is armed before the click that
    // opens the next box.
    void historyDialogWantsARow() {
        TfrmStatementHistory dialog({"select 1 from rdb$database"});
        QString message;
        bool stillOpen = false;
        whenModal([&](QWidget* modal) {
            if (modal != &dialog)
                return;
            whenModal([&](QWidget* box) {
                if (auto* mb = qobject_cast<QMessageBox*>(box)) {
                    message = mb->text();
                    mb->accept();
                    // The check waits for one more turn of the event loop so that the message box
                    // can finish closing. Only then does visibility tell whether OK was refused,
                    // and reject() then lets exec() return.
                    QTimer::singleShot(0, [&] {
                        stillOpen = dialog.isVisible();
                        dialog.reject();
                    });
                }
            });
            dialog.btnOK->click();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(message, QString("You must select an Item"));
        QVERIFY(stillOpen);
    }

    void dropText_data() {
        QTest::addColumn<QString>("relation");
        QTest::addColumn<bool>("isProcedure");
        QTest::addColumn<bool>("isColumns");
        QTest::addColumn<int>("image");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("prefix");
        QTest::addColumn<QString>("expected");
        // Without inputs the name stands alone, with no empty parentheses. Outputs are left out as
        // well: P_NONE returns R, which does not appear.
        QTest::newRow("procedure without inputs")
            << "P_NONE" << true << false << 3 << QStringList{"P_NONE"} << false << "P_NONE";
        QTest::newRow("procedure with two inputs")
            << "P_TWO" << true << false << 3 << QStringList{"P_TWO"} << false
            << "P_TWO(A integer, B varchar(10))";
        // The packaged procedure of the same name takes two dates, so reading its inputs by
        // mistake would give X and Y in place of A.
        QTest::newRow("procedure with a packaged twin")
            << "P_TWIN" << true << false << 3 << QStringList{"P_TWIN"} << false
            << "P_TWIN(A integer)";
        // The parameter is found only if the name is looked up in its exact case and not turned to
        // capitals.
        QTest::newRow("procedure with a mixed-case name")
            << "Mixed Case" << true << false << 3 << QStringList{"Mixed Case"} << false
            << "Mixed Case(A integer)";
        QTest::newRow("table") << "T" << false << false << 2 << QStringList{"T"} << false << "T";
        QTest::newRow("three columns")
            << "T" << false << true << 6 << QStringList{"ID", "NAME", "QTY"} << false
            << "ID, NAME, QTY";
        QTest::newRow("three columns prefixed")
            << "T" << false << true << 6 << QStringList{"ID", "NAME", "QTY"} << true
            << "T.ID, T.NAME, T.QTY";
    }

    void dropText() {
        QFETCH(QString, relation);
        QFETCH(bool, isProcedure);
        QFETCH(bool, isColumns);
        QFETCH(int, image);
        QFETCH(QStringList, names);
        QFETCH(bool, prefix);
        QFETCH(QString, expected);
        // Captures by value, because the source stays installed until cleanup(), after this
        // function's variables are gone.
        setPrefixRelationsSource([prefix] { return prefix; });
        TfrmSQLForm* w = openForm();
        w->edSQLStatement->setText("select ");
        // "select " has seven characters, so column 8 is just behind the final space, where the
        // dropped text is expected.
        w->edSQLStatement->setCaretXY(8, 1);
        ExplorerDrag drag{relation, isProcedure, isColumns, image, names};
        // The encoded data belongs to the test and is freed here after the drop.
        std::unique_ptr<QMimeData> mime(encodeExplorerDrag(drag));
        w->dropAt(mime.get(), QPoint(-1, -1));
        QCOMPARE(w->edSQLStatement->text(), "select " + expected);
    }

    // Both drops go to the same form, so the final text proves two things: the application's own
    // type was inserted and ordinary plain text added nothing.
    void snippetTextDropsAndOtherSourcesDoNot() {
        TfrmSQLForm* w = openForm();
        QMimeData snippet;
        snippet.setData(kNodeTextMime, QByteArray("select * from t"));
        w->dropAt(&snippet, QPoint(-1, -1));
        QMimeData other;
        other.setText("plain text from elsewhere");
        w->dropAt(&other, QPoint(-1, -1));
        QCOMPARE(w->edSQLStatement->text(), QString("select * from t"));
    }

    void liveEditCommitsOrKeepsRefusedText() {
        TfrmSQLForm* w = openForm();
        execute(w, "select id, qty from t order by id");
        QCOMPARE(w->stsPanels[2]->text(), QString("Record Set Live"));
        QTableView* grid = w->grdSQLStatement;
        const QModelIndex cell = w->mdlSQLStatement->index(0, 1);

        // Goes through the grid's real editor: it opens the cell, finds the line edit that the
        // view places in its viewport, and ends with Return. Events are then processed so that
        // work queued by the commit is done before the caller looks at the outcome.
        auto editTo = [&](const QString& text) {
            grid->setCurrentIndex(cell);
            grid->edit(cell);
            auto* line = grid->viewport()->findChild<QLineEdit*>();
            QVERIFY(line);
            line->setText(text);
            QTest::keyClick(line, Qt::Key_Return);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        };
        editTo("7");
        // Asks the database and not the grid, so a value changed only in the model would fail.
        QCOMPARE(m_file->queryValue("select qty from t where id = 1"), QString("7"));
        QCOMPARE(errorRows(w), 0);

        editTo("-5"); // the check constraint refuses it
        QCOMPARE(errorRows(w), 1);
        QVERIFY2(rowTexts(w).constLast().contains("CHECK", Qt::CaseInsensitive) ||
                     rowTexts(w).constLast().contains("validation", Qt::CaseInsensitive),
                 qPrintable(rowTexts(w).constLast()));
        QCOMPARE(m_file->queryValue("select qty from t where id = 1"), QString("7"));
        // After a refusal the editor is open again with the rejected text, while the stored value
        // is still 7. The user can correct the entry without retyping it.
        auto* reopened = grid->viewport()->findChild<QLineEdit*>();
        QVERIFY(reopened);
        QCOMPARE(reopened->text(), QString("-5"));
        // Escape gives the entry up: the delegate must forget the pending text and the cell must
        // show the stored 7 again.
        QTest::keyClick(reopened, Qt::Key_Escape);
        QCoreApplication::processEvents();
        auto* delegate = qobject_cast<SqlResultDelegate*>(grid->itemDelegate());
        QVERIFY(delegate && delegate->pendingText().isEmpty());
        QCOMPARE(cell.data().toString(), QString("7"));

        // A row another connection deleted: the update finds nothing, says so, and
        // the user's text waits in the editor again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the old editor
        // The form is not told of this delete, so its grid still shows id 2 as row 1, which is the
        // row edited next.
        m_file->exec("delete from t where id = 2");
        QCOMPARE(m_file->queryValue("select count(*) from t where id = 2"), QString("0"));
        const QModelIndex deleted = w->mdlSQLStatement->index(1, 1);
        grid->setCurrentIndex(deleted);
        grid->edit(deleted);
        // findChild() returns the first line edit it comes across, so the editor of the earlier
        // cell has to be destroyed by now or the text could go into that one.
        auto* line = grid->viewport()->findChild<QLineEdit*>();
        QVERIFY(line);
        line->setText("9");
        QTest::keyClick(line, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // The second error joins the one from the check constraint, as the select has not been run
        // again and its rows remain.
        QCOMPARE(errorRows(w), 2);
        QVERIFY2(rowTexts(w).constLast().startsWith("The row to update was not found"),
                 qPrintable(rowTexts(w).constLast()));
        reopened = grid->viewport()->findChild<QLineEdit*>();
        QVERIFY(reopened);
        QCOMPARE(reopened->text(), QString("9"));
        QCOMPARE(delegate->pendingText(), QString("9"));
        QTest::keyClick(reopened, Qt::Key_Escape);
    }

    // Sends all the odd cases through one form in turn, so each also shows that the form still
    // works after the one before. The lost connection comes last because nothing can run after it.
    void awkwardInput() {
        TfrmSQLForm* w = openForm();
        // Empty editor: nothing runs, nothing is remembered.
        executeAndWait(w);
        QVERIFY(w->history().isEmpty());
        QCOMPARE(w->lstResults->topLevelItemCount(), 0);

        // A hundred columns fill a hundred grid columns.
        QStringList cols;
        // Builds "0 as c0, 1 as c1" and so on up to c99, giving every column a name of its own.
        for (int i = 0; i < 100; ++i)
            cols << QString::number(i) + " as c" + QString::number(i);
        execute(w, "select " + cols.join(", ") + " from rdb$database");
        QCOMPARE(w->mdlSQLStatement->columnCount(), 100);

        // A blob column shows its marker; binary data does not break the grid.
        execute(w, "select notes, cast(x'00FF10' as varchar(3) character set octets) as b "
                   "from t order by id");
        QCOMPARE(w->mdlSQLStatement->index(0, 0).data().toString(), QString("(MEMO)"));
        // rowCount() covers only the rows fetched so far, so the model is read to its end before
        // the total is compared.
        while (w->mdlSQLStatement->canFetchMore({}))
            w->mdlSQLStatement->fetchMore({});
        QCOMPARE(w->mdlSQLStatement->rowCount(), 3);
        QCOMPARE(w->mdlSQLStatement->columnCount(), 2);

        // A megabyte statement: a clear outcome, either rows or one error row.
        const QString big = "select 1 from rdb$database /*" + QString(1024 * 1024, 'x') + "*/";
        execute(w, big);
        // Whether a statement of this length is accepted is up to the server, so both results
        // pass, but a failure must leave exactly one error row.
        QVERIFY(w->pgSQLStatement->currentIndex() == 1 || errorRows(w) == 1);

        // A dropped connection gives an error row, not a crash.
        m_connection->database()->setConnected(false);
        execute(w, "select id from t");
        QCOMPARE(errorRows(w), 1);
        QCOMPARE(w->pgSQLStatement->currentIndex(), 0);
    }

    // Answers a chain of dialogs, first the format, then the file, then a message if one comes. It
    // runs twice: once with the columns as offered, and once with all of them unchecked.
    void saveRowsThroughDialogs() {
        TfrmSQLForm* w = openForm();
        execute(w, "select id, name from t order by id");
        QTemporaryDir dir;
        const QString path = dir.filePath("rows.csv");
        bool uncheck = false;
        QString message;
        // Holds the locals by reference, so the second call sees uncheck set to true. It has to be
        // called before saveResultRows(), which blocks until the dialogs are answered.
        auto answer = [&] {
            whenModal([&](QWidget* modal) {
                auto* format = qobject_cast<TfrmSaveFileFormat*>(modal);
                if (!format)
                    return;
                if (uncheck)
                    for (int i = 0; i < format->chkListColumns->count(); ++i)
                        format->chkListColumns->item(i)->setCheckState(Qt::Unchecked);
                format->btnOK->click();
                whenModal([&](QWidget* next) {
                    if (auto* files = qobject_cast<QFileDialog*>(next)) {
                        files->selectFile(path);
                        // The accept is queued so that this step can go on to arm the watch for a
                        // message box before the file dialog closes.
                        QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
                        whenModal([&](QWidget* box) {
                            if (auto* mb = qobject_cast<QMessageBox*>(box)) {
                                message = mb->text();
                                mb->accept();
                            }
                        });
                    }
                });
            });
        };
        answer();
        w->saveResultRows();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Fixes the format byte by byte: column names without quotes, numbers bare, text in double
        // quotes, and a carriage return with line feed after every line, the last included.
        QCOMPARE(f.readAll(), QByteArray("ID,NAME\r\n1,\"one\"\r\n2,\"two\"\r\n3,\"three\"\r\n"));
        f.close();
        // Removed so that the check at the end can tell that the second run wrote no file.
        QFile::remove(path);

        uncheck = true;
        answer();
        w->saveResultRows();
        QCOMPARE(message, QString("There are no Columns to Export."));
        QVERIFY(!QFile::exists(path));
    }

    // Double-clicking the memo cell opens the viewer, and its OK must store the new text in the
    // live record set.
    void blobViewerEditsLiveMemo() {
        TfrmSQLForm* w = openForm();
        execute(w, "select id, notes from t order by id");
        const QModelIndex cell = w->mdlSQLStatement->index(0, 1);
        w->grdSQLStatement->setCurrentIndex(cell);
        QString shown;
        whenModal([&](QWidget* modal) {
            if (auto* viewer = qobject_cast<TfrmBlobViewer*>(modal)) {
                shown = viewer->text();
                // The new text has a line break to show that it comes back from the database
                // unchanged.
                viewer->edBlob->setPlainText("changed\nnote");
                viewer->btnOK->click();
            }
        });
        w->grdSQLStatementDblClick();
        QCOMPARE(shown, QString("first note"));
        // Runs a new select so that the value is read again from the database. The edit role gives
        // the full text, where the display role would give only the blob marker.
        execute(w, "select notes from t where id = 1");
        QCOMPARE(w->mdlSQLStatement->index(0, 0).data(Qt::EditRole).toString(),
                 QString("changed\nnote"));
    }

    void bookmarksFillUp() {
        TfrmSQLForm* w = openForm();
        w->edSQLStatement->setText(QString("line\n").repeated(12));
        for (int i = 0; i < 10; ++i) {
            w->edSQLStatement->setCaretXY(1, i + 1);
            w->setBookmark();
        }
        QCOMPARE(w->edSQLStatement->bookmark(9), QPoint(1, 10));
        // The popup brings its items up to date on this signal. With no number free, setting
        // another bookmark must be switched off.
        Q_EMIT w->mnuEditorPopup->aboutToShow();
        QVERIFY(!w->action("popup:Set Bookmark")->isEnabled());
        QVERIFY(w->action("popup:9")->isVisible());
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included below it for the test to link.
TARNWELL_TEST_MAIN(TestSqlForm)
#include "tst_sqlform.moc"
