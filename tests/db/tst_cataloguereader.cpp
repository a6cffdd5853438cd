// The one catalogue reader: names bound as parameters, statements prepared once and
// reused, values by column name, and a fresh start after reconnecting.
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "db/BusyCursor.h"
#include "db/CatalogueReader.h"
#include "db/CatalogueRow.h"
#include "db/IBDataSet.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"
#include "db/IBMonitor.h"

#include <QGuiApplication>

using namespace tarnwell;
using namespace tarnwell::test;

// Runs against temporary databases with real connections. Most tests pass the same SQL text
// several times on purpose, because the reader caches prepared statements by that text and the
// interesting cases are reuse, nesting and disconnecting.
class TestCatalogueReader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsByNameAndReusesStatements() {
        TempDatabase file;
        // The quoted table name keeps its mixed case in the catalogue, so it is found only if the
        // bound value arrives unchanged.
        file.exec({"create domain d_code char(10) not null",
                   "create table \"Mixed Case\" (code d_code, note varchar(20))",
                   "comment on table \"Mixed Case\" is 'described'"});
        QStringList items; // outlives db, whose destructor still reports
        IBDatabase db;
        db.setDatabaseName(file.connectPath());
        db.setUsername("SYSDBA");
        db.setConnected(true);
        connect(db.monitor(), &IBMonitor::monitorOutputItem, this,
                [&](const QString& t) { items << t; });
        // The monitor's output is what makes caching visible: it reports each prepare and execute
        // together with the statement's text.
        db.monitor()->setEnabled(true);

        const QString sql = "select rf.rdb$field_name, rf.rdb$field_source, f.rdb$field_type, "
                            "f.rdb$field_length, rf.rdb$null_flag, rf.rdb$description "
                            "from rdb$relation_fields rf join rdb$fields f "
                            "on f.rdb$field_name = rf.rdb$field_source "
                            "where rf.rdb$relation_name = ? order by rf.rdb$field_position";
        QStringList names;
        db.catalogue().forEachRow(sql, {"Mixed Case"}, [&](const CatalogueRow& r) {
            names << r.text("rdb$field_name");
            // Columns can be read by position or by name, and the names here are written in both
            // cases on purpose, since the look-up ignores case.
            if (r.text(0) == "CODE") {
                QCOMPARE(r.text("RDB$FIELD_SOURCE"), QString("D_CODE")); // CHAR, no padding
                QCOMPARE(r.integer("RDB$FIELD_TYPE"), 14);
                // 10 characters of up to 4 bytes each.
                QCOMPARE(r.integer("rdb$field_length"), 40); // bytes: UTF8 database
            }
            QVERIFY(r.isNull("RDB$DESCRIPTION"));
            QCOMPARE(r.text("RDB$DESCRIPTION"), QString());
            // An unknown column reads as null instead of raising an error, so a misspelt column
            // name looks just like a missing value.
            QVERIFY(r.isNull("NO_SUCH_COLUMN"));
        });
        QCOMPARE(names, (QStringList{"CODE", "NOTE"}));
        QCOMPARE(db.catalogue().rows(sql, {"Mixed Case"}).size(), size_t(2));
        // A bound value is compared exactly as given; nothing folds it to the stored spelling.
        QCOMPARE(db.catalogue().rows(sql, {"MIXED CASE"}).size(), size_t(0));
        // One prepare serves the three reads above, forEachRow() and two calls of rows(), even
        // though the parameter changed in the last one.
        QCOMPARE(items.filter("[Prepare] " + sql).size(), 1);
        QCOMPARE(items.filter("[Execute] " + sql).size(), 3);
        QVERIFY(db.catalogue().exists(
            "select 1 from rdb$relations where rdb$relation_name = ? and rdb$description = ?",
            {"Mixed Case", "described"}));

        // After a reconnect the cache starts afresh and reading works again.
        db.setConnected(false);
        // With the connection closed, a query fails with EIBError instead of returning an empty
        // result.
        QVERIFY_THROWS_EXCEPTION(EIBError, db.catalogue().value(sql, {"Mixed Case"}));
        db.setConnected(true);
        // value() gives the first column of the first row, here the name of the field at the first
        // position.
        QCOMPARE(db.catalogue().value(sql, {"Mixed Case"}), QString("CODE"));
    }

    // Names of 1-, 2- and 3-byte characters read back whole on a UTF8 connection (where
    // the system tables' names are fetched as stored) and on a NONE one; a user table
    // named like a system table keeps a 4-byte character, which UNICODE_FSS would refuse.
    void namesKeepEveryCharacter_data() {
        QTest::addColumn<QString>("charset");
        QTest::newRow("UTF8") << "UTF8";
        QTest::newRow("NONE") << "NONE";
    }
    void namesKeepEveryCharacter() {
        QFETCH(QString, charset);
        TempDatabase file;
        file.exec({QString::fromUtf8("create table \"Größe\" (x integer)"),
                   QString::fromUtf8("create table \"€ Preis\" (x integer)"),
                   "create table rdb$notes (rdb$text varchar(10), rdb$code char(4))",
                   QString::fromUtf8("insert into rdb$notes values ('clef 𝄞', 'ab')")});
        IBDatabase db;
        db.setDatabaseName(file.connectPath());
        db.setUsername("SYSDBA");
        // Set before connecting, since the character set is part of what the client asks for when
        // it attaches.
        db.setCharSet(charset);
        db.setConnected(true);
        QCOMPARE(db.catalogue().column("select rdb$relation_name from rdb$relations where "
                                       "rdb$relation_name in (?, ?) order by 1",
                                       {QString::fromUtf8("Größe"), QString::fromUtf8("€ Preis")}),
                 QStringList({QString::fromUtf8("Größe"), QString::fromUtf8("€ Preis")}));
        QCOMPARE(db.catalogue().value("select rdb$relation_name from rdb$relations where "
                                      "rdb$relation_name = 'RDB$NOTES'"),
                 QString("RDB$NOTES")); // CHAR: no padding
        const std::vector<CatalogueRow> notes =
            db.catalogue().rows("select rdb$text, rdb$code from rdb$notes");
        QCOMPARE(notes.size(), size_t(1));
        QCOMPARE(notes[0].text(0), QString::fromUtf8("clef 𝄞"));
        // The server pads char(4) with two blanks; the reader takes them off again.
        QCOMPARE(notes[0].text(1), QString("ab"));
    }

    // Catalogue reads see DDL executed on the same connection at once.
    void seesDdlAtOnce() {
        TempDatabase file;
        IBDatabase db;
        db.setDatabaseName(file.connectPath());
        db.setUsername("SYSDBA");
        db.setConnected(true);
        const QString sql = "select count(*) from rdb$generators where rdb$generator_name = ?";
        // This first read also puts the statement into the cache, so the later reads test whether
        // a reused statement sees what has changed since.
        QCOMPARE(db.catalogue().value(sql, {"GEN_A"}), QString("0"));
        IBDataSet ds(&db);
        ds.setSQL("create generator gen_a");
        // The test makes no commit of its own between the DDL and the next read; the new generator
        // has to be visible regardless.
        ds.execute();
        QCOMPARE(db.catalogue().value(sql, {"GEN_A"}), QString("1"));
        ds.setSQL("drop generator gen_a");
        ds.execute();
        QCOMPARE(db.catalogue().value(sql, {"GEN_A"}), QString("0"));
    }

    // Explorer-style nested look-ups may run the same query inside its own rows, and a
    // callback that fails must not leave the cached statement unusable.
    void nestedAndFailingCallbacks() {
        TempDatabase file;
        file.exec({"create table a (x integer)", "create table b (y integer)"});
        IBDatabase db;
        db.setDatabaseName(file.connectPath());
        db.setUsername("SYSDBA");
        db.setConnected(true);
        // The parameter sets the lower bound, so starting from A gives A and B, and starting from
        // B gives B alone.
        const QString sql = "select rdb$relation_name from rdb$relations where "
                            "rdb$relation_name in ('A', 'B') and rdb$relation_name >= ? "
                            "order by 1";
        QStringList pairs;
        db.catalogue().forEachRow(sql, {"A"}, [&](const CatalogueRow& outer) {
            // The outer statement still has its cursor open here. Executing that same statement
            // again would lose the outer position, so the inner read needs one of its own.
            db.catalogue().forEachRow(sql, {outer.text(0)}, [&](const CatalogueRow& inner) {
                pairs << outer.text(0) + inner.text(0);
            });
        });
        // Outer A pairs with A and B, outer B only with B. A disturbed outer cursor would lose BB
        // or repeat pairs.
        QCOMPARE(pairs, (QStringList{"AA", "AB", "BB"}));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 db.catalogue().forEachRow(sql, {"A"}, [](const CatalogueRow&) {
                                     // The exception passes through forEachRow() to the caller
                                     // with the cursor still in the middle of its rows.
                                     throw std::runtime_error("stop");
                                 }));
        // Reads with the same text again: both rows must come back, so the aborted run has
        // released the cached statement.
        QCOMPARE(db.catalogue().column(sql, {"A"}), (QStringList{"A", "B"}));
    }

    // Rows handed out keep their column names after the statement that read them is
    // gone: a nested statement is dropped on return, the cache on disconnect.
    void rowsOutliveTheirStatement() {
        TempDatabase file;
        file.exec("create table a (x integer)");
        IBDatabase db;
        db.setDatabaseName(file.connectPath());
        db.setUsername("SYSDBA");
        db.setConnected(true);
        const QString sql = "select rdb$relation_name as name, rdb$relation_id as id "
                            "from rdb$relations where rdb$relation_name = ?";
        // Filled from inside a callback that runs the same query, so these rows come from the
        // nested statement and not from the cached one.
        std::vector<CatalogueRow> inner;
        db.catalogue().forEachRow(
            sql, {"A"}, [&](const CatalogueRow&) { inner = db.catalogue().rows(sql, {"A"}); });
        const std::vector<CatalogueRow> cached = db.catalogue().rows(sql, {"A"});
        // Disconnecting before anything is read is the point: from here on the rows can rely only
        // on what they hold themselves.
        db.setConnected(false);
        for (const std::vector<CatalogueRow>& rows : {inner, cached}) {
            QCOMPARE(rows.size(), size_t(1));
            // Looked up by alias, which works only if the column names have outlived the
            // statement.
            QCOMPARE(rows[0].text("NAME"), QString("A"));
            QVERIFY(rows[0].integer("ID") > 0);
        }
    }

    void busyCursorShowsWaitCursor() {
        QVERIFY(!BusyCursor::isBusy());
        {
            // Two at once, as when one busy operation calls another. Both end with the block, the
            // inner one first, and only then may the normal cursor return.
            BusyCursor outer;
            BusyCursor inner;
            QVERIFY(BusyCursor::isBusy());
            QVERIFY(QGuiApplication::overrideCursor());
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        QVERIFY(!BusyCursor::isBusy());
        // overrideCursor() is null only when every override has been taken back, so a cursor set
        // twice but restored once would be caught here.
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

TARNWELL_TEST_NO_WIDGETS_MAIN(TestCatalogueReader)
#include "tst_cataloguereader.moc"
