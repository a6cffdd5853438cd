// The trigger editor on a real database: headers of every trigger kind, new
// triggers and their compiles, properties with activate / deactivate, error
// positions in the body.
#include "EditorTestKit.h"
#include "ModalDriver.h"
#include "TestEnvironment.h"
#include "core/EditorOpeners.h"
#include "db/IBDataSet.h"
#include "editors/TfrmNewTrigger.h"
#include "editors/TfrmTrigger.h"
#include "editors/TriggerText.h"
#include "editors/TriggerTreePage.h"
#include "shell/TarnwellWindow.h"
#include "shell/TfrmTarnwellMain.h"
#include "shell/WindowOperations.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

// Exactly 31 characters, as is the trigger name below. "create trigger " (15), the trigger name
// (31), " for " (5) and this name (31) add up to 82, which pushes the header past 80 characters.
// Shortening either name by a few letters would lose the case that the "past 80 characters" row
// tests.
const QString kLongTable = QStringLiteral("A_TABLE_WITH_A_LONG_NAME_OF_31C");
const QString kLongTrigger = QStringLiteral("A_TRIGGER_WITH_A_LONG_NAME_31CH");

// Statements run against one another's results, so tables come before the triggers on them.
// Unquoted names are stored in upper case, which is why the tests open SET_ID or MARK_CHANGE,
// while "Lines Check" and "Order Lines" keep their case and blank. Several tests compare
// positions, states and line breaks from here literally, so a change here has to be carried over
// to them.
QStringList schema() {
    return {
        "create table customer (id integer, name varchar(40), changed integer)",
        "create table " + kLongTable + " (id integer)",
        "create table \"Order Lines\" (id integer)",
        "create exception e_stop 'stopped'",
        "create trigger set_id for customer active before insert position 0 as "
        "begin new.id = coalesce(new.id, 0); end",
        "create trigger mark_change for customer active before update position 3 as\n"
        "begin\n  new.changed = 1;\nend",
        "create trigger " + kLongTrigger + " for " + kLongTable +
            " inactive after delete position 2 as begin end",
        "create trigger t_multi for customer active before insert or update or delete position 5 "
        "as begin end",
        "create trigger \"Lines Check\" for \"Order Lines\" active after update position 1 as "
        "begin end",
        "create trigger t_connect active on connect position 0 as begin end",
        "create trigger t_commit inactive on transaction commit position 4 as begin end",
        "create trigger t_ddl active before create table or alter table position 0 as begin end",
        "create trigger t_any_ddl active after any ddl statement position 7 as begin end",
    };
}

// The catalogue row of a trigger, every column a compile could change.
QString triggerRow(IBDatabase* db, const QString& name) {
    // The two blob columns are cast to varchar so that their text, and not a blob handle, ends up
    // in the compared string.
    IBDataSet q(db);
    q.setSQL("select rdb$trigger_name, rdb$relation_name, rdb$trigger_sequence, "
             "rdb$trigger_type, cast(rdb$trigger_source as varchar(8000)), "
             "rdb$trigger_inactive, cast(rdb$description as varchar(2000)), rdb$flags, "
             "rdb$valid_blr from rdb$triggers where rdb$trigger_name = ?");
    // The name must be spelled as the catalogue stores it: SET_ID finds a row, set_id does not.
    q.setParams({name});
    q.open();
    QStringList cells;
    // The eof test makes an unknown trigger give an empty string instead of reading a field
    // without a row. Null cells get a visible mark, so a column that turns from null to empty
    // still changes the result; a database trigger, for example, has no relation name.
    for (int c = 0; !q.eof() && c < q.fieldCount(); ++c)
        cells << (q.field(c).isNull() ? QStringLiteral("<null>") : q.field(c).asString());
    return cells.join(QLatin1Char('|'));
}

// A New Trigger / Properties step: fills what is given, then OK or Cancel;
// seen receives the dialog's state as it came up.
struct TriggerEntry {
    // A null string ({}) leaves the dialog's own value alone, while an empty one ("") is written
    // into the control. The dialog checks depend on this difference: "" takes the default name
    // away, {} would keep it.
    QString name, table, active, firing;
    // Any negative value leaves the spin box as it is, because 0 is a real trigger position.
    int position = -1;
    bool ok = true;
};
// The entry is captured by value because the step runs later, when the dialog is up and the
// caller's temporary is gone. Only the pointer seen is captured, so the list it points to must
// outlive the driver's run.
ModalDriver::Step fillTrigger(TriggerEntry entry, QStringList* seen = nullptr) {
    return [entry, seen](QWidget* w) {
        auto* d = qobject_cast<TfrmNewTrigger*>(w);
        // Another widget in the dialog's place is left untouched and unclicked.
        if (!d)
            return;
        // Read before any field is filled, so the list holds the defaults and not the entry. The
        // order is title, name, table, active, firing, position, and whether the firing can be
        // changed; the expected lists in the tests follow it.
        if (seen)
            *seen = {d->windowTitle(),
                     d->edTriggerName->text(),
                     d->cmbTables->currentText(),
                     d->cmbActive->currentText(),
                     d->cmbTrigPos->currentText(),
                     QString::number(d->edPosition->value()),
                     d->cmbTrigPos->isEnabled() ? "firing on" : "firing off"};
        if (!entry.name.isNull())
            d->edTriggerName->setText(entry.name);
        // findText gives -1 for a name that is not in the list, and index -1 clears the selection.
        // This is how "" produces a dialog without a table.
        if (!entry.table.isNull())
            d->cmbTables->setCurrentIndex(d->cmbTables->findText(entry.table));
        if (!entry.active.isNull())
            d->cmbActive->setCurrentText(entry.active);
        // Writes the edit line directly, so a firing that is not among the list entries can be
        // entered as if typed, such as "on transaction start".
        if (!entry.firing.isNull())
            d->cmbTrigPos->setEditText(entry.firing);
        if (entry.position >= 0)
            d->edPosition->setValue(entry.position);
        (entry.ok ? d->btnOK : d->btnCancel)->click();
    };
}

} // namespace

// All tests share one database, created once, so what one test compiles is still there for the
// next. Tests that alter a trigger from the schema have to put it back or leave its row unchanged.
// Modal dialogs block the call that opens them; for that reason each test queues its answers on a
// ModalDriver first, then makes the call, then checks that every answer was used.
class TestTrigger : public QObject {
    Q_OBJECT
    std::unique_ptr<SchemaDatabase> m_db;

    // Valid only after initTestCase has built m_db.
    IBDatabase* db() const { return m_db->connection->database(); }

private Q_SLOTS:
    // Qt Test runs this once before the tests, and a failed check here keeps them from running
    // against a database that was not created.
    void initTestCase() {
        m_db = std::make_unique<SchemaDatabase>(schema());
        QVERIFY2(m_db->file.isValid(), qPrintable(m_db->file.error()));
    }

    // What the explorer would have loaded (a main window clears it).
    void init() {
        // Qt Test calls init before every test function and every data row, so no test sees a
        // cache changed by an earlier one.
        workspace().caches.TableNames = QStringList{"CUSTOMER", kLongTable, "Order Lines"};
        workspace().caches.ViewNames = QStringList{"CUSTOMER_VIEW"};
    }

    // Every kind of trigger shows its real firing; opening and compiling it
    // unchanged leaves its catalogue row as it was.
    void headerOfEveryKind_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("header");
        QTest::newRow("before insert") << "SET_ID"
                                       << "create trigger set_id for CUSTOMER active before "
                                          "insert position 0";
        // A header too long for one line is broken before the state, the firing and the position,
        // with a blank left in front of each line break. The comparison is exact, so those blanks
        // count.
        QTest::newRow("past 80 characters")
            << kLongTrigger
            << "create trigger " + kLongTrigger.toLower() + " for " + kLongTable +
                   " \r\ninactive \r\nafter delete \r\nposition 2";
        QTest::newRow("quoted names") << "Lines Check"
                                      << "create trigger \"Lines Check\" for \"Order Lines\" "
                                         "active after update position 1";
        QTest::newRow("multi-event") << "T_MULTI"
                                     << "create trigger t_multi for CUSTOMER active before "
                                        "insert or update or delete position 5";
        // Database and DDL triggers belong to no table, so their headers must come out without a
        // "for" part.
        QTest::newRow("database: connect")
            << "T_CONNECT"
            << "create trigger t_connect active on connect position 0";
        QTest::newRow("database: commit")
            << "T_COMMIT"
            << "create trigger t_commit inactive on transaction commit position 4";
        QTest::newRow("ddl") << "T_DDL"
                             << "create trigger t_ddl active before create table or alter "
                                "table position 0";
        QTest::newRow("any ddl") << "T_ANY_DDL"
                                 << "create trigger t_any_ddl active after any ddl statement "
                                    "position 7";
    }
    void headerOfEveryKind() {
        QFETCH(QString, name);
        QFETCH(QString, header);
        const QString before = triggerRow(db(), name);
        // Without this check a misspelled name would pass the final comparison, since two missing
        // rows are both empty strings.
        QVERIFY(!before.isEmpty());
        TfrmTrigger w(name);
        QCOMPARE(w.edTriggerHeader->text(), header);
        QVERIFY(w.edTriggerHeader->isReadOnly());
        QCOMPARE(w.windowTitle(), "Trigger - [" + name + "]");
        QString status;
        ModalDriver driver;
        // Queued before the compile because Compile1Click does not return until its status dialog
        // has been dealt with.
        driver.then(keepStatus(&status));
        w.Compile1Click();
        QVERIFY(driver.allAnswered());
        QCOMPARE(status, QString("Compile Completed - No Errors"));
        // Compares the catalogue and not the editor, so a compile that reset the position, the
        // inactive flag or the description would show up here even with an unchanged header.
        QCOMPARE(triggerRow(db(), name), before);
    }

    void bodyKeepsItsLines() {
        TfrmTrigger w("MARK_CHANGE");
        // The schema wrote this body with bare \n; the editor shows it with \r\n, and that
        // conversion must not count as an edit.
        QCOMPARE(w.edTrigger->text(), QString("as\r\nbegin\r\n  new.changed = 1;\r\nend"));
        QVERIFY(!w.edTrigger->isModified());
        // A name without a catalogue row still opens: the header holds just the lower-cased name
        // and the body is empty.
        TfrmTrigger missing("NO_SUCH_TRIGGER");
        QCOMPARE(missing.edTriggerHeader->text(), QString("create trigger no_such_trigger"));
        QCOMPARE(missing.edTrigger->text(), QString());
    }

    void newTriggerDialogChecks() {
        ModalDriver driver;
        // Each refused OK shows one message, after which the dialog is up again for the next step.
        // The entries are built to fail one check at a time, in the order name, table, firing; the
        // "position" in the third message is the empty firing, not the number. Only Cancel ends
        // the sequence, so startNew returns null.
        driver.then(fillTrigger({"", "", "", "", -1, true}))
            .answer(QMessageBox::Ok)
            .then(fillTrigger({"t_x", "", "", "before insert", -1, true}))
            .answer(QMessageBox::Ok)
            .then(fillTrigger({"t_x", "CUSTOMER", "", "", -1, true}))
            .answer(QMessageBox::Ok)
            .then(fillTrigger({{}, {}, {}, {}, -1, false}));
        QCOMPARE(TfrmTrigger::startNew(), nullptr);
        QVERIFY(driver.allAnswered());
        QCOMPARE(driver.messages,
                 QStringList({"Trigger must have a name.", "Trigger must be attached to a table.",
                              "Trigger must be assigned a position."}));
    }

    // Cancel from a table editor's New leaves no window behind.
    void cancelLeavesNoWindow() {
        QStringList seen;
        ModalDriver driver;
        driver.then(fillTrigger({{}, {}, {}, {}, -1, false}, &seen));
        // The arguments come in a different case from what the dialog shows: "customer" selects
        // CUSTOMER, and "BEFORE UPDATE" appears as "before update". The other values seen are the
        // defaults for a new trigger.
        QCOMPARE(TfrmTrigger::startNew("customer", "BEFORE UPDATE"), nullptr);
        QVERIFY(driver.allAnswered());
        QCOMPARE(seen, QStringList({"New Trigger", "new_trigger", "CUSTOMER", "active",
                                    "before update", "0", "firing on"}));
        QVERIFY(TarnwellWindow::openWindows(WindowKind::TriggerEditor).isEmpty());
    }

    void compileTwiceCreatesThenAlters() {
        TfrmTarnwellMain strip;
        // Constructing the main window has just cleared the table names, so they are loaded a
        // second time.
        init();
        NoticeTaker explorer;
        RecordingScript script;
        // An open table editor's trigger tree.
        QWidget tableWindow;
        // Owned by tableWindow, its parent, and therefore not deleted here.
        auto* tree = new TriggerTreePage(&tableWindow, db(), "CUSTOMER");
        tree->refresh();
        // Each trigger event makes the open trigger trees read the catalogue again.
        int treeRefreshes = 0;
        CatalogueEvents& events = db()->catalogueEvents();
        auto counted = [&](ObjectKind kind, const QString&) {
            if (kind == ObjectKind::Trigger)
                ++treeRefreshes;
        };
        // Context object for the three connections. It is declared after treeRefreshes and so
        // destroyed first, which cuts the connections before the captured counter goes away; the
        // database that sends the events lives on after this test.
        QObject counter;
        QObject::connect(&events, &CatalogueEvents::objectCreated, &counter, counted);
        QObject::connect(&events, &CatalogueEvents::objectAltered, &counter, counted);
        QObject::connect(&events, &CatalogueEvents::objectDropped, &counter, counted);
        // Walks root, event, trigger and collects the names on the third level. An empty tree has
        // no root item and gives an empty list.
        auto listed = [tree] {
            QStringList names;
            QTreeWidgetItem* root = tree->tvTriggers->topLevelItem(0);
            for (int e = 0; root && e < root->childCount(); ++e)
                for (int t = 0; t < root->child(e)->childCount(); ++t)
                    names << root->child(e)->child(t)->text(0);
            return names;
        };
        // Establishes that the name is absent beforehand. The test never calls refresh again, so
        // finding it after the compile shows that the tree reacted to the event.
        QVERIFY(!listed().contains("AUDIT_CUSTOMER"));
        std::unique_ptr<TfrmTrigger> w;
        {
            // The block ends this driver before the next one starts; the later blocks do the same.
            ModalDriver dialog;
            dialog.then(fillTrigger({"audit_customer", "CUSTOMER", "inactive", "after update", 4}));
            // Returns once the dialog is closed. The window it hands back belongs to the caller,
            // hence the unique_ptr.
            w.reset(TfrmTrigger::startNew());
            QVERIFY2(dialog.allAnswered(),
                     qPrintable(dialog.titles.join(",") + "|" + dialog.unexpected.join(",") + "|" +
                                dialog.messages.join(",")));
        }
        QVERIFY(w);
        QVERIFY(w->NewObject);
        // The object name is the catalogue form, in upper case, while the header below keeps the
        // name in lower case as typed.
        QCOMPARE(w->ObjectName, QString("AUDIT_CUSTOMER"));
        QCOMPARE(w->windowTitle(), QString("Trigger - [AUDIT_CUSTOMER](New)"));
        QCOMPARE(w->WindowMenuItem()->text(), QString("&1 Trigger [AUDIT_CUSTOMER]"));
        QCOMPARE(w->edTriggerHeader->text(),
                 QString("create trigger audit_customer for CUSTOMER inactive after update "
                         "position 4"));
        QCOMPARE(w->edTrigger->text(), QString("as\r\nbegin\r\n\r\nend"));
        // Locked to Edit View while new.
        {
            ModalDriver warn;
            warn.answer(QMessageBox::Ok);
            // The page change raises the message at once, and the editor then goes back to page 0,
            // as checked after the block.
            w->pgEditor->setCurrentIndex(1);
            QVERIFY(warn.allAnswered());
            QCOMPARE(warn.messages, QStringList({"You cannot change to Documentation View until "
                                                 "the object has been compiled."}));
        }
        QCOMPARE(w->pgEditor->currentIndex(), 0);

        QString status;
        {
            ModalDriver first;
            w->show();
            first.then(keepStatus(&status));
            w->Compile1Click();
            QVERIFY(first.allAnswered());
        }
        // On failure the first result row is added to the output. The count is tested first
        // because topLevelItem(0) is null for an empty list.
        QVERIFY2(
            status == "Compile Completed - No Errors",
            qPrintable(status + " " +
                       (w->lstResults->topLevelItemCount() ? w->lstResults->topLevelItem(0)->text(0)
                                                           : QString())));
        QCOMPARE(explorer.notices, QStringList({"AUDIT_CUSTOMER"}));
        QVERIFY(!w->NewObject);
        QCOMPARE(w->windowTitle(), QString("Trigger - [AUDIT_CUSTOMER]"));
        QVERIFY(listed().contains("AUDIT_CUSTOMER"));
        QCOMPARE(w->WindowMenuItem()->text(), QString("&1 Trigger - [AUDIT_CUSTOMER]"));
        // Type, position and inactive flag in that order: "4 4 1" is after update, position 4,
        // inactive, matching what was entered in the dialog.
        QCOMPARE(m_db->file.queryValue("select rdb$trigger_type || ' ' || rdb$trigger_sequence || "
                                       "' ' || rdb$trigger_inactive from rdb$triggers where "
                                       "rdb$trigger_name = 'AUDIT_CUSTOMER'"),
                 QString("4 4 1"));

        // The object now exists, so the same Compile1Click has to send an alter and not a second
        // create.
        w->edTrigger->setText("as\r\nbegin\r\n  if (new.id is null) then exit;\r\nend");
        {
            ModalDriver second;
            second.then(keepStatus(&status));
            w->Compile1Click();
            QVERIFY(second.allAnswered());
        }
        QCOMPARE(status, QString("Compile Completed - No Errors"));
        // Still one entry: the explorer is told of a new trigger, but not of a change to an
        // existing one.
        QCOMPARE(explorer.notices, QStringList({"AUDIT_CUSTOMER"}));
        QCOMPARE(m_db->file.queryValue("select rdb$trigger_source from rdb$triggers where "
                                       "rdb$trigger_name = 'AUDIT_CUSTOMER'"),
                 QString("as\r\nbegin\r\n  if (new.id is null) then exit;\r\nend"));
        // One event for the create and one for the alter; a third would mean that open trees read
        // the catalogue more often than needed.
        QCOMPARE(treeRefreshes, 2);
        // The terminator is switched to ^ because the bodies contain semicolons. The create
        // carries the full header, whereas the alter names only the trigger and its body, so
        // state, firing and position stay as the catalogue has them.
        const QString recorded = script.text();
        QVERIFY2(recorded.contains("set term ^;\r\n\r\ncreate trigger audit_customer for CUSTOMER "
                                   "inactive after update position 4\r\nas\r\nbegin\r\n\r\nend^"),
                 qPrintable(recorded));
        QVERIFY2(recorded.contains("set term ^;\r\n\r\nalter trigger AUDIT_CUSTOMER\r\nas\r\n"
                                   "begin\r\n  if (new.id is null) then exit;\r\nend^"),
                 qPrintable(recorded));
    }

    // A typed firing of a database trigger needs no table.
    void newDatabaseTrigger() {
        std::unique_ptr<TfrmTrigger> w;
        {
            ModalDriver dialog;
            // The empty table is accepted here, though it was refused with "before insert",
            // because this firing belongs to the database. The name is given in quotes, which the
            // object name drops and the header puts back.
            dialog.then(fillTrigger({"\"On Start\"", "", "", "on transaction start", 1}));
            w.reset(TfrmTrigger::startNew());
            QVERIFY2(dialog.allAnswered(),
                     qPrintable(dialog.titles.join(",") + "|" + dialog.unexpected.join(",") + "|" +
                                dialog.messages.join(",")));
        }
        QVERIFY(w);
        QCOMPARE(w->ObjectName, QString("On Start"));
        QCOMPARE(w->edTriggerHeader->text(),
                 QString("create trigger \"On Start\" active on transaction start position 1"));
        QString status;
        ModalDriver compile;
        compile.then(keepStatus(&status));
        w->Compile1Click();
        QVERIFY(compile.allAnswered());
        QCOMPARE(status, QString("Compile Completed - No Errors"));
        // Looked up in mixed case, since the quoted name was stored as written. 8194 is the type
        // the server keeps for "on transaction start".
        QCOMPARE(m_db->file.queryValue("select rdb$trigger_type from rdb$triggers where "
                                       "rdb$trigger_name = 'On Start'"),
                 QString("8194"));
    }

    void propertiesOfABeforeUpdateTrigger() {
        TfrmTrigger w("MARK_CHANGE");
        QStringList seen;
        ModalDriver driver;
        driver.then(fillTrigger({{}, {}, "active", {}, -1, true}, &seen));
        w.Properties1Click();
        // Choosing "active" for an active trigger asks and runs nothing.
        QVERIFY(driver.allAnswered());
        // For an existing trigger the same dialog has another title and shows the stored values,
        // with the firing locked.
        QCOMPARE(seen, QStringList({"Properties for MARK_CHANGE", "MARK_CHANGE", "CUSTOMER",
                                    "active", "before update", "3", "firing off"}));
        // One title means that only the properties dialog came up and no question followed it.
        QCOMPARE(driver.titles.size(), 1);
        QCOMPARE(w.lstResults->topLevelItemCount(), 0);
    }

    void deactivateChangesTheHeaderOnlyAndIsRecorded() {
        RecordingScript script;
        TfrmTrigger w("MARK_CHANGE");
        const QString body = w.edTrigger->text();
        {
            ModalDriver driver;
            // Two answers are needed: OK in the properties, then Yes to the question that a
            // changed state brings up.
            driver.then(fillTrigger({{}, {}, "inactive", {}, -1, true})).answer(QMessageBox::Yes);
            w.Properties1Click();
            QVERIFY(driver.allAnswered());
            QCOMPARE(driver.messages, QStringList({"Deactivate Trigger?"}));
        }
        QCOMPARE(w.edTriggerHeader->text(),
                 QString("create trigger mark_change for CUSTOMER inactive before update "
                         "position 3"));
        QCOMPARE(w.edTrigger->text(), body);
        // The header is rewritten without touching the body, so the editor must not count as
        // modified.
        QVERIFY(!w.edTrigger->isModified());
        // No compile was started, so the new flag in the catalogue comes from the properties step
        // alone.
        QCOMPARE(m_db->file.queryValue("select rdb$trigger_inactive from rdb$triggers where "
                                       "rdb$trigger_name = 'MARK_CHANGE'"),
                 QString("1"));
        QVERIFY2(script.text().contains("alter trigger MARK_CHANGE inactive"),
                 qPrintable(script.text()));

        // Besides testing the other direction, this returns MARK_CHANGE to the active state it has
        // in the schema, which the properties test expects.
        ModalDriver back;
        back.then(fillTrigger({{}, {}, "active", {}, -1, true})).answer(QMessageBox::Yes);
        w.Properties1Click();
        QVERIFY(back.allAnswered());
        QCOMPARE(back.messages, QStringList({"Activate Trigger?"}));
        // The leading blank matters: "inactive before update" also contains "active before
        // update", and without the blank the check would pass on a trigger that is still inactive.
        QVERIFY(w.edTriggerHeader->text().contains(" active before update"));
        QVERIFY2(script.text().contains("alter trigger MARK_CHANGE active"),
                 qPrintable(script.text()));
    }

    // The server counts the "alter trigger" or header lines; the mark lands
    // on the body's own line.
    void errorOnBodyLineFourMarksBodyLineFour_data() {
        QTest::addColumn<bool>("isNew");
        QTest::newRow("existing") << false;
        QTest::newRow("new") << true;
    }
    void errorOnBodyLineFourMarksBodyLineFour() {
        QFETCH(bool, isNew);
        std::unique_ptr<TfrmTrigger> w;
        if (isNew) {
            ModalDriver dialog; // gone before the compile's driver starts
            // This header fits on one line, so the new trigger has one line ahead of its body,
            // just like the "alter trigger" line of an existing one. Both rows can therefore
            // expect the same numbers.
            dialog.then(fillTrigger({"fresh_one", "CUSTOMER", "", "before insert", 0}));
            w.reset(TfrmTrigger::startNew());
            QVERIFY2(dialog.allAnswered(),
                     qPrintable(dialog.titles.join(",") + "|" + dialog.unexpected.join(",") + "|" +
                                dialog.messages.join(",")));
        } else {
            w = std::make_unique<TfrmTrigger>("SET_ID");
        }
        QVERIFY(w);
        w->show();
        // CUSTOMER has no column "nothing", so the server rejects the fourth body line, where the
        // name new starts at column 3.
        w->edTrigger->setText("as\r\nbegin\r\n  new.id = 1;\r\n  new.nothing = 2;\r\nend");
        QString status;
        ModalDriver driver;
        driver.then(keepStatus(&status));
        w->Compile1Click();
        QVERIFY(driver.allAnswered());
        QCOMPARE(status, QString("Compile Completed - There Were Errors"));
        // The status check above stops the test if the compile succeeded, so an error row is
        // expected here.
        const QString error = w->lstResults->topLevelItem(0)->text(0);
        QVERIFY2(error.contains("line 5, column 3"), qPrintable(error));
        QCOMPARE(w->ErrorLine, 4);
        QCOMPARE(w->edTrigger->caretXY(), QPoint(3, 4));
        // A failed compile must not change the state: the new trigger stays new, so that the next
        // attempt is again a create, and the existing one stays existing.
        QCOMPARE(w->NewObject, isNew);
        w->edTrigger->setModified(false);
    }
};

// The .moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the class's meta-object code would be missing at link time.
TARNWELL_TEST_MAIN(TestTrigger)
#include "tst_trigger.moc"
