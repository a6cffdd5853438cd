// The package editor on a real database: its texts, a package created,
// altered and dropped through it and recorded (the recording replays), and
// errors marked on the page and line they belong to.
#include "EditorTestKit.h"
#include "ModalDriver.h"
#include "TestEnvironment.h"
#include "core/EditorOpeners.h"
#include "db/CatalogueEvents.h"
#include "db/IBDatabase.h"
#include "db/ScriptRun.h"
#include "editors/PackageEditor.h"
#include "editors/PrivilegesPage.h"
#include "shell/TarnwellWindow.h"
#include "shell/WindowOperations.h"

#include <QMessageBox>
#include <QTabWidget>
#include <QTreeWidget>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

// Records the connection's catalogue events as the explorer takes them:
// "NAME/0" created, "NAME/1" dropped.
class ActionNoticeTaker : public QObject {
public:
    // The connection is taken from the workspace at this moment, so a database must be open before
    // a taker is made. Passing this as context ends both connections with the object. The slots
    // are lambdas, so the class needs no Q_OBJECT.
    ActionNoticeTaker() {
        CatalogueEvents& events = workspace().database->catalogueEvents();
        connect(
            &events, &CatalogueEvents::objectCreated, this,
            [this](ObjectKind, const QString& name) { notices << name + QStringLiteral("/0"); });
        connect(
            &events, &CatalogueEvents::objectDropped, this,
            [this](ObjectKind, const QString& name) { notices << name + QStringLiteral("/1"); });
    }
    QStringList notices;
};

// ITEMS stays without rows, so stock.total() gives 0, which a later test uses to tell the old body
// from a refused one. HEADER_ONLY has no body, which covers the null body text.
QStringList schema() {
    return {
        "create table items (v integer)",
        "create package stock as\nbegin\n  function total returns integer;\nend",
        "create package body stock as\nbegin\n  function total returns integer as\n  begin\n"
        "    return (select count(*) from items);\n  end\nend",
        "create package header_only as begin procedure p; end",
    };
}

// Compiles with no answers prepared, for cases where no question is expected before the compile
// dialog. The result is that dialog's final status text.
QString compile(PackageEditor& w, QStringList* messages = nullptr) {
    return compileAnswering(w, {}, messages);
}

const QString kHeader = QStringLiteral(
    "create or alter package calc\r\nas\r\nbegin\r\n  function twice(x integer) returns "
    "integer;\r\nend");
QString body(const QString& factor) {
    return QStringLiteral("recreate package body calc\r\nas\r\nbegin\r\n  function twice(x "
                          "integer) returns integer\r\n  as\r\n  begin\r\n    return x * ") +
           factor + QStringLiteral(";\r\n  end\r\nend");
}

} // namespace

// The tests share one database and run in the order written. Each one has to leave STOCK and
// HEADER_ONLY as it found them and remove any package it made.
class TestPackage : public QObject {
    Q_OBJECT
    std::unique_ptr<SchemaDatabase> m_db;

    QString value(const QString& sql) { return m_db->file.queryValue(sql); }

private Q_SLOTS:
    void initTestCase() {
        m_db = std::make_unique<SchemaDatabase>(schema());
        QVERIFY2(m_db->file.isValid(), qPrintable(m_db->file.error()));
    }

    void opensWithTheCatalogueTexts() {
        PackageEditor w("STOCK");
        QCOMPARE(w.windowTitle(), QString("Package - [STOCK]"));
        QStringList pages;
        for (int i = 0; i < w.pgEditor->count(); ++i)
            pages << w.pgEditor->tabText(i);
        QCOMPARE(pages, QStringList({"Header", "Body", "Documentation View", "Dependencies",
                                     "Privileges"}));
        // The source was created with plain \n. The editor shows \r\n and a full statement:
        // "create or alter" for the header and "recreate" for the body, so the text can be
        // compiled again as it stands.
        QCOMPARE(w.edHeader->text(), QString("create or alter package stock\r\nas\r\nbegin\r\n  "
                                             "function total returns integer;\r\nend"));
        QCOMPARE(w.edBody->text(),
                 QString("recreate package body stock\r\nas\r\nbegin\r\n  function total returns "
                         "integer as\r\n  begin\r\n    return (select count(*) from items);\r\n  "
                         "end\r\nend"));
        // Filling the pages on opening must not count as a change by the user.
        QVERIFY(!w.edHeader->isModified() && !w.edBody->isModified());
        PackageEditor headerOnly("HEADER_ONLY");
        QCOMPARE(headerOnly.edBody->text(), QString());
    }

    void unchangedCompileLeavesTheCatalogueEqual() {
        // Joins a package's name, header, body and validity flag into one string for comparison.
        // The coalesce calls are needed because in SQL a single null makes the whole joined text
        // null, and HEADER_ONLY has no body.
        const QString rows = "select rdb$package_name || '|' || rdb$package_header_source || '|' "
                             "|| coalesce(rdb$package_body_source, '<null>') || '|' || "
                             "coalesce(rdb$valid_body_flag, -1) from rdb$packages where "
                             "rdb$package_name = '%1'";
        // STOCK checks that both texts go back unaltered. HEADER_ONLY checks that an empty body
        // page does not give the package a body.
        for (const QString name : {"STOCK", "HEADER_ONLY"}) {
            const QString before = value(rows.arg(name));
            PackageEditor w(name);
            QCOMPARE(compile(w), QString("Compile Completed - No Errors"));
            QCOMPARE(value(rows.arg(name)), before);
        }
    }

    void createdAlteredDroppedRecordedAndReplayed() {
        // The taker and the recording must exist before the compile, or the first notice and the
        // first statements would be missed.
        ActionNoticeTaker explorer;
        RecordingScript script;
        auto* w = new PackageEditor("");
        w->show();
        QVERIFY(w->NewObject);
        // The body page is open while the package is new; the others are not.
        w->pgEditor->setCurrentIndex(1);
        QCOMPARE(w->pgEditor->currentIndex(), 1);
        w->edHeader->setText(kHeader);
        w->edBody->setText(body("2"));
        QStringList messages;
        {
            QString status;
            ModalDriver driver;
            // The steps are taken in the order the dialogs appear: first the question about the
            // changed name, then the compile dialog, whose status is kept. Later compiles leave
            // the name alone and bring no question.
            driver.answer(QMessageBox::Yes).then(keepStatus(&status)); // the rename question
            w->Compile1Click();
            QVERIFY(driver.allAnswered());
            QCOMPARE(status, QString("Compile Completed - No Errors"));
            QCOMPARE(driver.messages.size(), 1);
            QVERIFY(driver.messages.first().startsWith("The Package Name has changed"));
        }
        QVERIFY(!w->NewObject);
        QCOMPARE(w->ObjectName, QString("CALC"));
        QCOMPARE(w->windowTitle(), QString("Package - [CALC]"));
        QCOMPARE(explorer.notices, QStringList({"CALC/0"}));
        // Calling the function shows that header and body both arrived: 21 * 2 is 42. After the
        // change of the factor the same call must give 63.
        QCOMPARE(value("select calc.twice(21) from rdb$database"), QString("42"));

        // Altered: the body alone changes; no question, no second notice.
        w->edBody->setText(body("3"));
        w->edDoco->setText("Doubles, then triples.");
        QCOMPARE(compile(*w), QString("Compile Completed - No Errors"));
        QCOMPARE(value("select calc.twice(21) from rdb$database"), QString("63"));
        QCOMPARE(value("select rdb$description from rdb$packages where rdb$package_name = "
                       "'CALC'"),
                 QString("Doubles, then triples."));
        QCOMPARE(explorer.notices, QStringList({"CALC/0"}));
        // This copy is taken before the drop and divides the recording in two: what builds the
        // package and, from this length on, what removes it. The replay below uses both halves.
        const QString compiledScript = script.text();
        // The package text contains semicolons of its own, so the script changes its terminator to
        // ^ around the statement and back again before the commit.
        QVERIFY2(compiledScript.contains("set term ^;\r\n\r\n" + kHeader +
                                         "^\r\n\r\nset term ;^\r\n\r\ncommit work;"),
                 qPrintable(compiledScript));
        QVERIFY2(compiledScript.contains("COMMENT ON PACKAGE CALC IS 'Doubles, then triples.'"),
                 qPrintable(compiledScript));

        // Dropped after the question: body, then header; the editor closes.
        {
            ModalDriver driver;
            driver.answer(QMessageBox::Yes).then(pressOkWhenDone());
            w->Drop1Click();
            QVERIFY(driver.allAnswered());
            QCOMPARE(driver.messages,
                     QStringList({"Are you sure that you wish to drop the package \"CALC\"?"}));
        }
        QCOMPARE(value("select count(*) from rdb$packages where rdb$package_name = 'CALC'"),
                 QString("0"));
        const QString recorded = script.text();
        // indexOf() gives -1 for a missing text, which would also be smaller than any real
        // position. The first test rules that out, and only then does the comparison prove that
        // the body is dropped before the header.
        QVERIFY2(recorded.indexOf("drop package body CALC;") > 0 &&
                     recorded.indexOf("drop package body CALC;") <
                         recorded.indexOf("drop package CALC;"),
                 qPrintable(recorded));

        // The recording replays: up to the drop it makes the same package.
        {
            TempDatabase target("replay.fdb");
            IBDatabase db;
            db.setDatabaseName(target.connectPath());
            db.setUsername("SYSDBA");
            db.setConnected(true);
            // The first half runs on an empty database and must rebuild the last state, with the
            // factor 3. The second half must then leave no package at all.
            runScriptOrThrow(db, compiledScript);
            QCOMPARE(target.queryValue("select calc.twice(21) from rdb$database"), QString("63"));
            runScriptOrThrow(db, recorded.mid(compiledScript.size()));
            QCOMPARE(target.queryValue("select count(*) from rdb$packages"), QString("0"));
            db.setConnected(false);
        }
    }

    void errorsMarkedOnTheirPageAndLine_data() {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("line");
        QTest::newRow("body") << kHeader << body("unknown_name") << 1 << 7;
        QTest::newRow("header") << QString(kHeader).replace("integer;", "integer +;") << body("2")
                                << 0 << 4;
    }
    void errorsMarkedOnTheirPageAndLine() {
        QFETCH(QString, header);
        QFETCH(QString, body);
        QFETCH(int, page);
        QFETCH(int, line);
        // Puts a header without a body in place for the editor to open. "create or alter" also
        // works when a CALC already exists.
        m_db->file.exec("create or alter package calc as begin function twice(x integer) "
                        "returns integer; end");
        PackageEditor w("CALC");
        w.show();
        // Starts on the page without the error, 0 for 1 and 1 for 0, so the compile itself has to
        // bring the right page to the front.
        w.pgEditor->setCurrentIndex(1 - page);
        w.edHeader->setText(header);
        w.edBody->setText(body);
        QCOMPARE(compile(w), QString("Compile Completed - There Were Errors"));
        QCOMPARE(w.pgEditor->currentIndex(), page);
        // The entries have the same order as the first two tabs, 0 for the header and 1 for the
        // body, so page serves as index for both.
        const auto& sources = w.sourcePages();
        QCOMPARE(sources[page].list->topLevelItemCount(), 1);
        QCOMPARE(sources[1 - page].list->topLevelItemCount(), 0);
        QCOMPARE(sources[page].errorLine, line);
        QCOMPARE(w.ErrorLine, line);
        QCOMPARE(sources[page].editor->caretXY().y(), line);
        QVERIFY(sources[page].panel->isVisible());
        QVERIFY(!sources[1 - page].panel->isVisible());
        w.edHeader->setModified(false);
        w.edBody->setModified(false);
        // Takes CALC away again, since the next data row and the later tests work on the same
        // database.
        m_db->file.exec("drop package calc");
    }

    // Header and body stand or fall together: a body the server refuses leaves
    // the package's header, body and validity as they were, and its routines
    // callable; a new package whose body is refused is not created at all.
    void refusedBodyLeavesThePackageAsItWas_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QList<QMessageBox::StandardButton>>("answers");
        // The new header is valid and adds the function other; only the body fails, at
        // no_such_name. If the header were committed by itself, the comparison afterwards would
        // show it.
        QTest::newRow("existing package")
            << "STOCK"
            << "create or alter package stock as begin function total returns integer; "
               "function other returns integer; end"
            << "recreate package body stock as begin function total returns integer as "
               "begin return 1; end function other returns integer as begin return "
               "no_such_name; end end"
            << QList<QMessageBox::StandardButton>{};
        QTest::newRow("new package")
            << "" << QString(kHeader).replace("calc", "calc_new")
            << body("unknown_name").replace("calc", "calc_new")
            << QList<QMessageBox::StandardButton>{QMessageBox::Yes}; // the rename question
    }

    void refusedBodyLeavesThePackageAsItWas() {
        QFETCH(QString, name);
        QFETCH(QString, header);
        QFETCH(QString, body);
        QFETCH(QList<QMessageBox::StandardButton>, answers);
        // Folds all packages into one string, sorted by name, so a package left behind is noticed
        // as well as a change to an existing one. The coalesce calls keep a null body from making
        // an entry null.
        const QString packages = "select list(rdb$package_name || '|' || "
                                 "rdb$package_header_source || '|' || "
                                 "coalesce(rdb$package_body_source, '<null>') || '|' || "
                                 "coalesce(rdb$valid_body_flag, -1), '/') from (select * from "
                                 "rdb$packages order by rdb$package_name)";
        const QString before = value(packages);
        PackageEditor w(name);
        w.show();
        w.edHeader->setText(header);
        w.edBody->setText(body);
        QCOMPARE(compileAnswering(w, answers), QString("Compile Completed - There Were Errors"));
        QCOMPARE(w.pgEditor->currentIndex(), 1);
        QCOMPARE(w.sourcePages()[1].list->topLevelItemCount(), 1);
        // A refused new package must still count as new, and an existing one must not turn into a
        // new one.
        QCOMPARE(w.NewObject, name.isEmpty());
        QCOMPARE(value(packages), before);
        // The table has no rows, so 0 can only come from the old body; the refused one would have
        // returned 1.
        QCOMPARE(value("select stock.total() from rdb$database"), QString("0"));
        w.edHeader->setModified(false);
        w.edBody->setModified(false);
    }

    void bodyOfAnotherPackageRefused() {
        PackageEditor w("STOCK");
        // The header still names STOCK while this body belongs to calc. The mismatch has to be
        // reported as a message, which is why the status text is not looked at.
        w.edBody->setText(body("2"));
        QStringList messages;
        compile(w, &messages);
        QCOMPARE(messages,
                 QStringList({"The Body must be the body of the package of the Header."}));
        w.edBody->setModified(false);
    }

    void openerRegistered() {
        // Starting from an empty registry makes sure that the opener found below comes from
        // installPackageEditor().
        clearEditorOpeners();
        installPackageEditor();
        QVERIFY(canOpenObjectEditor(ObjectKind::Package));
        QVERIFY(openObjectEditor(ObjectKind::Package, "STOCK"));
        QVERIFY(newObjectEditor(ObjectKind::Package));
        // One window for STOCK and one for the new package. The count holds only if the earlier
        // tests left no package editor open.
        QCOMPARE(TarnwellWindow::openWindows(editorWindowKind(ObjectKind::Package)).size(), 2);
        for (TarnwellWindow* x : TarnwellWindow::openWindows(editorWindowKind(ObjectKind::Package)))
            delete x;
        clearEditorOpeners();
    }
};

TARNWELL_TEST_MAIN(TestPackage)
#include "tst_package.moc"
