// The PSQL function editor on a real database: its text from the extractor's
// header, compile as create or alter, Execute showing the returned value,
// documentation, drop, and the recorded script replayed on another database.
#include "EditorTestKit.h"
#include "ModalDriver.h"
#include "TestEnvironment.h"
#include "core/EditorOpeners.h"
#include "db/IBDataSet.h"
#include "db/ResultSetModel.h"
#include "db/ScriptRun.h"
#include "editors/PsqlFunctionEditor.h"
#include "shell/TarnwellWindow.h"
#include "shell/WindowOperations.h"

#include <QMessageBox>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

// The order matters: the domain comes before the table and the functions that use it, and prices
// before the function whose parameter is typed by its column. The functions differ in what their
// header has to show: a default, deterministic, a quoted name, a column type.
// roundTripLeavesTheCatalogueEqual names all four, so a function added here must be added to its
// list too.
QStringList schema() {
    return {
        "create domain d_amount as numeric(15,2)",
        "create table prices (id integer, amount d_amount)",
        "create function add_tax (amount d_amount, rate integer = 10) returns numeric(15,2) "
        "as begin return amount * (100 + rate) / 100; end",
        "create function answer returns integer deterministic as begin return 42; end",
        "create function \"Größe\" (s varchar(20)) returns integer "
        "as begin return char_length(s); end",
        "create function type_of_amount (p type of column prices.amount) returns varchar(30) "
        "as\nbegin\n  -- keeps its comment\n  return 'amount ' || p;\nend",
        "create procedure a_procedure as begin end",
    };
}

// Every catalogue fact of the standalone functions a compile could change.
QStringList functionRows(IBDatabase* db) {
    // The left joins give one row per argument and keep a function that has none. The package test
    // on the arguments sits in the join condition, so a packaged namesake's arguments stay out
    // without losing the function's own row. Domain names starting with RDB$ are generated by the
    // server and may change on a recompile, so they are blanked; a named one such as D_AMOUNT is
    // still compared. Sorting by function name and argument position makes two snapshots
    // comparable row by row.
    return queryRows(
        db, "select f.rdb$function_name, cast(f.rdb$function_source as varchar(8000)), "
            "f.rdb$deterministic_flag, f.rdb$return_argument, a.rdb$argument_name, "
            "a.rdb$argument_position, a.rdb$mechanism, a.rdb$null_flag, "
            "a.rdb$argument_mechanism, a.rdb$relation_name, a.rdb$field_name, "
            "cast(a.rdb$default_source as varchar(200)), fl.rdb$field_type, fl.rdb$field_length, "
            "fl.rdb$field_scale, fl.rdb$character_set_id, "
            "iif(fl.rdb$field_name starting with 'RDB$', '', fl.rdb$field_name), "
            "cast(f.rdb$description as varchar(2000)) from rdb$functions f "
            "left join rdb$function_arguments a on a.rdb$function_name = f.rdb$function_name "
            "and a.rdb$package_name is null left join rdb$fields fl on fl.rdb$field_name = "
            "a.rdb$field_source where f.rdb$package_name is null and "
            "coalesce(f.rdb$system_flag, 0) = 0 order by 1, 6");
}

// Returns the outcome text the tests compare. The answers are the buttons for questions asked on
// the way: Yes for a function that does not exist yet, nothing when an existing one is altered.
QString compile(PsqlFunctionEditor& w, QList<QMessageBox::StandardButton> answers = {}) {
    return compileAnswering(w, answers);
}

} // namespace

// The slots share one database and run in the order they are declared. A test that creates a
// standalone function has to drop it again, because the last test expects exactly the functions of
// schema().
class TestFunction : public QObject {
    Q_OBJECT
    std::unique_ptr<SchemaDatabase> m_db;

private Q_SLOTS:
    void initTestCase() {
        m_db = std::make_unique<SchemaDatabase>(schema());
        // A failure here makes Qt Test skip all the test functions, so none of them has to check
        // the database again.
        QVERIFY2(m_db->file.isValid(), qPrintable(m_db->file.error()));
    }

    void opensWithTheExtractorsHeader_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // The header is rebuilt from the catalogue, so parameter and domain names come back in
        // upper case although the schema wrote them in lower case. The body is stored source and
        // keeps its spelling, which is why amount appears in both forms.
        QTest::newRow("domain and default")
            << "ADD_TAX"
            << "create function add_tax (AMOUNT D_AMOUNT, RATE integer = 10)\r\nreturns "
               "numeric(15,2)\r\nas\r\nbegin return amount * (100 + rate) / 100; end";
        QTest::newRow("deterministic, no inputs")
            << "ANSWER"
            << "create function answer \r\nreturns integer deterministic\r\nas\r\nbegin return "
               "42; end";
        QTest::newRow("quoted non-ASCII name")
            << "Größe"
            << "create function \"Größe\" (S varchar(20))\r\nreturns "
               "integer\r\nas\r\nbegin return char_length(s); end";
        // The source was created with bare LF line ends and is expected with CRLF throughout; the
        // comment inside the body has to survive the conversion.
        QTest::newRow("type of column, LF source")
            << "TYPE_OF_AMOUNT"
            << "create function type_of_amount (P type of column PRICES.AMOUNT)\r\nreturns "
               "varchar(30)\r\nas\r\nbegin\r\n  -- keeps its comment\r\n  return 'amount ' || "
               "p;\r\nend";
    }
    void opensWithTheExtractorsHeader() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        PsqlFunctionEditor w(name);
        QCOMPARE(w.windowTitle(), "Function - [" + name + "]");
        QCOMPARE(w.edStoredProc->text(), text);
        QVERIFY(!w.NewObject);
        // Filling the editor with the extracted text must not count as an edit by the user.
        QVERIFY(!w.edStoredProc->isModified());
    }

    void newFunctionStartsFromTheTemplate() {
        PsqlFunctionEditor w("");
        QVERIFY(w.NewObject);
        QCOMPARE(w.windowTitle(), QString("Function - [new_function]"));
        QCOMPARE(w.edStoredProc->text(),
                 QString("create function new_function\r\nreturns "
                         "integer\r\nas\r\nbegin\r\n  return 0;\r\nend\r\n"));
        // Valid SQL, but for another kind of object. The editor answers with its syntax message,
        // and the count below shows that no procedure reached the database.
        w.edStoredProc->setText("create procedure not_a_function as begin end");
        ModalDriver syntax;
        syntax.answer(QMessageBox::Ok).then(pressOkWhenDone());
        w.Compile1Click();
        QVERIFY(syntax.allAnswered());
        QCOMPARE(syntax.messages, QStringList({"Syntax Error"}));
        QCOMPARE(m_db->file.queryValue("select count(*) from rdb$procedures where "
                                       "rdb$procedure_name = 'NOT_A_FUNCTION'"),
                 QString("0"));
        w.edStoredProc->setModified(false);
    }

    // Executes with the inputs bound and shows the returned value; a quoted
    // name is called quoted.
    void executeShowsTheReturnedValue_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("result");
        // 200 * (100 + 5) / 100 is 210, shown with the two decimals of numeric(15,2). Passing 5
        // also shows that the input replaces the default rate of 10, which would give 220.00.
        QTest::newRow("two inputs") << "ADD_TAX" << QStringList{"200", "5"} << "210.00";
        QTest::newRow("no inputs") << "ANSWER" << QStringList() << "42";
        // Seven characters, with ß counted as one. The apostrophe and the semicolon would break a
        // statement that pasted the value in unescaped.
        QTest::newRow("quoted") << "Größe" << QStringList{"it's; ß"} << "7";
    }
    void executeShowsTheReturnedValue() {
        QFETCH(QString, name);
        QFETCH(QStringList, values);
        QFETCH(QString, result);
        PsqlFunctionEditor w(name);
        w.show();
        ModalDriver driver;
        // Only a function with inputs brings up the parameter dialog. For ANSWER no step is
        // queued, and the empty title list below proves that no dialog came.
        if (!values.isEmpty())
            driver.then(enterValues(values));
        w.Execute1Click();
        QVERIFY(driver.allAnswered());
        QCOMPARE(driver.titles,
                 values.isEmpty() ? QStringList() : QStringList{"Function Parameters"});
        QCOMPARE(w.lstResults->topLevelItemCount(), 0);
        QCOMPARE(w.pgEditor->currentIndex(), 2);
        QCOMPARE(w.dsResults->rowCount(), 1);
        QCOMPARE(w.dsResults->data(w.dsResults->index(0, 0)).toString(), result);
    }

    // New, altered, documented, executed and dropped through the editor; what
    // was recorded builds the same function on another database.
    void lifeCycleRecordedAndReplayed() {
        NoticeTaker explorer;
        QString built;
        {
            // The recorder is created before the editor does anything, so the script holds every
            // step from the first create on. Creation and drop are recorded in separate blocks,
            // which lets the replay call the function between the two.
            RecordingScript script;
            PsqlFunctionEditor w("");
            w.show();
            w.edStoredProc->setText(
                "create function \"Triple ß\" (x integer)\r\nreturns integer\r\nas\r\nbegin\r\n"
                "  return x * 2;\r\nend");
            QCOMPARE(compile(w, {QMessageBox::Yes}), QString("Compile Completed - No Errors"));
            QVERIFY(!w.NewObject);
            QCOMPARE(w.ObjectName, QString("Triple ß"));
            QCOMPARE(w.windowTitle(), QString("Function - [Triple ß]"));
            // Fixed, it compiles as an alter of the same function.
            w.edStoredProc->setText(
                "create function \"Triple ß\" (x integer)\r\nreturns integer\r\nas\r\nbegin\r\n"
                "  return x * 3;\r\nend");
            // The text still says create function, yet no answer is queued: the function now
            // exists, so the editor turns the statement into an alter without asking.
            QCOMPARE(compile(w), QString("Compile Completed - No Errors"));
            // The catalogue keeps only the body, from begin on, and with LF line ends although the
            // editor's text has CRLF.
            QCOMPARE(m_db->file.queryValue("select cast(rdb$function_source as varchar(100)) from "
                                           "rdb$functions where rdb$function_name = 'Triple ß'"),
                     QString("begin\n  return x * 3;\nend"));
            w.edDoco->setText("Three times, it's said.");
            w.SaveDocumentation1Click();
            QVERIFY(!w.edDoco->isModified());
            ModalDriver run;
            // 14 * 3 is 42; the first version of the body would have returned 28.
            run.then(enterValues({"14"}));
            w.Execute1Click();
            QVERIFY(run.allAnswered());
            QCOMPARE(w.dsResults->data(w.dsResults->index(0, 0)).toString(), QString("42"));
            // Read while the recorder still exists, as it ends with this block.
            built = script.text();
            w.close();
        }
        // Two compiles and a saved description leave a single notice; the drop further down adds
        // the second.
        QCOMPARE(explorer.details, QStringList({"11:0:Triple ß"}));
        // The body contains semicolons, so the script has to change the terminator before the
        // create. The apostrophe of the description must be doubled inside the literal.
        QVERIFY2(built.contains("set term ^;\r\n\r\ncreate function \"Triple ß\" (x integer)") &&
                     built.contains("\r\nalter function \"Triple ß\" (x integer)") &&
                     built.contains("COMMENT ON FUNCTION \"Triple ß\" IS 'Three times, it''s "
                                    "said.'"),
                 qPrintable(built));

        QString dropped;
        {
            RecordingScript script;
            PsqlFunctionEditor w("Triple ß");
            w.show();
            ModalDriver driver;
            driver.answer(QMessageBox::Yes).then(pressOkWhenDone());
            w.Drop1Click();
            QVERIFY(driver.allAnswered());
            dropped = script.text();
        }
        QCOMPARE(explorer.details, QStringList({"11:0:Triple ß", "11:1:Triple ß"}));
        QCOMPARE(m_db->file.queryValue("select count(*) from rdb$functions where "
                                       "rdb$function_name = 'Triple ß'"),
                 QString("0"));
        QVERIFY2(dropped.contains("drop function \"Triple ß\";"), qPrintable(dropped));

        // The recording replays on a database that never saw the editor.
        TempDatabase other;
        IBDatabase db;
        db.setDatabaseName(other.connectPath());
        db.setUsername("SYSDBA");
        db.setCharSet("UTF8");
        db.connect();
        runScriptOrThrow(db, built);
        // 5 * 3 is 15, so the replay ran the alter as well; the create alone would give 10.
        QCOMPARE(other.queryValue("select \"Triple ß\"(5) from rdb$database"), QString("15"));
        QCOMPARE(other.queryValue("select cast(rdb$description as varchar(100)) from "
                                  "rdb$functions where rdb$function_name = 'Triple ß'"),
                 QString("Three times, it's said."));
        runScriptOrThrow(db, dropped);
        QCOMPARE(other.queryValue("select count(*) from rdb$functions"), QString("0"));
        db.disconnect();
    }

    // A packaged function of the same name is another object: the editor opens,
    // compiles and alters the standalone one and leaves the packaged one alone.
    void standaloneBesidePackagedNamesake() {
        // The packaged twin takes one argument and adds 1000, the standalone one takes two. Text,
        // parameters or result therefore show which of them the editor picked.
        m_db->file.exec({"create package pk_twin as begin function twin (a integer) returns "
                         "integer; end",
                         "create package body pk_twin as begin function twin (a integer) "
                         "returns integer as begin return a + 1000; end end"});
        const QString packaged = "select pk_twin.twin(1) from rdb$database";
        {
            PsqlFunctionEditor w("");
            w.show();
            w.edStoredProc->setText("create function twin (x integer, y integer)\r\nreturns "
                                    "integer\r\nas\r\nbegin\r\n  return x + y;\r\nend");
            QCOMPARE(compile(w, {QMessageBox::Yes}), QString("Compile Completed - No Errors"));
            w.close();
        }
        {
            PsqlFunctionEditor w("TWIN");
            w.show();
            QVERIFY2(w.edStoredProc->text().startsWith("create function twin (X integer, Y "
                                                       "integer)"),
                     qPrintable(w.edStoredProc->text()));
            // 1000 occurs only in the packaged body, so finding it here would mean the wrong
            // source was loaded.
            QVERIFY2(!w.edStoredProc->text().contains("1000"), qPrintable(w.edStoredProc->text()));
            QString text = w.edStoredProc->text();
            text.replace("x + y", "x * y");
            w.edStoredProc->setText(text);
            QCOMPARE(compile(w), QString("Compile Completed - No Errors"));
            w.close();
        }
        // 3 * 4 is 12, where the version before the alter gives 7. The packaged one still returns
        // 1 + 1000.
        QCOMPARE(m_db->file.queryValue("select twin(3, 4) from rdb$database"), QString("12"));
        QCOMPARE(m_db->file.queryValue(packaged), QString("1001"));
        // Leaves the standalone functions as schema() made them, which the round trip at the end
        // relies on. The package body goes before its header.
        m_db->file.exec(
            {"drop function twin", "drop package body pk_twin", "drop package pk_twin"});
    }

    void dependenciesListTheCallers() {
        // The call inside the body is what makes the procedure a dependent of ANSWER. It is not
        // dropped afterwards, so the round trip later compiles ANSWER while a caller exists.
        m_db->file.exec("create procedure uses_answer returns (v integer) as begin v = answer(); "
                        "suspend; end");
        PsqlFunctionEditor w("ANSWER");
        w.show();
        w.pgEditor->setCurrentIndex(3);
        QCOMPARE(w.pgEditor->tabText(3), QString("Dependencies"));
        QCOMPARE(w.lvDependedOn->topLevelItemCount(), 1);
        QCOMPARE(w.lvDependedOn->topLevelItem(0)->text(0), QString("USES_ANSWER"));
    }

    void openerRegisteredForTheKind() {
        installFunctionEditor();
        QVERIFY(canOpenObjectEditor(ObjectKind::PsqlFunction));
        QVERIFY(openObjectEditor(ObjectKind::PsqlFunction, "ANSWER"));
        const QList<TarnwellWindow*> open =
            TarnwellWindow::openWindows(editorWindowKind(ObjectKind::PsqlFunction));
        // Counts every open window of this kind, so it holds only if the earlier tests left none
        // behind.
        QCOMPARE(open.size(), 1);
        QVERIFY(qobject_cast<PsqlFunctionEditor*>(open.first()));
        QVERIFY(newObjectEditor(ObjectKind::PsqlFunction));
        for (TarnwellWindow* x :
             TarnwellWindow::openWindows(editorWindowKind(ObjectKind::PsqlFunction)))
            delete x;
        // The registration outlives the windows, so it is undone here for the tests that follow.
        clearEditorOpeners();
    }

    // Opening and compiling each function unchanged leaves its catalogue rows
    // as they were.
    void roundTripLeavesTheCatalogueEqual() {
        IBDatabase* db = m_db->connection->database();
        const QStringList names = db->catalogue().column(
            "select rdb$function_name from rdb$functions where rdb$package_name is null and "
            "coalesce(rdb$system_flag, 0) = 0 order by 1");
        // Fails first if an earlier test left a function behind or removed one, before any
        // comparison of rows could confuse the cause.
        QCOMPARE(names, QStringList({"ADD_TAX", "ANSWER", "Größe", "TYPE_OF_AMOUNT"}));
        const QStringList before = functionRows(db);
        for (const QString& name : names) {
            PsqlFunctionEditor w(name);
            QCOMPARE(compile(w), QString("Compile Completed - No Errors"));
        }
        // The source column is part of the rows, so the CRLF text shown in the editor must be
        // stored with its original LF line ends again. A lost default, deterministic flag, domain
        // or column reference would show up here too.
        QCOMPARE(functionRows(db), before);
    }
};

TARNWELL_TEST_MAIN(TestFunction)
#include "tst_function.moc"
