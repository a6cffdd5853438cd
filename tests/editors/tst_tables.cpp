// The table editor on a real database: its lists, trigger tree, pages, menu
// states, documentation, drops and the live Data View.
#include "EditorTestKit.h"
#include "ModalDriver.h"
#include "catalog/ExplorerCategories.h"
#include "catalog/TableCatalogue.h"
#include "db/IBDataSet.h"
#include "db/LiveSql.h"
#include "editors/DataViewModel.h"
#include "editors/DataViewPage.h"
#include "editors/ReportList.h"
#include "editors/TableColumnsPage.h"
#include "editors/TableMenuStates.h"
#include "editors/TfrmTables.h"
#include "editors/TriggerTreePage.h"
#include "explorer/ExplorerLists.h"
#include "explorer/TfrmDatabaseExplorer.h"
#include "sqledit/SqlResultGrid.h"
#include "sqledit/TfrmSaveFileFormat.h"

#include "editors/TfrmNewConstraint.h"
#include "editors/TfrmNewField.h"
#include "editors/TfrmNewIndex.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

// Builds the statements that fill the one database the tests share. The counts and texts asserted
// further down come from here: "Order Lines" has six columns, four constraints, four indices and
// two rows, and CHILD has four indices. Adding a column, index or row therefore means updating
// those expectations. The mixed-case and spaced names are there so that every path which quotes an
// identifier is exercised.
QStringList schema() {
    // Order matters: PARENT must exist before the foreign keys that refer to it, its row with id 1
    // before the rows that point at it, and an index before the statement that makes it inactive.
    // Several statements are split over adjacent literals that the compiler joins, so a comma
    // belongs only at the end of a whole statement.
    return {
        "create domain d_nn integer not null",
        "create table parent (id integer not null primary key)",
        "create table \"Order Lines\" (\"Straße\" varchar(10) not null, qty d_nn, "
        "price numeric(15,2) not null, note varchar(40) character set win1252 default 'x', "
        "parent_id integer, total computed by (qty * price), "
        "constraint pk_ol primary key (\"Straße\", price), "
        "constraint fk_ol foreign key (parent_id) references parent (id), "
        "constraint ck_qty check (qty > 0), constraint uq_note unique (note))",
        "create index ix_parent on \"Order Lines\" (parent_id)",
        "alter index ix_parent inactive",
        "create trigger ol_biu for \"Order Lines\" before insert or update as begin end",
        "create trigger ol_ad for \"Order Lines\" after delete as begin end",
        "create view v_ol as select qty from \"Order Lines\"",
        "insert into parent values (1)",
        "insert into \"Order Lines\" (\"Straße\", qty, price, note, parent_id) "
        "values ('a', 1, 2.50, 'n1', 1)",
        "insert into \"Order Lines\" (\"Straße\", qty, price, note, parent_id) "
        "values ('b', 2, 3.00, 'n2', 1)",
        "comment on table \"Order Lines\" is 'first text'",
        "create table scratch (a integer, b varchar(5))",
        "create table gone (a integer)",
        "create table gone_rows (a integer)",
        "insert into gone_rows values (1)",
        "create table gone_left (a integer)",
        "insert into gone_left values (1)",
        "create table child (id integer not null, parent_id integer, name varchar(20), "
        "constraint fk_child foreign key (parent_id) references parent (id) "
        "on delete cascade on update set null)",
        "create unique descending index ux_child on child (id, name)",
        "create index ix_child_upper on child computed by (upper(name))",
        "create descending index ix_child_name on child (name)",
        "alter index ix_child_name inactive",
    };
}

// Flattens the top-level rows to one string each, with the cells of every column joined by '|'.
// Empty cells still give a separator, so an expected string must have as many fields as the list
// has columns. Children of a row are not visited.
QStringList rowTexts(const QTreeWidget* list) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << list->topLevelItem(i)->text(c);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Compares the text of column 0 exactly, case included, and returns the first match or null. The
// list keeps ownership of the item. Tests look a row up again after a command that changes the
// object, rather than keep a pointer across a possible reload.
QTreeWidgetItem* findRow(QTreeWidget* list, const QString& caption) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == caption)
            return list->topLevelItem(i);
    return nullptr;
}

} // namespace

// The test functions share m_db and Qt runs them in declaration order, so what one leaves in the
// database is what the next one finds. Tests that alter "Order Lines" put it back: the extra index
// is dropped, the table comment restored, the inserted row deleted. SCRATCH is changed for good,
// first by gaining a check and an index on A, later by losing column B.
class TestTables : public QObject {
    Q_OBJECT
    std::unique_ptr<SchemaDatabase> m_db;

    // Asks the database through m_db->file instead of a widget, so an assertion built on it proves
    // what was stored and not merely what the editor displays.
    QString value(const QString& sql) { return m_db->file.queryValue(sql); }

private Q_SLOTS:
    // Qt Test calls this once before the other tests, and a failure here keeps them from running.
    // That is why the later tests use m_db without checking it.
    void initTestCase() {
        m_db = std::make_unique<SchemaDatabase>(schema());
        QVERIFY2(m_db->file.isValid(), qPrintable(m_db->file.error()));
        installTableEditor();
    }

    // Names go in as the catalogue stores them. QTY stays bare because Firebird folds unquoted
    // names to upper case, while "Order Lines" and "Straße" would not survive that and need
    // quotes.
    void liveStatements() {
        QCOMPARE(detail::liveInsertSql("Order Lines", {"Straße", "QTY"}),
                 QString("insert into \"Order Lines\" (\"Straße\", QTY) values (?, ?)"));
        // With no columns to set, an empty pair of brackets would not be valid SQL, so the
        // statement falls back to the default values form.
        QCOMPARE(detail::liveInsertSql("T", {}), QString("insert into T default values"));
        // Two columns give three placeholders: the new values in column order, then the row's key
        // last. Whoever binds the parameters has to keep that order.
        QCOMPARE(detail::liveUpdateSql("Order Lines", {"Straße", "QTY"}),
                 QString("update \"Order Lines\" set \"Straße\" = ?, QTY = ? "
                         "where rdb$db_key = ?"));
        QCOMPARE(detail::liveDeleteSql("Order Lines"),
                 QString("delete from \"Order Lines\" where rdb$db_key = ?"));
    }

    // Node numbers follow the order of the event nodes in the trigger tree: even is before, odd is
    // after, with insert at 0 and 1, update at 2 and 3, delete at 4 and 5. Firebird packs the
    // events into the type plus one. For 17 that is 18, binary 10010: the lowest bit 0 means
    // before, the next two bits give 1 for insert and the two after them 2 for update, hence nodes
    // 0 and 2.
    void triggerEventNodes_data() {
        QTest::addColumn<qlonglong>("type");
        QTest::addColumn<QList<int>>("nodes");
        QTest::newRow("before insert") << 1LL << QList<int>{0};
        QTest::newRow("after delete") << 6LL << QList<int>{5};
        QTest::newRow("before insert or update") << 17LL << QList<int>{0, 2};
        QTest::newRow("after insert or update or delete") << 114LL << QList<int>{1, 3, 5};
        // A database trigger belongs to no table event, so the result has to be empty rather than
        // a wrongly decoded node.
        QTest::newRow("on connect") << 8192LL << QList<int>{};
    }
    void triggerEventNodes() {
        QFETCH(qlonglong, type);
        QFETCH(QList<int>, nodes);
        // The namespace must be spelled out: inside the class the plain name finds this test slot,
        // which takes no arguments, before the function under test.
        QCOMPARE(tarnwell::triggerEventNodes(type), nodes);
    }

    // The rows are compared unsorted, so the reader has to return columns in the order the table
    // declares them.
    void columnsShowTheExtractorsTypes() {
        const QList<RelationColumnRow> rows =
            readRelationColumns(m_db->connection->database()->catalogue(), "Order Lines");
        // A column declared without a domain gets one that Firebird names RDB$ plus a number. The
        // number depends on what was created before, so such names are cut to the prefix; a named
        // domain such as D_NN is compared in full.
        QStringList texts;
        for (const RelationColumnRow& r : rows)
            texts << QStringList{r.name,
                                 r.type,
                                 r.domain.startsWith("RDB$") ? "RDB$" : r.domain,
                                 r.nullable ? "True" : "False",
                                 r.defaultSource,
                                 r.computedSource}
                         .join('|');
        // QTY is not nullable only through its domain, so the reader has to look at the domain as
        // well as the column. The default keeps its leading keyword as it was written. TOTAL has
        // no declared type: an integer times NUMERIC(15,2) keeps two decimals and widens to
        // NUMERIC(18,2).
        QCOMPARE(texts, QStringList({
                            "Straße|VARCHAR(10)|RDB$|False||",
                            "QTY|INTEGER|D_NN|False||",
                            "PRICE|NUMERIC(15,2)|RDB$|False||",
                            "NOTE|VARCHAR(40) CHARACTER SET WIN1252|RDB$|True|default 'x'|",
                            "PARENT_ID|INTEGER|RDB$|True||",
                            "TOTAL|NUMERIC(18,2)|RDB$|True||(qty * price)",
                        }));
    }

    // Both lists are sorted before comparing, so the test does not depend on the order in which
    // the readers return rows.
    void constraintsAndIndices() {
        CatalogueReader& cat = m_db->connection->database()->catalogue();
        QStringList constraints;
        for (const TableConstraintRow& r : readTableConstraints(cat, "Order Lines"))
            constraints << QStringList{r.name, r.type, r.onField, r.fkTable, r.fkField}.join('|');
        constraints.sort();
        // Firebird also records each NOT NULL as a constraint of the table. None is expected here,
        // so the reader has to leave them out. A key over several columns is one row, its columns
        // joined in key order.
        QCOMPARE(constraints, QStringList({
                                  "CK_QTY|CHECK|check (qty > 0)||",
                                  "FK_OL|FOREIGN KEY|PARENT_ID|PARENT|ID",
                                  "PK_OL|PRIMARY KEY|Straße, PRICE||",
                                  "UQ_NOTE|UNIQUE|NOTE||",
                              }));
        // The primary, foreign and unique keys each bring an index that carries the constraint's
        // name, whereas the check brings none. Three of those plus IX_PARENT, made inactive by the
        // schema, give the four rows.
        QStringList indices;
        for (const TableIndexRow& r : readTableIndices(cat, "Order Lines"))
            indices << QStringList{r.name, r.onField, r.unique ? "Yes" : "No",
                                   r.active ? "Yes" : "No"}
                           .join('|');
        indices.sort();
        QCOMPARE(indices, QStringList({"FK_OL|PARENT_ID|No|Yes", "IX_PARENT|PARENT_ID|No|No",
                                       "PK_OL|Straße, PRICE|Yes|Yes", "UQ_NOTE|NOTE|Yes|Yes"}));
    }

    // Builds the page alone, without an editor window around it. Nothing is read until refresh(),
    // which fills a single root holding the six event nodes; events without triggers keep their
    // node.
    void triggerTreeByEvent() {
        TriggerTreePage page(nullptr, m_db->connection->database(), "Order Lines");
        page.refresh();
        QTreeWidgetItem* root = page.tvTriggers->topLevelItem(0);
        QCOMPARE(page.tvTriggers->topLevelItemCount(), 1);
        QCOMPARE(root->text(0), QString("Triggers for [Order Lines]"));
        QStringList shown;
        for (int e = 0; e < root->childCount(); ++e) {
            QStringList names;
            for (int t = 0; t < root->child(e)->childCount(); ++t)
                names << root->child(e)->child(t)->text(0);
            shown << root->child(e)->text(0) + ":" + names.join(',');
        }
        // The check constraint's own triggers are not listed.
        QCOMPARE(shown,
                 QStringList({"Before Insert:OL_BIU", "After Insert:", "Before Update:OL_BIU",
                              "After Update:", "Before Delete:", "After Delete:OL_AD"}));
        QString opened;
        connect(&page, &TriggerTreePage::openTrigger, this, [&](const QString& n) { opened = n; });
        // Child 2 is Before Update. OL_BIU also stands under Before Insert, so choosing this copy
        // proves that selectedEvent() goes by the node the item sits under and not by the
        // trigger's first event.
        QTreeWidgetItem* trigger = root->child(2)->child(0);
        page.tvTriggers->setCurrentItem(trigger);
        QCOMPARE(page.selectedTrigger(), QString("OL_BIU"));
        QCOMPARE(page.selectedEvent(), QString("BEFORE UPDATE"));
        // Emitting the signal directly runs the page's handler without needing the page to be
        // shown or a mouse position to be worked out.
        Q_EMIT page.tvTriggers->itemDoubleClicked(trigger, 0);
        QCOMPARE(opened, QString("OL_BIU"));
        // The root stands for the table and belongs to no event, so the event name must come back
        // empty.
        page.tvTriggers->setCurrentItem(root);
        QCOMPARE(page.selectedEvent(), QString());
    }

    // Each row names a page, whether a list row is selected, and the full set of commands that
    // should be on. The sets must be written in the order of the TableCommand values, because the
    // test collects them by counting upwards and compares the lists as they are.
    void menuStates_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("row");
        QTest::addColumn<QList<int>>("enabled");
        using C = TableCommand;
        QTest::newRow("table view, row")
            << int(TablePage::TableView) << true
            << QList<int>{int(C::DropMenu), int(C::DropTable),       int(C::DropField),
                          int(C::NewMenu),  int(C::NewField),        int(C::Properties),
                          int(C::PopupNew), int(C::PopupProperties), int(C::PopupDrop)};
        QTest::newRow("table view, none")
            << int(TablePage::TableView) << false
            << QList<int>{int(C::DropMenu), int(C::DropTable), int(C::NewMenu), int(C::NewField),
                          int(C::PopupNew)};
        QTest::newRow("constraints, row")
            << int(TablePage::Constraints) << true
            << QList<int>{int(C::DropMenu), int(C::DropTable),     int(C::DropConstraint),
                          int(C::NewMenu),  int(C::NewConstraint), int(C::PopupNew),
                          int(C::PopupDrop)};
        // This page enables nothing, even with a row selected.
        QTest::newRow("dependencies") << int(TablePage::Dependencies) << true << QList<int>{};
        QTest::newRow("data") << int(TablePage::Data) << true << QList<int>{int(C::SaveToFile)};
        QTest::newRow("documentation")
            << int(TablePage::Documentation) << false
            << QList<int>{int(C::OpenFromFile), int(C::SaveToFile), int(C::SaveDocumentation)};
    }
    void menuStates() {
        QFETCH(int, page);
        QFETCH(bool, row);
        QFETCH(QList<int>, enabled);
        QList<int> on;
        // The loop relies on PopupDrop having the highest value in TableCommand. A command added
        // after it would not be looked at until this bound is moved.
        for (int c = 0; c <= int(TableCommand::PopupDrop); ++c)
            if (tableCommandEnabled(TableCommand(c), TablePage(page), {row, false, true}))
                on << c;
        QCOMPARE(on, enabled);
    }

    // Walks the pages of one window and changes the database in between, so that a page which kept
    // its first result would be caught.
    void pagesLoadOnEveryVisit() {
        auto* w = new TfrmTables("Order Lines");
        QPointer<TfrmTables> guard(w);
        w->show();
        QCOMPARE(w->windowTitle(), QString("Tables - [Order Lines]"));
        QCOMPARE(w->pgEditor->count(), 8); // the seven, then Privileges
        QCOMPARE(w->tsTableView->lvFieldList->topLevelItemCount(), 6);
        // Row 1 is QTY and column 3 its nullable flag, which is False only because of the domain.
        QCOMPARE(w->tsTableView->lvFieldList->topLevelItem(1)->text(3), QString("False"));
        // The View menu's item loads the page; a new index shows on the next visit.
        m_db->file.exec("create index ix_qty on \"Order Lines\" (qty)");
        QAction* indices = nullptr;
        // The action is found by its text, ampersand included, so changing the menu caption or its
        // shortcut letter makes the next check fail.
        for (QAction* a : w->mnuView->actions())
            if (a->text() == "&Indices View")
                indices = a;
        QVERIFY(indices);
        indices->trigger();
        QVERIFY(findRow(w->lvIndex, "IX_QTY"));
        w->pgEditor->setCurrentIndex(1);
        QCOMPARE(w->lvConstraints->topLevelItemCount(), 4);
        w->pgEditor->setCurrentIndex(3);
        // The view that reads QTY must be listed. The triggers Firebird creates for a check
        // constraint, named CHECK_ and a number, also depend on the table but must not show up.
        QStringList dependents = rowTexts(w->lvDependedOn);
        QVERIFY2(dependents.contains("V_OL|QTY"), qPrintable(dependents.join(';')));
        for (const QString& d : dependents)
            QVERIFY2(!d.startsWith("CHECK_"), qPrintable(d));
        w->pgEditor->setCurrentIndex(4);
        QCOMPARE(w->tsTriggerView->tvTriggers->topLevelItem(0)->child(0)->childCount(), 1);
        w->pgEditor->setCurrentIndex(5);
        QVERIFY(w->tsData->isOpen());
        QCOMPARE(w->tsData->dsTableData->rowCount(), 2);
        // Leaving the data page has to close its dataset. The index is dropped only after that,
        // since an open cursor could keep the table in use and make the statement fail.
        w->pgEditor->setCurrentIndex(0);
        QVERIFY(!w->tsData->isOpen());
        m_db->file.exec("drop index ix_qty");
        w->close();
        // Closing only schedules the deletion of the window. Deferred deletes are not carried out
        // until control returns to an event loop, so they are flushed here before the guarded
        // pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
    }

    // The text is read on the first visit and then kept, so that switching pages cannot overwrite
    // what the user has typed. Saving ends that: the next visit reads from the database again.
    void documentationReadOnceUntilSaved() {
        auto* w = new TfrmTables("Order Lines");
        w->pgEditor->setCurrentIndex(6);
        QCOMPARE(w->edDoco->text(), QString("first text"));
        QVERIFY(w->DocumentationLoaded);
        // Changes the comment without the editor knowing. Coming back to the page must still show
        // the old text, which proves that no second read took place.
        m_db->file.exec("comment on table \"Order Lines\" is 'changed behind'");
        w->pgEditor->setCurrentIndex(0);
        w->pgEditor->setCurrentIndex(6);
        QCOMPARE(w->edDoco->text(), QString("first text"));
        w->edDoco->setText("saved text");
        // The states are worked out on request, so they have to be refreshed before isEnabled()
        // says anything about the current page and text.
        w->updateTableStates();
        QAction* save = w->item(TableCommand::SaveDocumentation);
        QVERIFY(save->isEnabled());
        save->trigger();
        QCOMPARE(value("select rdb$description from rdb$relations where rdb$relation_name = "
                       "'Order Lines'"),
                 QString("saved text"));
        // Does two jobs: it puts the original comment back for the rest of the run, and it gives
        // the visit after the save a text that only a fresh read could show.
        m_db->file.exec("comment on table \"Order Lines\" is 'first text'");
        w->pgEditor->setCurrentIndex(0);
        w->pgEditor->setCurrentIndex(6);
        QCOMPARE(w->edDoco->text(), QString("first text"));
        delete w;
    }

    // Accepts the format dialog and then cancels the file dialog. The steps have to be queued
    // before the action is triggered, because each modal dialog blocks until it is answered.
    void saveFormatThenCancelWritesNothing() {
        auto* w = new TfrmTables("Order Lines");
        w->pgEditor->setCurrentIndex(5);
        QTemporaryDir dir;
        // Makes the temporary directory the current one, so a file written under a relative name
        // would land where the last check looks.
        QDir::setCurrent(dir.path());
        ModalDriver driver;
        driver
            .then([](QWidget* m) {
                if (auto* f = qobject_cast<TfrmSaveFileFormat*>(m))
                    f->btnOK->click();
            })
            .then([](QWidget* m) {
                if (auto* d = qobject_cast<QDialog*>(m))
                    d->reject();
            });
        w->updateTableStates();
        QVERIFY(w->item(TableCommand::SaveToFile)->isEnabled());
        w->item(TableCommand::SaveToFile)->trigger();
        QVERIFY2(driver.allAnswered(), qPrintable(driver.unexpected.join(',')));
        QCOMPARE(driver.titles.size(), 2);
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
        delete w;
    }

    void dataViewInsertEditDelete() {
        auto* w = new TfrmTables("Order Lines");
        w->show();
        w->pgEditor->setCurrentIndex(5);
        DataViewPage* page = w->tsData;
        DataViewModel* model = page->dsTableData;
        // These field positions of the dataset also serve as column numbers of the model, for its
        // indexes as well as for the cells of the grid.
        const int straße = page->tblTableData->fieldIndex("Straße");
        const int qty = page->tblTableData->fieldIndex("QTY");
        const int price = page->tblTableData->fieldIndex("PRICE");
        QVERIFY(straße >= 0 && qty >= 0 && price >= 0);

        // Insert: a new row after the fetched ones, posted and committed.
        page->insert();
        QVERIFY(model->isInserting());
        // The page must be in its inserting state first; the model then returns the number of the
        // new row. Only the three NOT NULL columns are filled, as the others accept null or are
        // computed.
        const int fresh = model->insertRow();
        QVERIFY(model->setData(model->index(fresh, straße), "c"));
        QVERIFY(model->setData(model->index(fresh, qty), "3"));
        QVERIFY(model->setData(model->index(fresh, price), "4.25"));
        page->post();
        QVERIFY(!model->isInserting());
        QCOMPARE(value("select qty || '/' || price from \"Order Lines\" where \"Straße\" = 'c'"),
                 QString("3/4.25"));
        QCOMPARE(model->rowCount(), 3);

        // Edit through the cell editor, posted by the navigator.
        int rowC = -1;
        // The row is searched for by its key value, so the test does not assume where it stands
        // after the post.
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->index(r, straße).data().toString() == "c")
                rowC = r;
        QVERIFY(rowC >= 0);
        const QModelIndex cell = model->index(rowC, qty);
        page->grdDataView->setCurrentIndex(cell);
        page->edit();
        // The text is put into the open cell editor and not into the model. post() therefore has
        // to take it over from the editor before it writes the row, or the update would miss it.
        auto* editor = qobject_cast<QLineEdit*>(page->grdDataView->indexWidget(cell));
        QVERIFY(editor);
        editor->setText("7");
        page->post();
        QCOMPARE(value("select qty from \"Order Lines\" where \"Straße\" = 'c'"), QString("7"));
        QCOMPARE(model->index(rowC, qty).data().toString(), QString("7"));

        // Delete, confirmed.
        ModalDriver driver;
        // The answer is queued before remove(), which does not return until its confirmation is
        // closed.
        driver.answer(QMessageBox::Ok);
        page->grdDataView->setCurrentIndex(model->index(rowC, 0));
        page->remove();
        QVERIFY(driver.allAnswered());
        QCOMPARE(driver.messages, QStringList{"Delete record?"});
        QCOMPARE(value("select count(*) from \"Order Lines\" where \"Straße\" = 'c'"),
                 QString("0"));
        // Back to the two rows of the schema, a state the next test counts on when it asks for the
        // smallest quantity.
        QCOMPARE(model->rowCount(), 2);
        delete w;
    }

    void refusedPostKeepsTheEdit() {
        auto* w = new TfrmTables("Order Lines");
        w->show();
        w->pgEditor->setCurrentIndex(5);
        DataViewPage* page = w->tsData;
        DataViewModel* model = page->dsTableData;
        const int qty = page->tblTableData->fieldIndex("QTY");
        const int straße = page->tblTableData->fieldIndex("Straße");

        // An update the check refuses: the server's text shows and the cell
        // editor comes back holding what was typed.
        ModalDriver driver;
        const QModelIndex cell = model->index(0, qty);
        page->grdDataView->setCurrentIndex(cell);
        page->edit();
        auto* editor = qobject_cast<QLineEdit*>(page->grdDataView->indexWidget(cell));
        QVERIFY(editor);
        // The check wants qty above 0, so the server refuses -5 and names CK_QTY in its message.
        editor->setText("-5");
        page->post();
        QVERIFY2(page->lblError->text().contains("CK_QTY"), qPrintable(page->lblError->text()));
        QVERIFY(!page->lblError->isHidden());
        QCOMPARE(page->delegate->pendingText(), QString("-5"));
        // The editor may reopen only after control returns to the event loop, so this waits for
        // it. The widget is then fetched afresh, because the earlier pointer may belong to an
        // editor that is gone.
        QTRY_VERIFY(page->grdDataView->indexWidget(cell) != nullptr);
        QCOMPARE(qobject_cast<QLineEdit*>(page->grdDataView->indexWidget(cell))->text(),
                 QString("-5"));
        page->cancel();
        // The stored quantities are 1 and 2. Had the refused value got through, the minimum would
        // be -5.
        QCOMPARE(value("select min(qty) from \"Order Lines\""), QString("1"));

        // A refused insert keeps the new row as typed.
        page->insert();
        const int fresh = model->insertRow();
        model->setData(model->index(fresh, straße), "d");
        model->setData(model->index(fresh, qty), "0");
        // Clears the message of the refused update. It names the same constraint, so without this
        // the next check could pass on the old text.
        page->lblError->clear();
        page->post();
        QVERIFY2(page->lblError->text().contains("CK_QTY"), qPrintable(page->lblError->text()));
        // The page stays in the inserting state and the model keeps both typed values, so the user
        // can correct the row and post again. Only cancel() gives it up.
        QVERIFY(model->isInserting());
        QCOMPARE(model->index(fresh, straße).data().toString(), QString("d"));
        QCOMPARE(model->index(fresh, qty).data().toString(), QString("0"));
        QCOMPARE(value("select count(*) from \"Order Lines\" where \"Straße\" = 'd'"),
                 QString("0"));
        page->cancel();
        QVERIFY(!model->isInserting());
        QVERIFY2(driver.titles.isEmpty(), qPrintable(driver.titles.join(',')));
        delete w;
    }

    // Three rounds on one window: add a check, add an index, then make that index inactive. Each
    // round has its own driver in its own block, so it is gone before the next one starts
    // answering dialogs.
    void newConstraintAndIndexThenIndexProperties() {
        auto* w = new TfrmTables("SCRATCH");
        w->show();
        {
            ModalDriver driver;
            driver
                .then([](QWidget* m) {
                    if (auto* d = qobject_cast<TfrmNewConstraint*>(m)) {
                        d->pgConstraint->setCurrentIndex(2);
                        d->edCheckName->setText("CK_SCRATCH_A");
                        d->edCheck->setPlainText("a > 0");
                        d->accept();
                    }
                })
                .then(pressOkWhenDone());
            // popupNew() goes by the page in front, so the constraints page has to be chosen first
            // for it to open the constraint dialog.
            w->pgEditor->setCurrentIndex(1);
            w->popupNew();
            QVERIFY2(driver.allAnswered(), qPrintable(driver.unexpected.join(',')));
        }
        QVERIFY(findRow(w->lvConstraints, "CK_SCRATCH_A"));
        // Only the bare condition was typed; the brackets and the keyword are added when the
        // statement is built.
        QCOMPARE(findRow(w->lvConstraints, "CK_SCRATCH_A")->text(2), QString("check (a > 0)"));
        {
            ModalDriver driver;
            driver
                .then([](QWidget* m) {
                    if (auto* d = qobject_cast<TfrmNewIndex*>(m)) {
                        d->edIdxName->setText("IX_SCRATCH_A");
                        d->cmbIdxColumn->setCurrentText("A");
                        // Choosing a column in the box is not enough. The button moves it to the
                        // index's column list.
                        d->btnAdd->click();
                        d->accept();
                    }
                })
                .then(pressOkWhenDone());
            w->pgEditor->setCurrentIndex(2);
            w->updateTableStates();
            QVERIFY(w->item(TableCommand::NewIndex)->isEnabled());
            w->item(TableCommand::NewIndex)->trigger();
            QVERIFY2(driver.allAnswered(), qPrintable(driver.unexpected.join(',')));
        }
        QTreeWidgetItem* index = findRow(w->lvIndex, "IX_SCRATCH_A");
        QVERIFY(index);
        QCOMPARE(index->text(3), QString("Yes"));
        {
            ModalDriver driver;
            // The findings are copied out and checked after the dialog has closed, because a
            // failing QVERIFY inside the lambda would leave only the lambda and let the test go
            // on.
            QString caption;
            bool ticked = false;
            driver
                .then([&](QWidget* m) {
                    if (auto* d = qobject_cast<TfrmNewIndex*>(m)) {
                        caption = d->windowTitle();
                        ticked = d->chkActive->isChecked() && d->chkActive->isEnabled();
                        d->chkActive->setChecked(false);
                        d->accept();
                    }
                })
                .then(pressOkWhenDone());
            w->lvIndex->setCurrentItem(index);
            w->updateTableStates();
            QVERIFY(w->item(TableCommand::Properties)->isEnabled());
            w->item(TableCommand::Properties)->trigger();
            QVERIFY2(driver.allAnswered(), qPrintable(driver.unexpected.join(',')));
            QCOMPARE(caption, QString("Properties for IX_SCRATCH_A"));
            QVERIFY(ticked);
        }
        QCOMPARE(findRow(w->lvIndex, "IX_SCRATCH_A")->text(3), QString("No"));
        // The catalogue holds the opposite of the check box: 1 here means inactive, where the list
        // shows No under Active.
        QCOMPARE(value("select rdb$index_inactive from rdb$indices where rdb$index_name = "
                       "'IX_SCRATCH_A'"),
                 QString("1"));
        delete w;
    }

    // Data View holds the table open while shown; a drop after leaving it must
    // not find the table in use.
    void dropTableClosesTheWindow_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QList<int>>("pages");
        QTest::newRow("structure only") << "GONE" << QList<int>{};
        QTest::newRow("rows only") << "GONE_ROWS" << QList<int>{};
        QTest::newRow("after Data View")
            << "GONE_LEFT" << QList<int>{int(TablePage::Data), int(TablePage::TableView)};
    }
    void dropTableClosesTheWindow() {
        QFETCH(QString, table);
        QFETCH(QList<int>, pages);
        QPointer<TfrmTables> w = new TfrmTables(table);
        w->show();
        for (int page : pages) {
            w->pgEditor->setCurrentIndex(page);
            if (page == int(TablePage::Data))
                QCOMPARE(w->tsData->dsTableData->rowCount(), 1);
        }
        w->updateTableStates();
        QVERIFY(w->item(TableCommand::DropTable)->isEnabled());
        ModalDriver driver;
        QString status;
        // The status text is read before OK is pressed, since the dialog may be gone afterwards.
        // The later check also rules out "Not", because a text such as "Not Dropped" would contain
        // the word being looked for.
        driver.answer(QMessageBox::Yes).then([&status](QWidget* d) {
            if (auto* b = qobject_cast<BusyDialog*>(d))
                status = b->statusText();
            pressOkWhenDone()(d);
        });
        w->item(TableCommand::DropTable)->trigger();
        QVERIFY2(status.contains("Dropped") && !status.contains("Not"), qPrintable(status));
        QVERIFY2(driver.allAnswered(), qPrintable(driver.unexpected.join(',')));
        QCOMPARE(driver.messages.value(0),
                 QString("Are you sure that you wish to drop the Table \"%1\"?").arg(table));
        QCOMPARE(
            value("select count(*) from rdb$relations where rdb$relation_name = '" + table + "'"),
            QString("0"));
        // Nobody closes the window here. The editor has to do it once its table is gone, and the
        // flush lets the scheduled deletion happen before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!w);
    }

    // B can be dropped because the check and the index added to SCRATCH earlier use only A. The
    // popup has its own refresh, updatePopupStates(), which needs the row to be selected first.
    void dropFieldFromThePopup() {
        auto* w = new TfrmTables("SCRATCH");
        w->show();
        QTreeWidget* list = w->tsTableView->lvFieldList;
        list->setCurrentItem(findRow(list, "B"));
        w->updatePopupStates();
        QVERIFY(w->item(TableCommand::PopupDrop)->isEnabled());
        ModalDriver driver;
        driver.answer(QMessageBox::Yes).then(pressOkWhenDone());
        w->item(TableCommand::PopupDrop)->trigger();
        QVERIFY2(driver.allAnswered(), qPrintable(driver.unexpected.join(',')));
        QCOMPARE(driver.messages.value(0),
                 QString("Are you sure that you wish to drop the field \"B\"?"));
        QCOMPARE(rowTexts(list).size(), 1);
        QCOMPARE(value("select count(*) from rdb$relation_fields where rdb$relation_name = "
                       "'SCRATCH'"),
                 QString("1"));
        delete w;
    }

    // Foreign keys show their rules; indices their direction, an expression
    // index its expression.
    void viewsShowRulesDirectionsAndExpressions() {
        auto w = std::make_unique<TfrmTables>("CHILD");
        w->show();
        w->pgEditor->setCurrentIndex(int(TablePage::Constraints));
        // The last two fields are the delete rule and then the update rule, matching "on delete
        // cascade on update set null" in the schema.
        QCOMPARE(rowTexts(w->lvConstraints),
                 QStringList({"FK_CHILD|FOREIGN KEY|PARENT_ID|PARENT|ID|CASCADE|SET NULL"}));
        w->pgEditor->setCurrentIndex(int(TablePage::Indices));
        QStringList indices = rowTexts(w->lvIndex);
        indices.sort();
        QCOMPARE(indices, QStringList({
                              "FK_CHILD|PARENT_ID|No|Yes|Ascending",
                              "IX_CHILD_NAME|NAME|No|No|Descending",
                              "IX_CHILD_UPPER|COMPUTED BY (upper(name))|No|Yes|Ascending",
                              "UX_CHILD|ID, NAME|Yes|Yes|Descending",
                          }));
        // A foreign key without rules has the default ones.
        w = std::make_unique<TfrmTables>("Order Lines");
        w->pgEditor->setCurrentIndex(int(TablePage::Constraints));
        QTreeWidgetItem* fk = findRow(w->lvConstraints, "FK_OL");
        QVERIFY(fk);
        QCOMPARE(fk->text(5) + "|" + fk->text(6), QString("NO ACTION|NO ACTION"));
        // Rules belong to foreign keys only, so for a primary key the cell stays empty instead of
        // showing a default.
        QCOMPARE(findRow(w->lvConstraints, "PK_OL")->text(5), QString());
    }

    // Properties of an index show it as it is; only Active can change.
    void indexPropertiesShowTheIndex_data() {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<bool>("unique");
        QTest::addColumn<QString>("order");
        QTest::addColumn<bool>("active");
        QTest::newRow("unique descending")
            << "UX_CHILD" << QStringList{"ID", "NAME"} << true << "DESCENDING" << true;
        QTest::newRow("inactive descending")
            << "IX_CHILD_NAME" << QStringList{"NAME"} << false << "DESCENDING" << false;
        // An expression index has no columns, so its expression takes their place as the single
        // entry of the list.
        QTest::newRow("expression") << "IX_CHILD_UPPER" << QStringList{"COMPUTED BY (upper(name))"}
                                    << false << "ASCENDING" << true;
    }
    void indexPropertiesShowTheIndex() {
        QFETCH(QString, index);
        QFETCH(QStringList, columns);
        QFETCH(bool, unique);
        QFETCH(QString, order);
        QFETCH(bool, active);
        auto w = std::make_unique<TfrmTables>("CHILD");
        w->show();
        w->pgEditor->setCurrentIndex(int(TablePage::Indices));
        w->lvIndex->setCurrentItem(findRow(w->lvIndex, index));
        QStringList shown;
        // These start as the opposite of what is expected. If the dialog never opened, the
        // comparisons would fail instead of passing on lucky starting values.
        bool uniqueShown = !unique, activeShown = !active, onlyActive = false;
        QString orderShown, caption;
        ModalDriver driver;
        driver.then([&](QWidget* m) {
            if (auto* d = qobject_cast<TfrmNewIndex*>(m)) {
                caption = d->windowTitle();
                for (int i = 0; i < d->lvIdxColumns->count(); ++i)
                    shown << d->lvIdxColumns->item(i)->text();
                uniqueShown = d->chkUnique->isChecked();
                orderShown = d->cmbOrder->currentText();
                activeShown = d->chkActive->isChecked();
                onlyActive = d->chkActive->isEnabled() && !d->chkUnique->isEnabled() &&
                             !d->cmbOrder->isEnabled() && !d->lvIdxColumns->isEnabled();
            }
            // The dialog is cancelled, so the index is left unchanged. The other data rows and the
            // next test need CHILD as the schema made it.
            ModalDriver::rejectDialog()(m);
        });
        w->properties();
        QVERIFY2(driver.allAnswered(), qPrintable(driver.unexpected.join(',')));
        QCOMPARE(caption, "Properties for " + index);
        QCOMPARE(shown, columns);
        QCOMPARE(uniqueShown, unique);
        QCOMPARE(orderShown, order);
        QCOMPARE(activeShown, active);
        QVERIFY(onlyActive);
    }

    // An index opens its table's editor on the Indices View, the index selected.
    void indexOpensOnTheIndicesView() {
        TfrmDatabaseExplorer explorer;
        explorer.show();
        explorer.LoadCatalogue();
        QTreeWidgetItem* root = explorer.tree()->topLevelItem(0);
        QTreeWidgetItem* node = nullptr;
        for (int i = 0; i < root->childCount(); ++i) {
            QTreeWidgetItem* category = root->child(i);
            if (category->text(0) != categoryCaption(ObjectKind::Index))
                continue;
            category->setExpanded(true); // its nodes are made as it opens
            for (int j = 0; j < category->childCount(); ++j)
                if (category->child(j)->data(0, kNameRole).toString() == "IX_CHILD_NAME")
                    node = category->child(j);
        }
        QVERIFY(node);
        explorer.tree()->setCurrentItem(node);
        QVERIFY(explorer.canOpenSelected());
        // OpenSelected() hands nothing back here, so the new window is found by comparing the open
        // windows before and after. The unique_ptr then owns it and deletes it when the test ends.
        const QList<TarnwellWindow*> before = TarnwellWindow::openWindows();
        explorer.OpenSelected();
        std::unique_ptr<TfrmTables> w;
        for (TarnwellWindow* opened : TarnwellWindow::openWindows())
            if (!before.contains(opened))
                w.reset(qobject_cast<TfrmTables*>(opened));
        QVERIFY(w);
        // The editor is opened for the table, so its object name is CHILD although the selected
        // node was an index.
        QCOMPARE(w->ObjectName, QString("CHILD"));
        QCOMPARE(w->currentTablePage(), TablePage::Indices);
        QCOMPARE(selectedCaption(w->lvIndex), QString("IX_CHILD_NAME"));
        QCOMPARE(w->lvIndex->topLevelItemCount(), 4);
    }

    // Three dialogs appear in turn: the column dialog, the compile progress and the column dialog
    // again, which is why its title is expected twice. Cancelling it must also do away with the
    // editor window that was meant for the table.
    void failingNewTableLeavesNoWindow() {
        ModalDriver driver;
        driver
            .then([](QWidget* m) {
                auto* d = qobject_cast<TfrmNewField*>(m);
                if (!d)
                    return;
                // A table that exists already: the create statement fails.
                d->edTable->setText("PARENT");
                d->edColumn->setText("X");
                d->accept();
            })
            .then(pressOkWhenDone())
            .then(ModalDriver::rejectDialog()); // refused, the dialog stays: Cancel
        QPointer<TfrmTables> w = TfrmTables::createNewTable();
        QVERIFY2(driver.allAnswered(), qPrintable(driver.unexpected.join(',')));
        QCOMPARE(driver.titles,
                 QStringList({"Create New Table and Add First Column", "Compiling...",
                              "Create New Table and Add First Column"}));
        QVERIFY(!w);
        // Deletions still pending are carried out first, so a window on its way out is not
        // counted. The scan covers the whole application, so an editor left alive by an earlier
        // test would fail here too.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<TfrmTables*>(top));
    }

    void newTableThenNewColumn() {
        QPointer<TfrmTables> w;
        {
            ModalDriver driver;
            driver
                .then([](QWidget* m) {
                    if (auto* d = qobject_cast<TfrmNewField*>(m)) {
                        // The name is typed with quotes, as in SQL, and must come back without
                        // them as the object's name and in the window title.
                        d->edTable->setText("\"New Stuff\"");
                        d->edColumn->setText("A");
                        d->accept();
                    }
                })
                .then(pressOkWhenDone());
            w = TfrmTables::createNewTable();
            QVERIFY2(driver.allAnswered(), qPrintable(driver.unexpected.join(',')));
        }
        QVERIFY(w);
        QCOMPARE(w->ObjectName, QString("New Stuff"));
        QCOMPARE(w->windowTitle(), QString("Tables - [New Stuff]"));
        // Once the table exists the window has to behave like one opened on an existing table,
        // which is what lets the second half add a column through the menu.
        QVERIFY(!w->NewObject);
        QCOMPARE(rowTexts(w->tsTableView->lvFieldList).size(), 1);

        ModalDriver column;
        QString caption;
        bool tableFixed = false;
        column
            .then([&](QWidget* m) {
                if (auto* d = qobject_cast<TfrmNewField*>(m)) {
                    caption = d->windowTitle();
                    // When a column is added the table is given: its name is filled in without
                    // quotes and the field is locked.
                    tableFixed = !d->edTable->isEnabled() && d->edTable->text() == "New Stuff";
                    d->edColumn->setText("\"Straße\"");
                    d->accept();
                }
            })
            .then(pressOkWhenDone());
        w->updateTableStates();
        QVERIFY(w->item(TableCommand::NewField)->isEnabled());
        w->item(TableCommand::NewField)->trigger();
        QVERIFY2(column.allAnswered(), qPrintable(column.unexpected.join(',')));
        QCOMPARE(caption, QString("New Column for [New Stuff]"));
        QVERIFY(tableFixed);
        // A was typed bare and is already upper case; the quotes around "Straße" keep its mixed
        // case. The new column comes last.
        const QStringList names = w->tsTableView->columnNames();
        QCOMPARE(names, QStringList({"A", "Straße"}));
        delete w;
    }
};

// Supplies main() with the application object that the widgets need. The moc output is included
// below it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestTables)
#include "tst_tables.moc"
