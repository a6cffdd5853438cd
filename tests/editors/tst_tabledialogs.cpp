// The column, constraint and index dialogs of the table editor driven headless,
// and the column properties flow on a real database: what each dialog builds,
// each refusal it shows, and the changes the flow applies (or, refused, does
// not apply).
#include "ConnectedWorkspace.h"
#include "EditorTestKit.h"
#include "ModalDriver.h"
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "catalog/TableCatalogue.h"
#include "core/Workspace.h"
#include "editors/ColumnProperties.h"
#include "editors/TableColumnsPage.h"
#include "editors/TfrmFieldParameters.h"
#include "editors/TfrmNewConstraint.h"
#include "editors/TfrmNewField.h"
#include "editors/TfrmNewIndex.h"
#include "editors/TfrmTables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

// The tests lean on details here. "Straße" is varchar(40) and null in the sole row, so D_SHORT is
// too narrow for it and a NOT NULL on it must fail. D_CENTS carries a default, a not null, a check
// and a description, so one domain fills the whole properties page. "Order Lines" has five columns
// at positions 0 to 4, so an added one lands at 5. Domains stand before the tables that use them.
const QStringList kSchema = {
    QStringLiteral("create domain D_MONEY as integer"),
    QStringLiteral("create domain D_CENTS as numeric(9,2) default 0 not null check (value >= 0)"),
    QStringLiteral("comment on domain D_CENTS is 'cents'"),
    QStringLiteral("create domain D_NAME as varchar(40)"),
    QStringLiteral("create domain D_SHORT as varchar(5)"),
    QStringLiteral("create domain D_WIDE_NN as varchar(60) not null"),
    QStringLiteral("create domain \"d lower\" as varchar(10)"),
    QStringLiteral("create table \"Order Lines\" (ID integer not null, \"Straße\" varchar(40), "
                   "QTY integer default 1, NOTE varchar(20), TWICE computed by (QTY * 2))"),
    QStringLiteral("create table CUSTOMERS (ID integer not null primary key, NAME D_NAME)"),
    QStringLiteral("comment on column \"Order Lines\".\"Straße\" is 'street'"),
    QStringLiteral("insert into \"Order Lines\" (ID, \"Straße\", QTY) values (1, null, 2)"),
};

// Every named input control of a dialog with what it shows, to see that a
// refused OK leaves each as the user left it.
QStringList shownValues(QWidget* dialog) {
    // Returns one "objectName=value" entry per control in the order findChildren meets them. Two
    // lists compare equal just when the controls, their order and their values all match, so take
    // both from the same dialog object.
    QStringList out;
    // The search is recursive, so inner widgets such as the line edit inside a spin box are listed
    // too. That does no harm, as they turn up in both lists that are compared.
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        QString shown;
        if (auto* line = qobject_cast<QLineEdit*>(w))
            shown = line->text();
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            shown = combo->currentText();
        else if (auto* text = qobject_cast<QPlainTextEdit*>(w))
            shown = text->toPlainText();
        else if (auto* box = qobject_cast<QCheckBox*>(w))
            shown = box->isChecked() ? "on" : "off";
        else if (auto* spin = qobject_cast<QSpinBox*>(w))
            shown = QString::number(spin->value());
        else if (auto* tabs = qobject_cast<QTabWidget*>(w))
            shown = QString::number(tabs->currentIndex());
        else if (auto* list = qobject_cast<QListWidget*>(w))
            for (int i = 0; i < list->count(); ++i)
                shown += list->item(i)->text() + ';';
        else
            continue;
        // The name in front tells a failed comparison which control changed, for example
        // "edLength=12". A list widget with two entries reads like "lvFKColumns=ID;QTY;", an empty
        // one ends at the equals sign.
        out << w->objectName() + '=' + shown;
    }
    // Labels, buttons and other widgets outside the chain above were skipped, so a refusal text
    // that appears in the dialog does not count as a changed input.
    return out;
}

// Matches the text of column 0 exactly, case included. Without a match the current item stays as
// it was, and with several the last one wins.
void selectRow(QTreeWidget* list, const QString& caption) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == caption)
            list->setCurrentItem(list->topLevelItem(i));
}

// The table editor's dialogs whose OK changes the database.
enum class DdlFlow {
    // The enumerators travel through the test data as int and are cast back in
    // refusedOkKeepsTheDialog, where the same value picks the editor action, the cast of the
    // dialog, the first input and the correction.
    NewTable,
    NewColumn,
    ColumnProperties,
    CheckConstraint,
    ForeignKey,
    NewIndex,
    IndexProperties
};

// Presses OK of a dialog and answers the error box it raises; returns the box
// texts (none when OK closed the dialog).
QStringList pressOk(QDialog& dialog) {
    // The driver has to exist before accept() is called: an error box blocks inside accept() until
    // something answers it. If no box comes up, the prepared answer goes unused and messages stays
    // empty, which is what the callers compare with for a successful OK.
    ModalDriver driver;
    driver.answer(QMessageBox::Ok);
    // Called directly, since the dialog was never run with exec(). The object outlives the call,
    // so a caller can read result() and the built statement, change an input and press OK again.
    dialog.accept();
    return driver.messages;
}

} // namespace

// Each test function, and each data row, gets its own database and connection from init(), so a
// test may alter the schema freely. Dialogs work through db(), while the outcome is read back from
// the system tables with value().
class TestTableDialogs : public QObject {
    Q_OBJECT
    std::unique_ptr<TempDatabase> m_file;
    // Built on *m_file, so it must go first. cleanup() resets it before the file, and the
    // declaration order gives the same sequence when the members are destroyed.
    std::unique_ptr<ConnectedWorkspace> m_connection;

    // Valid between init() and cleanup() only; m_connection is null outside them.
    IBDatabase* db() const { return m_connection->database(); }
    // Asks the TempDatabase instead of the workspace connection that the dialogs use, so a check
    // does not go through the object under test.
    QString value(const QString& sql) const { return m_file->queryValue(sql); }

    // editColumnProperties with the dialog edited by edit and OK pressed; the
    // titles of the dialogs seen and the execute dialog's status come back.
    struct EditOutcome {
        // The return value of editColumnProperties. It is false both when the server refused the
        // changes and when there was nothing to change; titles and status tell the two apart.
        bool applied = false;
        // True when no dialog came up beyond the prepared steps. Steps left over do not count
        // against it.
        bool allAnswered = false;
        QStringList titles;
        // Stays empty when no execute dialog appeared.
        QString status;
        QString refusal; // shown by the dialog after a refused OK
    };
    // Runs the whole flow with three prepared steps: edit and OK, the execute dialog, and giving
    // up after a refusal. An unchanged column uses the first step, a successful change the first
    // two, a refused one all three.
    EditOutcome editColumn(const QString& table, const QString& column,
                           std::function<void(TfrmFieldParameters*)> edit) {
        // Declared before the driver because the steps hold a reference to it; it must outlive
        // them.
        EditOutcome outcome;
        ModalDriver driver;
        // Steps are consumed in order, one per dialog that appears. edit is captured by value, so
        // the step owns its copy.
        driver.then([edit](QWidget* w) {
            if (auto* d = qobject_cast<TfrmFieldParameters*>(w)) {
                edit(d);
                d->accept();
            }
        });
        // The status is copied before pressOkWhenDone() deals with the dialog, while the widget
        // certainly still exists.
        driver.then([&outcome](QWidget* w) {
            if (auto* b = qobject_cast<BusyDialog*>(w))
                outcome.status = b->statusText();
            pressOkWhenDone()(w);
        });
        // Refused, the dialog is still there: the user gives up.
        driver.then([&outcome](QWidget* w) {
            // Filled in only if the column dialog comes up a second time, so an empty refusal
            // means that the third step was not reached.
            if (auto* d = qobject_cast<TfrmFieldParameters*>(w))
                outcome.refusal = d->refusal();
            ModalDriver::rejectDialog()(w);
        });
        // Blocks until the flow is over, with the steps above running from inside its dialogs. The
        // outcome is therefore complete once this returns.
        outcome.applied = editColumnProperties(nullptr, db(), table, column);
        outcome.titles = driver.titles;
        // Looks at unexpected instead of calling allAnswered(), because a flow that succeeds or
        // has nothing to apply leaves prepared steps unused.
        outcome.allAnswered = driver.unexpected.isEmpty();
        return outcome;
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. Settings are cleared first
    // so that nothing saved by an earlier test reaches the dialogs, and the schema is created
    // before the workspace connects.
    void init() {
        clearSettings();
        m_file = std::make_unique<TempDatabase>();
        QVERIFY2(m_file->isValid(), qPrintable(m_file->error()));
        m_file->exec(kSchema);
        m_connection = std::make_unique<ConnectedWorkspace>(*m_file);
        // The cache is filled by hand and left unsorted on purpose of the checks below: one test
        // expects the field dialog to sort it. "RDB$1" stands for a system-named domain, which the
        // new column dialog must leave out, and "d lower" for a name that needs quotes.
        workspace().caches.DomainNames = {"D_MONEY",   "D_CENTS", "D_NAME", "D_SHORT",
                                          "D_WIDE_NN", "d lower", "RDB$1"};
    }
    // Runs after a failed test too. The connection closes before the database file object it
    // refers to is destroyed.
    void cleanup() {
        m_connection.reset();
        m_file.reset();
    }

    // --- new column ---------------------------------------------------------------------

    void newFieldStartsOnSmallint() {
        // Checks the state of a fresh dialog, the parameter page that follows the data type, and
        // how a table name is stored.
        TfrmNewField d(db());
        QCOMPARE(d.cmbDataType->count(), 14);
        QCOMPARE(d.cmbDataType->currentText(), QString("SMALLINT"));
        QCOMPARE(d.nbType->currentIndex(), 0);
        QStringList domains;
        for (int i = 0; i < d.cmbDomain->count(); ++i)
            domains << d.cmbDomain->itemText(i);
        // Six of the seven cached names are offered, in cache order: "RDB$1" is filtered out.
        // fieldPropertiesAddMissingDomain shows that the properties dialog keeps such names.
        QCOMPARE(domains,
                 QStringList({"D_MONEY", "D_CENTS", "D_NAME", "D_SHORT", "D_WIDE_NN", "d lower"}));
        // The ft constants serve as combo box indices, so the order of the entries must match
        // their values. The parameter page follows: 1 holds the length, 2 precision and scale, 0
        // is for types that take neither.
        d.cmbDataType->setCurrentIndex(ftVarchar);
        QCOMPARE(d.nbType->currentIndex(), 1);
        d.cmbDataType->setCurrentIndex(ftDecimal);
        QCOMPARE(d.nbType->currentIndex(), 2);
        d.cmbDataType->setCurrentIndex(ftTimestamp);
        QCOMPARE(d.nbType->currentIndex(), 0);
        // With false the name is fixed and its edit is disabled, as when a column is added to an
        // existing table.
        d.setTableName("Order Lines", false);
        QVERIFY(!d.edTable->isEnabled());
        // A typed name follows SQL rules: unquoted it is trimmed and turned to upper case, so "
        // orders " is stored as ORDERS, while a quoted one loses its quotes and keeps case and
        // spaces.
        d.setTableName(" orders ", true);
        QCOMPARE(d.storedTableName(), QString("ORDERS"));
        d.setTableName("\"Order Lines\"", true);
        QCOMPARE(d.storedTableName(), QString("Order Lines"));
    }

    // Each row lacks exactly one thing, so the message can have only one cause. typePage is the
    // page of pgTypes: 0 a data type, 1 a domain, 2 a computed expression. focus is the object
    // name of the control that must end up with the focus.
    void newFieldRefusals_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("typePage");
        QTest::addColumn<QString>("computed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no table") << ""
                                  << "C" << 0 << ""
                                  << "The new table must have a name."
                                  << "edTable";
        QTest::newRow("no column") << "T"
                                   << "" << 0 << ""
                                   << "The new column must have a name."
                                   << "edColumn";
        QTest::newRow("no domain") << "T"
                                   << "C" << 1 << ""
                                   << "The domain name is empty."
                                   << "cmbDomain";
        // Blanks and tabs alone count as no expression.
        QTest::newRow("blank expression") << "T"
                                          << "C" << 2 << " \t "
                                          << "There is no computed by expression."
                                          << "edComputed";
    }
    void newFieldRefusals() {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(int, typePage);
        QFETCH(QString, computed);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // Must happen before the dialog is built, which reads the names in its constructor. With
        // none to offer, cmbDomain is empty, as the "no domain" row needs.
        workspace().caches.DomainNames.clear();
        TfrmNewField d(db());
        d.setTableName(table, true);
        d.edColumn->setText(column);
        d.edComputed->setText(computed);
        d.pgTypes->setCurrentIndex(typePage);
        // Starts from the other main page, so that finding page 0 afterwards proves that the
        // refusal brought the user back to the faulty input.
        d.pgMain->setCurrentIndex(1);
        if (typePage == 0)
            d.pgTypes->setCurrentIndex(2); // the name checks come first
        // Gives the name rows a valid expression on page 2, so that the missing name is the one
        // thing left to refuse.
        if (typePage == 0)
            d.edComputed->setText("(1)");
        QCOMPARE(pressOk(d), QStringList{message});
        QVERIFY(d.result() != QDialog::Accepted);
        QCOMPARE(d.pgMain->currentIndex(), 0);
        // focusWidget() of the dialog gives the child that last asked for the focus. It works
        // without an active window, which a headless run may not have.
        QCOMPARE(d.focusWidget() ? d.focusWidget()->objectName() : QString(), focus);
        // The name rows were moved to page 2 above, so their typePage of 0 says nothing about the
        // page to expect.
        if (typePage > 0)
            QCOMPARE(d.pgTypes->currentIndex(), typePage);
    }

    // The three rows get identical input and differ in the type page alone, so each shows which of
    // the filled controls that page uses.
    void newFieldDefinitions_data() {
        QTest::addColumn<int>("typePage");
        QTest::addColumn<QString>("definition");
        QTest::newRow("char with default") << 0 << "NAME CHAR(10) default 'X'";
        QTest::newRow("domain") << 1 << "NAME D_NAME default 'X'";
        QTest::newRow("computed ignores default and not null") << 2 << "NAME computed by (QTY * 2)";
    }
    void newFieldDefinitions() {
        QFETCH(int, typePage);
        QFETCH(QString, definition);
        TfrmNewField d(db());
        d.setTableName("Order Lines", false);
        // Typed in lower case and expected as NAME in the definition, by the same folding as for
        // table names.
        d.edColumn->setText("name");
        d.cmbDataType->setCurrentIndex(ftChar);
        d.edLength->setValue(10);
        d.cmbDomain->setCurrentText("D_NAME");
        // The blanks around the expression and the default must be trimmed, or the exact
        // comparison below fails.
        d.edComputed->setText(" (QTY * 2) ");
        d.edDefault->setText(" 'X' ");
        d.pgTypes->setCurrentIndex(typePage);
        QCOMPARE(pressOk(d), QStringList());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.columnDefinition(), definition);
        // The default was already typed in and ignored. Ticking not null and pressing OK again
        // must leave the text as it is, since a computed column takes neither.
        if (typePage == 2) {
            d.chkNotNull->setChecked(true);
            QCOMPARE(pressOk(d), QStringList());
            QCOMPARE(d.columnDefinition(), definition);
        }
    }

    // --- field properties -----------------------------------------------------------------

    void fieldPropertiesShowTheDomain() {
        // Follows the change marks through loading, switching the domain and editing, besides
        // checking what the dialog shows of a domain.
        TfrmFieldParameters d(db());
        // Building the dialog sorted the shared cache itself, not a copy. The order is case
        // sensitive: "d lower" comes after "RDB$1" because lower case letters sort behind
        // capitals.
        QCOMPARE(workspace().caches.DomainNames,
                 QStringList(
                     {"D_CENTS", "D_MONEY", "D_NAME", "D_SHORT", "D_WIDE_NN", "RDB$1", "d lower"}));
        // The last two arguments are the column's own default and not null, kept apart from those
        // of the domain. The blanks and line end around the default are there to be trimmed.
        d.setColumn("QTY", "how many", "  default 1 \r\n", true);
        // Domain names are found regardless of case here: "d_cents" selects D_CENTS.
        d.selectDomain("d_cents");
        QCOMPARE(d.cmbDomain->currentText(), QString("D_CENTS"));
        QCOMPARE(d.cmbDataType->currentText(), QString("NUMERIC"));
        QCOMPARE(d.edPrecision->value(), 9);
        // Firebird stores the scale of numeric(9,2) as -2; the dialog must show it as 2.
        QCOMPARE(d.edScale->value(), 2);
        QCOMPARE(d.nbType->currentIndex(), 2);
        // These show the domain's definition, which cannot be edited from the column.
        QVERIFY(!d.cmbDataType->isEnabled() && !d.edPrecision->isEnabled());
        QCOMPARE(d.edDomainDesc->text(), QString("cents"));
        // The default and the check appear as source text with their keywords, next to the
        // column's own "default 1" checked further down.
        QCOMPARE(d.edColDefault->text(), QString("default 0"));
        QCOMPARE(d.edColCheck->text(), QString("check (value >= 0)"));
        QVERIFY(d.chkColNotNull->isChecked());
        QCOMPARE(d.edRelationDefault->text(), QString("default 1"));
        QVERIFY(d.chkRelationNotNull->isChecked());
        // Loading the column already sets the marks, so they must be cleared before they can tell
        // what the user changed.
        QVERIFY(d.domainChanged() && d.descriptionChanged());
        d.clearChangeMarks();

        d.selectDomain("D_NAME");
        QCOMPARE(d.cmbDataType->currentText(), QString("VARCHAR"));
        QCOMPARE(d.edLength->value(), 40);
        QCOMPARE(d.nbType->currentIndex(), 1);
        QVERIFY(!d.chkColNotNull->isChecked());
        // Picking another domain marks the domain alone, although the domain's not null shown on
        // the page went from on to off: nullFlagChanged() concerns the column's own flag.
        QVERIFY(d.domainChanged());
        QVERIFY(!d.descriptionChanged() && !d.nullFlagChanged());
        // click() is used instead of setChecked() because it acts like the user and also emits
        // clicked().
        d.chkRelationNotNull->click();
        d.edDoco->setPlainText("changed");
        QVERIFY(d.nullFlagChanged() && d.descriptionChanged());
        QCOMPARE(d.domainName(), QString("D_NAME"));
    }

    void fieldPropertiesAddMissingDomain() {
        // The server names the domain behind a computed column itself, so the test reads the name
        // instead of assuming a number.
        const QString source =
            value("select trim(rdb$field_source) from rdb$relation_fields where rdb$field_name = "
                  "'TWICE'");
        QVERIFY(source.startsWith("RDB$"));
        TfrmFieldParameters d(db());
        d.selectDomain(source);
        // The name was missing from the cache. selectDomain() adds it there and to the combo box,
        // so the two stay equal in size, as the last check confirms.
        QVERIFY(workspace().caches.DomainNames.contains(source));
        QCOMPARE(d.cmbDomain->currentText(), source);
        QCOMPARE(d.edComputed->text(), QString("(QTY * 2)"));
        QCOMPARE(d.cmbDomain->count(), workspace().caches.DomainNames.size());
    }

    void columnPropertiesUnchanged() {
        RecordingScript script;
        // OK is pressed with nothing edited. The flow must notice this itself and skip the execute
        // dialog, and the single title proves that it did.
        const EditOutcome outcome =
            editColumn("Order Lines", "Straße", [](TfrmFieldParameters*) {});
        QVERIFY(!outcome.applied);
        // No execute dialog: nothing to apply.
        QCOMPARE(outcome.titles, QStringList({"Properties for Straße"}));
        QVERIFY(script.text().isEmpty());
    }

    // Takes one database through four edits in a row, so each starts from what the one before
    // left. script collects the statements of all of them.
    void columnPropertiesApplied() {
        RecordingScript script;
        EditOutcome outcome = editColumn("Order Lines", "Straße", [](TfrmFieldParameters* d) {
            // The apostrophe checks the quoting: it must reach the statement doubled, as
            // street''s, and the catalogue as a single one.
            d->edDoco->setPlainText("the street's name");
            d->cmbDomain->setCurrentText("D_NAME");
            // Changing a combo box from code does not emit activated(), so the test emits it to
            // stand for the user's choice. D_NAME is varchar(40), the same length as the column,
            // so the server accepts the change.
            d->cmbDomain->activated(d->cmbDomain->currentIndex());
            d->chkRelationNotNull->click();
            d->chkRelationNotNull->click(); // back as it was: no change
        });
        QVERIFY(outcome.applied && outcome.allAnswered);
        QCOMPARE(outcome.status, QString("Compile Completed - No Errors"));
        // rdb$null_flag is null for a column that allows nulls, hence the coalesce: without it the
        // whole concatenation would be null.
        QCOMPARE(value("select trim(rdb$field_source) || ',' || coalesce(rdb$null_flag, 0) || ',' "
                       "|| rdb$description from rdb$relation_fields where rdb$field_name = "
                       "'Straße'"),
                 QString("D_NAME,0,the street's name"));
        // Exactly one: the change of type. The two clicks on not null cancelled out and must not
        // give a statement of their own.
        QCOMPARE(script.text().count("ALTER TABLE"), 1);
        QVERIFY(script.text().contains(
            "COMMENT ON COLUMN \"Order Lines\".\"Straße\" IS 'the street''s name'"));
        QVERIFY(script.text().contains("ALTER TABLE \"Order Lines\" ALTER \"Straße\" TYPE D_NAME"));

        // The column's own NOT NULL dropped and set again.
        outcome = editColumn("Order Lines", "ID",
                             [](TfrmFieldParameters* d) { d->chkRelationNotNull->click(); });
        QVERIFY(outcome.applied);
        QCOMPARE(value("select coalesce(rdb$null_flag, 0) from rdb$relation_fields where "
                       "rdb$field_name = 'ID' and rdb$relation_name = 'Order Lines'"),
                 QString("0"));
        // The same click now turns the flag back on. The one row has ID 1, so no null stands in
        // the way.
        outcome = editColumn("Order Lines", "ID",
                             [](TfrmFieldParameters* d) { d->chkRelationNotNull->click(); });
        QVERIFY(outcome.applied);
        QCOMPARE(value("select rdb$null_flag from rdb$relation_fields where rdb$field_name = 'ID' "
                       "and rdb$relation_name = 'Order Lines'"),
                 QString("1"));
        // Both statements are still in the script, which was never cleared. ID is written without
        // quotes, while "Straße" needs them.
        QVERIFY(script.text().contains("ALTER TABLE \"Order Lines\" ALTER ID DROP NOT NULL"));
        QVERIFY(script.text().contains("ALTER TABLE \"Order Lines\" ALTER ID SET NOT NULL"));

        // A description cleared.
        outcome = editColumn("Order Lines", "Straße",
                             [](TfrmFieldParameters* d) { d->edDoco->setPlainText(""); });
        QVERIFY(outcome.applied);
        // Clearing the text must store null, not an empty string. The coalesce makes the
        // difference visible.
        QCOMPARE(value("select coalesce(rdb$description, '<null>') from rdb$relation_fields where "
                       "rdb$field_name = 'Straße'"),
                 QString("<null>"));
    }

    // A refusal, at execute or at commit, leaves every change unapplied and
    // names the statement refused.
    void columnPropertiesRefused_data() {
        // An empty domain means that the row leaves the domain alone.
        QTest::addColumn<QString>("domain");
        QTest::addColumn<bool>("notNull");
        QTest::addColumn<QString>("refused");
        // The null in the table's one row breaks the rule. Setting the flag is accepted at first
        // and fails when the transaction commits.
        QTest::newRow("not null over NULLs (at commit)")
            << "" << true << "ALTER TABLE \"Order Lines\" ALTER \"Straße\" SET NOT NULL";
        // D_SHORT holds 5 characters and the column 40, which the server rejects as soon as the
        // statement runs.
        QTest::newRow("narrower domain (at execute)")
            << "D_SHORT" << false << "ALTER TABLE \"Order Lines\" ALTER \"Straße\" TYPE D_SHORT";
        // At 60 characters D_WIDE_NN is wide enough, so what fails is its not null, again over the
        // null in the row.
        QTest::newRow("not-null domain over NULLs (at commit)")
            << "D_WIDE_NN" << false
            << "ALTER TABLE \"Order Lines\" ALTER \"Straße\" TYPE D_WIDE_NN";
    }
    void columnPropertiesRefused() {
        QFETCH(QString, domain);
        QFETCH(bool, notNull);
        QFETCH(QString, refused);
        RecordingScript script;
        // The schema gives the column a description, so the concatenation has a value to compare
        // before and after.
        const QString query =
            "select rdb$field_source || ',' || coalesce(rdb$null_flag, 0) || ',' || "
            "rdb$description from rdb$relation_fields where rdb$field_name = 'Straße'";
        const QString before = value(query);
        const EditOutcome outcome =
            editColumn("Order Lines", "Straße", [domain, notNull](TfrmFieldParameters* d) {
                // A change that would succeed alone. It goes with the refused one to show that
                // both are undone together.
                d->edDoco->setPlainText("new text");
                if (!domain.isEmpty()) {
                    d->cmbDomain->setCurrentText(domain);
                    d->cmbDomain->activated(d->cmbDomain->currentIndex());
                }
                if (notNull)
                    d->chkRelationNotNull->click();
            });
        QVERIFY(!outcome.applied && outcome.allAnswered);
        // The status has a summary line, a line that says the server refused, the statement itself
        // and then the rest of the message.
        QVERIFY2(outcome.status.startsWith("Compile Completed - There Were Errors\r\nThe server "
                                           "refused the statement\r\n" +
                                           refused + "\r\n"),
                 qPrintable(outcome.status));
        QVERIFY(outcome.status.endsWith("None of the changes was applied."));
        // The dialog repeats the status without its first line and with plain line ends:
        // "A\r\nB\r\nC" must appear there as "B\nC".
        QCOMPARE(outcome.refusal, outcome.status.section("\r\n", 1).replace("\r\n", "\n"));
        QCOMPARE(value(query), before);
        // The script must hold nothing that was not applied, not even the description statement
        // that ran without an error.
        QVERIFY(script.text().isEmpty());
        // The connection works on as before: the next change is applied at once.
        QVERIFY(editColumn("Order Lines", "NOTE", [](TfrmFieldParameters* d) {
                    d->edDoco->setPlainText("n");
                }).applied);
        QCOMPARE(value("select rdb$description from rdb$relation_fields where rdb$field_name = "
                       "'NOTE'"),
                 QString("n"));
    }

    // OK of a dialog the server refuses leaves it open as typed, with the
    // server's message; corrected, the next OK applies it and closes.
    void refusedOkKeepsTheDialog_data() {
        // Each row names a flow, a first input the server refuses and the result expected after
        // the correction. The inputs themselves are in the fill and correct lambdas of the test.
        QTest::addColumn<int>("flow");
        QTest::addColumn<QString>("table");
        // Extra statements for the row, run before the editor opens.
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("message"); // part of the server's message
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("applied"); // what query gives once applied
        // Converts the plain literals to the column types, since QTest matches the type of each
        // value with the one declared by addColumn.
        const auto row = [](const char* tag, DdlFlow flow, const char* table,
                            const QStringList& setup, const char* message, const char* query,
                            const char* applied) {
            QTest::newRow(tag) << int(flow) << QString(table) << setup << QString(message)
                               << QString(query) << QString(applied);
        };
        row("new table named as an existing one", DdlFlow::NewTable, "", {},
            "Table CUSTOMERS already exists",
            "select count(*) from rdb$relation_fields where rdb$relation_name = 'SUPPLIERS' "
            "and rdb$field_name = 'X'",
            "1");
        // Typing qty collides with QTY once folded to upper case. The corrected column is the
        // sixth, and positions count from 0, hence 5.
        row("column named as an existing one", DdlFlow::NewColumn, "Order Lines", {},
            "\"RDB$FIELD_NAME\" = 'QTY'",
            "select trim(rdb$field_name) from rdb$relation_fields where rdb$relation_name = "
            "'Order Lines' and rdb$field_position = 5",
            "QTY_2");
        // The description is part of the expected value: typed before the refusal, it must still
        // be applied with the corrected domain.
        row("column properties: a domain too narrow", DdlFlow::ColumnProperties, "Order Lines", {},
            "New size specified for column Straße must be at least 40 characters",
            "select trim(rdb$field_source) || ',' || rdb$description from rdb$relation_fields "
            "where rdb$field_name = 'Straße'",
            "D_NAME,the street");
        // Two rows, because Firebird enforces one check constraint with two triggers, for insert
        // and for update, and lists both under its name.
        row("check on a missing column", DdlFlow::CheckConstraint, "Order Lines", {}, "NOSUCH",
            "select count(*) from rdb$check_constraints where rdb$constraint_name = 'CK_QTY'", "2");
        // The customer with ID 1 is needed for the corrected attempt: the existing order line has
        // ID 1 and must find a parent, or the key would be refused again.
        row("foreign key to columns without a key", DdlFlow::ForeignKey, "Order Lines",
            {"insert into CUSTOMERS values (1, 'one')"},
            "could not find UNIQUE or PRIMARY KEY constraint in table CUSTOMERS",
            "select trim(r.rdb$delete_rule) || ',' || trim(k.rdb$relation_name) || ',' || "
            "trim(k.rdb$constraint_type) from rdb$ref_constraints r join "
            "rdb$relation_constraints k on k.rdb$constraint_name = r.rdb$const_name_uq "
            "where r.rdb$constraint_name = 'FK_LINES'",
            "CASCADE,CUSTOMERS,PRIMARY KEY");
        // The query counts the index only if it is both unique and descending (rdb$index_type 1),
        // so it also proves that the first input survived the refusal.
        row("index named as an existing one", DdlFlow::NewIndex, "Order Lines",
            {"create index IX_QTY on \"Order Lines\" (QTY)"}, "Index IX_QTY already exists",
            "select count(*) from rdb$indices where rdb$index_name = 'IX_QTY_2' and "
            "rdb$unique_flag = 1 and rdb$index_type = 1",
            "1");
        // The order matters: the unique index is made inactive before the rows are added,
        // otherwise the second 'a' could not be inserted. Afterwards rdb$index_inactive must be 0,
        // meaning active.
        row("index activated over duplicates", DdlFlow::IndexProperties, "TAGS",
            {"create table TAGS (ID integer, TAG varchar(10))",
             "create unique index UX_TAG on TAGS (TAG)", "alter index UX_TAG inactive",
             "insert into TAGS values (1, 'a')", "insert into TAGS values (2, 'a')"},
            "duplicate value (visible to active transactions) in unique index \"UX_TAG\"",
            "select rdb$index_inactive from rdb$indices where rdb$index_name = 'UX_TAG'", "0");
    }
    void refusedOkKeepsTheDialog() {
        QFETCH(int, flow);
        QFETCH(QString, table);
        QFETCH(QStringList, setup);
        QFETCH(QString, message);
        QFETCH(QString, query);
        QFETCH(QString, applied);
        m_file->exec(setup);
        const DdlFlow kind = DdlFlow(flow);
        // The foreign key case never picks a referenced table itself and depends on the dialog
        // preselecting CUSTOMERS, the first name here.
        workspace().caches.TableNames = {"CUSTOMERS", "Order Lines"};

        // What the user types first (refused), then the correction.
        const auto fill = [kind](DdlDialog* d) {
            switch (kind) {
            case DdlFlow::NewTable: {
                auto* f = static_cast<TfrmNewField*>(d);
                f->edTable->setText("customers");
                f->edColumn->setText("x");
                f->cmbDataType->setCurrentIndex(ftVarchar);
                f->edLength->setValue(12);
                f->edDefault->setText("'none'");
                break;
            }
            case DdlFlow::NewColumn: {
                auto* f = static_cast<TfrmNewField*>(d);
                f->edColumn->setText("qty");
                f->cmbDataType->setCurrentIndex(ftDecimal);
                f->edPrecision->setValue(9);
                f->edScale->setValue(3);
                f->chkNotNull->setChecked(false);
                break;
            }
            case DdlFlow::ColumnProperties: {
                auto* f = static_cast<TfrmFieldParameters*>(d);
                f->edDoco->setPlainText("the street");
                f->cmbDomain->setCurrentIndex(f->cmbDomain->findText("D_SHORT"));
                f->cmbDomain->activated(f->cmbDomain->currentIndex());
                f->pgFieldProperties->setCurrentIndex(1);
                break;
            }
            case DdlFlow::CheckConstraint: {
                auto* f = static_cast<TfrmNewConstraint*>(d);
                f->pgConstraint->setCurrentIndex(2);
                f->edCheckName->setText("ck_qty");
                // No such column exists, and its name must come back in the server's message.
                f->edCheck->setPlainText("NOSUCH > 0");
                break;
            }
            case DdlFlow::ForeignKey: {
                auto* f = static_cast<TfrmNewConstraint*>(d);
                f->pgConstraint->setCurrentIndex(1);
                f->edFKName->setText("fk_lines");
                f->cmbFKColumns->setCurrentText("ID");
                f->btnFKAdd->click();
                // NAME belongs to no primary or unique key, so the server cannot accept it as the
                // target of a foreign key.
                f->cmbFKRefColumns->setCurrentText("NAME");
                f->btnFKRefAdd->click();
                f->chkOnDelete->setChecked(true);
                f->cmbOnDelete->setCurrentText("CASCADE");
                break;
            }
            case DdlFlow::NewIndex: {
                auto* f = static_cast<TfrmNewIndex*>(d);
                f->edIdxName->setText("ix_qty");
                f->cmbIdxColumn->setCurrentText("ID");
                f->btnAdd->click();
                f->chkUnique->setChecked(true);
                f->cmbOrder->setCurrentText("DESCENDING");
                break;
            }
            case DdlFlow::IndexProperties:
                static_cast<TfrmNewIndex*>(d)->chkActive->setChecked(true);
                break;
            }
        };
        // Changes just the input that was refused. The rest must still be as first typed, or the
        // queries, which look for example for CASCADE or the description, give something else.
        const auto correct = [kind, this](DdlDialog* d) {
            switch (kind) {
            case DdlFlow::NewTable:
                static_cast<TfrmNewField*>(d)->edTable->setText("suppliers");
                break;
            case DdlFlow::NewColumn:
                static_cast<TfrmNewField*>(d)->edColumn->setText("qty_2");
                break;
            case DdlFlow::ColumnProperties: {
                auto* f = static_cast<TfrmFieldParameters*>(d);
                f->cmbDomain->setCurrentIndex(f->cmbDomain->findText("D_NAME"));
                f->cmbDomain->activated(f->cmbDomain->currentIndex());
                break;
            }
            case DdlFlow::CheckConstraint:
                static_cast<TfrmNewConstraint*>(d)->edCheck->setPlainText("QTY > 0");
                break;
            case DdlFlow::ForeignKey: {
                auto* f = static_cast<TfrmNewConstraint*>(d);
                // Without this NAME would stay in the list and the key would have one column
                // against two referenced ones.
                f->lvFKRefColumns->clear();
                f->cmbFKRefColumns->setCurrentText("ID");
                f->btnFKRefAdd->click();
                break;
            }
            case DdlFlow::NewIndex:
                static_cast<TfrmNewIndex*>(d)->edIdxName->setText("ix_qty_2");
                break;
            case DdlFlow::IndexProperties:
                // The duplicate goes elsewhere; the dialog is tried again as it is.
                m_file->exec("delete from TAGS where ID = 2");
                break;
            }
        };

        QStringList typed, kept;
        // The marker "<unset>" makes the check at the end fail if the third step never ran.
        QString refusal, hidden = "<unset>";
        bool open = false;
        ModalDriver driver;
        // Four dialogs are expected in order: the dialog with the first input, the execute dialog,
        // the first dialog again, and the execute dialog once more. The steps are set up before
        // the editor is opened, since opening may already block on the first of them.
        driver
            .then([&](QWidget* w) {
                // Any other dialog in this place is rejected, so the run goes on and fails on the
                // checks below instead of waiting for input.
                auto* d = qobject_cast<DdlDialog*>(w);
                if (!d)
                    return ModalDriver::rejectDialog()(w);
                fill(d);
                // Taken after filling in and before OK, so it holds what the refusal has to
                // preserve.
                typed = shownValues(d);
                d->accept();
            })
            .then(pressOkWhenDone()) // the execute dialog tells of the refusal
            .then([&](QWidget* w) {
                auto* d = qobject_cast<DdlDialog*>(w);
                if (!d)
                    return ModalDriver::rejectDialog()(w);
                // Visibility, values and message are copied here, before the correction changes
                // the inputs and the second OK closes the dialog.
                open = d->isVisible();
                kept = shownValues(d);
                refusal = d->refusal();
                correct(d);
                d->accept();
                // isHidden() tells whether the label itself was hidden. isVisible() would be false
                // anyway once the dialog has closed. If the label still shows, its text is kept so
                // that the failed comparison prints it.
                hidden = d->lblRefusal->isHidden() ? "hidden" : d->lblRefusal->text();
            })
            .then(pressOkWhenDone());

        // A QPointer turns null if the editor is deleted during the flow, which the check before
        // the delete would then report.
        QPointer<TfrmTables> editor;
        if (kind == DdlFlow::NewTable) {
            // Opens the column dialog by itself, as a new table starts with its first column. The
            // other flows need an editor on an existing table.
            editor = TfrmTables::createNewTable();
        } else {
            editor = new TfrmTables(table);
            editor->show();
            switch (kind) {
            case DdlFlow::NewColumn:
                // popupNew() acts on the page in front. A freshly opened editor shows the columns,
                // so this adds a column; on the constraint and index pages the same call opens
                // their dialogs.
                editor->popupNew();
                break;
            case DdlFlow::ColumnProperties:
                selectRow(editor->tsTableView->lvFieldList, "Straße");
                editor->properties();
                break;
            case DdlFlow::CheckConstraint:
            case DdlFlow::ForeignKey:
                editor->pgEditor->setCurrentIndex(int(TablePage::Constraints));
                editor->popupNew();
                break;
            case DdlFlow::NewIndex:
                editor->pgEditor->setCurrentIndex(int(TablePage::Indices));
                editor->popupNew();
                break;
            case DdlFlow::IndexProperties:
                editor->pgEditor->setCurrentIndex(int(TablePage::Indices));
                selectRow(editor->lvIndex, "UX_TAG");
                editor->properties();
                break;
            case DdlFlow::NewTable:
                // Already dealt with above; listed so that the switch names every flow.
                break;
            }
        }
        // Stricter than in editColumn: each of the four steps must have been used and nothing else
        // may have appeared. On failure all titles and texts are printed to show where the flow
        // went off.
        QVERIFY2(driver.allAnswered(),
                 qPrintable((driver.titles + driver.unexpected + driver.messages).join(" | ")));
        QVERIFY(open);
        QVERIFY(!typed.isEmpty());
        QCOMPARE(kept, typed);
        // Compares a part only, since the refusal also holds the statement and the closing text
        // around the server's message.
        QVERIFY2(!refusal.isEmpty() && refusal.contains(message), qPrintable(refusal));
        QCOMPARE(hidden, QString("hidden"));
        QCOMPARE(value(query), applied);
        QVERIFY(editor);
        delete editor;
    }

    // --- constraints ----------------------------------------------------------------------

    void constraintPrepared() {
        TfrmNewConstraint d(db());
        QCOMPARE(d.windowTitle(), QString("Add Constraint"));
        // The calls go in the order columns, table name, reference tables; the last one also loads
        // the columns of the first table in the list.
        d.setTableColumns({"ID", "Straße", "QTY"});
        d.setTableName("Order Lines");
        d.setReferenceTables({"CUSTOMERS", "Order Lines"});
        // The proposed names are the prefix and the table name in upper case, with the blank kept.
        QCOMPARE(d.edPKName->text(), QString("PK_ORDER LINES"));
        QCOMPARE(d.edFKName->text(), QString("FK_ORDER LINES"));
        QCOMPARE(d.cmbPKColumn->currentText(), QString("ID"));
        QCOMPARE(d.cmbFKColumns->count(), 3);
        QCOMPARE(d.cmbTables->currentText(), QString("CUSTOMERS"));
        // ID and NAME, read from the database for CUSTOMERS, the preselected table.
        QCOMPARE(d.cmbFKRefColumns->count(), 2);
        QCOMPARE(d.cmbFKRefColumns->itemText(1), QString("NAME"));
        QVERIFY(d.chkOnDelete->isEnabled() && d.cmbOnUpdate->isEnabled());
        QCOMPARE(d.cmbOnDelete->currentText(), QString("NO ACTION"));
        d.cmbTables->setCurrentIndex(1);
        // Emitted by hand, as the change of index alone does not count as a choice by the user.
        // The referenced columns must then be those of "Order Lines", where "Straße" is second.
        d.cmbTables->activated(1);
        QCOMPARE(d.cmbFKRefColumns->itemText(1), QString("Straße"));
    }

    // page selects the kind of constraint: 0 primary key, 1 foreign key, 2 check. On the check
    // page columns decides whether there is an expression, so "check text blank" has it false.
    void constraintRefusals_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("columns");
        QTest::addColumn<bool>("refColumns");
        QTest::addColumn<QString>("message");
        QTest::newRow("pk name") << 0 << "" << true << true
                                 << "Primary Key Contraint must have a Name";
        QTest::newRow("pk columns")
            << 0 << " " << false << true << "Please select field(s) to be used in Primary Key";
        QTest::newRow("fk name") << 1 << "" << true << true
                                 << "Foreign Key Contraint must have a Name";
        QTest::newRow("fk columns")
            << 1 << "F" << false << true << "Please select field to be used in Foreign Key";
        QTest::newRow("fk ref columns")
            << 1 << "F" << true << false << "Please select field to be referenced in Foreign Key";
        QTest::newRow("check name blank")
            << 2 << " \t" << true << true << "Check constraint must have a name";
        QTest::newRow("check text blank")
            << 2 << "C" << false << true << "Check constraint must contain an expression";
    }
    void constraintRefusals() {
        QFETCH(int, page);
        QFETCH(QString, name);
        QFETCH(bool, columns);
        QFETCH(bool, refColumns);
        QFETCH(QString, message);
        TfrmNewConstraint d(db());
        d.setTableColumns({"ID"});
        d.setReferenceTables({"CUSTOMERS"});
        d.pgConstraint->setCurrentIndex(page);
        // All three names get the same text. The page in front decides which one is checked, so
        // the others cannot disturb the row.
        d.edPKName->setText(name);
        d.edFKName->setText(name);
        d.edCheckName->setText(name);
        if (columns) {
            // Adds the preselected column, the only one there is.
            d.btnPKAdd->click();
            d.btnFKAdd->click();
            d.edCheck->setPlainText("ID > 0");
        } else {
            // Line breaks and blanks alone must count as no expression.
            d.edCheck->setPlainText("\n  \n");
        }
        if (refColumns)
            d.btnFKRefAdd->click();
        QCOMPARE(pressOk(d), QStringList{message});
        QVERIFY(d.result() != QDialog::Accepted);
        // A refused OK must not leave a clause behind that a caller could execute.
        QVERIFY(d.constraintClause().isEmpty());
    }

    void constraintClauses() {
        TfrmNewConstraint pk(db());
        pk.setTableColumns({"A", "B", "a"});
        pk.setTableName("T");
        pk.btnPKAdd->click();
        pk.cmbPKColumn->setCurrentIndex(2); // "a": differs from "A" in case only
        pk.btnPKAdd->click();
        // The second click was ignored: names are compared without regard to case, so "a" is taken
        // for the "A" already in the list. The clause then lists the columns in the order they
        // were added.
        QCOMPARE(pk.lvPKColumns->count(), 1);
        pk.cmbPKColumn->setCurrentIndex(1);
        pk.btnPKAdd->click();
        QCOMPARE(pressOk(pk), QStringList());
        QCOMPARE(pk.constraintClause(), QString("constraint PK_T primary key (A, B)"));

        TfrmNewConstraint fk(db());
        fk.setTableColumns({"CUST_ID"});
        fk.setTableName("ORDERS");
        fk.setReferenceTables({"CUSTOMERS"});
        fk.pgConstraint->setCurrentIndex(1);
        fk.btnFKAdd->click();
        fk.btnFKRefAdd->click();
        fk.chkOnDelete->setChecked(true);
        fk.cmbOnDelete->setCurrentText("CASCADE");
        fk.cmbOnUpdate->setCurrentText("SET NULL"); // not ticked: not used
        QCOMPARE(pressOk(fk), QStringList());
        QCOMPARE(fk.constraintClause(), QString("constraint FK_ORDERS foreign key (CUST_ID) "
                                                "references CUSTOMERS(ID) on delete CASCADE"));
        // The referential choices count only while they are enabled.
        fk.chkOnDelete->setEnabled(false);
        QCOMPARE(pressOk(fk), QStringList());
        QCOMPARE(fk.constraintClause(), QString("constraint FK_ORDERS foreign key (CUST_ID) "
                                                "references CUSTOMERS(ID)"));

        TfrmNewConstraint check(db());
        check.pgConstraint->setCurrentIndex(2);
        check.edCheckName->setText("ck_qty");
        // The blanks and the line break are trimmed, and the dialog adds the parentheses around
        // the expression.
        check.edCheck->setPlainText("  QTY > 0\n");
        QCOMPARE(pressOk(check), QStringList());
        QCOMPARE(check.constraintClause(), QString("constraint CK_QTY check (QTY > 0)"));
    }

    // list is an index into the three parallel arrays of the test: primary key, foreign key,
    // referenced columns.
    void constraintColumnsRemoved_data() {
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("question");
        QTest::newRow("primary key")
            << 0 << "Are you sure you wish to remove column \"ID\" from the primary key?";
        QTest::newRow("foreign key")
            << 1 << "Are you sure you wish to remove column \"ID\" from the foreign key?";
        QTest::newRow("referenced")
            << 2
            << "Are you sure you wish to remove reference column \"NAME\" from the foreign "
               "key?";
    }
    void constraintColumnsRemoved() {
        QFETCH(int, list);
        QFETCH(QString, question);
        TfrmNewConstraint d(db());
        d.setTableColumns({"ID"});
        d.setReferenceTables({"CUSTOMERS"});
        // Picks NAME, the second column of CUSTOMERS, so that the question for the referenced list
        // differs from the other two.
        d.cmbFKRefColumns->setCurrentIndex(1);
        QListWidget* lists[] = {d.lvPKColumns, d.lvFKColumns, d.lvFKRefColumns};
        QPushButton* adds[] = {d.btnPKAdd, d.btnFKAdd, d.btnFKRefAdd};
        QPushButton* deletes[] = {d.btnPKDelete, d.btnFKDelete, d.btnFKRefDelete};
        adds[list]->click();
        {
            // This driver has no answers prepared, so any question would be unexpected. The block
            // ends its life before the next driver is created.
            ModalDriver none; // nothing selected: no question
            deletes[list]->click();
            QVERIFY(none.allAnswered());
        }
        lists[list]->setCurrentRow(0);
        ModalDriver driver;
        // The first answer must leave the column in place and the second remove it. The row stays
        // selected in between, so the second attempt asks again.
        driver.answer(QMessageBox::No).answer(QMessageBox::Yes);
        deletes[list]->click();
        QCOMPARE(lists[list]->count(), 1);
        if (list == 0) { // the Delete key of the primary key list asks the same
            // Shown first so that the list can take the focus and receive the key.
            d.show();
            lists[list]->setFocus();
            QTest::keyClick(lists[list], Qt::Key_Delete);
        } else {
            deletes[list]->click();
        }
        QVERIFY(driver.allAnswered());
        QCOMPARE(driver.messages, QStringList({question, question}));
        QCOMPARE(lists[list]->count(), 0);
    }

    // --- indices ----------------------------------------------------------------------------

    void indexCreated() {
        TfrmNewIndex d(db());
        QCOMPARE(d.windowTitle(), QString("Add Index"));
        d.setTableColumns({"ID", "Straße"});
        d.setIndexTable("Order Lines");
        // A new index is active from the start, so the box is ticked and cannot be changed; it is
        // for existing indices.
        QVERIFY(!d.chkActive->isEnabled());
        QVERIFY(d.chkActive->isChecked());
        // No order is preselected, and the statement then leaves it out.
        QCOMPARE(d.cmbOrder->currentIndex(), -1);
        QCOMPARE(pressOk(d), QStringList({"Please select columns(s) to be used in the Index"}));
        d.cmbIdxColumn->setCurrentIndex(1);
        d.btnAdd->click();
        // A name of blanks counts as missing.
        d.edIdxName->setText("  ");
        QCOMPARE(pressOk(d), QStringList({"Index must have a name"}));
        QVERIFY(d.result() != QDialog::Accepted);
        d.edIdxName->setText("ix_street");
        QCOMPARE(pressOk(d), QStringList());
        // The two blanks after "create" are expected: the places for unique and the order are both
        // empty. With both chosen the text reads "create unique DESCENDING index".
        QCOMPARE(d.indexStatement(),
                 QString("create  index IX_STREET on \"Order Lines\"(\"Straße\")"));
        d.chkUnique->setChecked(true);
        d.cmbOrder->setCurrentText("DESCENDING");
        d.cmbIdxColumn->setCurrentIndex(0);
        d.btnAdd->click();
        QCOMPARE(pressOk(d), QStringList());
        QCOMPARE(d.indexStatement(), QString("create unique DESCENDING index IX_STREET on \"Order "
                                             "Lines\"(\"Straße\", ID)"));
        // Runs the built text on the server, which proves that it is valid SQL and not merely the
        // expected string. The result "11" joins the unique flag 1 and the index type 1,
        // descending.
        m_file->exec(d.indexStatement());
        QCOMPARE(value("select rdb$unique_flag || rdb$index_type from rdb$indices where "
                       "rdb$index_name = 'IX_STREET'"),
                 QString("11"));

        d.lvIdxColumns->setCurrentRow(0);
        ModalDriver driver;
        driver.answer(QMessageBox::Yes);
        d.btnDelete->click();
        QCOMPARE(
            driver.messages,
            QStringList({"Are you sure you wish to remove column \"Straße\" from the index?"}));
        QCOMPARE(d.lvIdxColumns->count(), 1);
    }

    void indexProperties() {
        TfrmNewIndex d(db());
        d.setTableColumns({"ID"});
        TableIndexRow index;
        // In lower case, so the statement has to quote it and the dialog must not fold it to upper
        // case.
        index.name = "ix_lower";
        index.columns = QStringList{"ID"};
        d.setPropertiesMode(index);
        // Called after setPropertiesMode() on purpose of the next checks: setting the table must
        // not replace the index name or the title.
        d.setIndexTable("T");
        QCOMPARE(d.windowTitle(), QString("Properties for ix_lower"));
        QCOMPARE(d.edIdxName->text(), QString("ix_lower"));
        // An existing index can only be switched on or off, so whatever defines it is disabled.
        for (QWidget* w :
             std::initializer_list<QWidget*>{d.edIdxName, d.lvIdxColumns, d.cmbIdxColumn, d.btnAdd,
                                             d.btnDelete, d.chkUnique, d.cmbOrder})
            QVERIFY(!w->isEnabled());
        QVERIFY(d.chkActive->isEnabled() && d.chkActive->isChecked());
        QCOMPARE(pressOk(d), QStringList()); // no columns needed
        // The statement follows the box even when nothing was changed: the index is active already
        // and the text still says active.
        QCOMPARE(d.indexStatement(), QString("alter index \"ix_lower\" active;"));
        d.chkActive->setChecked(false);
        QCOMPARE(pressOk(d), QStringList());
        QCOMPARE(d.indexStatement(), QString("alter index \"ix_lower\" inactive;"));
    }
};

// The moc output has to be included after the class, since a class with Q_OBJECT that is declared
// in a .cpp file has no header from which its meta-object code could be built.
TARNWELL_TEST_MAIN(TestTableDialogs)
#include "tst_tabledialogs.moc"
