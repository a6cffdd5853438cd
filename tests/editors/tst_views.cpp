// The view editor on a real database: the definition from the catalogue, a
// new view locked until compiled, names from the compiled text, error marks,
// and changing an existing view.
#include "EditorTestKit.h"
#include "ModalDriver.h"
#include "TestEnvironment.h"
#include "editors/DataViewPage.h"
#include "editors/TableColumnsPage.h"
#include "editors/TfrmViews.h"
#include "editors/TriggerTreePage.h"
#include "editors/ViewText.h"
#include "shell/TarnwellWindow.h"
#include "shell/TfrmTarnwellMain.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QTabWidget>
#include <QTreeWidget>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

// The order matters: v_dep reads v_base, which reads customer, and the trigger and the comment
// need v_base in place. Nothing inserts rows into customer, so later counts over these views are
// 0.
QStringList schema() {
    return {
        "create table customer (id integer, name varchar(40))",
        "create view v_base (id, name) as select id, name from customer",
        "create view v_dep as select id from v_base",
        "create trigger v_base_bi for v_base active before insert position 0 as begin end",
        "comment on view v_base is 'Base rows.'",
    };
}

// Passes on the text that compileAnswering returns. The tests compare it whole with the completion
// message, so success and failure are told apart by exact wording.
QString compile(TfrmViews& w) {
    return compileAnswering(w);
}

} // namespace

// All the tests share one database, and Qt Test runs the slots in the order they are declared.
// What one test compiles stays for the next: existingViewShowsItsDefinition needs V_BASE as
// schema() made it, so it has to run before alterKeepsDependantsAndDescription, which adds a where
// clause to that view.
class TestViews : public QObject {
    Q_OBJECT
    std::unique_ptr<SchemaDatabase> m_db;

private Q_SLOTS:
    // Runs once before the other slots. If the database could not be made, the failed check here
    // keeps Qt Test from running the rest, which all read m_db.
    void initTestCase() {
        m_db = std::make_unique<SchemaDatabase>(schema());
        QVERIFY2(m_db->file.isValid(), qPrintable(m_db->file.error()));
    }

    void compileStatements_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("open");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("sent");
        // The bare v_base counts as V_BASE, the open view, so the leading create becomes alter.
        // Everything after that word is sent as typed.
        QTest::newRow("open view exists")
            << "create view v_base(ID) as select 1 from x"
            << "V_BASE" << true << "alter view v_base(ID) as select 1 from x";
        QTest::newRow("new view") << "CREATE VIEW Sales_V as select 1 from x"
                                  << "new_view" << false
                                  << "CREATE VIEW Sales_V as select 1 from x";
        // The window's view exists, but the text names v_dep instead, so the statement stays a
        // create and cannot alter either view.
        QTest::newRow("another view's name")
            << "create view v_dep as select 1 from x"
            << "V_BASE" << true << "create view v_dep as select 1 from x";
        // A quoted name is compared in its own spelling: "Sales View" matches the open Sales View
        // without any change of case, and the quotes stay in the statement.
        QTest::newRow("quoted") << "create view \"Sales View\" as select 1 from x"
                                << "Sales View" << true
                                << "alter view \"Sales View\" as select 1 from x";
    }
    void compileStatements() {
        QFETCH(QString, text);
        QFETCH(QString, open);
        QFETCH(bool, exists);
        QFETCH(QString, sent);
        QCOMPARE(viewCompileStatement(text, open, exists), sent);
    }

    void existingViewShowsItsDefinition() {
        TfrmViews w("V_BASE");
        QCOMPARE(w.windowTitle(), QString("Views - [V_BASE]"));
        // The heading is rebuilt and the body is not: the view name comes out in lower case, the
        // column names as the catalogue stores them, and the select as it was written.
        QCOMPARE(w.edSQLStatement->text(),
                 QString("create view v_base(ID, NAME) as select id, name from customer"));
        QVERIFY(w.edSQLStatement->isReadOnly());
        // The states of the commands are read after this call, which brings them up to date with
        // the window. With a read-only definition Compile is off, while Kind1 is on.
        w.updateMenuStates();
        QVERIFY(!w.commandAction(EditorCommand::Compile)->isEnabled());
        QVERIFY(w.commandAction(EditorCommand::Kind1)->isEnabled());
        QCOMPARE(w.edDoco->text(), QString("Base rows."));
        // Back on SQL View, the catalogue's text replaces what was there.
        w.edSQLStatement->setReadOnly(false);
        w.edSQLStatement->setText("changed");
        w.pgEditor->setCurrentIndex(2);
        // Checked first because topLevelItem(0) is null for an empty list, and the next line would
        // read through it.
        QVERIFY(w.lvDependedOn->topLevelItemCount() > 0);
        QCOMPARE(w.lvDependedOn->topLevelItem(0)->text(0), QString("V_DEP"));
        w.pgEditor->setCurrentIndex(1);
        QCOMPARE(w.tsTableView->columnNames(), QStringList({"ID", "NAME"}));
        w.pgEditor->setCurrentIndex(3);
        // The trigger tree has three levels: the root for the view, a node for each event such as
        // before insert, and the triggers under it.
        QTreeWidgetItem* root = w.tsTriggerView->tvTriggers->topLevelItem(0);
        QVERIFY(root);
        QCOMPARE(root->text(0), QString("Triggers for [V_BASE]"));
        QCOMPARE(root->child(0)->text(0).toLower(), QString("before insert"));
        QCOMPARE(root->child(0)->child(0)->text(0), QString("V_BASE_BI"));
        w.pgEditor->setCurrentIndex(4);
        QVERIFY(w.tsData->isOpen());
        // Going back to page 0 does two things checked here: it closes the data page's query, and
        // it replaces the text "changed" with the definition from the catalogue.
        w.pgEditor->setCurrentIndex(0);
        QVERIFY(!w.tsData->isOpen());
        QVERIFY(w.edSQLStatement->text().startsWith("create view v_base(ID, NAME) as"));
    }

    void newViewLockedUntilCompiled() {
        TfrmViews w("");
        w.show();
        QVERIFY(w.NewObject);
        QCOMPARE(w.windowTitle(), QString("Views - [new_view]"));
        QCOMPARE(w.edSQLStatement->text(), QString("create view new_view ( ) as"));
        w.updateMenuStates();
        QVERIFY(w.commandAction(EditorCommand::Compile)->isEnabled());
        QVERIFY(!w.commandAction(EditorCommand::Drop)->isEnabled());
        // Collects the enabled entries of the View menu whose text contains "View". For a view not
        // yet compiled only the SQL page may be left.
        QStringList viewOn;
        for (const QAction* a : w.mnuView->actions())
            if (a->isEnabled() && a->text().contains(QLatin1String("View")))
                viewOn << a->text();
        QCOMPARE(viewOn, QStringList({"&SQL View"}));
        // Tries each page after the first. A new driver for every round means its message list
        // holds just the one refusal, after which the editor must be back on page 0.
        for (int page = 1; page < w.pgEditor->count(); ++page) {
            ModalDriver driver;
            driver.answer(QMessageBox::Ok);
            w.pgEditor->setCurrentIndex(page);
            QVERIFY(driver.allAnswered());
            QCOMPARE(driver.messages,
                     QStringList({"You must compile the view first before viewing details"}));
            QCOMPARE(w.pgEditor->currentIndex(), 0);
        }
    }

    // A bare name names the window in lower case and the catalogue row in
    // upper case; a quoted one keeps its spelling in both.
    void compiledNameNamesTheWindow_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("stored");
        QTest::newRow("bare") << "CREATE VIEW Sales_V (id, name) AS\r\nselect id, name from "
                                 "customer"
                              << "Views - [sales_v]"
                              << "SALES_V";
        QTest::newRow("quoted") << "create view \"Sales View\" as select id from customer"
                                << "Views - [Sales View]"
                                << "Sales View";
    }
    void compiledNameNamesTheWindow() {
        QFETCH(QString, text);
        QFETCH(QString, caption);
        QFETCH(QString, stored);
        TfrmTarnwellMain strip;
        NoticeTaker explorer;
        TfrmViews w("");
        w.show();
        w.edSQLStatement->setText(text);
        w.edDoco->setText("Sales per customer.");
        QCOMPARE(compile(w), QString("Compile Completed - No Errors"));
        QCOMPARE(w.windowTitle(), caption);
        // section('[', 1) takes what follows the first bracket, so "Views - [sales_v]" gives
        // "sales_v]" and the expected menu text is "&1 View - [sales_v]".
        QCOMPARE(w.WindowMenuItem()->text(), "&1 View - [" + caption.section('[', 1));
        QCOMPARE(w.ObjectName, stored);
        QVERIFY(!w.NewObject);
        QVERIFY(w.edSQLStatement->isReadOnly());
        // Exactly one notice goes out, and it carries the stored spelling, SALES_V for the bare
        // name, not the lower-case one of the caption.
        QCOMPARE(explorer.notices, QStringList({stored}));
        // Looks the row up by its stored name, which the catalogue compares with case. This shows
        // both that the name was stored as expected and that the compile saved the description
        // too.
        QCOMPARE(m_db->file.queryValue("select rdb$description from rdb$relations where "
                                       "rdb$relation_name = '" +
                                       stored + "'"),
                 QString("Sales per customer."));
        QVERIFY(!w.edDoco->isModified());
        // The other pages open now.
        ModalDriver none;
        w.pgEditor->setCurrentIndex(2);
        QCOMPARE(w.pgEditor->currentIndex(), 2);
        QVERIFY(none.titles.isEmpty());
    }

    // The wrong name is on the third line. In "where id=0 or nosuch = 1" fourteen characters come
    // before nosuch, so it starts at column 15. The error text, ErrorLine and the caret must all
    // agree on that place.
    void compileErrorMarksLineAndColumn() {
        TfrmViews w("");
        w.show();
        w.edSQLStatement->setText(
            "create view bad_v (id) as\r\nselect id from customer\r\nwhere id=0 or nosuch = 1");
        w.edDoco->setText("Never saved.");
        QCOMPARE(compile(w), QString("Compile Completed - There Were Errors"));
        QCOMPARE(w.lstResults->topLevelItemCount(), 1);
        const QString error = w.lstResults->topLevelItem(0)->text(0);
        QVERIFY2(error.contains("line 3, column 15"), qPrintable(error));
        QCOMPARE(w.ErrorLine, 3);
        // caretXY holds the column as x and the line as y, both counted from 1 here.
        QCOMPARE(w.edSQLStatement->caretXY(), QPoint(15, 3));
        QVERIFY(w.NewObject);
        QCOMPARE(w.windowTitle(), QString("Views - [new_view]"));
        // Searches by the description and not by a name, so a row left behind by the failed
        // compile is found whatever it is called.
        QCOMPARE(m_db->file.queryValue("select count(*) from rdb$relations where "
                                       "rdb$description = 'Never saved.'"),
                 QString("0"));
    }

    // A new window's "create view" of a name in use fails; it never alters.
    void newViewNeverAltersAnother() {
        const QString before = m_db->file.queryValue(
            "select rdb$view_source from rdb$relations where rdb$relation_name = 'V_DEP'");
        TfrmViews w("");
        w.show();
        // The select is valid by itself, so the compile can fail only because V_DEP is already
        // there.
        w.edSQLStatement->setText("create view v_dep as select 1 as x from rdb$database");
        QCOMPARE(compile(w), QString("Compile Completed - There Were Errors"));
        QVERIFY(w.NewObject);
        QCOMPARE(m_db->file.queryValue("select rdb$view_source from rdb$relations where "
                                       "rdb$relation_name = 'V_DEP'"),
                 before);
    }

    // Edit Definition: the view is altered, so the view reading it and its
    // description stay.
    void alterKeepsDependantsAndDescription() {
        // Records the statements that are run, so the test can see that an alter was sent and not
        // a drop followed by a create, which would lose the description.
        RecordingScript script;
        TfrmViews w("V_BASE");
        w.show();
        // Unlocks the read-only definition. Compile is enabled only from here on, and a successful
        // compile locks the text again and clears EditingDefinition.
        w.EditDefinition1Click();
        QVERIFY(!w.edSQLStatement->isReadOnly());
        w.updateMenuStates();
        QVERIFY(w.commandAction(EditorCommand::Compile)->isEnabled());
        w.edSQLStatement->setText(w.edSQLStatement->text() + "\r\nwhere id > 0");
        QCOMPARE(compile(w), QString("Compile Completed - No Errors"));
        QVERIFY2(script.text().contains("alter view v_base(ID, NAME) as select id, name from "
                                        "customer\r\nwhere id > 0"),
                 qPrintable(script.text()));
        QVERIFY(w.edSQLStatement->isReadOnly());
        QVERIFY(!w.EditingDefinition);
        QCOMPARE(m_db->file.queryValue("select count(*) from rdb$relations where "
                                       "rdb$relation_name in ('V_BASE', 'V_DEP')"),
                 QString("2"));
        QCOMPARE(m_db->file.queryValue("select rdb$description from rdb$relations where "
                                       "rdb$relation_name = 'V_BASE'"),
                 QString("Base rows."));
        QVERIFY(m_db->file
                    .queryValue("select rdb$view_source from rdb$relations where "
                                "rdb$relation_name = 'V_BASE'")
                    .endsWith("where id > 0"));
        // customer is empty, so the count is 0. The point is that the query runs: v_dep still
        // resolves its column through the altered v_base.
        QCOMPARE(m_db->file.queryValue("select count(*) from v_dep"), QString("0"));
    }

    // WITH CHECK OPTION makes the engine add triggers of its own to the view:
    // Trigger View and Dependencies View list only the user's.
    void checkOptionTriggersStayOut() {
        // Made here and not in schema(), so the other tests do not see this view or its triggers.
        m_db->file.exec({"create view v_checked as select id, name from customer where id > 0 "
                         "with check option",
                         "create trigger v_checked_bu for v_checked active before update "
                         "position 0 as begin end"});
        // Makes sure the engine really added triggers beside V_CHECKED_BU. With only the user's
        // trigger there, the checks below would prove nothing.
        QVERIFY(m_db->file
                    .queryValue("select count(*) from rdb$triggers where "
                                "rdb$relation_name = 'V_CHECKED'")
                    .toInt() > 1);
        TfrmViews w("V_CHECKED");
        w.show();
        w.pgEditor->setCurrentIndex(w.pgEditor->indexOf(w.tsTriggerView));
        QStringList triggers;
        QTreeWidgetItem* root = w.tsTriggerView->tvTriggers->topLevelItem(0);
        // Gathers the triggers under every event node. A null root leaves the list empty, so the
        // comparison below fails instead of the test crashing.
        for (int e = 0; root && e < root->childCount(); ++e)
            for (int t = 0; t < root->child(e)->childCount(); ++t)
                triggers << root->child(e)->child(t)->text(0);
        QCOMPARE(triggers, QStringList({"V_CHECKED_BU"}));
        w.pgEditor->setCurrentIndex(2);
        // The engine names its check triggers CHECK_ and a number, so that prefix tells them from
        // the user's.
        for (int i = 0; i < w.lvDependedOn->topLevelItemCount(); ++i)
            QVERIFY2(!w.lvDependedOn->topLevelItem(i)->text(0).startsWith("CHECK_"),
                     qPrintable(w.lvDependedOn->topLevelItem(i)->text(0)));
    }
};

TARNWELL_TEST_MAIN(TestViews)
#include "tst_views.moc"
