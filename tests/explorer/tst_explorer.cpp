/*
 * Loads the catalogue of a temporary Firebird database into the database explorer and checks what
 * its tree, relation list, column list and name caches then hold. A Connected object makes the
 * database, connects to it and sets it as the workspace's connection, and the explorer then reads
 * through that connection when LoadCatalogue is called, so the Connected object has to come first
 * and outlive the explorer. Changes made behind the explorer's back reach it through ObjectChanged
 * or another load. The workspace, the editor openers and the drop runner are shared by the whole
 * process, so the tests reset them between runs. Questions and error boxes block the call that
 * raises them, so their answer is set up before that call.
 */
#include "ModalDriver.h"
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "core/EditorOpeners.h"
#include "core/ExplorerDrag.h"
#include "db/CatalogueReader.h"
#include "db/CatalogueRow.h"
#include "db/IBDatabase.h"
#include "explorer/ColumnListView.h"
#include "explorer/ExplorerLists.h"
#include "explorer/RelationListView.h"
#include "explorer/TfrmDatabaseExplorer.h"
#include "shell/Commands.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <memory>

using namespace tarnwell;
using tarnwell::test::TempDatabase;

namespace {

// A database with one object of each kind, names in every spelling a
// dialect-3 catalogue allows.
const QStringList kSchema = {
    QStringLiteral("create domain d_name as varchar(40)"),
    QStringLiteral("create generator gen_emp"),
    QStringLiteral("create exception e_empty 'nothing'"),
    QStringLiteral("create table employee (emp_no integer not null primary key, "
                   "name d_name, salary numeric(10,2))"),
    QStringLiteral("create table \"Order Lines\" (\"Line No\" integer, qty smallint)"),
    QStringLiteral("create table \"Straße\" (\"Größe\" varchar(10))"),
    QStringLiteral("create table \"emp\" (x integer)"),
    QStringLiteral("create view v_staff as select emp_no, name from employee"),
    QStringLiteral("create procedure get_emp (id integer) returns (full_name varchar(40), "
                   "pay numeric(10,2)) as begin full_name = 'x'; pay = 1; suspend; end"),
    QStringLiteral("create trigger employee_bi for employee before insert as begin end"),
};

// A connected database set as the workspace's connection.
struct Connected {
    // Declared before db so that it outlives it: members are destroyed in reverse order, and the
    // file object is still there while the connection goes away.
    TempDatabase file;
    IBDatabase db;
    // The schema is run before the explorer's connection opens, so that connection sees all of it.
    // An empty list leaves a database with no user objects.
    explicit Connected(const QStringList& schema = {}) {
        if (!schema.isEmpty())
            file.exec(schema);
        db.setDatabaseName(file.connectPath());
        db.setUsername(QStringLiteral("SYSDBA"));
        db.setCharSet(QStringLiteral("UTF8"));
        db.connect();
        workspace().database = &db;
    }
    // The workspace holds a plain pointer to db. It is cleared in the destructor's body, which
    // runs before db is destroyed, so nothing can reach a dead connection through the workspace.
    // The caches go too, since they describe this database only.
    ~Connected() {
        workspace().database = nullptr;
        workspace().caches.clear();
    }
};

// The item must not be null. Only the direct children are read, so a package's routines need a
// call on the package's own node.
QStringList childTexts(const QTreeWidgetItem* item) {
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i)
        texts.append(item->child(i)->text(0));
    return texts;
}

// Opens the category once, as a user does to see it: its nodes are made on
// its first expansion. The expanded state is left as it was.
QTreeWidgetItem* openedOnce(QTreeWidgetItem* category) {
    // Expanding makes the nodes and collapsing puts the state back. A category that is already
    // open has been filled and is left alone.
    if (!category->isExpanded()) {
        category->setExpanded(true);
        category->setExpanded(false);
    }
    return category;
}

// Finds a category by its exact caption and returns null when the tree is empty or has no such
// category, which failingQueryKeepsWhatWasRead relies on. It is more than a lookup: it opens the
// category once, so a test of the nodes' late creation has to find its category some other way.
QTreeWidgetItem* category(QTreeWidget* tree, const QString& caption) {
    QTreeWidgetItem* root = tree->topLevelItem(0);
    for (int i = 0; root && i < root->childCount(); ++i)
        if (root->child(i)->text(0) == caption)
            return openedOnce(root->child(i));
    return nullptr;
}

QStringList relationTexts(QTreeWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts.append(list->topLevelItem(i)->text(0));
    return texts;
}

// Joins the three texts of each row with bars, so a row compares as one string:
// "NAME|VARCHAR(40)|D_NAME" is name, type and domain.
QStringList columnLines(QTreeWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        lines.append(item->text(0) + "|" + item->text(1) + "|" + item->text(2));
    }
    return lines;
}

// Answers the next message box with the button; its text lands in *seen.
// Never asserts: a failure would leave the box open.
void answerNextBox(QMessageBox::StandardButton button, QString* seen, int tries = 200) {
    // Must be called before the action that raises the box, because that action does not return
    // until the box closes. The timer fires inside the box's own event loop. With no box yet it
    // tries again every 10 ms, and with the default of 200 retries it gives up after about 2
    // seconds. The string behind seen has to live until then, as only the pointer is copied.
    QTimer::singleShot(10, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (tries > 0)
                answerNextBox(button, seen, tries - 1);
            return;
        }
        // The text is read before the click, because the click ends the box.
        if (seen)
            *seen = box->text();
        // A box without the wanted button is rejected, so the test goes on and fails in its own
        // checks instead of hanging.
        if (QAbstractButton* b = box->button(button))
            b->click();
        else
            box->reject();
    });
}

// An open editor of a table, to see the explorer close it on a drop.
class FakeTableEditor : public TarnwellWindow {
public:
    explicit FakeTableEditor(const QString& name)
        : TarnwellWindow(WindowKind::TableEditor), m_name(name) {}
    // The name the explorer matches against a dropped object to find the editors it has to close.
    QString editedObjectName() const override { return m_name; }

private:
    QString m_name;
};

// Makes the Views step fail, as a catalogue query failing mid-load would.
class FailingExplorer : public TfrmDatabaseExplorer {
protected:
    // Changes only the query of the Views step in the list from the base class. The steps keep
    // their order, so those before Views load normally and the failure comes in the middle.
    QVector<CatalogueStep> loadSteps() const override {
        auto steps = TfrmDatabaseExplorer::loadSteps();
        for (CatalogueStep& step : steps)
            if (step.kind == ObjectKind::View)
                step.query = QStringLiteral("select rdb$relation_name from rdb$no_such_table");
        return steps;
    }
};

// The order is that of the tree, and loadFillsTreeListAndCaches pairs the first eight entries with
// its image numbers by position. The captions are matched character for character, so they are
// written as the tree shows them.
const QStringList kCategories = {
    QStringLiteral("Domains"),    QStringLiteral("Tables"),
    QStringLiteral("Views"),      QStringLiteral("Stored Procedures"),
    QStringLiteral("Triggers"),   QStringLiteral("Generators"),
    QStringLiteral("Exceptions"), QStringLiteral("User Defined Funtions"),
    QStringLiteral("Functions"),  QStringLiteral("Packages"),
    QStringLiteral("Roles"),      QStringLiteral("Indices"),
};

// One object or more of each Firebird 3 kind, quoted and non-ASCII names too;
// packaged routines and a UDF beside the PSQL functions.
const QStringList kFb3Schema = {
    QStringLiteral("create table t (a integer not null primary key, b varchar(10))"),
    QStringLiteral("create table \"Straße\" (\"Größe\" varchar(10))"),
    QStringLiteral("create index ix_t_b on t (b)"),
    QStringLiteral("create descending index \"Ix ß\" on \"Straße\" (\"Größe\")"),
    QStringLiteral("create function f_plain returns integer as begin return 1; end"),
    QStringLiteral("create function \"Größe ƒ\" (s varchar(5)) returns integer as begin return "
                   "2; end"),
    QStringLiteral("declare external function udf_x integer returns integer by value "
                   "entry_point 'udf_x' module_name 'no_such_lib'"),
    QStringLiteral("create procedure p_alone as begin end"),
    QStringLiteral("create package pk_tools as begin procedure p_in_pk; function f_in_pk "
                   "returns integer; function a_first returns integer; end"),
    QStringLiteral("create package body pk_tools as begin procedure p_in_pk as begin end "
                   "function f_in_pk returns integer as begin return 3; end function a_first "
                   "returns integer as begin return 4; end end"),
    QStringLiteral("create package \"Pack ü\" as begin procedure \"proc ü\"; end"),
    QStringLiteral("create role r_clerk"),
    QStringLiteral("create role \"Rôle x\""),
};

} // namespace

class TestExplorer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after every test, also after a failed one. The openers registered below
    // capture local variables by reference, so they must not stay registered once their test has
    // returned.
    void cleanup() {
        clearEditorOpeners();
        workspace().caches.clear();
    }

    // A category is listed even when it has nothing in it. The objects every new Firebird database
    // brings along are system objects, so without setShowSystem the count is 0.
    void emptyDatabaseShowsEveryCategory() {
        Connected c;
        TfrmDatabaseExplorer w;
        w.LoadCatalogue();
        QTreeWidget* tree = w.tree();
        QCOMPARE(tree->topLevelItemCount(), 1);
        QTreeWidgetItem* root = tree->topLevelItem(0);
        QCOMPARE(root->text(0), QStringLiteral("Database"));
        QCOMPARE(root->data(0, kImageRole).toInt(), 0);
        QCOMPARE(childTexts(root), kCategories);
        for (int i = 0; i < root->childCount(); ++i) {
            QCOMPARE(root->child(i)->data(0, kImageRole).toInt(), 1);
            QCOMPARE(root->child(i)->childCount(), 0);
        }
        QCOMPARE(w.objectCount(), 0);
        QCOMPARE(w.statusText(), QStringLiteral("0 Objects"));
        QVERIFY(w.isEnabled());
    }

    void loadFillsTreeListAndCaches() {
        Connected c(kSchema);
        TfrmDatabaseExplorer w;
        w.LoadCatalogue();
        QTreeWidget* tree = w.tree();
        // The order is that of the character codes and not of a dictionary: capitals come before
        // small letters, so "emp" follows "Straße".
        QCOMPARE(childTexts(category(tree, "Tables")),
                 QStringList({"EMPLOYEE", "Order Lines", "Straße", "emp"}));
        QCOMPARE(childTexts(category(tree, "Views")), QStringList{"V_STAFF"});
        QCOMPARE(childTexts(category(tree, "Stored Procedures")), QStringList{"GET_EMP"});
        QCOMPARE(childTexts(category(tree, "Triggers")), QStringList{"EMPLOYEE_BI"});
        QCOMPARE(childTexts(category(tree, "Generators")), QStringList{"GEN_EMP"});
        QCOMPARE(childTexts(category(tree, "Exceptions")), QStringList{"E_EMPTY"});
        // The number at position i belongs to kCategories[i], so objects under Domains carry 6,
        // under Tables 2, under Views 5 and so on. The relation list uses the same numbers for the
        // same kinds, as the checks of its rows 0, 4 and 5 show.
        const int images[] = {6, 2, 5, 3, 4, 8, 7, 9};
        for (int i = 0; i < 8; ++i) {
            QTreeWidgetItem* cat = category(tree, kCategories[i]);
            for (int j = 0; j < cat->childCount(); ++j)
                QCOMPARE(cat->child(j)->data(0, kImageRole).toInt(), images[i]);
        }

        // Tables, then views, then procedures, as loaded.
        QCOMPARE(relationTexts(w.relationList()),
                 QStringList({"EMPLOYEE", "Order Lines", "Straße", "emp", "V_STAFF", "GET_EMP"}));
        QCOMPARE(w.relationList()->topLevelItem(0)->data(0, kImageRole).toInt(), 2);
        QCOMPARE(w.relationList()->topLevelItem(4)->data(0, kImageRole).toInt(), 5);
        QCOMPARE(w.relationList()->topLevelItem(5)->data(0, kImageRole).toInt(), 3);

        // The caches hold names in upper case while the tree keeps their spelling, so "emp" is
        // cached as EMP. The expected form of "Straße" is computed with toUpper, since the upper
        // case of ß is not a single plain letter.
        const NameCaches& caches = workspace().caches;
        QCOMPARE(caches.TableNames,
                 QStringList({"EMPLOYEE", "ORDER LINES", QString("Straße").toUpper(), "EMP"}));
        QCOMPARE(caches.ViewNames, QStringList{"V_STAFF"});
        QCOMPARE(caches.ProcedureNames, QStringList{"GET_EMP"});
        QCOMPARE(caches.TriggerNames, QStringList{"EMPLOYEE_BI"});
        QCOMPARE(caches.GeneratorNames, QStringList{"GEN_EMP"});
        QCOMPARE(caches.ExceptionNames, QStringList{"E_EMPTY"});
        // Column names from all relations go into one cache, in upper case: the quoted "Line No"
        // becomes LINE NO.
        QVERIFY(caches.FieldNames.contains("LINE NO"));
        QVERIFY(caches.FieldNames.contains("EMP_NO"));
        // The server's RDB$n domains of columns declared without one are not listed.
        QCOMPARE(caches.DomainNames, QStringList{"D_NAME"});
        QCOMPARE(childTexts(category(tree, "Domains")), caches.DomainNames);

        // The employee key's index is the one index.
        QCOMPARE(childTexts(category(tree, "Indices")).size(), 1);
        // One domain, four tables, and one each of view, procedure, trigger, generator, exception
        // and index make 11. The category nodes and the root are not counted.
        const int objects = caches.DomainNames.size() + 4 + 1 + 1 + 1 + 1 + 1 + 1;
        QCOMPARE(w.objectCount(), objects);
        QCOMPARE(w.statusText(), QString::number(objects) + " Objects");
    }

    // A category's nodes are there once it opens, one at a time or all at once.
    void categoriesListWhenOpened() {
        Connected c(kSchema);
        TfrmDatabaseExplorer w;
        w.show();
        w.LoadCatalogue();
        QTreeWidget* tree = w.tree();
        QTreeWidgetItem* root = tree->topLevelItem(0);
        // The nodes are looked up by hand because category() would open them itself and hide
        // whether opening a category is what fills it.
        QTreeWidgetItem* views = nullptr;
        QTreeWidgetItem* tables = nullptr;
        for (int i = 0; i < root->childCount(); ++i) {
            if (root->child(i)->text(0) == "Views")
                views = root->child(i);
            if (root->child(i)->text(0) == "Tables")
                tables = root->child(i);
        }
        QVERIFY(views && tables);
        tree->expandItem(views);
        QCOMPARE(childTexts(views), QStringList{"V_STAFF"});
        tree->collapseItem(views);
        tree->setCurrentItem(root);
        // In a Qt tree view the asterisk key expands everything below the current item, which is
        // why the root is made current first. Views has been opened and closed before, so its
        // single entry afterwards shows that a second opening does not list the nodes twice.
        QTest::keyClick(tree, Qt::Key_Asterisk);
        QVERIFY(tables->isExpanded());
        QCOMPARE(childTexts(tables), QStringList({"EMPLOYEE", "Order Lines", "Straße", "emp"}));
        QCOMPARE(childTexts(views), QStringList{"V_STAFF"});
    }

    void showSystemAddsSystemTablesAndColumnDomains() {
        Connected c(kSchema);
        TfrmDatabaseExplorer w;
        // Set before the load, because the load is what reads the catalogue with or without the
        // system objects.
        w.setShowSystem(true);
        w.LoadCatalogue();
        const QStringList tables = childTexts(category(w.tree(), "Tables"));
        QVERIFY(tables.contains("RDB$RELATIONS"));
        QVERIFY(tables.contains("EMPLOYEE"));
        QCOMPARE(childTexts(category(w.tree(), "Views")), QStringList{"V_STAFF"});
        QVERIFY(workspace().caches.TableNames.contains("RDB$RELATIONS"));
        // The columns' server-made domains show with the system objects.
        const QStringList domains = childTexts(category(w.tree(), "Domains"));
        QVERIFY(domains.contains("D_NAME"));
        QVERIFY(std::any_of(domains.begin(), domains.end(),
                            [](const QString& n) { return n.startsWith("RDB$"); }));
    }

    void refreshListsEachRelationOnce() {
        Connected c(kSchema);
        TfrmDatabaseExplorer w;
        w.LoadCatalogue();
        const QStringList first = relationTexts(w.relationList());
        // A copy and not a reference: the loads below refill the workspace's caches, and a
        // reference would compare them with themselves.
        const NameCaches caches = workspace().caches;
        // Loads twice more, once by the method and once by the Refresh action. A list or cache
        // that was not emptied first would show its names two or three times.
        w.LoadCatalogue();
        w.refreshAction()->trigger();
        QCOMPARE(relationTexts(w.relationList()), first);
        QCOMPARE(w.tree()->topLevelItemCount(), 1);
        QCOMPARE(workspace().caches.TableNames, caches.TableNames);
        QCOMPARE(workspace().caches.DomainNames, caches.DomainNames);
    }

    void failingQueryKeepsWhatWasRead() {
        Connected c(kSchema);
        FailingExplorer w;
        // The window has to be shown for the later check that its pages are visible, since a child
        // of a hidden window never counts as visible.
        w.show();
        QString message;
        answerNextBox(QMessageBox::Ok, &message);
        w.LoadCatalogue();
        QVERIFY2(message.contains("RDB$NO_SUCH_TABLE", Qt::CaseInsensitive), qPrintable(message));
        // Tables are read before Views and stay, all four of them. The Views category is there
        // although its query failed, and Triggers is missing because the load stopped before
        // reaching it. The relation list likewise has the tables only.
        QCOMPARE(childTexts(category(w.tree(), "Tables")).size(), 4);
        QVERIFY(category(w.tree(), "Views"));
        QVERIFY(!category(w.tree(), "Triggers"));
        QCOMPARE(relationTexts(w.relationList()).size(), 4);
        QVERIFY(w.isEnabled());
        QVERIFY(w.pages()->isVisible());
        QCOMPARE(w.statusText(), QString::number(w.objectCount()) + " Objects");
    }

    void objectChangedAddsAndDrops() {
        Connected c(kSchema);
        TfrmDatabaseExplorer w;
        w.LoadCatalogue();
        // A trigger named like a table must not take the table's node with it.
        c.file.exec("create table ALPHA (a integer)");
        // The last argument tells what happened: 0 adds or renews the object, 1 removes it.
        w.ObjectChanged("ALPHA", ObjectKind::Table, 0);
        w.ObjectChanged("EMPLOYEE", ObjectKind::Trigger, 0);
        // In the tree ALPHA goes to its sorted place. In the relation list, which keeps the order
        // of loading, it is added at the end. The database has no trigger called EMPLOYEE, so that
        // node comes from the name and kind passed in.
        QCOMPARE(childTexts(category(w.tree(), "Tables")),
                 QStringList({"ALPHA", "EMPLOYEE", "Order Lines", "Straße", "emp"}));
        QCOMPARE(childTexts(category(w.tree(), "Triggers")),
                 QStringList({"EMPLOYEE", "EMPLOYEE_BI"}));
        QVERIFY(workspace().caches.TableNames.contains("ALPHA"));
        QVERIFY(workspace().caches.TriggerNames.contains("EMPLOYEE"));
        QCOMPARE(relationTexts(w.relationList()).last(), QStringLiteral("ALPHA"));

        // A QPointer turns null when its object is deleted, which is how the test sees an editor
        // close. The first editor reports "employee" and must still be found when EMPLOYEE is
        // dropped, so the match ignores case. The second edits another table and has to stay.
        QPointer<FakeTableEditor> editor = new FakeTableEditor("employee");
        QPointer<FakeTableEditor> other = new FakeTableEditor("ALPHA");
        // Dropping the trigger leaves both the table's node and the table's editor, so the kind
        // counts as well as the name.
        w.ObjectChanged("EMPLOYEE", ObjectKind::Trigger, 1);
        QVERIFY(editor);
        QCOMPARE(childTexts(category(w.tree(), "Tables")).first(), QStringLiteral("ALPHA"));
        QVERIFY(childTexts(category(w.tree(), "Tables")).contains("EMPLOYEE"));

        w.ObjectChanged("EMPLOYEE", ObjectKind::Table, 1);
        // Waits with the event loop running, so an editor whose deletion is deferred has time to
        // go.
        QTRY_VERIFY(!editor);
        QVERIFY(other);
        QVERIFY(!childTexts(category(w.tree(), "Tables")).contains("EMPLOYEE"));
        QVERIFY(!workspace().caches.TableNames.contains("EMPLOYEE"));
        QVERIFY(!relationTexts(w.relationList()).contains("EMPLOYEE"));
        // "emp" and EMPLOYEE's neighbours stay; a quoted name drops exactly.
        w.ObjectChanged("Order Lines", ObjectKind::Table, 1);
        // "Order Lines" is gone, and "emp" is still there although it differs from the dropped
        // EMPLOYEE only by being shorter and in small letters.
        QCOMPARE(childTexts(category(w.tree(), "Tables")), QStringList({"ALPHA", "Straße", "emp"}));
        QVERIFY(!workspace().caches.TableNames.contains("ORDER LINES"));
        // The surviving editor was made with new in this test, so it is deleted here.
        delete other;
    }

    void findWalksTreeAndAsksAtEnd() {
        Connected c(kSchema);
        TfrmDatabaseExplorer w;
        w.show();
        w.LoadCatalogue();
        QTreeWidget* tree = w.tree();
        // The search goes on from the current node, so it is put on the root to make the first hit
        // the first one in the tree.
        tree->setCurrentItem(tree->topLevelItem(0));
        // Tree order: tables EMPLOYEE ... emp, view, GET_EMP, EMPLOYEE_BI, GEN_EMP,
        // E_EMPTY, the key's index under its table's name.
        const QString index = childTexts(category(tree, "Indices")).value(0);
        // The server chooses the name of a primary key's index, so the test reads it from the tree
        // and checks only its start.
        QVERIFY2(index.startsWith("EMPLOYEE.RDB$"), qPrintable(index));
        // The search finds "emp" anywhere in a name and ignores case, so GET_EMP and E_EMPTY are
        // hits while "Order Lines" and V_STAFF are passed over. The test itself has opened only
        // Indices, so the search must also reach objects in categories not yet opened.
        const QStringList expected = {"EMPLOYEE", "emp",     "GET_EMP", "EMPLOYEE_BI",
                                      "GEN_EMP",  "E_EMPTY", index};
        for (const QString& name : expected) {
            w.FindInTree("emp");
            QCOMPARE(tree->currentItem()->text(0), name);
        }
        // After the last hit the search asks before it wraps. Yes lands on EMPLOYEE, the first hit
        // again, and the No further down leaves the current node where it was.
        QString question;
        answerNextBox(QMessageBox::Yes, &question);
        w.FindInTree("emp");
        QCOMPARE(question, QStringLiteral("Tarnwell has reached the end of the list. Do you want "
                                          "to start at the beginning?"));
        QCOMPARE(tree->currentItem()->text(0), QStringLiteral("EMPLOYEE"));

        tree->setCurrentItem(category(tree, "Indices")->child(0));
        answerNextBox(QMessageBox::No, &question);
        w.FindInTree("emp");
        QCOMPARE(tree->currentItem()->text(0), index);
    }

    void assistantShowsColumnsAndParameters() {
        Connected c(kSchema);
        TfrmDatabaseExplorer w;
        w.LoadCatalogue();
        // Gives null for a name that is not in the list, since value(0) of an empty result is a
        // null pointer. The match is exact, so "emp" does not pick EMPLOYEE.
        auto item = [&](const QString& name) {
            return w.relationList()->findItems(name, Qt::MatchExactly).value(0);
        };
        w.relationClicked(item("EMPLOYEE"));
        const QStringList lines = columnLines(w.columnList());
        QCOMPARE(lines.size(), 3);
        // A column declared without a domain gets one from the server with a number in its name,
        // so only the prefix RDB$ can be compared. NAME uses D_NAME and is compared whole.
        QVERIFY(lines[0].startsWith("EMP_NO|INTEGER|RDB$"));
        QCOMPARE(lines[1], QStringLiteral("NAME|VARCHAR(40)|D_NAME"));
        // Declared as numeric(10,2) but expected as NUMERIC(18,2). Ten digits do not fit in 32
        // bits, so the value is stored in 64 bits, and the list shows the 18 digits that go with
        // that storage.
        QVERIFY(lines[2].startsWith("SALARY|NUMERIC(18,2)|RDB$"));

        w.relationClicked(item("GET_EMP"));
        // A procedure shows its outputs only: the input parameter id is not in the list. The
        // domain column stays empty for parameters.
        QCOMPARE(columnLines(w.columnList()),
                 QStringList({"FULL_NAME|VARCHAR(40)|", "PAY|NUMERIC(18,2)|"}));

        w.relationClicked(item("Order Lines"));
        QCOMPARE(w.columnList()->topLevelItem(0)->text(0), QStringLiteral("Line No"));
        w.relationClicked(item("Straße"));
        QCOMPARE(w.columnList()->topLevelItem(0)->text(0), QStringLiteral("Größe"));
        w.relationClicked(item("emp"));
        QCOMPARE(columnLines(w.columnList()).size(), 1);
        // The name keeps its small letters, so the remembered relation is the quoted "emp" and
        // cannot be mixed up with a name in capitals.
        QCOMPARE(w.lastClickedRelation(), QStringLiteral("emp"));

        // The same relation again is not re-read; another one in between is.
        c.file.exec("alter table \"emp\" add y integer");
        w.relationClicked(item("emp"));
        QCOMPARE(columnLines(w.columnList()).size(), 1);
        // Going to EMPLOYEE replaces the remembered relation, so the next click on "emp" reads the
        // catalogue again and finds the added column y.
        w.relationClicked(item("EMPLOYEE"));
        w.relationClicked(item("emp"));
        QCOMPARE(columnLines(w.columnList()).size(), 2);
    }

    // A procedure's outputs are the standalone procedure's, never those of a
    // packaged one of the same name (made first, so a read that does not leave
    // packages out meets it first).
    void assistantShowsTheStandaloneProcedure() {
        // The two procedures share the name TWIN but differ in the name and the type of their
        // output, so a read that mixed them up would show an extra or a different row.
        Connected c({"create package pk_twin as begin procedure twin (x date) returns "
                     "(packaged_out date); end",
                     "create package body pk_twin as begin procedure twin (x date) returns "
                     "(packaged_out date) as begin suspend; end end",
                     "create procedure twin (a integer) returns (standalone_out varchar(12)) as "
                     "begin suspend; end"});
        TfrmDatabaseExplorer w;
        w.LoadCatalogue();
        w.relationClicked(w.relationList()->findItems("TWIN", Qt::MatchExactly).value(0));
        QCOMPARE(columnLines(w.columnList()), QStringList({"STANDALONE_OUT|VARCHAR(12)|"}));
    }

    void assistantColumnsFitTheirContent() {
        // Both the table and its first column have long names, and the type text is long as well,
        // so widths have to grow where the content needs it.
        Connected c({"create table a_table_with_a_long_name_x (a_rather_long_column_name_xyz "
                     "varchar(100) character set win1252, n numeric(18, 4))"});
        TfrmDatabaseExplorer w;
        w.LoadCatalogue();
        // The relation list fits its content when its page is shown.
        w.pages()->setCurrentIndex(1);
        w.relationClicked(w.relationList()->topLevelItem(0));
        // The casts give the braced list one element type, so the same loop can measure both
        // lists.
        for (QTreeWidget* list : {static_cast<QTreeWidget*>(w.relationList()),
                                  static_cast<QTreeWidget*>(w.columnList())}) {
            const QFontMetrics metrics(list->font());
            for (int col = 0; col < list->columnCount(); ++col) {
                for (int i = 0; i < list->topLevelItemCount(); ++i) {
                    const QTreeWidgetItem* item = list->topLevelItem(i);
                    // An icon takes room in its cell beside the text, so its width is added where
                    // there is one. The column must be wider than the sum, or the text would be
                    // cut short.
                    const int icon = item->icon(col).isNull() ? 0 : list->iconSize().width();
                    QVERIFY2(list->columnWidth(col) >
                                 metrics.horizontalAdvance(item->text(col)) + icon,
                             qPrintable(item->text(col)));
                }
            }
        }
        // Narrow content keeps the widths the lists were given.
        QCOMPARE(w.columnList()->columnWidth(2), 90);
        // The long column name pushes the first column beyond 150, while the table's name fits
        // into the 250 that the relation list already has.
        QVERIFY(w.columnList()->columnWidth(0) > 150);
        QCOMPARE(w.relationList()->columnWidth(0), 250);
    }

    void dragsCarryNamesAndKind() {
        Connected c(kSchema);
        TfrmDatabaseExplorer w;
        w.LoadCatalogue();
        QTreeWidget* relations = w.relationList();
        QTreeWidgetItem* proc = relations->findItems("GET_EMP", Qt::MatchExactly).value(0);
        // mimeData returns an object that the caller has to delete, hence the unique_ptr. Building
        // the data through the model tests a drag without moving a mouse.
        std::unique_ptr<QMimeData> data(
            relations->model()->mimeData({relations->indexFromItem(proc)}));
        auto drag = decodeExplorerDrag(data.get());
        QVERIFY(drag);
        QCOMPARE(drag->names, QStringList{"GET_EMP"});
        QVERIFY(drag->isProcedure);
        QVERIFY(!drag->isColumns);
        QCOMPARE(drag->image, 3);

        w.relationClicked(relations->findItems("Order Lines", Qt::MatchExactly).value(0));
        QTreeWidget* columns = w.columnList();
        // The rows are passed in reverse, the second before the first. The decoded names still
        // come in the order of the list, "Line No" and then QTY. The reset also deletes the data
        // of the first drag.
        data.reset(columns->model()->mimeData({columns->indexFromItem(columns->topLevelItem(1)),
                                               columns->indexFromItem(columns->topLevelItem(0))}));
        drag = decodeExplorerDrag(data.get());
        QVERIFY(drag);
        QCOMPARE(drag->relation, QStringLiteral("Order Lines"));
        QCOMPARE(drag->names, QStringList({"Line No", "QTY"}));
        QVERIFY(drag->isColumns);
        QVERIFY(!drag->isProcedure);
        QCOMPARE(drag->image, 6);
        // The plain text is for targets that know nothing of the explorer's own format, such as a
        // text field. It holds the names joined by a comma and a space.
        QCOMPARE(data->text(), QStringLiteral("Line No, QTY"));
    }

    void commandsDispatchByKind() {
        Connected c(kSchema);
        TfrmDatabaseExplorer w;
        w.show();
        w.LoadCatalogue();
        QStringList calls;
        // The opener takes three functions: one opens a named object, one starts a new one, and
        // the third is left out here. Both given functions only record their call, so the order of
        // the commands can be compared at the end.
        setEditorOpener(ObjectKind::Table, {[&](const QString& n) { calls << "open " + n; },
                                            [&] { calls << "new table"; }, nullptr});
        setDropObjectRunner([&](ObjectKind kind, const QString& n, bool close) {
            calls << QString("drop %1 %2 %3").arg(int(kind)).arg(n).arg(close);
        });
        QTreeWidget* tree = w.tree();
        tree->setCurrentItem(category(tree, "Tables")->child(1));
        w.OpenSelected();
        w.NewSelected();
        QString question;
        answerNextBox(QMessageBox::Yes, &question);
        w.DropSelected();
        QCOMPARE(question,
                 QStringLiteral("Are you sure that you wish to drop the table \"Order Lines\"?"));
        // Answering No must leave no trace in calls, which is checked when the whole list is
        // compared below.
        answerNextBox(QMessageBox::No, &question);
        w.DropSelected();
        // Kinds without an editor yet, and category nodes, do nothing.
        tree->setCurrentItem(category(tree, "Views")->child(0));
        w.OpenSelected();
        w.PrintSelected(false);
        tree->setCurrentItem(category(tree, "Generators")->child(0));
        answerNextBox(QMessageBox::Yes, &question);
        w.DropSelected();
        QCOMPARE(question,
                 QStringLiteral("Are you sure that you wish to drop the Generator \"GEN_EMP\"?"));
        // Four calls for the commands given: the refused drop, the open and the print on the view
        // are missing, because a call that should not happen would show up here as an extra entry.
        QCOMPARE(calls, QStringList({"open Order Lines", "new table", "drop 1 Order Lines 1",
                                     "drop 5 GEN_EMP 1"}));
        tree->setCurrentItem(category(tree, "Stored Procedures"));
        w.OpenSelected();
        // Opening a category means expanding it. category() puts the expanded state back as it
        // found it, so what is seen here comes from OpenSelected.
        QVERIFY(category(tree, "Stored Procedures")->isExpanded());
    }

    // Each Firebird 3 category lists exactly the catalogue's objects of its
    // kind; packaged routines only under their package.
    void fb3CategoriesListTheCatalogue() {
        Connected c(kFb3Schema);
        TfrmDatabaseExplorer w;
        w.LoadCatalogue();
        QTreeWidget* tree = w.tree();
        CatalogueReader& cat = c.db.catalogue();
        // The system flag can be null for user objects, and coalesce counts null as 0. The spaces
        // at both ends keep the words apart when the text is put into the queries.
        const QString user = " coalesce(rdb$system_flag, 0) = 0 ";
        // The tree is compared first with the catalogue, which settles the order, and then with
        // fixed names, so two lists that are wrong in the same way do not pass. The query leaves
        // out packaged functions, external ones with a module, and those run by another engine.
        QCOMPARE(childTexts(category(tree, "Functions")),
                 cat.column("select rdb$function_name from rdb$functions where" + user +
                            "and rdb$package_name is null and rdb$module_name is null and "
                            "rdb$engine_name is null order by 1"));
        QCOMPARE(childTexts(category(tree, "Functions")), QStringList({"F_PLAIN", "Größe ƒ"}));
        QCOMPARE(childTexts(category(tree, "User Defined Funtions")), QStringList{"UDF_X"});
        QCOMPARE(childTexts(category(tree, "Stored Procedures")), QStringList{"P_ALONE"});
        QCOMPARE(childTexts(category(tree, "Packages")),
                 cat.column("select rdb$package_name from rdb$packages order by 1"));
        QTreeWidgetItem* tools = category(tree, "Packages")->child(0);
        QCOMPARE(tools->text(0), QString("PK_TOOLS"));
        // Procedures come before functions, each group sorted by name: P_IN_PK, then A_FIRST and
        // F_IN_PK, although a_first is declared last in the package.
        QCOMPARE(childTexts(tools), QStringList({"P_IN_PK", "A_FIRST", "F_IN_PK"}));
        QCOMPARE(tools->child(0)->data(0, kImageRole).toInt(), 3);
        QCOMPARE(tools->child(1)->data(0, kImageRole).toInt(), 11);
        // This package has only a header and no body, and its procedure is listed all the same.
        QCOMPARE(childTexts(category(tree, "Packages")->child(1)), QStringList{"proc ü"});
        QCOMPARE(childTexts(category(tree, "Roles")),
                 cat.column("select rdb$role_name from rdb$roles where" + user + "order by 1"));
        QCOMPARE(childTexts(category(tree, "Roles")), QStringList({"R_CLERK", "Rôle x"}));
        QStringList indices;
        cat.forEachRow("select rdb$relation_name, rdb$index_name from rdb$indices where" + user +
                           "order by 1, 2",
                       [&](const CatalogueRow& r) { indices << r.text(0) + "." + r.text(1); });
        QCOMPARE(childTexts(category(tree, "Indices")), indices);
        // The three are the index behind t's primary key, IX_T_B and "Ix ß". Each is shown under
        // its table's name with a dot between, and that pair is also what the list is sorted by.
        QCOMPARE(indices.size(), 3);
        QVERIFY(indices.contains("Straße.Ix ß"));
        QVERIFY(indices.contains("T.IX_T_B"));

        const NameCaches& caches = workspace().caches;
        QCOMPARE(caches.FunctionNames, QStringList({"F_PLAIN", QString("Größe ƒ").toUpper()}));
        QCOMPARE(caches.PackageNames, QStringList({"PK_TOOLS", "PACK Ü"}));
        QCOMPARE(caches.RoleNames, QStringList({"R_CLERK", QString("Rôle x").toUpper()}));
        // Only the procedure standing on its own is cached. P_IN_PK and "proc ü" belong to
        // packages and stay out.
        QCOMPARE(caches.ProcedureNames, QStringList{"P_ALONE"});
        // Tables 2, procedures 1, UDF 1, functions 2, packages 2 with their 4
        // routines, roles 2, indices 3.
        const int objects = 2 + 1 + 1 + 2 + 2 + 4 + 2 + 3;
        QCOMPARE(w.objectCount(), objects);
        QCOMPARE(w.statusText(), QString::number(objects) + " Objects");

        // The second load rebuilds the nodes. The tree widget stays the same, so the pointer is
        // still good, but items are looked up again through category().
        w.setShowSystem(true);
        w.LoadCatalogue();
        QVERIFY(childTexts(category(tree, "Roles")).contains("RDB$ADMIN"));
        QVERIFY(childTexts(category(tree, "Indices")).contains("RDB$RELATIONS.RDB$INDEX_0"));
    }

    // Open acts on an index's table and a packaged routine's package through
    // their openers; what nothing can open or drop stays off.
    void fb3NodesOpenAndDrop() {
        Connected c(kFb3Schema);
        TfrmDatabaseExplorer w;
        w.show();
        w.LoadCatalogue();
        QStringList calls;
        // Builds an opener that records its calls under the given word. The word is copied because
        // the parameter is gone when the opener is used; calls lives as long as the test and is
        // taken by reference.
        auto opener = [&](const QString& what) {
            return EditorOpener{[&calls, what](const QString& n) { calls << what + " " + n; },
                                nullptr, nullptr};
        };
        // The second function tells which kinds can be dropped. It refuses roles only, so
        // canDropSelected can be seen to ask it.
        setDropObjectRunner([&](ObjectKind kind, const QString& n,
                                bool) { calls << QString("drop %1 %2").arg(int(kind)).arg(n); },
                            [](ObjectKind kind) { return kind != ObjectKind::Role; });
        QTreeWidget* tree = w.tree();
        QTreeWidgetItem* index = category(tree, "Indices")->child(0);
        QCOMPARE(index->text(0), QString("Straße.Ix ß"));
        tree->setCurrentItem(index);
        // An index has no editor of its own. It can be opened only once there is an opener for
        // tables, and the answer changes at once when one is registered, with the same node still
        // selected.
        QVERIFY(!w.canOpenSelected());
        setEditorOpener(ObjectKind::Table, opener("table"));
        QVERIFY(w.canOpenSelected());
        w.OpenSelected();
        QString question;
        answerNextBox(QMessageBox::Yes, &question);
        w.DropSelected();
        // Open and drop use different parts of the node "Straße.Ix ß": the opener gets the table's
        // name, while the question and the drop runner get the index's name alone.
        QCOMPARE(question, QString("Are you sure that you wish to drop the index \"Ix ß\"?"));

        // The third routine of PK_TOOLS is F_IN_PK, after P_IN_PK and A_FIRST.
        QTreeWidgetItem* routine = category(tree, "Packages")->child(0)->child(2);
        tree->setCurrentItem(routine);
        QVERIFY(!w.canOpenSelected());
        QVERIFY(!w.canDropSelected());
        setEditorOpener(ObjectKind::Package, opener("package"));
        // Opening the routine passes PK_TOOLS to the package opener. The drop after it must return
        // without asking, as no answer has been set up for a box here.
        w.OpenSelected();
        w.DropSelected();
        tree->setCurrentItem(category(tree, "Roles")->child(0));
        QVERIFY(!w.canDropSelected());
        w.DropSelected();
        tree->setCurrentItem(category(tree, "Functions")->child(1));
        setEditorOpener(ObjectKind::PsqlFunction, opener("function"));
        w.OpenSelected();
        // One entry for each command that was allowed. There is no drop of the packaged function
        // or of the role, although DropSelected was called on both.
        QCOMPARE(calls, QStringList({"table Straße", "drop 10 Ix ß", "package PK_TOOLS",
                                     "function Größe ƒ"}));
    }

    void fb3ObjectChanged() {
        Connected c(kFb3Schema);
        TfrmDatabaseExplorer w;
        w.LoadCatalogue();
        QTreeWidget* tree = w.tree();
        // The objects are made through the file and not through the explorer, which learns of them
        // only by the ObjectChanged calls that follow.
        c.file.exec("create function \"Zeta ß\" returns integer as begin return 0; end");
        c.file.exec("create index ix_t_ab on t (a, b)");
        c.file.exec("create role functions");
        w.ObjectChanged("Zeta ß", ObjectKind::PsqlFunction, 0);
        // Only the index's name is passed, yet the node has to read T.IX_T_AB, so the explorer
        // must find the table by itself.
        w.ObjectChanged("IX_T_AB", ObjectKind::Index, 0);
        // A role named like a category is not taken for one.
        w.ObjectChanged("FUNCTIONS", ObjectKind::Role, 0);
        QCOMPARE(childTexts(category(tree, "Functions")),
                 QStringList({"F_PLAIN", "Größe ƒ", "Zeta ß"}));
        QVERIFY(workspace().caches.FunctionNames.contains(QString("Zeta ß").toUpper()));
        QVERIFY(childTexts(category(tree, "Indices")).contains("T.IX_T_AB"));
        QVERIFY(childTexts(category(tree, "Roles")).contains("FUNCTIONS"));

        // A package compiled again shows its routines as they are now.
        c.file.exec("create or alter package \"Pack ü\" as begin procedure \"proc ü\"; "
                    "function neu returns integer; end");
        w.ObjectChanged("Pack ü", ObjectKind::Package, 0);
        // The package was in the tree before, and the same call as for a new object renews its
        // node instead of adding a second one. The count in the cache below checks the same for
        // the name.
        QCOMPARE(childTexts(category(tree, "Packages")), QStringList({"PK_TOOLS", "Pack ü"}));
        QTreeWidgetItem* pack = category(tree, "Packages")->child(1);
        QCOMPARE(childTexts(pack), QStringList({"proc ü", "NEU"}));
        QCOMPARE(workspace().caches.PackageNames.count("PACK Ü"), 1);

        // The drop also names the index without its table, and the node with the longer text still
        // has to be found and removed.
        w.ObjectChanged("IX_T_AB", ObjectKind::Index, 1);
        w.ObjectChanged("Zeta ß", ObjectKind::PsqlFunction, 1);
        w.ObjectChanged("Pack ü", ObjectKind::Package, 1);
        QVERIFY(!childTexts(category(tree, "Indices")).contains("T.IX_T_AB"));
        QCOMPARE(childTexts(category(tree, "Functions")), QStringList({"F_PLAIN", "Größe ƒ"}));
        QCOMPARE(childTexts(category(tree, "Packages")), QStringList{"PK_TOOLS"});
        QVERIFY(!workspace().caches.PackageNames.contains("PACK Ü"));
    }

    // The benchmark's script for isql-fb runs the very queries of a load.
    void benchmarkScriptHoldsTheLoadQueries() {
        // The environment variable has to name the source directory. Without it the path starts at
        // /bench and the open below fails.
        QFile file(QString::fromLocal8Bit(qgetenv("TARNWELL_SOURCE_DIR")) +
                   "/bench/catalogue-queries.sql");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList script;
        // A query counts only if it starts its line with "select " in small letters and stands
        // whole on that line; everything else in the script is passed over. Lines are cut at the
        // newline alone, so the file must not have carriage returns.
        for (const QString& line : QString::fromUtf8(file.readAll()).split('\n'))
            if (line.startsWith("select "))
                script << line;
        QStringList loaded;
        for (const CatalogueStep& step : catalogueSteps(false))
            loaded << step.query;
        // The order counts as well as the text, so a step that is added, moved or reworded needs
        // the same change in the script.
        QCOMPARE(script, loaded);
    }

    void popupEnabling_data() {
        QTest::addColumn<QString>("select");  // "", "root", "category", "object"
        QTest::addColumn<bool>("registered"); // editor opener and drop dialog
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<bool>("print");
        QTest::addColumn<bool>("create");
        QTest::newRow("nothing") << "" << true << false << false << false << true;
        QTest::newRow("root") << "root" << true << true << false << false << true;
        QTest::newRow("category") << "category" << true << true << false << false << true;
        QTest::newRow("object") << "object" << true << true << true << true << true;
        // Until the editors and the drop dialog land their items are off.
        QTest::newRow("object, nothing registered")
            << "object" << false << false << false << false << false;
        // A category can be opened without any editor, because opening it only expands it. An
        // object needs an opener for its kind.
        QTest::newRow("category, nothing registered")
            << "category" << false << true << false << false << false;
    }
    void popupEnabling() {
        QFETCH(QString, select);
        QFETCH(bool, registered);
        QFETCH(bool, open);
        QFETCH(bool, drop);
        QFETCH(bool, print);
        QFETCH(bool, create);
        // The rows run one after the other in the same process, so each starts from empty
        // registrations and not from those of the row before.
        clearEditorOpeners();
        setCommandHandler(Command::NewObject, {});
        if (registered) {
            // The functions do nothing, since the test reads only whether the menu items are on.
            // All three parts of the table opener are filled, because Print is checked as well as
            // Open.
            auto status = [](const QString&, bool, const std::function<void(const QString&)>&) {};
            setEditorOpener(ObjectKind::Table, {[](const QString&) {}, [] {}, status});
            setDropObjectRunner([](ObjectKind, const QString&, bool) {});
            setCommandHandler(Command::NewObject, [](QWidget*) {});
        }
        Connected c(kSchema);
        TfrmDatabaseExplorer w;
        w.LoadCatalogue();
        QTreeWidget* tree = w.tree();
        // Qt keeps the selection and the current item apart, so both are cleared to get a tree
        // where nothing is chosen.
        tree->clearSelection();
        tree->setCurrentItem(nullptr);
        if (select == "root")
            tree->setCurrentItem(tree->topLevelItem(0));
        else if (select == "category")
            tree->setCurrentItem(category(tree, "Tables"));
        else if (select == "object")
            tree->setCurrentItem(category(tree, "Tables")->child(0));
        // The menus set the state of their items when they are about to show. Sending the signal
        // by hand runs that step without opening a menu, which would wait for input.
        Q_EMIT w.popupMenu()->aboutToShow();
        Q_EMIT w.fileMenu()->aboutToShow();
        QMap<QString, bool> state;
        for (QAction* a : w.popupMenu()->actions())
            state[a->text()] = a->isEnabled();
        QCOMPARE(state["Open..."], open);
        QCOMPARE(state["Drop"], drop);
        QCOMPARE(state["Print"], print);
        QCOMPARE(state["Print Preview..."], print);
        QCOMPARE(state["New..."], create);
        // A text that is not in the menu would read as false from the map, so this also shows that
        // Find is there. It stays on in every row.
        QVERIFY(state["Find..."]);
        for (QAction* a : w.fileMenu()->actions())
            if (a->text() == "&Print" || a->text() == "Print Preview")
                QCOMPARE(a->isEnabled(), print);
        if (!registered && select == "object") {
            for (QAction* a : w.popupMenu()->actions())
                if (a->text() == "Drop")
                    QCOMPARE(a->toolTip(), QString("Drop (not available yet)"));
            // The Delete key neither asks nor drops.
            test::ModalDriver driver;
            // The driver has no answers prepared and only watches, so an empty list of titles
            // means that no box came up at all.
            QTest::keyClick(tree, Qt::Key_Delete);
            QVERIFY(driver.titles.isEmpty());
        }
        // cleanup() clears the openers but not the handler for new objects, so the test takes that
        // one back itself.
        clearEditorOpeners();
        setCommandHandler(Command::NewObject, {});
    }
};

TARNWELL_TEST_MAIN(TestExplorer)
#include "tst_explorer.moc"
