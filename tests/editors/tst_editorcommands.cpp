// The object editors' commands as the user reaches them: a shortcut acts on the
// enabling of the moment (after a page change, a first compile, Edit
// Definition), every item of every kind has a row in its state table, and the
// view editor's Drop submenu follows the view.
#include "EditorTestKit.h"
#include "ModalDriver.h"
#include "TestEnvironment.h"
#include "db/ResultSetModel.h"
#include "editors/PackageEditor.h"
#include "editors/PsqlFunctionEditor.h"
#include "editors/RoleEditor.h"
#include "editors/TfrmExceptions.h"
#include "editors/TfrmGenerators.h"
#include "editors/TfrmStoredProcedure.h"
#include "editors/TfrmTables.h"
#include "editors/TfrmTrigger.h"
#include "editors/TfrmUDF.h"
#include "editors/TfrmViews.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTabWidget>
#include <QTreeWidget>
#include <memory>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

const QStringList kSchema = {
    QStringLiteral("create table emp (id integer not null primary key, name varchar(20))"),
    QStringLiteral("create view v_emp as select id, name from emp"),
    QStringLiteral("create procedure get_count returns (n integer) as begin "
                   "select count(*) from emp into :n; suspend; end"),
    QStringLiteral("create function seven returns integer as begin return 7; end"),
    QStringLiteral("create trigger emp_bi for emp active before insert position 0 as begin end"),
    QStringLiteral("create exception e_bad 'Bad thing'"),
    QStringLiteral("create package pk as begin procedure p; end"),
    QStringLiteral("create package body pk as begin procedure p as begin end end"),
    QStringLiteral("create generator g_emp"),
    QStringLiteral("create role clerk"),
    QStringLiteral("declare external function ext_abs double precision returns double precision "
                   "by value entry_point 'IB_UDF_abs' module_name 'ib_udf'"),
};

// The editors by kind; name empty opens a new object.
ObjectEditor* openEditor(ObjectKind kind, const QString& name) {
    switch (kind) {
    case ObjectKind::Procedure:
        return new TfrmStoredProcedure(name);
    case ObjectKind::PsqlFunction:
        return new PsqlFunctionEditor(name);
    case ObjectKind::View:
        return new TfrmViews(name);
    case ObjectKind::Trigger:
        return new TfrmTrigger(name);
    case ObjectKind::Exception:
        return new TfrmExceptions(name);
    case ObjectKind::Package:
        return new PackageEditor(name);
    case ObjectKind::Generator:
        return new TfrmGenerators(name);
    case ObjectKind::Role:
        return new RoleEditor(name);
    case ObjectKind::Function:
        return new TfrmUDF(name);
    case ObjectKind::Table:
        return new TfrmTables(name);
    default:
        return nullptr;
    }
}

void activate(QWidget* w) {
    w->show();
    w->raise();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// As the user opens the Object menu: every item's enabling for this page.
void openObjectMenu(ObjectEditor* w) {
    Q_EMIT w->mnuObject->aboutToShow();
    Q_EMIT w->mnuObject->aboutToHide();
}

// The key where the user types it: the window's focus widget.
void press(ObjectEditor* w, const QKeySequence& key) {
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != w)
        target = w;
    const QKeyCombination combination = key[0];
    QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
}

enum class Before { PageChange, FirstCompile, EditDefinition, TextTyped };

} // namespace

Q_DECLARE_METATYPE(tarnwell::ObjectKind)
Q_DECLARE_METATYPE(Before)

class TestEditorCommands : public QObject {
    Q_OBJECT
    std::unique_ptr<SchemaDatabase> m_db;

private Q_SLOTS:
    void initTestCase() {
        m_db = std::make_unique<SchemaDatabase>(kSchema);
        QVERIFY2(m_db->connection, qPrintable(m_db->file.error()));
    }
    void cleanup() {
        for (TarnwellWindow* w : TarnwellWindow::openWindows())
            delete w;
    }

    // The menus last opened on another page (or before the object was
    // compiled, or before Edit Definition) do not decide what the key does.
    void shortcutActsOnTheStateOfTheMoment_data() {
        QTest::addColumn<ObjectKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<Before>("before");
        QTest::addColumn<int>("command");
        // The dialog the command opens; empty: the rows show on Results View.
        QTest::addColumn<QString>("opens");
        const int compile = int(EditorCommand::Compile);
        const int execute = int(EditorCommand::Kind2);
        const QString compiling = QStringLiteral("Compiling...");
        QTest::newRow("procedure: Compile after a page change")
            << ObjectKind::Procedure << "GET_COUNT" << Before::PageChange << compile << compiling;
        QTest::newRow("procedure: Execute after a page change")
            << ObjectKind::Procedure << "GET_COUNT" << Before::PageChange << execute << QString();
        QTest::newRow("new procedure: Execute after its first compile")
            << ObjectKind::Procedure << "" << Before::FirstCompile << execute << QString();
        QTest::newRow("new procedure: Compile once it has text again")
            << ObjectKind::Procedure << "" << Before::TextTyped << compile << compiling;
        QTest::newRow("function: Compile after a page change")
            << ObjectKind::PsqlFunction << "SEVEN" << Before::PageChange << compile << compiling;
        QTest::newRow("function: Execute after a page change")
            << ObjectKind::PsqlFunction << "SEVEN" << Before::PageChange << execute << QString();
        QTest::newRow("trigger: Compile after a page change")
            << ObjectKind::Trigger << "EMP_BI" << Before::PageChange << compile << compiling;
        QTest::newRow("exception: Compile after a page change")
            << ObjectKind::Exception << "E_BAD" << Before::PageChange << compile << compiling;
        QTest::newRow("package: Compile after a page change")
            << ObjectKind::Package << "PK" << Before::PageChange << compile << compiling;
        QTest::newRow("view: Compile after Edit Definition")
            << ObjectKind::View << "V_EMP" << Before::EditDefinition << compile << compiling;
    }
    void shortcutActsOnTheStateOfTheMoment() {
        QFETCH(ObjectKind, kind);
        QFETCH(QString, name);
        QFETCH(Before, before);
        QFETCH(int, command);
        QFETCH(QString, opens);
        ObjectEditor* w = openEditor(kind, name);
        QVERIFY(w);
        activate(w);
        QAction* action = w->commandAction(EditorCommand(command));
        QVERIFY(action);
        QVERIFY(!action->shortcut().isEmpty());

        switch (before) {
        case Before::PageChange: {
            // The menu opened on the documentation page leaves the command off ...
            const int docs = w->pgEditor->indexOf(w->edDoco);
            QVERIFY(docs > 0);
            w->pgEditor->setCurrentIndex(docs);
            openObjectMenu(w);
            QVERIFY(!action->isEnabled());
            w->pgEditor->setCurrentIndex(0);
            break;
        }
        case Before::FirstCompile: {
            w->edSource->setText("create procedure counted returns (n integer) as begin "
                                 "select count(*) from emp into :n; suspend; end");
            openObjectMenu(w); // Execute is off while the procedure is new
            QVERIFY(!action->isEnabled());
            ModalDriver driver; // a name of its own: "create a new stored proc?"
            driver.answer(QMessageBox::Yes).then(pressOkWhenDone());
            press(w, w->commandAction(EditorCommand::Compile)->shortcut());
            QVERIFY(driver.allAnswered());
            QVERIFY(!w->NewObject);
            activate(w); // back from the compile dialog
            break;
        }
        case Before::TextTyped: {
            // No menu opens between: only the key itself can find Compile on.
            w->edSource->clear();
            openObjectMenu(w);
            QVERIFY(!action->isEnabled());
            w->edSource->setText("create procedure new_procedure as begin end");
            break;
        }
        case Before::EditDefinition: {
            openObjectMenu(w); // nothing to compile until the definition opens
            QVERIFY(!action->isEnabled());
            w->commandAction(EditorCommand::Kind1)->trigger();
            QVERIFY(!w->edSource->isReadOnly());
            break;
        }
        }
        // ... and is on again once it applies, before any menu opens.
        if (before != Before::TextTyped)
            QVERIFY(action->isEnabled());

        ModalDriver driver;
        if (!opens.isEmpty())
            driver.then(pressOkWhenDone());
        press(w, action->shortcut());
        QVERIFY2(driver.allAnswered(), qPrintable(driver.unexpected.join(',')));
        if (opens.isEmpty()) {
            auto* routine = qobject_cast<TfrmStoredProcedure*>(w);
            QVERIFY(routine);
            QCOMPARE(w->pgEditor->currentWidget(), routine->tsExecute);
            QCOMPARE(routine->dsResults->rowCount(), 1);
        } else {
            QCOMPARE(driver.titles, QStringList({opens}));
        }
        if (w->edSource)
            w->edSource->setModified(false);
    }

    // An item whose command the kind's table does not list would stay off for good.
    void everyItemHasAStateRow_data() {
        QTest::addColumn<ObjectKind>("kind");
        QTest::addColumn<QString>("name");
        const struct {
            ObjectKind kind;
            const char* name;
        } kinds[] = {{ObjectKind::Procedure, "GET_COUNT"}, {ObjectKind::PsqlFunction, "SEVEN"},
                     {ObjectKind::View, "V_EMP"},          {ObjectKind::Trigger, "EMP_BI"},
                     {ObjectKind::Exception, "E_BAD"},     {ObjectKind::Package, "PK"},
                     {ObjectKind::Generator, "G_EMP"},     {ObjectKind::Role, "CLERK"},
                     {ObjectKind::Function, "EXT_ABS"},    {ObjectKind::Table, "EMP"}};
        for (const auto& k : kinds)
            QTest::newRow(k.name) << k.kind << QString::fromLatin1(k.name);
    }
    void everyItemHasAStateRow() {
        QFETCH(ObjectKind, kind);
        QFETCH(QString, name);
        std::unique_ptr<ObjectEditor> w(openEditor(kind, name));
        QVERIFY(w);
        QCOMPARE(w->commandsWithoutRow(), QList<EditorCommand>());
    }

    // Object > Drop (Trigger, View) of the view editor: there to use for a view
    // in the database, on every page; off for a view not yet compiled.
    void viewDropSubmenuFollowsTheView() {
        TfrmViews w("V_EMP");
        w.show();
        QAction* drop = w.commandAction(EditorCommand::Kind3);
        QVERIFY(drop && drop->menu());
        for (int page = 0; page < w.pgEditor->count(); ++page) {
            w.pgEditor->setCurrentIndex(page);
            openObjectMenu(&w);
            QVERIFY2(drop->isEnabled(), qPrintable(w.pgEditor->tabText(page)));
        }
        TfrmViews fresh("");
        fresh.show();
        openObjectMenu(&fresh);
        QVERIFY(!fresh.commandAction(EditorCommand::Kind3)->isEnabled());
        fresh.edSource->setModified(false);
    }

    // Save Documentation is on the Object menu of the kinds with a
    // documentation page only.
    void saveDocumentationOnlyWithItsPage_data() {
        QTest::addColumn<ObjectKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("listed");
        QTest::newRow("generator") << ObjectKind::Generator << "G_EMP" << false;
        QTest::newRow("exception") << ObjectKind::Exception << "E_BAD" << true;
        QTest::newRow("procedure") << ObjectKind::Procedure << "GET_COUNT" << true;
        QTest::newRow("table") << ObjectKind::Table << "EMP" << true;
    }
    void saveDocumentationOnlyWithItsPage() {
        QFETCH(ObjectKind, kind);
        QFETCH(QString, name);
        QFETCH(bool, listed);
        std::unique_ptr<ObjectEditor> w(openEditor(kind, name));
        QVERIFY(w);
        QCOMPARE(w->edDoco != nullptr, listed);
        QCOMPARE(w->commandAction(EditorCommand::SaveDocumentation)->isVisible(), listed);
    }
};

TARNWELL_TEST_MAIN(TestEditorCommands)
#include "tst_editorcommands.moc"
