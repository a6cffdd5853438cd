// The column, constraint and index dialogs of the table editor driven headless,
// and the column properties flow on a real database: what each dialog builds,
// each refusal it shows, and the changes the flow applies (or, refused, does
// not apply).
#include "ConnectedWorkspace.h"
#include "EditorTestKit.h"
#include "ModalDriver.h"
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "core/Workspace.h"
#include "editors/ColumnProperties.h"
#include "editors/TfrmFieldParameters.h"
#include "editors/TfrmNewConstraint.h"
#include "editors/TfrmNewField.h"
#include "editors/TfrmNewIndex.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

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

// Presses OK of a dialog and answers the error box it raises; returns the box
// texts (none when OK closed the dialog).
QStringList pressOk(QDialog& dialog) {
    ModalDriver driver;
    driver.answer(QMessageBox::Ok);
    dialog.accept();
    return driver.messages;
}

} // namespace

class TestTableDialogs : public QObject {
    Q_OBJECT
    std::unique_ptr<TempDatabase> m_file;
    std::unique_ptr<ConnectedWorkspace> m_connection;

    IBDatabase* db() const { return m_connection->database(); }
    QString value(const QString& sql) const { return m_file->queryValue(sql); }

    // editColumnProperties with the dialog edited by edit and OK pressed; the
    // titles of the dialogs seen and the execute dialog's status come back.
    struct EditOutcome {
        bool applied = false;
        bool allAnswered = false;
        QStringList titles;
        QString status;
    };
    EditOutcome editColumn(const QString& table, const QString& column,
                           std::function<void(TfrmFieldParameters*)> edit) {
        EditOutcome outcome;
        ModalDriver driver;
        driver.then([edit](QWidget* w) {
            if (auto* d = qobject_cast<TfrmFieldParameters*>(w)) {
                edit(d);
                d->accept();
            }
        });
        driver.then([&outcome](QWidget* w) {
            if (auto* b = qobject_cast<BusyDialog*>(w))
                outcome.status = b->statusText();
            pressOkWhenDone()(w);
        });
        outcome.applied = editColumnProperties(nullptr, db(), table, column);
        outcome.titles = driver.titles;
        outcome.allAnswered = driver.unexpected.isEmpty();
        return outcome;
    }

private Q_SLOTS:
    void init() {
        clearSettings();
        m_file = std::make_unique<TempDatabase>();
        QVERIFY2(m_file->isValid(), qPrintable(m_file->error()));
        m_file->exec(kSchema);
        m_connection = std::make_unique<ConnectedWorkspace>(*m_file);
        workspace().caches.DomainNames = {"D_MONEY",   "D_CENTS", "D_NAME", "D_SHORT",
                                          "D_WIDE_NN", "d lower", "RDB$1"};
    }
    void cleanup() {
        m_connection.reset();
        m_file.reset();
    }

    // --- new column ---------------------------------------------------------------------

    void newFieldStartsOnSmallint() {
        TfrmNewField d(db());
        QCOMPARE(d.cmbDataType->count(), 14);
        QCOMPARE(d.cmbDataType->currentText(), QString("SMALLINT"));
        QCOMPARE(d.nbType->currentIndex(), 0);
        QStringList domains;
        for (int i = 0; i < d.cmbDomain->count(); ++i)
            domains << d.cmbDomain->itemText(i);
        QCOMPARE(domains,
                 QStringList({"D_MONEY", "D_CENTS", "D_NAME", "D_SHORT", "D_WIDE_NN", "d lower"}));
        d.cmbDataType->setCurrentIndex(ftVarchar);
        QCOMPARE(d.nbType->currentIndex(), 1);
        d.cmbDataType->setCurrentIndex(ftDecimal);
        QCOMPARE(d.nbType->currentIndex(), 2);
        d.cmbDataType->setCurrentIndex(ftTimestamp);
        QCOMPARE(d.nbType->currentIndex(), 0);
        d.setTableName("Order Lines", false);
        QVERIFY(!d.edTable->isEnabled());
        d.setTableName(" orders ", true);
        QCOMPARE(d.storedTableName(), QString("ORDERS"));
        d.setTableName("\"Order Lines\"", true);
        QCOMPARE(d.storedTableName(), QString("Order Lines"));
    }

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
        workspace().caches.DomainNames.clear();
        TfrmNewField d(db());
        d.setTableName(table, true);
        d.edColumn->setText(column);
        d.edComputed->setText(computed);
        d.pgTypes->setCurrentIndex(typePage);
        d.pgMain->setCurrentIndex(1);
        if (typePage == 0)
            d.pgTypes->setCurrentIndex(2); // the name checks come first
        if (typePage == 0)
            d.edComputed->setText("(1)");
        QCOMPARE(pressOk(d), QStringList{message});
        QVERIFY(d.result() != QDialog::Accepted);
        QCOMPARE(d.pgMain->currentIndex(), 0);
        QCOMPARE(d.focusWidget() ? d.focusWidget()->objectName() : QString(), focus);
        if (typePage > 0)
            QCOMPARE(d.pgTypes->currentIndex(), typePage);
    }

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
        d.edColumn->setText("name");
        d.cmbDataType->setCurrentIndex(ftChar);
        d.edLength->setValue(10);
        d.cmbDomain->setCurrentText("D_NAME");
        d.edComputed->setText(" (QTY * 2) ");
        d.edDefault->setText(" 'X' ");
        d.pgTypes->setCurrentIndex(typePage);
        QCOMPARE(pressOk(d), QStringList());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.columnDefinition(), definition);
        if (typePage == 2) {
            d.chkNotNull->setChecked(true);
            QCOMPARE(pressOk(d), QStringList());
            QCOMPARE(d.columnDefinition(), definition);
        }
    }

    // --- field properties -----------------------------------------------------------------

    void fieldPropertiesShowTheDomain() {
        TfrmFieldParameters d(db());
        QCOMPARE(workspace().caches.DomainNames,
                 QStringList(
                     {"D_CENTS", "D_MONEY", "D_NAME", "D_SHORT", "D_WIDE_NN", "RDB$1", "d lower"}));
        d.setColumn("QTY", "how many", "  default 1 \r\n", true);
        d.selectDomain("d_cents");
        QCOMPARE(d.cmbDomain->currentText(), QString("D_CENTS"));
        QCOMPARE(d.cmbDataType->currentText(), QString("NUMERIC"));
        QCOMPARE(d.edPrecision->value(), 9);
        QCOMPARE(d.edScale->value(), 2);
        QCOMPARE(d.nbType->currentIndex(), 2);
        QVERIFY(!d.cmbDataType->isEnabled() && !d.edPrecision->isEnabled());
        QCOMPARE(d.edDomainDesc->text(), QString("cents"));
        QCOMPARE(d.edColDefault->text(), QString("default 0"));
        QCOMPARE(d.edColCheck->text(), QString("check (value >= 0)"));
        QVERIFY(d.chkColNotNull->isChecked());
        QCOMPARE(d.edRelationDefault->text(), QString("default 1"));
        QVERIFY(d.chkRelationNotNull->isChecked());
        QVERIFY(d.domainChanged() && d.descriptionChanged());
        d.clearChangeMarks();

        d.selectDomain("D_NAME");
        QCOMPARE(d.cmbDataType->currentText(), QString("VARCHAR"));
        QCOMPARE(d.edLength->value(), 40);
        QCOMPARE(d.nbType->currentIndex(), 1);
        QVERIFY(!d.chkColNotNull->isChecked());
        QVERIFY(d.domainChanged());
        QVERIFY(!d.descriptionChanged() && !d.nullFlagChanged());
        d.chkRelationNotNull->click();
        d.edDoco->setPlainText("changed");
        QVERIFY(d.nullFlagChanged() && d.descriptionChanged());
        QCOMPARE(d.domainName(), QString("D_NAME"));
    }

    void fieldPropertiesAddMissingDomain() {
        const QString source =
            value("select trim(rdb$field_source) from rdb$relation_fields where rdb$field_name = "
                  "'TWICE'");
        QVERIFY(source.startsWith("RDB$"));
        TfrmFieldParameters d(db());
        d.selectDomain(source);
        QVERIFY(workspace().caches.DomainNames.contains(source));
        QCOMPARE(d.cmbDomain->currentText(), source);
        QCOMPARE(d.edComputed->text(), QString("(QTY * 2)"));
        QCOMPARE(d.cmbDomain->count(), workspace().caches.DomainNames.size());
    }

    void columnPropertiesUnchanged() {
        RecordingScript script;
        const EditOutcome outcome =
            editColumn("Order Lines", "Straße", [](TfrmFieldParameters*) {});
        QVERIFY(!outcome.applied);
        // No execute dialog: nothing to apply.
        QCOMPARE(outcome.titles, QStringList({"Properties for Straße"}));
        QVERIFY(script.text().isEmpty());
    }

    void columnPropertiesApplied() {
        RecordingScript script;
        EditOutcome outcome = editColumn("Order Lines", "Straße", [](TfrmFieldParameters* d) {
            d->edDoco->setPlainText("the street's name");
            d->cmbDomain->setCurrentText("D_NAME");
            d->cmbDomain->activated(d->cmbDomain->currentIndex());
            d->chkRelationNotNull->click();
            d->chkRelationNotNull->click(); // back as it was: no change
        });
        QVERIFY(outcome.applied && outcome.allAnswered);
        QCOMPARE(outcome.status, QString("Compile Completed - No Errors"));
        QCOMPARE(value("select trim(rdb$field_source) || ',' || coalesce(rdb$null_flag, 0) || ',' "
                       "|| rdb$description from rdb$relation_fields where rdb$field_name = "
                       "'Straße'"),
                 QString("D_NAME,0,the street's name"));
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
        outcome = editColumn("Order Lines", "ID",
                             [](TfrmFieldParameters* d) { d->chkRelationNotNull->click(); });
        QVERIFY(outcome.applied);
        QCOMPARE(value("select rdb$null_flag from rdb$relation_fields where rdb$field_name = 'ID' "
                       "and rdb$relation_name = 'Order Lines'"),
                 QString("1"));
        QVERIFY(script.text().contains("ALTER TABLE \"Order Lines\" ALTER ID DROP NOT NULL"));
        QVERIFY(script.text().contains("ALTER TABLE \"Order Lines\" ALTER ID SET NOT NULL"));

        // A description cleared.
        outcome = editColumn("Order Lines", "Straße",
                             [](TfrmFieldParameters* d) { d->edDoco->setPlainText(""); });
        QVERIFY(outcome.applied);
        QCOMPARE(value("select coalesce(rdb$description, '<null>') from rdb$relation_fields where "
                       "rdb$field_name = 'Straße'"),
                 QString("<null>"));
    }

    // A refusal, at execute or at commit, leaves every change unapplied and
    // names the statement refused.
    void columnPropertiesRefused_data() {
        QTest::addColumn<QString>("domain");
        QTest::addColumn<bool>("notNull");
        QTest::addColumn<QString>("refused");
        QTest::newRow("not null over NULLs (at commit)")
            << "" << true << "ALTER TABLE \"Order Lines\" ALTER \"Straße\" SET NOT NULL";
        QTest::newRow("narrower domain (at execute)")
            << "D_SHORT" << false << "ALTER TABLE \"Order Lines\" ALTER \"Straße\" TYPE D_SHORT";
        QTest::newRow("not-null domain over NULLs (at commit)")
            << "D_WIDE_NN" << false
            << "ALTER TABLE \"Order Lines\" ALTER \"Straße\" TYPE D_WIDE_NN";
    }
    void columnPropertiesRefused() {
        QFETCH(QString, domain);
        QFETCH(bool, notNull);
        QFETCH(QString, refused);
        RecordingScript script;
        const QString query =
            "select rdb$field_source || ',' || coalesce(rdb$null_flag, 0) || ',' || "
            "rdb$description from rdb$relation_fields where rdb$field_name = 'Straße'";
        const QString before = value(query);
        const EditOutcome outcome =
            editColumn("Order Lines", "Straße", [domain, notNull](TfrmFieldParameters* d) {
                d->edDoco->setPlainText("new text");
                if (!domain.isEmpty()) {
                    d->cmbDomain->setCurrentText(domain);
                    d->cmbDomain->activated(d->cmbDomain->currentIndex());
                }
                if (notNull)
                    d->chkRelationNotNull->click();
            });
        QVERIFY(!outcome.applied && outcome.allAnswered);
        QVERIFY2(outcome.status.startsWith("Compile Completed - There Were Errors\r\nThe server "
                                           "refused the statement\r\n" +
                                           refused + "\r\n"),
                 qPrintable(outcome.status));
        QVERIFY(outcome.status.endsWith("None of the changes was applied."));
        QCOMPARE(value(query), before);
        QVERIFY(script.text().isEmpty());
        // The connection works on as before: the next change is applied at once.
        QVERIFY(editColumn("Order Lines", "NOTE", [](TfrmFieldParameters* d) {
                    d->edDoco->setPlainText("n");
                }).applied);
        QCOMPARE(value("select rdb$description from rdb$relation_fields where rdb$field_name = "
                       "'NOTE'"),
                 QString("n"));
    }

    // --- constraints ----------------------------------------------------------------------

    void constraintPrepared() {
        TfrmNewConstraint d(db());
        QCOMPARE(d.windowTitle(), QString("Add Constraint"));
        d.setTableColumns({"ID", "Straße", "QTY"});
        d.setTableName("Order Lines");
        d.setReferenceTables({"CUSTOMERS", "Order Lines"});
        QCOMPARE(d.edPKName->text(), QString("PK_ORDER LINES"));
        QCOMPARE(d.edFKName->text(), QString("FK_ORDER LINES"));
        QCOMPARE(d.cmbPKColumn->currentText(), QString("ID"));
        QCOMPARE(d.cmbFKColumns->count(), 3);
        QCOMPARE(d.cmbTables->currentText(), QString("CUSTOMERS"));
        QCOMPARE(d.cmbFKRefColumns->count(), 2);
        QCOMPARE(d.cmbFKRefColumns->itemText(1), QString("NAME"));
        QVERIFY(d.chkOnDelete->isEnabled() && d.cmbOnUpdate->isEnabled());
        QCOMPARE(d.cmbOnDelete->currentText(), QString("NO ACTION"));
        d.cmbTables->setCurrentIndex(1);
        d.cmbTables->activated(1);
        QCOMPARE(d.cmbFKRefColumns->itemText(1), QString("Straße"));
    }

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
        d.edPKName->setText(name);
        d.edFKName->setText(name);
        d.edCheckName->setText(name);
        if (columns) {
            d.btnPKAdd->click();
            d.btnFKAdd->click();
            d.edCheck->setPlainText("ID > 0");
        } else {
            d.edCheck->setPlainText("\n  \n");
        }
        if (refColumns)
            d.btnFKRefAdd->click();
        QCOMPARE(pressOk(d), QStringList{message});
        QVERIFY(d.result() != QDialog::Accepted);
        QVERIFY(d.constraintClause().isEmpty());
    }

    void constraintClauses() {
        TfrmNewConstraint pk(db());
        pk.setTableColumns({"A", "B", "a"});
        pk.setTableName("T");
        pk.btnPKAdd->click();
        pk.cmbPKColumn->setCurrentIndex(2); // "a": differs from "A" in case only
        pk.btnPKAdd->click();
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
        check.edCheck->setPlainText("  QTY > 0\n");
        QCOMPARE(pressOk(check), QStringList());
        QCOMPARE(check.constraintClause(), QString("constraint CK_QTY check (QTY > 0)"));
    }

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
        d.cmbFKRefColumns->setCurrentIndex(1);
        QListWidget* lists[] = {d.lvPKColumns, d.lvFKColumns, d.lvFKRefColumns};
        QPushButton* adds[] = {d.btnPKAdd, d.btnFKAdd, d.btnFKRefAdd};
        QPushButton* deletes[] = {d.btnPKDelete, d.btnFKDelete, d.btnFKRefDelete};
        adds[list]->click();
        {
            ModalDriver none; // nothing selected: no question
            deletes[list]->click();
            QVERIFY(none.allAnswered());
        }
        lists[list]->setCurrentRow(0);
        ModalDriver driver;
        driver.answer(QMessageBox::No).answer(QMessageBox::Yes);
        deletes[list]->click();
        QCOMPARE(lists[list]->count(), 1);
        if (list == 0) { // the Delete key of the primary key list asks the same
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
        QVERIFY(!d.chkActive->isEnabled());
        QVERIFY(d.chkActive->isChecked());
        QCOMPARE(d.cmbOrder->currentIndex(), -1);
        QCOMPARE(pressOk(d), QStringList({"Please select columns(s) to be used in the Index"}));
        d.cmbIdxColumn->setCurrentIndex(1);
        d.btnAdd->click();
        d.edIdxName->setText("  ");
        QCOMPARE(pressOk(d), QStringList({"Index must have a name"}));
        QVERIFY(d.result() != QDialog::Accepted);
        d.edIdxName->setText("ix_street");
        QCOMPARE(pressOk(d), QStringList());
        QCOMPARE(d.indexStatement(),
                 QString("create  index IX_STREET on \"Order Lines\"(\"Straße\")"));
        d.chkUnique->setChecked(true);
        d.cmbOrder->setCurrentText("DESCENDING");
        d.cmbIdxColumn->setCurrentIndex(0);
        d.btnAdd->click();
        QCOMPARE(pressOk(d), QStringList());
        QCOMPARE(d.indexStatement(), QString("create unique DESCENDING index IX_STREET on \"Order "
                                             "Lines\"(\"Straße\", ID)"));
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
        d.setPropertiesMode("ix_lower", true);
        d.setIndexTable("T");
        QCOMPARE(d.windowTitle(), QString("Properties for ix_lower"));
        QCOMPARE(d.edIdxName->text(), QString("ix_lower"));
        for (QWidget* w :
             std::initializer_list<QWidget*>{d.edIdxName, d.lvIdxColumns, d.cmbIdxColumn, d.btnAdd,
                                             d.btnDelete, d.chkUnique, d.cmbOrder})
            QVERIFY(!w->isEnabled());
        QVERIFY(d.chkActive->isEnabled() && d.chkActive->isChecked());
        QCOMPARE(pressOk(d), QStringList()); // no columns needed
        QCOMPARE(d.indexStatement(), QString("alter index \"ix_lower\" active;"));
        d.chkActive->setChecked(false);
        QCOMPARE(pressOk(d), QStringList());
        QCOMPARE(d.indexStatement(), QString("alter index \"ix_lower\" inactive;"));
    }
};

TARNWELL_TEST_MAIN(TestTableDialogs)
#include "tst_tabledialogs.moc"
