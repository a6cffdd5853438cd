// The grid model over an open dataset: incremental fetching through canFetchMore /
// fetchMore, cell texts, blob markers and editable cells of a live dataset.
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "db/IBDataSet.h"
#include "db/IBDatabase.h"
#include "db/ResultSetModel.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QSignalSpy>
#include <QTableView>

using namespace tarnwell;
using namespace tarnwell::test;

// All tests share one database, built once, with 1000 rows in t. One test edits the rows with ids
// 3, 4 and 5 for good, so tests running after it must not count on the original values there. In
// each test the model is declared after its dataset and is therefore destroyed before it.
class TestResultSetModel : public QObject {
    Q_OBJECT
    TempDatabase* file = nullptr;
    // A child of the test object, but deleted by hand in cleanupTestCase(), which also takes it
    // off the parent's list.
    IBDatabase* db = nullptr;

private Q_SLOTS:
    void initTestCase() {
        file = new TempDatabase("model.fdb");
        QVERIFY2(file->isValid(), qPrintable(file->error()));
        // Even ids have the memo 'm' and odd ids a NULL memo, while raw is NULL throughout. Table
        // other has a single row whose id also exists in t, for the subqueries and the join.
        file->exec({"create table other (id integer not null primary key, name varchar(20))",
                    "insert into other values (1, 'other one')",
                    "create table t (id integer not null primary key, name varchar(20), "
                    "memo blob sub_type 1, raw blob)",
                    "execute block as declare i integer = 1; begin while (i <= 1000) do begin "
                    "insert into t values (:i, 'name ' || :i, iif(mod(:i, 2) = 0, 'm', null), "
                    "null); i = i + 1; end end"});
        db = new IBDatabase(this);
        db->setDatabaseName(file->connectPath());
        db->setUsername("SYSDBA");
        // The edit test sends and reads back "Grüße", which needs a character set that holds those
        // letters.
        db->setCharSet("UTF8");
        db->setConnected(true);
    }
    void cleanupTestCase() {
        // The connection goes before the database file it is attached to.
        delete db;
        delete file;
    }

    // Follows the row count through chunks of 300: 1 after opening, then 301, 601, 901 and a last
    // short chunk up to 1000.
    void fetchesInChunks() {
        IBDataSet ds(db);
        ds.setSQL("select id, name, memo, raw from t order by id");
        ds.open();
        ResultSetModel model;
        model.setChunkSize(300);
        model.setDataSet(&ds);
        QCOMPARE(model.columnCount(), 4);
        // Opening the dataset already brings in its first row, so the model does not start at
        // zero.
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString("NAME"));
        QVERIFY(model.canFetchMore({}));
        model.fetchMore({});
        QCOMPARE(model.rowCount(), 301);
        QCOMPARE(ds.fetchedRows(), 301);
        while (model.canFetchMore({}))
            model.fetchMore({});
        QCOMPARE(model.rowCount(), 1000);
        QVERIFY(ds.allFetched());
        QCOMPARE(model.index(999, 0).data().toString(), QString("1000"));
        QCOMPARE(model.index(4, 1).data().toString(), QString("name 5"));
        // Case tells the blob markers apart: id 1 has a NULL memo and shows lower case, id 2 has a
        // text and shows upper case. The text itself comes through the edit role.
        QCOMPARE(model.index(0, 2).data().toString(), QString("(memo)"));
        QCOMPARE(model.index(1, 2).data().toString(), QString("(MEMO)"));
        QCOMPARE(model.index(1, 2).data(Qt::EditRole).toString(), QString("m"));
        QCOMPARE(model.index(1, 3).data().toString(), QString("(blob)"));
        // The dataset was opened without setRequestLive(true), so its cells are not editable.
        QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsEditable));
        // The model is still attached here and has to drop its rows when the dataset closes.
        ds.close();
        QCOMPARE(model.rowCount(), 0);
    }

    void passesModelTester() {
        IBDataSet ds(db);
        ds.setSQL("select id, name, memo from t order by id");
        ds.open();
        ResultSetModel model;
        model.setDataSet(&ds);
        // Created before the fetch loop so that it watches every insertion; a broken model rule is
        // reported as a test failure.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        while (model.canFetchMore({}))
            model.fetchMore({});
        QCOMPARE(model.rowCount(), 1000);
        ds.close();
        QCOMPARE(model.rowCount(), 0);
    }

    // Rows that next() pulls in elsewhere show up in the model too.
    void followsNext() {
        IBDataSet ds(db);
        ds.setSQL("select id from t order by id");
        ds.open();
        ResultSetModel model;
        model.setDataSet(&ds);
        // The spy starts after the first row is in, so it counts one insertion for each next(): 1
        // + 2 = 3 rows and two signals.
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        ds.next();
        ds.next();
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(inserted.count(), 2);
    }

    // A view asks for rows as it needs them: showing the grid fetches only a screenful.
    void viewFetchesOnlyWhatItShows() {
        IBDataSet ds(db);
        ds.setSQL("select id, name from t order by id");
        ds.open();
        ResultSetModel model;
        model.setChunkSize(100);
        model.setDataSet(&ds);
        QTableView view;
        view.resize(400, 300);
        view.setModel(&model);
        view.show();
        // The view lays itself out and asks for rows once it is on screen, so the count means
        // nothing before that.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCoreApplication::processEvents();
        // At most the first row and two chunks: 1 + 2 * 100 = 201.
        QVERIFY2(ds.fetchedRows() <= 201, qPrintable(QString::number(ds.fetchedRows())));
        view.scrollToBottom();
        QCoreApplication::processEvents();
        // More than 1 + 100 rows means that fetching went past the first chunk.
        QVERIFY(ds.fetchedRows() > 101);
    }

    void editableCellsOfLiveDataSet() {
        IBDataSet ds(db);
        // Asks for an editable result and is set before the dataset opens, as in the read-only
        // test further down.
        ds.setRequestLive(true);
        ds.setSQL("select id, name, memo from t where id <= 10 order by id");
        ds.open();
        ResultSetModel model;
        model.setDataSet(&ds);
        while (model.canFetchMore({}))
            model.fetchMore({});
        QCOMPARE(model.rowCount(), 10);
        QVERIFY(model.flags(model.index(2, 1)) & Qt::ItemIsEditable);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QVERIFY(model.setData(model.index(2, 1), "Grüße"));
        QCOMPARE(model.index(2, 1).data().toString(), QString("Grüße"));
        // Asks the server through the separate TempDatabase object, so the edit is proved to be
        // stored and not just held in the model.
        QCOMPARE(file->queryValue("select name from t where id = 3"), QString("Grüße"));
        QVERIFY(changed.count() >= 1);
        QVERIFY(model.setData(model.index(3, 2), "new memo"));
        QCOMPARE(file->queryValue("select cast(memo as varchar(20)) from t where id = 4"),
                 QString("new memo"));
        // An invalid QVariant writes NULL. The coalesce below makes that visible, since NULL and
        // an empty text could look the same in a returned string.
        QVERIFY(model.setData(model.index(4, 1), QVariant()));
        QCOMPARE(file->queryValue("select coalesce(name, 'NULL!') from t where id = 5"),
                 QString("NULL!"));
        // A value the server refuses leaves the row unchanged and reports the error.
        QSignalSpy errors(&model, &ResultSetModel::errorOccurred);
        // The id column is an integer, so the server fails to convert this text. setData() returns
        // false, one error is signalled, the cell shows 6 again and the dataset is out of edit
        // mode.
        QVERIFY(!model.setData(model.index(5, 0), "not a number"));
        QCOMPARE(errors.count(), 1);
        QVERIFY2(model.lastError().contains("conversion"), qPrintable(model.lastError()));
        QCOMPARE(model.index(5, 0).data().toString(), QString("6"));
        QVERIFY(!ds.isEditing());
    }

    // Selects whose rows do not map to rows of one table stay read-only, so an
    // edit can never reach another table or another row.
    void readOnlySelects_data() {
        // Each select gives exactly one row, with a column that looks like a plain name. The
        // subquery on the same table shows the name of id 2 in the row of id 1, so an edit would
        // have no clear target.
        QTest::addColumn<QString>("sql");
        QTest::newRow("only a scalar subquery on another table")
            << "select (select o.name from other o where o.id = t.id) from t where id = 1";
        QTest::newRow("scalar subquery on another table beside a column")
            << "select t.name, (select o.name from other o where o.id = t.id) from t "
               "where id = 1";
        QTest::newRow("scalar subquery on the same table")
            << "select (select t2.name from t t2 where t2.id = t.id + 1) from t where id = 1";
        QTest::newRow("join") << "select t.name from t join other o on o.id = t.id";
    }

    void readOnlySelects() {
        QFETCH(QString, sql);
        IBDataSet ds(db);
        ds.setRequestLive(true);
        ds.setSQL(sql);
        ds.open();
        ResultSetModel model;
        model.setDataSet(&ds);
        // The first row came with open(); this call runs into the end of the result and must add
        // nothing.
        model.fetchMore({});
        QCOMPARE(model.rowCount(), 1);
        QVERIFY(!ds.canModify());
        for (int c = 0; c < model.columnCount(); ++c)
            QVERIFY(!(model.flags(model.index(0, c)) & Qt::ItemIsEditable));
        // Calls setData() directly, as code that ignores the item flags would, and it has to
        // refuse by itself.
        QVERIFY(!model.setData(model.index(0, 0), "changed"));
        QCOMPARE(file->queryValue("select name from other where id = 1"), QString("other one"));
        QCOMPARE(file->queryValue("select name from t where id = 1"), QString("name 1"));
    }
};

TARNWELL_TEST_MAIN(TestResultSetModel)
#include "tst_resultsetmodel.moc"
