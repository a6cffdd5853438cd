// The Privileges page and the role editor on a real database: grants and
// revokes built in their dialogs change rdb$user_privileges as they say and
// are recorded.
#include "EditorTestKit.h"
#include "ModalDriver.h"
#include "TestEnvironment.h"
#include "catalog/Privileges.h"
#include "editors/GrantPrivilegeDialog.h"
#include "editors/PackageEditor.h"
#include "editors/PrivilegesPage.h"
#include "editors/PsqlFunctionEditor.h"
#include "editors/RoleEditor.h"
#include "editors/TfrmStoredProcedure.h"
#include "editors/TfrmTables.h"
#include "editors/TfrmViews.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

// Opens editors on a scratch database, works their grant, revoke, create and drop commands, and
// checks the outcome. Dialog steps are queued on a ModalDriver before the command is called,
// because the dialogs run inside that call. The result is then compared in several places: the
// statement the dialog showed, the rows in rdb$user_privileges, the page's own list and the
// recorded script. The tests share one database and run in declaration order, so a grant left
// behind is seen by those that follow.
QStringList schema() {
    // The order matters: the table comes before its view, a package before its body, and every
    // object before the grants on it. VIEWER gets exactly one grant on each of three objects,
    // which everyGrantableEditorListsItsGrants counts on.
    return {
        "create table items (v integer, \"Note\" varchar(20))",
        "create procedure get_total returns (n integer) as begin n = 1; suspend; end",
        "create package stock as begin function total returns integer; end",
        "create package body stock as begin function total returns integer as begin return 1; "
        "end end",
        "create view items_v as select v from items",
        "create function twice(n integer) returns integer as begin return 2 * n; end",
        "grant select on items to user viewer",
        "grant select on items_v to user viewer",
        "grant execute on function twice to user viewer",
        "create role \"Mixed Role\"",
        "create role readers",
    };
}

// Fills the grant dialog's fields, then presses OK; the statement it showed
// is kept.
ModalDriver::Step fillGrant(const QString& granteeType, const QString& grantee, bool option,
                            QString* shown, const QString& privilege = {}) {
    // Capturing by value copies the strings, since the step runs after the caller's temporaries
    // are gone. Only the pointer in shown is copied, so the caller's string has to outlive the
    // driver.
    return [=](QWidget* w) {
        auto* d = qobject_cast<GrantPrivilegeDialog*>(w);
        if (!d)
            return;
        // An empty privilege or grantee type leaves the dialog's own choice alone. A text that
        // isn't in the list gives index -1, which clears the box instead of failing here.
        if (!privilege.isEmpty())
            d->cbPrivilege->setCurrentIndex(d->cbPrivilege->findText(privilege));
        if (!granteeType.isEmpty())
            d->cbGranteeType->setCurrentIndex(d->cbGranteeType->findText(granteeType));
        // The test is for null, not empty: QString() keeps the grantee already in the dialog,
        // while blanks are typed in, as missingGranteeRefused needs.
        if (!grantee.isNull())
            d->edGrantee->setText(grantee);
        d->chkOption->setChecked(option);
        *shown = d->edStatement->toPlainText();
        // The statement is read before the click, because OK can close the dialog.
        d->buttons.ok->click();
    };
}

} // namespace

class TestPrivileges : public QObject {
    Q_OBJECT
    std::unique_ptr<SchemaDatabase> m_db;

    // Gives the grants on an object as one string of user:type:privilege:option entries with
    // spaces between them, ordered by user and privilege; "JOE:8:X:1" is one grant. Without the
    // coalesce, a null option would turn its whole entry into null. SYSDBA's rows are left out, as
    // they come with ownership and not from a test. The name must be in stored form, and an object
    // with no other grants gives an empty string.
    QString privileges(const QString& object) {
        return m_db->file.queryValue(
            "select list(trim(rdb$user) || ':' || rdb$user_type || ':' || trim(rdb$privilege) || "
            "':' || coalesce(rdb$grant_option, 0), ' ') from (select * from rdb$user_privileges "
            "where rdb$relation_name = '" +
            object +
            "' and rdb$user <> 'SYSDBA' order by "
            "rdb$user, rdb$privilege)");
    }

private Q_SLOTS:
    void initTestCase() {
        // This runs once, before the tests. If the check below fails, Qt Test skips them all, so
        // none has to check the database again.
        m_db = std::make_unique<SchemaDatabase>(schema());
        QVERIFY2(m_db->file.isValid(), qPrintable(m_db->file.error()));
    }

    // Every editor of an object with grants carries the page, and it lists the
    // grants on its own object only.
    void everyGrantableEditorListsItsGrants_data() {
        // The kind picks the editor class in the test; a new kind needs its own branch there, or
        // it would open the function editor.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("object");
        QTest::newRow("table") << "table"
                               << "ITEMS";
        QTest::newRow("view") << "view"
                              << "ITEMS_V";
        QTest::newRow("function") << "function"
                                  << "TWICE";
    }
    void everyGrantableEditorListsItsGrants() {
        QFETCH(QString, kind);
        QFETCH(QString, object);
        std::unique_ptr<ObjectEditor> w;
        if (kind == "table")
            w = std::make_unique<TfrmTables>(object);
        else if (kind == "view")
            w = std::make_unique<TfrmViews>(object);
        else
            w = std::make_unique<PsqlFunctionEditor>(object);
        w->show();
        auto* page = w->findChild<PrivilegesPage*>();
        QVERIFY(page);
        QCOMPARE(w->pgEditor->tabText(w->pgEditor->indexOf(page)), QString("Privileges"));
        w->pgEditor->setCurrentWidget(page);
        QStringList viewers;
        for (const Privilege& p : page->privileges())
            if (p.grantee == "VIEWER")
                viewers << p.privilege;
        // VIEWER holds a grant on the table, the view and the function, so a page that didn't
        // filter by object would show three here.
        QCOMPARE(viewers.size(), 1);
        QVERIFY(page->btnGrant->isEnabled());
    }

    void grantAndRevokeOnTheProcedure() {
        RecordingScript script;
        TfrmStoredProcedure w("GET_TOTAL");
        w.show();
        auto* page = w.findChild<PrivilegesPage*>();
        QVERIFY(page);
        w.pgEditor->setCurrentWidget(page);
        // The owner's rows are in this list although privileges() hides them, so the later counts
        // are compared with this starting number.
        const int owners = page->lvPrivileges->topLevelItemCount(); // the owner's own
        QString shown;
        {
            ModalDriver driver;
            // Two dialogs follow one another: the grant dialog, then the one that runs the
            // statement. Both steps must be queued before the click, which returns only when the
            // dialogs are done.
            driver.then(fillGrant("User", "joe", true, &shown)).then(pressOkWhenDone());
            page->Grant1Click();
            QVERIFY(driver.allAnswered());
        }
        // The bare name joe is folded to upper case, as the server would do.
        QCOMPARE(shown, QString("grant execute on procedure GET_TOTAL to user JOE with grant "
                                "option;"));
        // The final 1 is the grant option that was ticked in the dialog.
        QCOMPARE(privileges("GET_TOTAL"), QString("JOE:8:X:1"));
        QCOMPARE(page->lvPrivileges->topLevelItemCount(), owners + 1);
        QVERIFY(script.text().contains(shown));

        // Revoke starts from the selected grant.
        int row = 0;
        // The loop has no end check of its own; the comparisons above return from the test if
        // JOE's grant is not there. Its index is then used for the tree, so the vector and the
        // tree must keep the same order.
        while (page->privileges()[row].grantee != "JOE")
            ++row;
        page->lvPrivileges->setCurrentItem(page->lvPrivileges->topLevelItem(row));
        QVERIFY(page->btnRevoke->isEnabled());
        {
            ModalDriver driver;
            // Nothing is filled in this time: the dialog must take type and grantee from the
            // selected row. The option box is cleared, and the whole privilege goes, not just the
            // option.
            driver.then(fillGrant({}, QString(), false, &shown)).then(pressOkWhenDone());
            page->Revoke1Click();
            QVERIFY(driver.allAnswered());
        }
        QCOMPARE(shown, QString("revoke execute on procedure GET_TOTAL from user JOE;"));
        QCOMPARE(privileges("GET_TOTAL"), QString());
        QCOMPARE(page->lvPrivileges->topLevelItemCount(), owners);
        QVERIFY(script.text().contains(shown));
    }

    void grantToAQuotedRoleOnThePackage() {
        PackageEditor w("STOCK");
        w.show();
        w.pgEditor->setCurrentWidget(w.tsPrivileges);
        QString shown;
        ModalDriver driver;
        // The quotes are typed as part of the name to keep its case; without them it would be
        // folded to MIXED ROLE, which doesn't exist. The stored name below has no quotes.
        driver.then(fillGrant("Role", "\"Mixed Role\"", false, &shown)).then(pressOkWhenDone());
        w.tsPrivileges->Grant1Click();
        QVERIFY(driver.allAnswered());
        QCOMPARE(shown, QString("grant execute on package STOCK to role \"Mixed Role\";"));
        QCOMPARE(privileges("STOCK"), QString("Mixed Role:13:X:0"));
        // The list should hold SYSDBA's own rows and one more. The range is taken from separate
        // privileges() calls, so they have to return a reference to the same container.
        QCOMPARE(int(w.tsPrivileges->privileges().size()),
                 int(std::count_if(w.tsPrivileges->privileges().begin(),
                                   w.tsPrivileges->privileges().end(),
                                   [](const Privilege& p) { return p.grantee == "SYSDBA"; })) +
                     1);
        // Takes the grant back so that the shared database is as it was before this test.
        m_db->file.exec("revoke execute on package stock from role \"Mixed Role\"");
    }

    void columnGrantOnATable() {
        // No table editor here: the page works on any frame.
        TestEditor w("ITEMS", ObjectKind::Table);
        auto* page = addPrivilegesPage(&w, ObjectKind::Table);
        QString shown;
        ModalDriver driver;
        driver
            .then([&](QWidget* d) {
                // The column has to be set first, because fillGrant ends by pressing OK. The step
                // it returns is called at once on the same dialog.
                if (auto* g = qobject_cast<GrantPrivilegeDialog*>(d))
                    g->edColumn->setText("\"Note\"");
                fillGrant("Procedure", "get_total", false, &shown, "Update")(d);
            })
            .then(pressOkWhenDone());
        page->Grant1Click();
        QVERIFY(driver.allAnswered());
        QCOMPARE(shown, QString("grant update (\"Note\") on table ITEMS to procedure GET_TOTAL;"));
        // privileges() doesn't report columns, so the field name is read directly. It must be
        // stored as Note, with its case kept and the quotes gone.
        QCOMPARE(m_db->file.queryValue("select trim(rdb$field_name) from rdb$user_privileges "
                                       "where rdb$relation_name = 'ITEMS' and rdb$user = "
                                       "'GET_TOTAL' and rdb$user_type = 5 and rdb$privilege = "
                                       "'U'"),
                 QString("Note"));
    }

    void missingGranteeRefused() {
        TfrmStoredProcedure w("GET_TOTAL");
        auto* page = w.findChild<PrivilegesPage*>();
        QString shown;
        ModalDriver driver;
        // After the message is answered the grant dialog is still open, so a third step has to
        // reject it; otherwise Grant1Click would not return.
        driver.then(fillGrant("User", "  ", false, &shown))
            .answer(QMessageBox::Ok)
            .then([](QWidget* d) { qobject_cast<QDialog*>(d)->reject(); });
        page->Grant1Click();
        QVERIFY(driver.allAnswered());
        QCOMPARE(driver.messages, QStringList({"The grantee must have a name."}));
        // Nothing may have been granted. The empty result also relies on
        // grantAndRevokeOnTheProcedure having taken back JOE's grant.
        QCOMPARE(privileges("GET_TOTAL"), QString());
    }

    void roleCreatedGrantedRevokedDropped() {
        RecordingScript script;
        // An empty name opens the editor for a role that doesn't exist yet.
        auto* w = new RoleEditor("");
        w->show();
        w->edRoleName->setText("auditors");
        {
            ModalDriver driver;
            driver.then(pressOkWhenDone());
            w->Compile1Click();
            QVERIFY(driver.allAnswered());
        }
        QCOMPARE(m_db->file.queryValue(
                     "select count(*) from rdb$roles where rdb$role_name = 'AUDITORS'"),
                 QString("1"));
        // Once compiled, the same window edits an existing role: the name is locked and the title
        // shows it as stored.
        QVERIFY(!w->NewObject);
        QVERIFY(w->edRoleName->isReadOnly());
        QCOMPARE(w->windowTitle(), QString("Role - [AUDITORS]"));

        QString shown;
        {
            ModalDriver driver;
            // The grantee type is left as the dialog offers it, and the statement below shows that
            // this is a user. For a role the ticked option means "with admin option", stored as 2
            // where an object grant has 1.
            driver.then(fillGrant({}, "alice", true, &shown)).then(pressOkWhenDone());
            w->commandAction(EditorCommand::Kind1)->trigger();
            QVERIFY(driver.allAnswered());
        }
        QCOMPARE(shown, QString("grant AUDITORS to user ALICE with admin option;"));
        QCOMPARE(privileges("AUDITORS"), QString("ALICE:8:M:2"));
        QCOMPARE(w->lvMembers->lvPrivileges->topLevelItemCount(), 1);
        QCOMPARE(w->lvMembers->lvPrivileges->topLevelItem(0)->text(4), QString("Admin"));

        // What the role holds.
        m_db->file.exec("grant select on items to role auditors");
        // The grant was made directly on the database just before, so the tab has to show it when
        // it is opened.
        w->pgEditor->setCurrentIndex(1);
        QCOMPARE(w->lvHeld->topLevelItemCount(), 1);
        QCOMPARE(w->lvHeld->topLevelItem(0)->text(0), QString("ITEMS"));
        w->pgEditor->setCurrentIndex(0);

        w->lvMembers->lvPrivileges->setCurrentItem(w->lvMembers->lvPrivileges->topLevelItem(0));
        // The menu states are refreshed explicitly after the selection, so that the revoke command
        // is checked against the row now selected.
        w->updateMenuStates();
        QVERIFY(w->commandAction(EditorCommand::Kind2)->isEnabled());
        {
            ModalDriver driver;
            driver.then(fillGrant({}, QString(), false, &shown)).then(pressOkWhenDone());
            w->commandAction(EditorCommand::Kind2)->trigger();
            QVERIFY(driver.allAnswered());
        }
        QCOMPARE(shown, QString("revoke AUDITORS from user ALICE;"));
        QCOMPARE(privileges("AUDITORS"), QString());

        {
            ModalDriver driver;
            // Dropping asks for confirmation first, and only then comes the dialog that runs the
            // statement.
            driver.answer(QMessageBox::Yes).then(pressOkWhenDone());
            w->Drop1Click();
            QVERIFY(driver.allAnswered());
        }
        QCOMPARE(m_db->file.queryValue(
                     "select count(*) from rdb$roles where rdb$role_name = 'AUDITORS'"),
                 QString("0"));
        // From here on only the database and the script are read, not the editor. The search finds
        // each statement anywhere in the text, so their order is not checked. "create role
        // AUDITORS" has no semicolon because createRoleStatement adds none.
        const QString recorded = script.text();
        for (const char* s : {"create role AUDITORS",
                              "grant AUDITORS to user ALICE with admin "
                              "option;",
                              "revoke AUDITORS from user ALICE;", "drop role AUDITORS;"})
            QVERIFY2(recorded.contains(s), qPrintable(recorded));
    }

    void readersListed() {
        m_db->file.exec("grant readers to bob");
        // Reads membership through the catalogue function itself, without a page. The 13 marks
        // READERS as a role, and no other test grants it, so BOB's row is the only one.
        const std::vector<Privilege> rows =
            readObjectPrivileges(m_db->connection->database()->catalogue(), "READERS", 13);
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows[0].grantee, QString("BOB"));
        QCOMPARE(rows[0].privilege, QChar('M'));
        QCOMPARE(rows[0].grantor, QString("SYSDBA"));
    }

    // The selected row of the report lists paints in the highlight colour, so
    // Revoke... acts on a row the user sees.
    void selectedRowShowsInTheHighlight_data() {
        // The second column is the widget's object name, which findChild looks up, so renaming the
        // list in an editor breaks its row here.
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("list");
        QTest::newRow("table privileges") << "table"
                                          << "lvPrivileges";
        QTest::newRow("view privileges") << "view"
                                         << "lvPrivileges";
        QTest::newRow("table dependencies") << "table"
                                            << "lvDependedOn";
    }
    void selectedRowShowsInTheHighlight() {
        QFETCH(QString, editor);
        QFETCH(QString, list);
        std::unique_ptr<ObjectEditor> w;
        if (editor == "table")
            w.reset(new TfrmTables("ITEMS"));
        else
            w.reset(new TfrmViews("ITEMS_V"));
        w->show();
        w->activateWindow();
        // The colour compared below is the active one; a window that isn't active may paint its
        // selection in another colour.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        auto* tree = w->findChild<QTreeWidget*>(list);
        QVERIFY(tree);
        // A list on a hidden tab has no painted row to look at, so the page that contains it is
        // brought to the front first.
        for (int i = 0; i < w->pgEditor->count(); ++i)
            if (w->pgEditor->widget(i)->isAncestorOf(tree))
                w->pgEditor->setCurrentIndex(i);
        QVERIFY(tree->isVisible());
        QVERIFY(tree->topLevelItemCount() > 0);
        QTreeWidgetItem* item = tree->topLevelItem(0);
        tree->setCurrentItem(item);
        QVERIFY(item->isSelected());

        // The colour comes from the tree's own palette, so the test holds under any theme.
        const QColor highlight = tree->palette().color(QPalette::Active, QPalette::Highlight);
        const QImage shown = tree->viewport()->grab().toImage();
        // The row as far as the viewport shows it.
        const QRect row = tree->visualItemRect(item).intersected(shown.rect());
        int highlighted = 0;
        // QRect::right() and bottom() are the last pixels inside the rectangle, hence <=. A
        // visible row of 200 by 20 pixels has 4000, of which more than 2000 must match.
        for (int x = row.left(); x <= row.right(); ++x)
            for (int y = row.top(); y <= row.bottom(); ++y)
                highlighted += shown.pixelColor(x, y).rgb() == highlight.rgb() ? 1 : 0;
        // Most of the row is the highlight; the rest is its text and grid line.
        QVERIFY2(highlighted > row.width() * row.height() / 2,
                 qPrintable(QString::number(highlighted) + " of " +
                            QString::number(row.width() * row.height())));
        // Another row is not.
        if (tree->topLevelItemCount() > 1)
            QVERIFY(shown.pixelColor(row.center() + QPoint(0, row.height())).rgb() !=
                    highlight.rgb());
    }
};

TARNWELL_TEST_MAIN(TestPrivileges)
#include "tst_privileges.moc"
