// The stored procedure editor on a real database: its text, compile, Execute
// with parameters, and the round trip of opening and compiling unchanged.
#include "EditorTestKit.h"
#include "ExtractFixture.h"
#include "ModalDriver.h"
#include "TestEnvironment.h"
#include "core/DataPaths.h"
#include "core/EditorOpeners.h"
#include "db/IBDataSet.h"
#include "db/ResultSetModel.h"
#include "db/ScriptRun.h"
#include "editors/TextDataSet.h"
#include "editors/TfrmStoredProcParameters.h"
#include "editors/TfrmStoredProcedure.h"
#include "shell/TarnwellWindow.h"
#include "shell/WindowOperations.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

// The fixture that most tests here compile or execute. echo_all joins one parameter of each listed
// type into a single string, and with_defaults turns NULL into -1 or '<null>', so a passed NULL
// cannot be mistaken for the defaults 7 and 'x'. A procedure added here also goes through the
// "own" row of the round trip.
QStringList schema() {
    return {
        "create table log_rows (v varchar(200))",
        "create procedure get_total (id integer) returns (total numeric(15,2)) as "
        "begin total = id * 1.5; suspend; end",
        "create procedure no_params as begin end",
        "create procedure add_row (v varchar(10)) as begin insert into log_rows values (:v); end",
        "create procedure echo_all (s smallint, i integer, b bigint, n numeric(15,2), "
        "n18 numeric(18,4), f float, d double precision, dt date, tm time, ts timestamp, "
        "ok boolean, c char(5), v varchar(10), t blob sub_type text) returns (r varchar(400)) as "
        "begin r = s || '|' || i || '|' || b || '|' || n || '|' || n18 || '|' || cast(f as "
        "integer) || '|' || d || '|' || dt || '|' || tm || '|' || ts || '|' || ok || '|' || c "
        "|| '|' || v || '|' || t; suspend; end",
        "create procedure two_in (a integer, v varchar(10)) returns (r varchar(40)) as "
        "begin r = a || v; suspend; end",
        "create procedure with_defaults (a integer, b integer = 7, c varchar(10) default 'x') "
        "returns (r varchar(40)) as begin r = coalesce(a, -1) || '/' || coalesce(b, -1) || '/' "
        "|| coalesce(c, '<null>'); suspend; end",
    };
}

// Every catalogue fact of the procedures that a compile could change: types
// and parameters (implicit domain names left out: they are renumbered), sources.
QStringList procedureRows(IBDatabase* db) {
    // The left joins keep a row for a procedure without parameters. The casts turn the blob
    // sources into text that can be compared, and a source too long for its cast would make the
    // query fail. Sorting by name, parameter type and number gives two snapshots the same order,
    // so the lists can be compared directly.
    return queryRows(
        db, "select p.rdb$procedure_name, p.rdb$procedure_type, "
            "cast(p.rdb$procedure_source as varchar(8000)), pp.rdb$parameter_name, "
            "pp.rdb$parameter_type, pp.rdb$parameter_number, pp.rdb$null_flag, "
            "pp.rdb$parameter_mechanism, pp.rdb$relation_name, pp.rdb$field_name, "
            "pp.rdb$collation_id, cast(pp.rdb$default_source as varchar(200)), f.rdb$field_type, "
            "f.rdb$field_sub_type, f.rdb$field_length, f.rdb$field_scale, f.rdb$field_precision, "
            "f.rdb$character_length, f.rdb$character_set_id, f.rdb$collation_id, "
            "iif(f.rdb$field_name starting with 'RDB$', '', f.rdb$field_name), "
            "cast(p.rdb$description as varchar(2000)) "
            "from rdb$procedures p left join rdb$procedure_parameters pp on "
            "pp.rdb$procedure_name = p.rdb$procedure_name and pp.rdb$package_name is null "
            "left join rdb$fields f on f.rdb$field_name = pp.rdb$field_source "
            "where p.rdb$package_name is null and coalesce(p.rdb$system_flag, 0) = 0 "
            "order by 1, 5, 6");
}

// A parameter dialog step as the user does it: types the values, ticks the
// boxes of "N" (Null) and "D" (Default) in the grid, then presses OK. panels
// receives the status panels' texts while the dialog is up.
ModalDriver::Step enterChoices(const QStringList& values, const QString& ticks, QStringList* panels,
                               const ObjectEditor* editor) {
    // The lambda copies values and ticks, but panels and editor are captured as plain pointers, so
    // both must live until the driver has run the step.
    return [=](QWidget* w) {
        auto* dialog = qobject_cast<TfrmStoredProcParameters*>(w);
        // On another kind of window the step does nothing: no value is typed and panels stays
        // empty.
        if (!dialog)
            return;
        // The panels are read before OK is pressed, because the click can end the dialog and let
        // the run change their texts.
        for (QLabel* panel : editor->stsPanels)
            *panels << panel->text();
        QAbstractItemModel* grid = dialog->grdParameters->model();
        auto* set = qobject_cast<TTextDataSet*>(grid);
        // Stops at the shorter of the value list and the grid, and does not start when the model
        // is no TTextDataSet. ticks is indexed with the same r, so it needs at least one character
        // for each value.
        for (int r = 0; r < values.size() && set && r < set->recordCount(); ++r) {
            // The value goes in first and the tick second, so the tick is the last change the row
            // receives. A ticked row usually gets an empty string here.
            grid->setData(grid->index(r, set->fieldIndex("param_value")), values[r]);
            // With ticks "-DN", row 0 keeps both boxes untouched, row 1 gets param_default and row
            // 2 gets param_null. A character other than N or D counts as "no box".
            const QString field = ticks[r] == 'N'   ? QStringLiteral("param_null")
                                  : ticks[r] == 'D' ? QStringLiteral("param_default")
                                                    : QString();
            if (!field.isEmpty())
                grid->setData(grid->index(r, set->fieldIndex(field)), Qt::Checked,
                              Qt::CheckStateRole);
        }
        dialog->btnOK->click();
    };
}

} // namespace

// The tests share one database, built once from schema(), and Qt Test runs the slots in the order
// they are declared. What one test leaves behind, such as the documentation of GET_TOTAL or the
// procedure BRAND_NEW, is still there for the next. Most tests follow one pattern: open an editor
// on the stack, queue the dialog steps in a ModalDriver, trigger the command, then check the
// editor and the catalogue. The round trip at the end may swap the shared database for another and
// rebuild it.
class TestStoredProcedure : public QObject {
    Q_OBJECT
    std::unique_ptr<SchemaDatabase> m_db;

private Q_SLOTS:
    void initTestCase() {
        m_db = std::make_unique<SchemaDatabase>(schema());
        // When this check fails, Qt Test skips the test functions, so they can use m_db without
        // testing it.
        QVERIFY2(m_db->file.isValid(), qPrintable(m_db->file.error()));
    }

    void opensWithTheCatalogueText() {
        TfrmStoredProcedure w("GET_TOTAL");
        QCOMPARE(w.windowTitle(), QString("Stored Procedure - [GET_TOTAL]"));
        // The header is put together from the catalogue: the parameter names come back in upper
        // case and the clauses sit on lines of their own, ended by CR LF. The body after "as" is
        // the stored source, unchanged.
        QCOMPARE(w.edStoredProc->text(),
                 QString("create procedure get_total (ID integer)\r\nreturns (TOTAL "
                         "numeric(15,2))\r\nas\r\nbegin total = id * 1.5; suspend; end"));
        QVERIFY(!w.edStoredProc->isModified());
        QVERIFY(!w.NewObject);
        TfrmStoredProcedure plain("NO_PARAMS");
        // Without parameters there is neither a bracket nor a returns line, but the blank after
        // the name remains.
        QCOMPARE(plain.edStoredProc->text(),
                 QString("create procedure no_params \r\nas\r\nbegin end"));
    }

    // An empty name opens the editor on a template instead of a stored object. Until a compile
    // succeeds, NewObject stays set and holds the user on the first page.
    void newProcedureLockedToEditView() {
        TfrmStoredProcedure w("");
        w.show();
        QVERIFY(w.NewObject);
        QCOMPARE(w.edStoredProc->text(), QString("create procedure new_procedure\r\nas\r\nbegin"
                                                 "\r\n  suspend;\r\nend\r\n"));
        QCOMPARE(w.windowTitle(), QString("Stored Procedure - [new_procedure]"));
        w.updateMenuStates();
        QVERIFY(w.commandAction(EditorCommand::Compile)->isEnabled());
        QVERIFY(!w.commandAction(EditorCommand::Kind1)->isEnabled());
        QVERIFY(!w.commandAction(EditorCommand::Kind2)->isEnabled());
        QVERIFY(!w.commandAction(EditorCommand::Drop)->isEnabled());
        // The View menu: documentation and results are off while the procedure is new.
        QStringList viewOff;
        // Picks out just the disabled entries whose text ends in " View". The ampersands of the
        // shortcuts belong to the action texts, so the expected names carry them too.
        for (const QAction* a : w.mnuView->actions())
            if (!a->isEnabled() && a->text().endsWith(QLatin1String(" View")))
                viewOff << a->text();
        QCOMPARE(viewOff, QStringList({"&Documentation View", "&Results View"}));
        // The driver has to exist before the page is switched, because the message box is modal
        // and setCurrentIndex does not return until it is answered.
        ModalDriver driver;
        driver.answer(QMessageBox::Ok);
        w.pgEditor->setCurrentIndex(2);
        QVERIFY(driver.allAnswered());
        QCOMPARE(driver.messages, QStringList({"You cannot change from Edit View until the "
                                               "object has been compiled."}));
        // The refused switch must put the tab back, not just show the message.
        QCOMPARE(w.pgEditor->currentIndex(), 0);
        w.edStoredProc->setModified(false);
    }

    // Compiling an existing procedure sends an alter, although the editor shows a create, and it
    // raises no notice because no new object came into being.
    void existingCompilesAsAlterAndIsNotReportedAgain() {
        NoticeTaker explorer;
        RecordingScript script;
        TfrmStoredProcedure w("GET_TOTAL");
        w.edDoco->setText("Totals.");
        QString status;
        ModalDriver driver;
        // The step is queued before Compile1Click, since the dialog it reads appears while that
        // call is still running.
        driver.then(keepStatus(&status));
        w.Compile1Click();
        QVERIFY(driver.allAnswered());
        QCOMPARE(status, QString("Compile Completed - No Errors"));
        QCOMPARE(explorer.notices, QStringList());
        // The body holds semicolons of its own, as in "total = id * 1.5;". The script therefore
        // switches the terminator to ^ around the statement, otherwise it would be cut at the
        // first of them.
        QVERIFY2(script.text().contains("set term ^;\r\n\r\nalter procedure get_total (ID "
                                        "integer)\r\nreturns (TOTAL numeric(15,2))\r\nas\r\n"
                                        "begin total = id * 1.5; suspend; end^\r\n\r\nset term "
                                        ";^\r\n\r\ncommit work;"),
                 qPrintable(script.text()));
        // The editor's text keeps its first word; the changed documentation is saved.
        QVERIFY(w.edStoredProc->text().startsWith("create procedure"));
        QVERIFY(!w.edDoco->isModified());
        // Read from the database and not from the editor, so a cleared modified mark alone is not
        // enough to pass.
        QCOMPARE(m_db->file.queryValue("select rdb$description from rdb$procedures where "
                                       "rdb$procedure_name = 'GET_TOTAL'"),
                 QString("Totals."));
    }

    // Compiles the same window twice, first with a faulty body and then with a mended one. The
    // failed attempt must leave it a new object, so that the second attempt is again a create.
    void newProcedureErrorIsItsOwnAndMarked() {
        NoticeTaker explorer;
        TfrmStoredProcedure w("");
        w.show();
        w.edStoredProc->setText("create procedure brand_new as\r\nbegin\r\n  x = 1;\r\nend");
        QString status;
        {
            ModalDriver driver;
            // The Yes answers the question that comes up before the compile, and the second step
            // then takes the final status.
            driver.answer(QMessageBox::Yes).then(keepStatus(&status));
            w.Compile1Click();
            QVERIFY(driver.allAnswered());
        }
        QCOMPARE(status, QString("Compile Completed - There Were Errors"));
        QCOMPARE(w.lstResults->topLevelItemCount(), 1);
        const QString error = w.lstResults->topLevelItem(0)->text(0);
        // The one listed error has to be about the unknown column x. A "not found" text would be a
        // follow-up complaint about the procedure itself, hiding the real cause.
        QVERIFY2(error.contains("Column unknown") && !error.contains("not found"),
                 qPrintable(error));
        QVERIFY2(error.contains("line 3, column 3"), qPrintable(error));
        QCOMPARE(w.ErrorLine, 3);
        QCOMPARE(w.edStoredProc->caretXY(), QPoint(3, 3));
        QVERIFY(w.NewObject);
        QCOMPARE(explorer.notices, QStringList());

        // Mended, it is created and reported once.
        w.edStoredProc->setText("create procedure brand_new as\r\nbegin\r\nend");
        ModalDriver again;
        // The question comes again, because the failed compile did not make the typed name the
        // window's own.
        again.answer(QMessageBox::Yes).then(keepStatus(&status));
        w.Compile1Click();
        QVERIFY(again.allAnswered());
        QCOMPARE(status, QString("Compile Completed - No Errors"));
        // The text says brand_new, while the notice and the caption carry BRAND_NEW, the name as
        // the catalogue stores it.
        QCOMPARE(explorer.notices, QStringList({"BRAND_NEW"}));
        QVERIFY(!w.NewObject);
        QCOMPARE(w.windowTitle(), QString("Stored Procedure - [BRAND_NEW]"));
    }

    // Three compiles that must stop before anything is created: a refused change of name, a
    // refused default name, and a text that is no procedure at all.
    void compileQuestions() {
        TfrmStoredProcedure w("GET_TOTAL");
        w.edStoredProc->setText("create procedure other_name as begin end");
        QString status;
        QStringList messages;
        {
            ModalDriver driver;
            driver.answer(QMessageBox::No).then(keepStatus(&status));
            w.Compile1Click();
            QVERIFY(driver.allAnswered());
            messages = driver.messages;
        }
        // The question quotes the name as typed, in lower case, not in its stored form.
        QCOMPARE(messages.value(0),
                 QString("The Stored Procedure Name has changed. Compiling this stored proc will "
                         "create a new stored proc with the name \"other_name\". Are you sure "
                         "you wish to do this?"));
        QCOMPARE(status, QString("Compile Aborted by User"));

        w.edStoredProc->setText("create procedure NEW_PROCEDURE as begin end");
        {
            ModalDriver defaults;
            // Two questions follow each other here. Yes accepts the changed name as message 0, and
            // No refuses the default name as message 1. The default is recognised in upper case
            // too, though the template writes it in lower case.
            defaults.answer(QMessageBox::Yes).answer(QMessageBox::No).then(keepStatus(&status));
            w.Compile1Click();
            QVERIFY(defaults.allAnswered());
            messages = defaults.messages;
        }
        QCOMPARE(messages.value(1),
                 QString("The Stored Procedure name is still the default. Are you sure you wish "
                         "to use the default name?"));
        // Refusing this second question leaves the status at "Compiling...", unlike the first
        // refusal, which reports an abort.
        QCOMPARE(status, QString("Compiling..."));

        w.edStoredProc->setText("select 1 from rdb$database");
        ModalDriver syntax;
        syntax.answer(QMessageBox::Ok).then(keepStatus(&status));
        w.Compile1Click();
        QVERIFY(syntax.allAnswered());
        QCOMPARE(syntax.messages, QStringList({"Syntax Error"}));
        // Counts both refused names at once, so either of them slipping into the catalogue makes
        // the test fail.
        QCOMPARE(m_db->file.queryValue("select count(*) from rdb$procedures where "
                                       "rdb$procedure_name in ('OTHER_NAME', 'NEW_PROCEDURE')"),
                 QString("0"));
        w.edStoredProc->setModified(false);
    }

    // GET_TOTAL suspends, so its row is shown on the results page, index 2. The test then checks
    // when the parameter dialog appears and when the remembered values are used instead.
    void executeSelectableFillsResults() {
        TfrmStoredProcedure w("GET_TOTAL");
        w.show();
        {
            ModalDriver driver;
            driver.then(enterValues({"4"}));
            w.Execute1Click();
            QVERIFY(driver.allAnswered());
        }
        QCOMPARE(w.pgEditor->currentIndex(), 2);
        QCOMPARE(w.dsResults->rowCount(), 1);
        // 4 * 1.5 is 6, shown as 6.00 because TOTAL is numeric(15,2).
        QCOMPARE(w.dsResults->data(w.dsResults->index(0, 0)).toString(), QString("6.00"));
        // Remembered: a second Execute asks nothing; Parameters... always asks.
        {
            // No step is queued, so an empty titles list means that no dialog came up.
            ModalDriver silent;
            w.Execute1Click();
            QCOMPARE(silent.titles, QStringList());
        }
        QCOMPARE(w.dsResults->rowCount(), 1);
        ModalDriver asked;
        asked.then(enterValues({"10"}));
        w.Parameters1Click();
        QVERIFY(asked.allAnswered());
        QCOMPARE(asked.titles, QStringList({"Stored Procedure Parameters"}));
        // A remembered entry is the parameter name, a tab and the value. The new 10 has replaced
        // the earlier 4, so there is still one entry.
        QCOMPARE(w.RememberedParams, QStringList({"ID\t10"}));
        // Leaving the results page closes them.
        w.pgEditor->setCurrentIndex(0);
        QVERIFY(!w.qryResults->isOpen());
    }

    // ADD_ROW returns nothing, so the editor stays on the source page and the effect has to be
    // looked up in the table.
    void executeExecutableRuns() {
        TfrmStoredProcedure w("ADD_ROW");
        {
            ModalDriver driver;
            // The apostrophe and the semicolon would break a statement that had the value pasted
            // in unquoted or was split at semicolons. Its seven characters fit the varchar(10).
            driver.then(enterValues({"it's; x"}));
            w.Execute1Click();
            QVERIFY(driver.allAnswered());
        }
        QCOMPARE(w.pgEditor->currentIndex(), 0);
        QCOMPARE(m_db->file.queryValue("select v from log_rows"), QString("it's; x"));
        TfrmStoredProcedure none("NO_PARAMS");
        // NO_PARAMS has nothing to ask for, so Execute must run it at once without opening the
        // dialog.
        ModalDriver quiet;
        none.Execute1Click();
        QCOMPARE(quiet.titles, QStringList());
        QCOMPARE(none.lstResults->topLevelItemCount(), 0);
    }

    void executeWithEveryType() {
        TfrmStoredProcedure w("ECHO_ALL");
        ModalDriver driver;
        // The 14 values stand in the order of the declaration. 9000000000 is beyond a 32-bit
        // integer, and 12345678901234.5678 has 18 digits, more than a double can hold, so a
        // conversion through either type would show in the result.
        driver.then(enterValues({"3", "-7", "9000000000", "12.34", "12345678901234.5678", "2.0",
                                 "0.5", "2024-02-29", "13:45:10", "2024-01-31 08:15:00", "true",
                                 "ab", "it's", "long text"}));
        w.Execute1Click();
        QVERIFY(driver.allAnswered());
        QCOMPARE(w.lstResults->topLevelItemCount(), 0);
        QCOMPARE(w.dsResults->rowCount(), 1);
        const QString row = w.dsResults->data(w.dsResults->index(0, 0)).toString();
        // The procedure casts f to integer, so 2.0 returns as 2. The comparison stops after "0.5"
        // and resumes at the date, which leaves the number of trailing digits of the double open.
        QVERIFY2(row.startsWith("3|-7|9000000000|12.34|12345678901234.5678|2|0.5"),
                 qPrintable(row));
        // c is char(5), so "ab" comes back padded with three blanks. Times carry a four-digit
        // fraction and the boolean is printed in upper case.
        QVERIFY2(row.endsWith("|2024-02-29|13:45:10.0000|2024-01-31 08:15:00.0000|TRUE|ab   "
                              "|it's|long text"),
                 qPrintable(row));
    }

    void valueChecksInTheDialog() {
        TfrmStoredProcedure w("TWO_IN");
        ModalDriver driver;
        // Each round has exactly one bad value: first V with 11 characters for a varchar(10), then
        // A with a letter for an integer. The messages therefore do not depend on the order in
        // which the dialog checks. The dialog stays open after each message, and the last step
        // leaves it without a run.
        driver.then(enterValues({"1", "01234567890"}))
            .answer(QMessageBox::Ok)
            .then(enterValues({"x", "short"}))
            .answer(QMessageBox::Ok)
            .then(enterValues({}, false));
        w.Execute1Click();
        QVERIFY(driver.allAnswered());
        QCOMPARE(driver.messages,
                 QStringList({"Parameter V: 01234567890 is to long to fit in a parameter of type "
                              "varchar(10).",
                              "Parameter A: x is not a valid integer point value."}));
        QVERIFY(!w.qryResults->isOpen());
        // The rejected values must not be remembered, or the next Execute would use them without
        // asking.
        QCOMPARE(w.RememberedParams, QStringList());
    }

    // Each parameter may be passed NULL or left to its declared default: a
    // default before a passed parameter is written into the call, trailing
    // ones are left to the server. Executing shows in the activity panel.
    void executePassesNullAndDefaults_data() {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("ticks"); // per parameter: N Null, D Default, - the value
        QTest::addColumn<QString>("row");
        QTest::newRow("values") << QStringList{"1", "2", "y"} << "---"
                                << "1/2/y";
        QTest::newRow("trailing defaults") << QStringList{"1", "", ""} << "-DD"
                                           << "1/7/x";
        // B is left to its default but C is passed, so the 7 has to reach the server ahead of 'y'.
        QTest::newRow("default before a value") << QStringList{"1", "", "y"} << "-D-"
                                                << "1/7/y";
        // B has a default of 7 and still gives -1, which shows that a ticked Null really arrives
        // as NULL and is not replaced by the default.
        QTest::newRow("nulls") << QStringList{"", "", "z"} << "NN-"
                               << "-1/-1/z";
        // Both ticks in one call: B falls back to 7, while C is passed as NULL and so gives
        // '<null>' rather than its default 'x'.
        QTest::newRow("null instead of a default") << QStringList{"5", "", ""} << "-DN"
                                                   << "5/7/<null>";
    }
    void executePassesNullAndDefaults() {
        QFETCH(QStringList, values);
        QFETCH(QString, ticks);
        QFETCH(QString, row);
        TfrmStoredProcedure w("WITH_DEFAULTS");
        w.show();
        QStringList panels;
        {
            ModalDriver driver;
            // The step also collects the panel texts, because the "Executing" message is gone
            // again by the time Execute1Click returns.
            driver.then(enterChoices(values, ticks, &panels, &w));
            w.Execute1Click();
            QVERIFY2(driver.allAnswered(), qPrintable(driver.messages.join('\n')));
        }
        QCOMPARE(w.lstResults->topLevelItemCount(), 0);
        QCOMPARE(w.dsResults->rowCount(), 1);
        QCOMPARE(w.dsResults->data(w.dsResults->index(0, 0)).toString().trimmed(), row);
        // value() gives an empty string for a missing index, so this line would pass on an empty
        // list too. The next one proves that the panels were really collected.
        QCOMPARE(panels.value(1), QString());
        QCOMPARE(panels.value(2), QString("Executing Stored Procedure..."));
        QVERIFY(w.stsPanels[2]->text() != "Executing Stored Procedure...");
        // Remembered as chosen: the next Execute asks nothing and passes the same.
        ModalDriver silent;
        w.Execute1Click();
        QCOMPARE(silent.titles, QStringList());
        // The same row again means that the ticks were remembered along with the values: a lost D
        // or N would change the result.
        QCOMPARE(w.dsResults->data(w.dsResults->index(0, 0)).toString().trimmed(), row);
    }

    // The exception is created first because the procedure refers to it. Both stay in the shared
    // database for the tests that follow.
    void executeErrorListedUnderTheSource() {
        m_db->file.exec("create exception e_fail 'it failed'");
        m_db->file.exec("create procedure raiser as begin exception e_fail; end");
        TfrmStoredProcedure r("RAISER");
        r.Execute1Click();
        QCOMPARE(r.pgEditor->currentIndex(), 0);
        QCOMPARE(r.lstResults->topLevelItemCount(), 1);
        const QString error = r.lstResults->topLevelItem(0)->text(0);
        // The line break shows that the server's message is listed whole in one entry, not cut
        // after its first line.
        QVERIFY2(error.contains("it failed") && error.contains('\n'), qPrintable(error));
    }

    // The explorer's opener: a metadata search hit puts the caret on the match
    // in the stored source, below the header.
    void openerPlacesTheCaret() {
        // The opener has to be registered before openObjectEditorAt can create an editor for this
        // kind.
        installStoredProcedureEditor();
        QVERIFY(openObjectEditorAt(ObjectKind::Procedure, "GET_TOTAL", 0, 7));
        const QList<TarnwellWindow*> open =
            TarnwellWindow::openWindows(editorWindowKind(ObjectKind::Procedure));
        QCOMPARE(open.size(), 1);
        auto* w = qobject_cast<TfrmStoredProcedure*>(open.first());
        QVERIFY(w);
        QCOMPARE(w->edStoredProc->caretXY(), QPoint(7, 4));
        QCOMPARE(w->edStoredProc->text(w->edStoredProc->caretXY().y() - 1).mid(6, 5),
                 QString("total"));
        QVERIFY(newObjectEditor(ObjectKind::Procedure));
        // These windows were made by the opener and are not stack objects as in the other tests.
        // Left alone, they would stay open while the next test replaces the database.
        for (TarnwellWindow* x :
             TarnwellWindow::openWindows(editorWindowKind(ObjectKind::Procedure)))
            delete x;
    }

    void roundTripLeavesTheCatalogueEqual_data() {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("demo") << "demo";
        QTest::newRow("extract fixture") << "extract";
        // Comes last on purpose of order: the rows before it give up m_db and the guard rebuilds
        // it, so in a full run this row sees a fresh schema() without the procedures that earlier
        // tests added.
        QTest::newRow("this test's schema") << "own";
    }
    // Takes a snapshot of the catalogue, opens and compiles each procedure without touching its
    // text, and compares with a second snapshot. A difference means that the editor's text does
    // not fully describe the procedure.
    void roundTripLeavesTheCatalogueEqual() {
        QFETCH(QString, fixture);
        std::unique_ptr<SchemaDatabase> own;
        // This test's database comes back whatever the outcome.
        auto restore = qScopeGuard([&] {
            if (!m_db) {
                own.reset();
                m_db = std::make_unique<SchemaDatabase>(schema());
            }
        });
        // This pointer is valid only while m_db lives. The branch below resets m_db, so db has to
        // be set again from own before it is used.
        IBDatabase* db = m_db->connection->database();
        if (fixture != QLatin1String("own")) {
            m_db.reset(); // one program connection at a time
            if (fixture == QLatin1String("extract")) {
                own = std::make_unique<SchemaDatabase>(extractFixtureSchema());
            } else {
                own = std::make_unique<SchemaDatabase>(QStringList());
                QFile script(dataFile("demo/demo.sql"));
                QVERIFY(script.open(QIODevice::ReadOnly));
                runScriptOrThrow(*own->connection->database(), QString::fromUtf8(script.readAll()));
            }
            db = own->connection->database();
        }
        const QStringList names = db->catalogue().column(
            "select rdb$procedure_name from rdb$procedures where rdb$package_name is null and "
            "coalesce(rdb$system_flag, 0) = 0 order by 1");
        // With no procedures the loop would do nothing and the two snapshots would match without
        // having tested anything.
        QVERIFY(!names.isEmpty());
        const QStringList before = procedureRows(db);
        for (const QString& name : names) {
            TfrmStoredProcedure w(name);
            QString status;
            ModalDriver driver;
            driver.then(keepStatus(&status));
            w.Compile1Click();
            QVERIFY2(driver.allAnswered(), qPrintable(name));
            const QString error = w.lstResults->topLevelItemCount()
                                      ? w.lstResults->topLevelItem(0)->text(0)
                                      : QString();
            // Firebird 3 refuses any alter of a procedure whose outputs a view
            // reads; the catalogue then stays as it was, which is checked below.
            const bool readByView = db->catalogue().exists(
                "select 1 from rdb$dependencies where rdb$depended_on_name = ? and "
                "rdb$dependent_type = 1",
                {name});
            // A failed compile is accepted only when a view depends on the procedure and the error
            // gives that reason. The expected text names a count of one, so a fixture procedure
            // with more dependents would fail here.
            QVERIFY2(status == "Compile Completed - No Errors" ||
                         (readByView && error.contains("there are 1 dependencies")),
                     qPrintable(name + ": " + status + " " + error));
        }
        QCOMPARE(procedureRows(db), before);
    }
};

TARNWELL_TEST_MAIN(TestStoredProcedure)
#include "tst_storedprocedure.moc"
