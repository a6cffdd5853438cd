// The drop object dialog on a real database: every drop kind, the explorer
// and open editors afterwards, the refusals, the generator warning and the
// recording of each drop.
#include "EditorTestKit.h"
#include "ModalDriver.h"
#include "TestEnvironment.h"
#include "catalog/ExplorerCategories.h"
#include "core/EditorOpeners.h"
#include "editors/EditorsFeature.h"
#include "editors/ObjectDdl.h"
#include "editors/PackageEditor.h"
#include "editors/TfrmDomains.h"
#include "editors/TfrmDropObject.h"
#include "editors/TfrmExceptions.h"
#include "editors/TfrmGenerators.h"
#include "editors/TfrmNewField.h"
#include "editors/TfrmStoredProcedure.h"
#include "editors/TfrmTables.h"
#include "editors/TfrmTrigger.h"
#include "editors/TfrmUDF.h"
#include "editors/TfrmViews.h"
#include "explorer/ExplorerLists.h"
#include "explorer/TfrmDatabaseExplorer.h"
#include "projects/ProjectController.h"
#include "projects/ProjectStore.h"
#include "projects/TfrmConnect.h"
#include "shell/TfrmTarnwellMain.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QTreeWidget>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

// The order matters: each object follows those it relies on, such as t_drop before v_drop and the
// domains before t_keep. Firebird stores unquoted names in upper case, so the tests look for
// T_ALONE, while "Psql ƒ" is quoted and keeps its case. d_free and t_alone have no dependants and
// can be dropped; d_used, d_col, d_arg and t_base are each held by one other object, for the
// refusals.
const QStringList kSchema = {
    QStringLiteral("create domain d_free as integer"),
    QStringLiteral("create domain d_used as integer"),
    QStringLiteral("create domain d_col as varchar(10)"),
    QStringLiteral("create domain d_arg as smallint"),
    QStringLiteral("create table t_drop (a integer)"),
    QStringLiteral("create table t_keep (id integer not null, c integer not null, "
                   "extra d_col, other integer, note integer, constraint uq_keep unique (c))"),
    QStringLiteral("create table t_alone (a integer)"),
    QStringLiteral("create index ix_keep on t_keep (other)"),
    QStringLiteral("create table t_base (a integer)"),
    QStringLiteral("create view v_base as select a from t_base"),
    QStringLiteral("create view v_drop as select a from t_drop"),
    QStringLiteral("create procedure p_drop as begin end"),
    QStringLiteral("create procedure p_uses (a d_used) as begin end"),
    QStringLiteral("create function f_uses (x d_arg) returns integer as begin return 1; end"),
    QStringLiteral("create trigger tr_drop for t_keep before insert as begin end"),
    QStringLiteral("create generator g_drop"),
    QStringLiteral("create exception e_drop 'no'"),
    QStringLiteral("create function \"Psql ƒ\" returns integer as begin return 1; end"),
    QStringLiteral("declare external function f_drop integer returns integer by value "
                   "entry_point 'f_drop' module_name 'no_such_lib'"),
};

// Gives the names in tree order, and an empty list when the tree has no root or no category
// carries the kind's caption. It leaves the category expanded, so a call changes what the tree
// shows but not what it holds.
QStringList namesIn(QTreeWidget* tree, ObjectKind kind) {
    QStringList names;
    QTreeWidgetItem* root = tree->topLevelItem(0);
    for (int i = 0; root && i < root->childCount(); ++i) {
        QTreeWidgetItem* category = root->child(i);
        if (category->text(0) != categoryCaption(kind))
            continue;
        // Its nodes are made when it is first expanded.
        category->setExpanded(true);
        // An index is captioned with its table: its name is kept beside.
        for (int j = 0; j < category->childCount(); ++j) {
            // An item without kNameRole data gives an invalid QVariant, and its caption then
            // serves as the name.
            const QVariant name = category->child(j)->data(0, kNameRole);
            names << (name.isValid() ? name.toString() : category->child(j)->text(0));
        }
    }
    return names;
}

// Every category's children, to see that nothing changed.
QStringList wholeTree(QTreeWidget* tree) {
    // One entry per category, empty ones included, so two snapshots compare position by position.
    // With P_DROP and P_USES as the only procedures the entry is "P_DROP,P_USES", and "P_USES"
    // after the drop.
    QStringList all;
    for (int k = 0; k < kCategoryCount; ++k)
        all << namesIn(tree, categoryKindAt(k)).join(',');
    return all;
}

} // namespace

// Each test runs against its own database made from kSchema, and mostly has three parts: take the
// state of catalogue and explorer, drop through a modal dialog that a ModalDriver answers, then
// compare the state again. Because the dialogs block, the driver has to be in place, or be
// scheduled by a timer, before the call that opens them. Editors are held in QPointers, which turn
// null on deletion; that is how the tests see an editor go.
class TestDropObject : public QObject {
    Q_OBJECT
    std::unique_ptr<SchemaDatabase> m_db;
    QPointer<TfrmDatabaseExplorer> m_explorer;

    // The catalogue is loaded before returning, so a snapshot taken next shows the state before
    // the drop.
    TfrmDatabaseExplorer* openExplorer() {
        m_explorer = new TfrmDatabaseExplorer;
        m_explorer->show();
        m_explorer->LoadCatalogue();
        return m_explorer;
    }
    // Gives the query's value as text, hence the comparisons with "0" and "1" as strings. It asks
    // through m_db->file and not m_db->connection, so it still works after a test has given up
    // that connection or disconnected the project.
    QString count(const QString& sql) const { return m_db->file.queryValue(sql); }

    // The item at path ("Drop/View") of a menu, each menu opened on the way as
    // the user opens it (its items' states set); null when there is none.
    static QAction* menuItem(QMenu* menu, const QStringList& path) {
        // For {"Drop", "View"} the first turn finds the Drop action and steps into its submenu,
        // and the second finds View there. A path that goes on past an item without a submenu ends
        // in the null check.
        QAction* found = nullptr;
        for (const QString& caption : path) {
            if (!menu)
                return nullptr;
            // The menu is never really popped up here, so the signal its slots wait for is sent by
            // hand.
            Q_EMIT menu->aboutToShow();
            // Cleared at every level, or a missing second caption would return the action of the
            // level above.
            found = nullptr;
            // Hidden actions are passed over, and the mnemonic ampersand is removed from a copy of
            // the text only. Should two visible actions share a caption, the last one is taken.
            for (QAction* a : menu->actions())
                if (a->isVisible() && a->text().remove('&') == caption)
                    found = a;
            menu = found ? found->menu() : nullptr;
        }
        return found;
    }

    // The open editor of the kind that edits name.
    static ObjectEditor* openedEditor(ObjectKind kind, const QString& name) {
        // The name is compared exactly, case included, so callers pass it as the catalogue stores
        // it. Windows of that window kind that are not an ObjectEditor are skipped by the cast.
        for (TarnwellWindow* w : TarnwellWindow::openWindows(editorWindowKind(kind)))
            if (auto* editor = qobject_cast<ObjectEditor*>(w); editor && editor->ObjectName == name)
                return editor;
        return nullptr;
    }

    // Changes the definition of the object an editor of a compiled kind shows.
    static void change(ObjectEditor* editor, ObjectKind kind) {
        // The static casts rely on kind being the editor's real kind; the caller uses one kind
        // both to find the editor and to call this. Each text holds what that row's "changed"
        // query looks for, such as 'a > 0' for the view or 'x = 1' for the procedure, so the two
        // must be edited together. Compiling is left to the caller.
        switch (kind) {
        case ObjectKind::View: // Object > Edit Definition first, as the user does
            static_cast<TfrmViews*>(editor)->EditDefinition1Click();
            static_cast<TfrmViews*>(editor)->edSQLStatement->setText(
                "create view v_drop (a) as select a from t_drop where a > 0");
            break;
        case ObjectKind::Procedure:
            static_cast<TfrmStoredProcedure*>(editor)->edStoredProc->setText(
                "create procedure p_drop as\r\ndeclare x integer;\r\nbegin\r\n  x = 1;\r\nend");
            break;
        case ObjectKind::Trigger:
            static_cast<TfrmTrigger*>(editor)->edTrigger->setText(
                "as\r\nbegin\r\n  new.c = 1;\r\nend");
            break;
        case ObjectKind::Exception:
            static_cast<TfrmExceptions*>(editor)->edExceptionText->setText("changed");
            break;
        case ObjectKind::Function:
            static_cast<TfrmUDF*>(editor)->edEntryPoint->setText("f_other");
            break;
        case ObjectKind::PsqlFunction:
            static_cast<TfrmStoredProcedure*>(editor)->edStoredProc->setText(
                "create function \"Psql \u0192\" returns integer\r\nas\r\nbegin\r\n  return "
                "2;\r\nend");
            break;
        // pk_drop is created with a header only, so compiling this body is what makes
        // rdb$package_body_source non-null.
        case ObjectKind::Package:
            static_cast<PackageEditor*>(editor)->edBody->setText(
                "recreate package body pk_drop\r\nas\r\nbegin\r\n  procedure p\r\n  as\r\n  "
                "begin\r\n  end\r\nend");
            break;
        // Tables, generators, roles and domains are changed by the caller in their own ways and do
        // not come here.
        default:
            break;
        }
    }

    // Runs the dialog, pressing OK once it is done (after the given answers to
    // the boxes it raises); returns its status text.
    // The driver starts inside the dialog's loop, so it first sees the boxes
    // the drop raises rather than the dialog before its work began.
    QString run(TfrmDropObject& dialog, std::initializer_list<QMessageBox::StandardButton> answers,
                QStringList* seen = nullptr) {
        // Declared outside the timer's lambda because it has to live through the whole modal loop
        // and be read after it. The lambda may hold it by reference since exec() does not return
        // before the dialog closes.
        std::unique_ptr<ModalDriver> driver;
        // An initializer_list only refers to its elements, so they are copied into a list that the
        // lambda can own.
        const QList<QMessageBox::StandardButton> buttons(answers);
        QTimer::singleShot(0, &dialog, [&driver, buttons] {
            driver = std::make_unique<ModalDriver>();
            for (auto b : buttons)
                driver->answer(b);
            // The OK goes last, behind the answers: with {Yes} for a generator the warning box
            // gets Yes first, and then the finished dialog gets its OK.
            driver->then(pressOkWhenDone());
        });
        dialog.exec();
        // QVERIFY cannot be used in a function that returns a value, so a failure comes back as a
        // marker text. It matches no real status, and the caller's comparison then fails showing
        // it. This one means the dialog closed before the timer fired.
        if (!driver)
            return QStringLiteral("<no driver>");
        // Handed over before the check below, so the caller has the messages even if some answer
        // was left unused.
        if (seen)
            *seen = driver->messages;
        return driver->allAnswered() ? dialog.statusText() : QStringLiteral("<unanswered>");
    }

private Q_SLOTS:
    // Qt Test calls this once before the first test, whereas init and cleanup run around every
    // test and every data row.
    void initTestCase() {
        installObjectEditorFeatures();
        installProjectFeatures();
    }
    // A new database for each row lets one row drop what another needs: the constraint row removes
    // UQ_KEEP from T_KEEP, and the column row still starts with the full table. If the check fails
    // here, Qt Test does not run the test body.
    void init() {
        clearSettings();
        m_db = std::make_unique<SchemaDatabase>(kSchema);
        QVERIFY2(m_db->connection, qPrintable(m_db->file.error()));
    }
    // Qt Test calls this after a failed test too, so the database of a failed row does not stay on
    // into the next one.
    void cleanup() { m_db.reset(); }

    // A table is given only for the kinds that belong to one (8, 9 and 10), and whether it is
    // empty picks the dialog's constructor. Names are written as the catalogue stores them, since
    // the queries compare them exactly.
    void eachKindDrops_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("gone"); // counts 0 once dropped
        QTest::newRow("0 domain") << 0 << ""
                                  << "D_FREE"
                                  << "select count(*) from rdb$fields where rdb$field_name = "
                                     "'D_FREE'";
        QTest::newRow("1 table") << 1 << ""
                                 << "T_ALONE"
                                 << "select count(*) from rdb$relations where "
                                    "rdb$relation_name = 'T_ALONE'";
        QTest::newRow("2 view") << 2 << ""
                                << "V_DROP"
                                << "select count(*) from rdb$relations where "
                                   "rdb$relation_name = 'V_DROP'";
        QTest::newRow("3 procedure") << 3 << ""
                                     << "P_DROP"
                                     << "select count(*) from rdb$procedures where "
                                        "rdb$procedure_name = 'P_DROP'";
        QTest::newRow("4 trigger") << 4 << ""
                                   << "TR_DROP"
                                   << "select count(*) from rdb$triggers where "
                                      "rdb$trigger_name = 'TR_DROP'";
        QTest::newRow("5 generator") << 5 << ""
                                     << "G_DROP"
                                     << "select count(*) from rdb$generators where "
                                        "rdb$generator_name = 'G_DROP'";
        QTest::newRow("6 exception") << 6 << ""
                                     << "E_DROP"
                                     << "select count(*) from rdb$exceptions where "
                                        "rdb$exception_name = 'E_DROP'";
        QTest::newRow("7 function") << 7 << ""
                                    << "F_DROP"
                                    << "select count(*) from rdb$functions where "
                                       "rdb$function_name = 'F_DROP'";
        // The three T_KEEP rows use parts that do not touch each other: the constraint is on C,
        // the index on OTHER, and NOTE has neither.
        QTest::newRow("8 constraint") << 8 << "T_KEEP"
                                      << "UQ_KEEP"
                                      << "select count(*) from rdb$relation_constraints "
                                         "where rdb$constraint_name = 'UQ_KEEP'";
        QTest::newRow("9 column") << 9 << "T_KEEP"
                                  << "NOTE"
                                  << "select count(*) from rdb$relation_fields where "
                                     "rdb$relation_name = 'T_KEEP' and rdb$field_name = 'NOTE'";
        QTest::newRow("10 index") << 10 << "T_KEEP"
                                  << "IX_KEEP"
                                  << "select count(*) from rdb$indices where "
                                     "rdb$index_name = 'IX_KEEP'";
        // A mixed-case name with a character outside ASCII, which has to be quoted in the drop
        // statement and must survive unchanged on its way to the catalogue.
        QTest::newRow("11 PSQL function") << 11 << ""
                                          << "Psql ƒ"
                                          << "select count(*) from rdb$functions where "
                                             "rdb$function_name = 'Psql ƒ'";
    }
    // The explorer loses the object; an open editor of it closes where editor
    // closing applies (kinds 1-7 and 11); the statement is recorded.
    void eachKindDrops() {
        QFETCH(int, kind);
        QFETCH(QString, table);
        QFETCH(QString, name);
        QFETCH(QString, gone);
        // In place before the drop, so that the statement can be found in its text afterwards.
        RecordingScript script;
        TfrmDatabaseExplorer* explorer = openExplorer();
        const ObjectKind objectKind = ObjectKind(kind);
        // A kind with an empty caption has no category in the tree. For such a kind the test
        // expects the whole tree to stay as it was.
        const bool hasCategory = !categoryCaption(objectKind).isEmpty();
        if (hasCategory)
            QVERIFY(namesIn(explorer->tree(), objectKind).contains(name));
        const QStringList treeBefore = wholeTree(explorer->tree());
        // Turns null by itself when the window is deleted, so it can be tested after the drop
        // without touching freed memory.
        QPointer<TestEditor> editor;
        const bool hasEditor = (kind >= 1 && kind <= 7) || kind == 11;
        if (hasEditor) {
            editor = new TestEditor(name, objectKind);
            editor->show();
        }
        // Without this a misspelt name would count 0 from the start and the check after the drop
        // would prove nothing.
        QCOMPARE(count(gone), QString("1"));

        QString status;
        // The form without a table takes the flag for closing editors; the one with a table has no
        // such flag. Only kind 5, the generator, raises a question, so only it is given an answer.
        // Both branches of the conditional need the same type, hence the spelled-out initializer
        // lists.
        if (table.isEmpty()) {
            TfrmDropObject dialog(nullptr, true, kind, name);
            status = run(dialog, kind == 5 ? std::initializer_list{QMessageBox::Yes}
                                           : std::initializer_list<QMessageBox::StandardButton>{});
        } else {
            TfrmDropObject dialog(nullptr, kind, table, name);
            status = run(dialog, {});
        }
        QCOMPARE(status, name + " Dropped - No Errors");
        QCOMPARE(count(gone), QString("0"));
        if (hasCategory)
            QVERIFY(!namesIn(explorer->tree(), objectKind).contains(name));
        else
            QCOMPARE(wholeTree(explorer->tree()), treeBefore);
        // The window may be deleted only by a later event, so the check keeps the event loop
        // running until the pointer is null or the time is up.
        if (hasEditor)
            QTRY_VERIFY(editor.isNull());
        // The expected text comes from the same dropStatement function for every kind, with the
        // table for kinds 8 to 10; editorDropClosesTheEditor compares a statement written out in
        // full.
        QVERIFY2(script.text().contains(dropStatement(kind, table, name)),
                 qPrintable(script.text()));
    }

    // Without an explorer to close editors too, only the flag decides.
    void closeEditorFlagDecides() {
        // Three drops in turn: flag off with success, flag on with failure, flag on with success.
        // Only the last may close an editor.
        QPointer<TestEditor> editor = new TestEditor("E_DROP", ObjectKind::Exception);
        editor->show();
        m_db->file.exec("create exception e_two 'two'");
        QPointer<TestEditor> other = new TestEditor("E_TWO", ObjectKind::Exception);
        other->show();
        {
            // With the flag off the exception is dropped, yet its editor has to stay.
            TfrmDropObject dialog(nullptr, false, 6, "E_DROP");
            QCOMPARE(run(dialog, {}), QString("E_DROP Dropped - No Errors"));
        }
        QVERIFY(editor && editor->isVisible());
        {
            // The exception was created unquoted and is stored as E_TWO, so the lower-case name
            // finds nothing and the drop fails. The status repeats the name as it was passed.
            TfrmDropObject dialog(nullptr, true, 6, "e_two");
            const QString status = run(dialog, {});
            QVERIFY2(status.startsWith("e_two Not Dropped - There Were Errors\r\n"),
                     qPrintable(status));
        }
        QVERIFY(other && other->isVisible()); // nothing dropped, nothing closed
        {
            TfrmDropObject dialog(nullptr, true, 6, "E_TWO");
            QCOMPARE(run(dialog, {}), QString("E_TWO Dropped - No Errors"));
        }
        QTRY_VERIFY(other.isNull());
        QVERIFY(editor);
        // The first drop left this editor open on purpose, so the test has to delete it.
        delete editor;
    }

    // Each domain has exactly one user in kSchema: D_USED is parameter A of P_USES, D_COL is
    // column EXTRA of T_KEEP, and D_ARG is argument X of F_USES. The texts are compared whole,
    // down to the line breaks and punctuation.
    void domainInUseIsRefused_data() {
        QTest::addColumn<QString>("domain");
        QTest::addColumn<QString>("text");
        QTest::newRow("procedure parameter")
            << "D_USED"
            << "unsuccessful metadata update.\r\ncolumn \"D_USED\" is in use by the stored "
               "procedure \"P_USES\" (local name \"A\" and cannot be dropped.";
        QTest::newRow("table column")
            << "D_COL"
            << "unsuccessful metadata update.\r\ncolumn \"D_COL\" is in use by the table "
               "\"T_KEEP\" (local name \"EXTRA\" and cannot be dropped.";
        QTest::newRow("function argument")
            << "D_ARG"
            << "unsuccessful metadata update.\r\ncolumn \"D_ARG\" is in use by the function "
               "\"F_USES\" (local name \"X\" and cannot be dropped.";
    }
    void domainInUseIsRefused() {
        QFETCH(QString, domain);
        QFETCH(QString, text);
        RecordingScript script;
        TfrmDatabaseExplorer* explorer = openExplorer();
        const QStringList before = wholeTree(explorer->tree());
        // Kind 0 is the domain. After the refusal four things must agree: the dialog has not
        // succeeded, the domain is still in the catalogue, the tree is unchanged and nothing was
        // recorded.
        TfrmDropObject dialog(nullptr, true, 0, domain);
        QCOMPARE(run(dialog, {}), domain + " Not Dropped - There Were Errors\r\n" + text);
        QVERIFY(!dialog.succeeded());
        QCOMPARE(count("select count(*) from rdb$fields where rdb$field_name = '" + domain + "'"),
                 QString("1"));
        QCOMPARE(wholeTree(explorer->tree()), before);
        QCOMPARE(script.text(), QString());
    }

    void failedDropLeavesExplorerUnchanged() {
        RecordingScript script;
        TfrmDatabaseExplorer* explorer = openExplorer();
        const QStringList before = wholeTree(explorer->tree());
        TfrmDropObject dialog(nullptr, true, 1, "T_BASE"); // a view depends on it
        const QString status = run(dialog, {});
        QVERIFY2(status.startsWith("T_BASE Not Dropped - There Were Errors\r\n"),
                 qPrintable(status));
        // V_BASE selects column A, so the error names that column. Only the opening line and this
        // name are checked, not the rest of the message.
        QVERIFY2(status.contains("T_BASE.A"), qPrintable(status));
        QCOMPARE(wholeTree(explorer->tree()), before);
        QCOMPARE(script.text(), QString());
    }

    void generatorAnsweredNoChangesNothing() {
        RecordingScript script;
        TfrmDatabaseExplorer* explorer = openExplorer();
        const QStringList before = wholeTree(explorer->tree());
        TfrmDropObject dialog(nullptr, true, 5, "G_DROP");
        // Compared as a whole list below, which shows that the warning came up once and no other
        // message with it.
        QStringList seen;
        QCOMPARE(run(dialog, {QMessageBox::No}, &seen), QString("Drop Action Cancelled."));
        QCOMPARE(seen, QStringList({generatorDropWarning("G_DROP")}));
        QCOMPARE(count("select count(*) from rdb$generators where rdb$generator_name = 'G_DROP'"),
                 QString("1"));
        QCOMPARE(wholeTree(explorer->tree()), before);
        QCOMPARE(script.text(), QString());
    }

    void invalidKindSaysSo() {
        // 99 is no drop kind. The dialog must still reach its finished state, or its OK would
        // never come; it is finished without having succeeded.
        TfrmDropObject dialog(nullptr, true, 99, "X");
        QStringList seen;
        run(dialog, {QMessageBox::Ok}, &seen);
        QCOMPARE(seen, QStringList({"Invalid Drop Type"}));
        QVERIFY(dialog.finished());
        QVERIFY(!dialog.succeeded());
    }

    // The explorer's Drop asks, then really drops through the registered dialog.
    void explorerDropRunsTheDialog() {
        TfrmDatabaseExplorer* explorer = openExplorer();
        QTreeWidget* tree = explorer->tree();
        QTreeWidgetItem* root = tree->topLevelItem(0);
        QTreeWidgetItem* node = nullptr;
        // All categories are searched by caption. P_DROP occurs once in kSchema, so it does not
        // matter that the loops run on after finding it.
        for (int i = 0; i < root->childCount(); ++i) {
            root->child(i)->setExpanded(true); // its nodes are made as it opens
            for (int j = 0; j < root->child(i)->childCount(); ++j)
                if (root->child(i)->child(j)->text(0) == "P_DROP")
                    node = root->child(i)->child(j);
        }
        QVERIFY(node);
        tree->setCurrentItem(node);
        // Made before DropSelected, which returns only when its modal windows are closed. Unlike
        // in run(), the first window here is the explorer's question, so the driver may start
        // early.
        ModalDriver driver;
        driver.answer(QMessageBox::Yes).then(pressOkWhenDone());
        explorer->DropSelected();
        QVERIFY(driver.allAnswered());
        // Index 0 is the question and index 1 the drop dialog. value() gives an empty string when
        // there were fewer windows, so the comparison fails instead of reading past the end.
        QCOMPARE(driver.titles.value(1), QString("Dropping..."));
        QCOMPARE(count("select count(*) from rdb$procedures where rdb$procedure_name = 'P_DROP'"),
                 QString("0"));
        QVERIFY(!namesIn(tree, ObjectKind::Procedure).contains("P_DROP"));
    }

    // Every kind of editor through its life on the program's own connection to
    // an embedded database, opened as a project: opened, changed and compiled;
    // dropped from inside (Object > Drop, Yes) while the explorer is open, which
    // hears of the drop while the editor's drop dialog still runs; then
    // Disconnect with another editor of the kind open. The dialog reports, then
    // the editor goes; the explorer and the other editors stay until Disconnect
    // closes them. The catalogue holds the change, loses the dropped object and
    // keeps the other one. The domain dialog is modal and has no Drop of its
    // own: the drop dialog drops it.
    void dropFromEveryEditorKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("gone");
        QTest::addColumn<int>("extraYes");    // boxes the dialog raises (the generator's warning)
        QTest::addColumn<QString>("changed"); // gives "1" once the change is in
        QTest::addColumn<QString>("kept");    // another of the kind, open through Disconnect
        QTest::addColumn<QString>("keptThere");
        QTest::addColumn<QString>("dropItem"); // in the Object menu
        // The parameters are not in column order: extraYes comes last so that it can default to 0,
        // as only the generator sets it. Tables and views have Drop as a submenu in the Object
        // menu, so their path has two parts.
        const auto row = [](const char* tag, ObjectKind kind, const char* name, const char* gone,
                            const char* changed, const char* kept, const char* keptThere,
                            int extraYes = 0) {
            QTest::newRow(tag) << int(kind) << QString(name) << QString(gone) << extraYes
                               << QString(changed) << QString(kept) << QString(keptThere)
                               << (kind == ObjectKind::Table  ? QString("Drop/Table")
                                   : kind == ObjectKind::View ? QString("Drop/View")
                                                              : QString("Drop"));
        };
        // The new field is typed as "added" and stored in upper case, which is why the query asks
        // for ADDED.
        row("table", ObjectKind::Table, "T_ALONE",
            "select count(*) from rdb$relations where rdb$relation_name = 'T_ALONE'",
            "select count(*) from rdb$relation_fields where rdb$relation_name = 'T_ALONE' and "
            "rdb$field_name = 'ADDED'",
            "T_KEEP", "select count(*) from rdb$relations where rdb$relation_name = 'T_KEEP'");
        row("view", ObjectKind::View, "V_DROP",
            "select count(*) from rdb$relations where rdb$relation_name = 'V_DROP'",
            "select count(*) from rdb$relations where rdb$relation_name = 'V_DROP' and "
            "rdb$view_source containing 'a > 0'",
            "V_BASE", "select count(*) from rdb$relations where rdb$relation_name = 'V_BASE'");
        row("procedure", ObjectKind::Procedure, "P_DROP",
            "select count(*) from rdb$procedures where rdb$procedure_name = 'P_DROP'",
            "select count(*) from rdb$procedures where rdb$procedure_name = 'P_DROP' and "
            "rdb$procedure_source containing 'x = 1'",
            "P_KEEP", "select count(*) from rdb$procedures where rdb$procedure_name = 'P_KEEP'");
        row("trigger", ObjectKind::Trigger, "TR_DROP",
            "select count(*) from rdb$triggers where rdb$trigger_name = 'TR_DROP'",
            "select count(*) from rdb$triggers where rdb$trigger_name = 'TR_DROP' and "
            "rdb$trigger_source containing 'new.c = 1'",
            "TR_KEEP", "select count(*) from rdb$triggers where rdb$trigger_name = 'TR_KEEP'");
        // rdb$database holds a single row, so the count is 1 exactly when the generator stands at
        // 7. A step of 0 reads the value without moving it.
        row("generator", ObjectKind::Generator, "G_DROP",
            "select count(*) from rdb$generators where rdb$generator_name = 'G_DROP'",
            "select count(*) from rdb$database where gen_id(G_DROP, 0) = 7", "G_KEEP",
            "select count(*) from rdb$generators where rdb$generator_name = 'G_KEEP'", 1);
        row("exception", ObjectKind::Exception, "E_DROP",
            "select count(*) from rdb$exceptions where rdb$exception_name = 'E_DROP'",
            "select count(*) from rdb$exceptions where rdb$exception_name = 'E_DROP' and "
            "rdb$message = 'changed'",
            "E_KEEP", "select count(*) from rdb$exceptions where rdb$exception_name = 'E_KEEP'");
        row("UDF", ObjectKind::Function, "F_DROP",
            "select count(*) from rdb$functions where rdb$function_name = 'F_DROP'",
            "select count(*) from rdb$functions where rdb$function_name = 'F_DROP' and "
            "rdb$entrypoint = 'f_other'",
            "F_KEEP", "select count(*) from rdb$functions where rdb$function_name = 'F_KEEP'");
        // The kept name is empty because a modal dialog cannot stay open beside the rest. D_USED
        // is only looked up at the end, to show that another domain survived.
        row("domain", ObjectKind::Domain, "D_FREE",
            "select count(*) from rdb$fields where rdb$field_name = 'D_FREE'",
            "select count(*) from rdb$fields where rdb$field_name = 'D_FREE' and "
            "rdb$description = 'walked'",
            "", "select count(*) from rdb$fields where rdb$field_name = 'D_USED'");
        row("function", ObjectKind::PsqlFunction, "Psql \u0192",
            "select count(*) from rdb$functions where rdb$function_name = 'Psql \u0192'",
            "select count(*) from rdb$functions where rdb$function_name = 'Psql \u0192' and "
            "rdb$function_source containing 'return 2'",
            "F_USES", "select count(*) from rdb$functions where rdb$function_name = 'F_USES'");
        row("package", ObjectKind::Package, "PK_DROP",
            "select count(*) from rdb$packages where rdb$package_name = 'PK_DROP'",
            "select count(*) from rdb$packages where rdb$package_name = 'PK_DROP' and "
            "rdb$package_body_source is not null",
            "PK_KEEP", "select count(*) from rdb$packages where rdb$package_name = 'PK_KEEP'");
        row("role", ObjectKind::Role, "R_DROP",
            "select count(*) from rdb$roles where rdb$role_name = 'R_DROP'",
            "select count(*) from rdb$roles where rdb$role_name = 'R_DROP' and "
            "rdb$description = 'walked'",
            "R_KEEP", "select count(*) from rdb$roles where rdb$role_name = 'R_KEEP'");
    }
    void dropFromEveryEditorKind() {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, gone);
        QFETCH(int, extraYes);
        QFETCH(QString, changed);
        QFETCH(QString, kept);
        QFETCH(QString, keptThere);
        QFETCH(QString, dropItem);
        const ObjectKind objectKind = ObjectKind(kind);
        // Adds what the rows need beyond kSchema, which has no packages or roles and no second
        // trigger, generator, exception or external function. It has to come before the explorer
        // loads, or the tree would not list them.
        m_db->file.exec({"create package pk_drop as begin procedure p; end", "create role r_drop",
                         "create procedure p_keep as begin end",
                         "create trigger tr_keep for t_keep after insert as begin end",
                         "create generator g_keep", "create exception e_keep 'kept'",
                         "declare external function f_keep integer returns integer by value "
                         "entry_point 'f_keep' module_name 'no_such_lib'",
                         "create package pk_keep as begin procedure p; end", "create role r_keep"});
        // The program's own connection, opened as the user does.
        m_db->connection.reset();
        // The fixture's connection is given up just above, so that the editors work on the one the
        // project opens.
        TfrmTarnwellMain strip;
        strip.show();
        ProjectController* project = ProjectController::of(&strip);
        ProjectStore::writeNew("Walk", m_db->file.connectPath(), "");
        {
            // Has to exist before ConnectDatabase, which raises the login dialog and waits for it.
            // Any other window is rejected so that the test fails on the checks below rather than
            // hanging.
            ModalDriver login;
            login.then([](QWidget* w) {
                auto* dialog = qobject_cast<TfrmConnect*>(w);
                if (!dialog)
                    return ModalDriver::rejectDialog()(w);
                dialog->edUserName->setText("SYSDBA");
                // Firebird does not check the password for an embedded attachment, so any text
                // will do.
                dialog->edPassword->setText("any");
                dialog->btnOKClick();
            });
            project->OpenProject("Walk");
            project->ConnectDatabase();
            QVERIFY2(login.allAnswered(), qPrintable(login.unexpected.join(',')));
            QVERIFY(project->Connected());
        }
        TfrmDatabaseExplorer* explorer = openExplorer();
        QCOMPARE(count(gone), QString("1"));

        // Opened and changed, then compiled.
        QPointer<ObjectEditor> editor;
        // openObjectEditor returns here only once the driver has closed the dialog. The editor
        // pointer therefore stays null for domains, and the later steps branch on that.
        if (objectKind == ObjectKind::Domain) {
            ModalDriver driver;
            driver.then([](QWidget* w) {
                if (auto* d = qobject_cast<TfrmDomains*>(w)) {
                    d->edDoco->setPlainText("walked");
                    d->accept();
                }
                // accept() leaves the dialog open if the change is refused; rejecting it then ends
                // the modal loop, and the count of the changed row reports the failure.
                if (w->isVisible()) // refused: the test sees the change missing
                    ModalDriver::rejectDialog()(w);
            });
            QVERIFY(openObjectEditor(objectKind, name));
            QVERIFY2(driver.allAnswered(), qPrintable(driver.titles.join(',')));
        } else {
            QVERIFY(openObjectEditor(objectKind, name));
            editor = openedEditor(objectKind, name);
            QVERIFY(editor);
            // Stays in place if no step ever sets it, so a failure below shows that no status was
            // read.
            QString status = "<none>";
            ModalDriver driver;
            switch (objectKind) {
            // A table is changed by adding a column: the first window is the field dialog, and the
            // second is the one whose status is kept.
            case ObjectKind::Table:
                driver
                    .then([](QWidget* w) {
                        if (auto* d = qobject_cast<TfrmNewField*>(w)) {
                            d->edColumn->setText("added");
                            d->accept();
                        }
                    })
                    .then(keepStatus(&status));
                static_cast<TfrmTables*>(editor.data())->newField();
                break;
            // Resetting the value asks a question but gives no status to read, so the expected
            // text is set by hand to pass the shared check. The proof is the query for the value 7
            // further down.
            case ObjectKind::Generator:
                static_cast<TfrmGenerators*>(editor.data())->udGenerator->setText("7");
                driver.answer(QMessageBox::Yes);
                static_cast<TfrmGenerators*>(editor.data())->ResetValue1Click();
                status = "Compile Completed - No Errors";
                break;
            // Saving the documentation is expected to raise no window at all, so the driver gets
            // no steps. Here too the status is set by hand and the query decides.
            case ObjectKind::Role:
                editor->edDoco->setText("walked");
                editor->SaveDocumentation1Click();
                status = "Compile Completed - No Errors";
                break;
            // The remaining kinds share one path: new text in the editor, then Compile, whose
            // dialog holds the call until the driver has kept its status.
            default:
                change(editor, objectKind);
                driver.then(keepStatus(&status));
                editor->Compile1Click();
                break;
            }
            QVERIFY2(driver.allAnswered(),
                     qPrintable((driver.titles + driver.messages + driver.unexpected).join('|')));
            QCOMPARE(status, QString("Compile Completed - No Errors"));
        }
        QCOMPARE(count(changed), QString("1"));

        // Another of the kind, and an editor of another kind, stay open.
        QPointer<ObjectEditor> keptEditor;
        if (!kept.isEmpty()) {
            QVERIFY(openObjectEditor(objectKind, kept));
            keptEditor = openedEditor(objectKind, kept);
            QVERIFY(keptEditor);
        }
        QPointer<TestEditor> other = new TestEditor("P_USES");
        other->show();

        // Dropped from inside.
        {
            ModalDriver driver;
            // The steps must stand in the order the windows appear. A generator needs Yes, Yes and
            // OK, a procedure Yes and OK, and a domain, which has no editor, just the OK.
            if (editor)
                driver.answer(QMessageBox::Yes); // the editor's question
            for (int i = 0; i < extraYes; ++i)
                driver.answer(QMessageBox::Yes);
            driver.then(pressOkWhenDone());
            if (editor) {
                // "Drop/View" splits into two captions and "Drop" into one. The action is
                // triggered only if it is visible and enabled, as for a user.
                QAction* drop = menuItem(editor->mnuObject, dropItem.split('/'));
                QVERIFY(drop && drop->isEnabled());
                drop->trigger();
            } else {
                QVERIFY(runDropObject(objectKind, name, true));
            }
            QVERIFY2(driver.allAnswered(), qPrintable(driver.titles.join(',')));
        }
        QCOMPARE(count(gone), QString("0"));
        // Whatever closed the editor, it is freed once the loop has run.
        QCoreApplication::processEvents();
        // processEvents() does not carry out deleteLater() requests when called from outside a
        // running loop, so these are delivered explicitly. Without this the editor could still
        // exist at the next check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(editor.isNull());
        QVERIFY(explorer && explorer->isVisible());
        QVERIFY(!namesIn(explorer->tree(), objectKind).contains(name));
        QVERIFY(other && other->isVisible());
        // Passes at once for the domain row, which has no kept editor; in the other rows the
        // second editor of the kind must still be on screen.
        QVERIFY(kept.isEmpty() || (keptEditor && keptEditor->isVisible()));

        // Disconnect closes the editors left open; the connection goes.
        {
            ModalDriver driver;
            driver.answer(QMessageBox::Yes);
            strip.runCommand(Command::Disconnect);
            QVERIFY2(driver.allAnswered(),
                     qPrintable((driver.titles + driver.messages + driver.unexpected).join('|')));
        }
        // Both editors must be gone, but their deletion may take some turns of the event loop. For
        // the domain row keptEditor was null from the start.
        QTRY_VERIFY(other.isNull() && keptEditor.isNull());
        QVERIFY(!project->Connected());
        // Asked through the fixture's file, which does not depend on the project's connection that
        // has just been closed.
        QCOMPARE(count(keptThere), QString("1"));
        QCOMPARE(count(gone), QString("0"));
        // Removes the windows Disconnect left open, so that the next row starts without them.
        for (TarnwellWindow* w : TarnwellWindow::openWindows())
            delete w;
    }

    // Object > Drop in an editor: the question, the dialog, then the window goes.
    void editorDropClosesTheEditor() {
        RecordingScript script;
        QPointer<TestEditor> editor = new TestEditor("P_DROP");
        editor->show();
        // Drop1Click blocks until the drop dialog is closed, so both steps are queued beforehand:
        // Yes for the question, then OK.
        ModalDriver driver;
        driver.answer(QMessageBox::Yes).then(pressOkWhenDone());
        editor->Drop1Click();
        QVERIFY(driver.allAnswered());
        QCOMPARE(driver.messages.value(0),
                 QString("Are you sure that you wish to drop the stored procedure \"P_DROP\"?"));
        QCOMPARE(count("select count(*) from rdb$procedures where rdb$procedure_name = 'P_DROP'"),
                 QString("0"));
        QTRY_VERIFY(editor.isNull());
        QVERIFY(script.text().contains("drop procedure P_DROP;"));
    }

    // The busy bar shows only while the drop works (here: while its warning
    // is up); before and after it an empty bar would read as a field.
    void busyBarOnlyWhileWorking() {
        TfrmDropObject dialog(nullptr, true, int(ObjectKind::Generator), "G_DROP");
        QProgressBar* bar = dialog.aniCompile;
        // The dialog is not shown yet, so isVisible() would be false whatever the bar's own state.
        // isVisibleTo() tells whether the bar would appear together with the dialog.
        QVERIFY(!bar->isVisibleTo(&dialog));
        // Both flags start at the value that fails the test, so a step that never runs cannot pass
        // unnoticed.
        bool busyWhileAsking = false;
        bool shownAfter = true;
        std::unique_ptr<ModalDriver> driver;
        // Started inside the dialog's loop: the first modal it sees is the
        // warning, which comes while the work runs.
        QTimer::singleShot(0, &dialog, [&] {
            driver = std::make_unique<ModalDriver>();
            driver->then([&](QWidget* w) {
                // A QProgressBar whose minimum and maximum are both 0 shows a moving busy sign
                // instead of a percentage.
                busyWhileAsking = bar->isVisible() && bar->maximum() == 0;
                if (auto* box = qobject_cast<QMessageBox*>(w))
                    box->button(QMessageBox::No)->click();
            });
            driver->then([&](QWidget* w) {
                // Read before OK is pressed, because closing the dialog would hide the bar as well
                // and the result would say nothing.
                shownAfter = bar->isVisible();
                pressOkWhenDone()(w);
            });
        });
        dialog.exec();
        QVERIFY(driver && driver->allAnswered());
        QVERIFY(busyWhileAsking);
        QVERIFY(!shownAfter);
        QCOMPARE(dialog.statusText(), QString("Drop Action Cancelled."));
    }
};

// The class with Q_OBJECT is defined in this source file itself, so the generated moc code has to
// be included after it.
TARNWELL_TEST_MAIN(TestDropObject)
#include "tst_dropobject.moc"
