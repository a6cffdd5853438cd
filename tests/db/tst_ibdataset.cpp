// Statements on a real embedded engine: types and plans, execute and rows affected,
// commit-as-you-go seen from a second connection, incremental fetching, live edit,
// parameters, NULLs, blobs and character sets.
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "db/CatalogueReader.h"
#include "db/IBDataSet.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"
#include "db/StatementText.h"

#include <QGuiApplication>
#include <memory>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

// A database file with one open connection to it. The order of the members matters: db is declared
// after file and so destroyed before it, which ends the connection before the file's owner goes
// away.
struct Fixture {
    TempDatabase file;
    IBDatabase db;
    // charset is that of the connection and dbCharset that of the database; characterSets sets
    // them apart to make the server convert. The options are built by a lambda in the initialiser
    // list because file needs them when it is constructed.
    explicit Fixture(const QString& charset = "UTF8",
                     const QString& dbCharset = QStringLiteral("UTF8"))
        : file("ds.fdb", [&] {
              TempDatabase::Options o;
              o.charset = dbCharset;
              return o;
          }()) {
        db.setDatabaseName(file.connectPath());
        db.setUsername("SYSDBA");
        db.setCharSet(charset);
        db.setConnected(true);
    }
    // Uses a dataset of its own that ends with the call, so no prepared statement stays behind to
    // keep a table in use. That matters for the drops in dropAfterSelectOfTheTable. Errors leave
    // as EIBError.
    void exec(const QString& sql, const QVariantList& params = {}) {
        IBDataSet ds(&db);
        ds.setSQL(sql);
        ds.setParams(params);
        ds.execute();
    }
};

// Gives the message of an EIBError thrown by fn, or an empty string if there was none. Tests use
// it both ways: to look into an expected error and, compared with QString(), to show that a call
// went through.
QString errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const EIBError& e) {
        return e.message();
    }
    return {};
}

} // namespace

// Most tests work on the table t that init fills, and change data through f->db. Where a result
// must be proved to be committed, they read it through f->file.queryValue instead, because f->db
// could see its own uncommitted work.
class TestIBDataSet : public QObject {
    Q_OBJECT
    std::unique_ptr<Fixture> f;

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so every row
    // starts from a new database with ids 1 to 5. That is why several rows can create a table u or
    // use up the same id.
    void init() {
        f = std::make_unique<Fixture>();
        f->exec("create table t (id integer not null primary key, name varchar(40))");
        f->exec("create generator g");
        // The procedure doubles its argument, so p(21) gives 42 and p(4) gives 8 in the tests
        // below.
        f->exec("create procedure p (a integer) returns (b integer) as begin b = a * 2; "
                "suspend; end");
        for (int i = 1; i <= 5; ++i)
            f->exec("insert into t values (?, ?)", {i, QString("row %1").arg(i)});
    }
    // Runs after each data row too, also when the test failed, so the old database is closed
    // before init makes the next.
    void cleanup() { f.reset(); }

    void typesAndPlans_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("plan");
        // Firebird numbers the index names it makes up itself. RDB$PRIMARY1 is right only while t
        // has the first primary key created in the database, so init must not create another keyed
        // table before it.
        QTest::newRow("select") << "select * from t where id = 1" << 1
                                << "PLAN (T INDEX (RDB$PRIMARY1))";
        QTest::newRow("select natural") << "select * from t" << 1 << "PLAN (T NATURAL)";
        QTest::newRow("select with lock") << "select * from t with lock" << 1 << "PLAN (T NATURAL)";
        // A plain select and one with lock are both type 1; for update gives 12. Code that asks
        // whether a statement is a select has to accept both numbers.
        QTest::newRow("select for update")
            << "select * from t for update" << 12 << "PLAN (T NATURAL)";
        QTest::newRow("insert") << "insert into t values (9, 'x')" << 2 << "";
        QTest::newRow("update") << "update t set name = 'y' where id = 1" << 3
                                << "PLAN (T INDEX (RDB$PRIMARY1))";
        QTest::newRow("delete") << "delete from t where id = 2" << 4
                                << "PLAN (T INDEX (RDB$PRIMARY1))";
        QTest::newRow("DDL") << "create table u (a integer)" << 5 << "";
        QTest::newRow("comment") << "comment on table t is 'x'" << 5 << "";
        QTest::newRow("execute procedure") << "execute procedure p(1)" << 8 << "";
        QTest::newRow("set generator") << "set generator g to 5" << 13 << "";
        // The semicolon must make no difference: type and plan are those of the same select
        // without it.
        QTest::newRow("trailing semicolon") << "select * from t;" << 1 << "PLAN (T NATURAL)";
    }
    void typesAndPlans() {
        QFETCH(QString, sql);
        QFETCH(int, type);
        QFETCH(QString, plan);
        IBDataSet ds(&f->db);
        ds.setSQL(sql);
        // Neither prepare nor execute is called, so asking for the type or the plan has to prepare
        // the statement by itself. The statements are not run, and the delete row is described
        // without a row being removed.
        QCOMPARE(int(ds.statementType()), type);
        QCOMPARE(ds.plan(), plan);
    }

    // One dataset runs all the statements in turn, so each setSQL must also clear what the one
    // before left, such as its count or its output row.
    void executeRowsAffectedAndOutput() {
        IBDataSet ds(&f->db);
        ds.setSQL("update t set name = 'z' where id > 2");
        ds.execute();
        // Of the ids 1 to 5, the condition id > 2 takes 3, 4 and 5.
        QCOMPARE(ds.rowsAffected(), 3);
        ds.setSQL("delete from t where id = 5");
        ds.execute();
        QCOMPARE(ds.rowsAffected(), 1);
        ds.setSQL("insert into t (id) values (6)");
        ds.execute();
        QCOMPARE(ds.rowsAffected(), 1);
        ds.setSQL("execute procedure p(21)");
        ds.execute();
        // The output of a procedure can be read directly after execute, without open.
        QCOMPARE(ds.fieldByName("B").asInteger(), 42);
        ds.setSQL("set generator g to 77");
        ds.execute();
        // gen_id with a step of 0 reads the generator without moving it, so the check does not
        // disturb the value.
        QCOMPARE(f->file.queryValue("select gen_id(g, 0) from rdb$database"), QString("77"));
    }

    // A statement hands back its row whatever its kind: those that have none run
    // without their description asked for, the others keep theirs.
    void outputRowOfEveryKind_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("row"); // first column; "" for no row
        QTest::newRow("insert returning")
            << "insert into t (id, name) values (10, 'ten') returning id"
            << "10";
        QTest::newRow("update returning, upper case")
            << "UPDATE t SET name = 'one' WHERE id = 1 RETURNING name"
            << "one";
        // The comment stands between the where clause and returning, so looking at what directly
        // follows the condition would miss the clause.
        QTest::newRow("delete returning after a comment")
            << "delete from t where id = 2 /* gone */ returning id"
            << "2";
        QTest::newRow("update or insert returning")
            << "update or insert into t (id, name) values (3, 'x') matching (id) returning name"
            << "x";
        QTest::newRow("execute procedure") << "execute procedure p(4)"
                                           << "8";
        // Here the word is data. A plain search of the text for returning would expect a row that
        // does not exist.
        QTest::newRow("the word in a string only")
            << "insert into t (id, name) values (11, 'returning')"
            << "";
        QTest::newRow("insert") << "insert into t (id) values (12)"
                                << "";
        QTest::newRow("update") << "update t set name = 'y' where id = 4"
                                << "";
        QTest::newRow("set generator") << "set generator g to 3"
                                       << "";
        QTest::newRow("DDL") << "create table u (a integer)"
                             << "";
    }
    void outputRowOfEveryKind() {
        QFETCH(QString, sql);
        QFETCH(QString, row);
        IBDataSet ds(&f->db);
        ds.setSQL(sql);
        ds.execute();
        // After execute the dataset is open exactly when the statement gave a row. One without a
        // row must also show no fields, not those of an earlier description.
        QCOMPARE(ds.isOpen(), !row.isEmpty());
        QCOMPARE(ds.fieldCount(), row.isEmpty() ? 0 : 1);
        if (!row.isEmpty())
            QCOMPARE(ds.field(0).asString(), row);
    }

    // Every statement is committed when it returns; a cursor opened before keeps
    // fetching while others run and commit; DDL is usable at once.
    void commitAsYouGoWithOpenCursor() {
        IBDataSet cursor(&f->db);
        cursor.setSQL("select id from t order by id");
        cursor.open();
        // open has already fetched the first row, so its fields can be read without calling next.
        QCOMPARE(cursor.fetchedRows(), 1);
        QCOMPARE(cursor.field(0).asInteger(), 1);

        f->exec("insert into t values (100, 'new')");
        // The second connection could not see the row if the insert were still uncommitted.
        QCOMPARE(f->file.queryValue("select name from t where id = 100"), QString("new"));
        f->exec("create table fresh (a integer)");
        f->exec("insert into fresh values (7)");
        QCOMPARE(f->file.queryValue("select a from fresh"), QString("7"));
        QCOMPARE(f->db.catalogue().value(
                     "select rdb$relation_name from rdb$relations where rdb$relation_name = ?",
                     {"FRESH"}),
                 QString("FRESH"));

        // The first row is put in the list here and the loop starts from the second, so row 1 does
        // not get the update. With the ids 1 to 5 the list has 5 entries and 4 rows are marked as
        // seen, hence the size minus 1 below.
        QList<qint64> ids{cursor.field(0).asInteger()};
        cursor.next();
        while (!cursor.eof()) {
            ids << cursor.field(0).asInteger();
            f->exec("update t set name = 'seen' where id = ?", {ids.last()});
            cursor.next();
        }
        // Row 100 was inserted after the cursor was opened. The test leaves open whether the
        // cursor meets it: at least five ids, and the first five in order, are what must hold.
        QVERIFY(ids.size() >= 5);
        QCOMPARE(ids.mid(0, 5), (QList<qint64>{1, 2, 3, 4, 5}));
        QCOMPARE(f->file.queryValue("select count(*) from t where name = 'seen'"),
                 QString::number(ids.size() - 1));
    }

    // A table read by a select is in use while its rows are shown or the select
    // is prepared; once the dataset lets go, a drop of the table goes through.
    void dropAfterSelectOfTheTable() {
        f->exec("create table u (a integer)");
        f->exec("insert into u values (1)");
        IBDataSet shown(&f->db);
        shown.setSQL("select a from u");
        shown.open();
        // Even with all rows fetched the dataset still holds its statement, so reaching the end of
        // the data is not enough to free the table.
        shown.fetchAll();
        const QString refused = errorOf([&] { f->exec("drop table u"); });
        QVERIFY2(refused.contains("in use"), qPrintable(refused));
        // The refused drop must not harm the reader: its row is still there.
        QCOMPARE(shown.field(0).asInteger(), 1);
        // This is the step that lets go of the table. The same drop that was refused above passes
        // after it.
        shown.unprepare();
        QCOMPARE(errorOf([&] { f->exec("drop table u"); }), QString());
        QCOMPARE(
            f->file.queryValue("select count(*) from rdb$relations where rdb$relation_name = 'U'"),
            QString("0"));
        // The fresh read transaction reads as before.
        shown.setSQL("select count(*) from t");
        shown.open();
        QCOMPARE(shown.field(0).asInteger(), 5);
    }

    void openFetchesIncrementally() {
        // Adds the ids 10 to 1009, which with the five rows from init makes 1005.
        for (int i = 10; i < 1010; ++i)
            f->exec("insert into t values (?, 'bulk')", {i});
        IBDataSet ds(&f->db);
        ds.setSQL("select id from t order by id");
        QList<qint64> progress;
        // Set before open so that rows are counted from the first. With 1005 rows and a step of
        // 250 the calls come at 250, 500, 750 and 1000; the last 5 rows do not fill a step and
        // bring no call.
        ds.setFetchCallback(250, [&](qint64 n) { progress << n; });
        ds.open();
        QVERIFY(ds.bof());
        QVERIFY(!ds.eof());
        QCOMPARE(ds.fetchedRows(), 1);
        QVERIFY(!ds.allFetched());
        // The result is the number of rows added by this call, not the total: 1 from open and 100
        // more make 101.
        QCOMPARE(ds.fetchMore(100), 100);
        QCOMPARE(ds.fetchedRows(), 101);
        ds.fetchAll();
        QCOMPARE(ds.fetchedRows(), 1005);
        QVERIFY(ds.allFetched());
        QCOMPARE(progress, (QList<qint64>{250, 500, 750, 1000}));
        // Row numbers start at 0, so 1004 is the last of 1005 rows and holds the last id inserted.
        // Reading by row number does not need the cursor to be moved there.
        QCOMPARE(ds.field(1004, 0).asInteger(), 1009);
    }

    // Fetched rows are kept packed (integers, dates and times in as few bytes as
    // they need, short text with its length in the tag): every value reads back as
    // the server sent it, at the edges of each width and sign.
    void storedValuesReadBack_data() {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("text");
        QTest::newRow("smallint min") << "cast(-32768 as smallint)"
                                      << "-32768";
        QTest::newRow("smallint max") << "cast(32767 as smallint)"
                                      << "32767";
        // One signed byte holds -128 to 127, so -129 and 128 are the first values on either side
        // that need a second byte. A wrong limit would bring them back with another sign or value.
        QTest::newRow("smallint -129") << "cast(-129 as smallint)"
                                       << "-129";
        QTest::newRow("smallint 128") << "cast(128 as smallint)"
                                      << "128";
        QTest::newRow("zero") << "cast(0 as integer)"
                              << "0";
        QTest::newRow("minus one") << "cast(-1 as integer)"
                                   << "-1";
        QTest::newRow("integer min") << "cast(-2147483648 as integer)"
                                     << "-2147483648";
        // 8388608 is 2^23, one more than three signed bytes can hold; -8388609 in the next row is
        // the same step on the negative side.
        QTest::newRow("integer 8388608") << "cast(8388608 as integer)"
                                         << "8388608";
        QTest::newRow("integer -8388609") << "cast(-8388609 as integer)"
                                          << "-8388609";
        QTest::newRow("bigint min") << "cast(-9223372036854775808 as bigint)"
                                    << "-9223372036854775808";
        QTest::newRow("bigint max") << "cast(9223372036854775807 as bigint)"
                                    << "9223372036854775807";
        QTest::newRow("bigint 2^40") << "cast(1099511627776 as bigint)"
                                     << "1099511627776";
        QTest::newRow("numeric negative") << "cast(-0.01 as numeric(15,2))"
                                          << "-0.01";
        // Numerics are kept as scaled integers: with two decimals 21474836.48 is 2147483648, which
        // is 2^31 and one too many for a signed 32-bit number.
        QTest::newRow("numeric 2^31") << "cast(21474836.48 as numeric(15,2))"
                                      << "21474836.48";
        QTest::newRow("double") << "cast(-1.5e300 as double precision)"
                                << "-1.5e+300";
        // Firebird counts dates in days from 1858-11-17. This row is therefore day 0 and the next
        // one day -1, which tests the sign.
        QTest::newRow("date epoch") << "date '1858-11-17'"
                                    << "1858-11-17";
        QTest::newRow("date before epoch") << "date '1858-11-16'"
                                           << "1858-11-16";
        QTest::newRow("date first") << "date '0001-01-01'"
                                    << "0001-01-01";
        QTest::newRow("date last") << "date '9999-12-31'"
                                   << "9999-12-31";
        QTest::newRow("midnight") << "time '00:00:00'"
                                  << "00:00:00.0000";
        // Times count in ten-thousandths of a second, so this is 863999999, the largest value a
        // day has.
        QTest::newRow("last time") << "time '23:59:59.9999'"
                                   << "23:59:59.9999";
        QTest::newRow("timestamp") << "timestamp '2024-01-31 13:45:00'"
                                   << "2024-01-31 13:45:00.0000";
        QTest::newRow("boolean") << "false"
                                 << "FALSE";
        QTest::newRow("empty text") << "cast('' as varchar(10))"
                                    << "";
        // The server pads a char(5) with blanks to its full width; asString gives the text without
        // them.
        QTest::newRow("char trimmed") << "cast('ab' as char(5))"
                                      << "ab";
        // The lengths 253 and 254 lie just under the limit of a single byte, and 300 is beyond it,
        // so short and long forms of a stored length are both met.
        QTest::newRow("text 253") << "cast(lpad('', 253, 'x') as varchar(400))"
                                  << QString(253, QLatin1Char('x'));
        QTest::newRow("text 254") << "cast(lpad('', 254, 'y') as varchar(400))"
                                  << QString(254, QLatin1Char('y'));
        QTest::newRow("text 300") << "cast(lpad('', 300, 'z') as varchar(400))"
                                  << QString(300, QLatin1Char('z'));
    }
    void storedValuesReadBack() {
        QFETCH(QString, expression);
        QFETCH(QString, text);
        IBDataSet ds(&f->db);
        // Values before and after the one tested: a wrong length shifts them.
        ds.setSQL(QString("select 7, %1, 'after', cast(null as integer) from rdb$database")
                      .arg(expression));
        ds.open();
        QCOMPARE(ds.field(1).asString(), text);
        QCOMPARE(ds.field(0).asInteger(), 7);
        QCOMPARE(ds.field(2).asString(), QString("after"));
        QVERIFY(ds.field(3).isNull());
        QVERIFY(!ds.field(1).isNull());
    }

    // The row index keeps only every few rows' place: rows of varied lengths across
    // several chunks read back right in any order, and an edited row with them.
    void rowsReadBackInAnyOrder() {
        f->exec("create table w (n integer, s varchar(300), b bigint)");
        // One block on the server makes the 9000 rows instead of 9000 calls. Row i has NULL text
        // if i divides by 11, otherwise i * 37 mod 300 characters: row 17 gets 629 mod 300 = 29.
        // The number -i * i * 100000 grows from 0 to about -8.1e12, so its stored width changes
        // along the way too.
        f->exec("execute block as declare i integer = 0; begin while (i < 9000) do begin "
                "insert into w values (:i, iif(mod(:i, 11) = 0, null, lpad('', mod(:i * 37, "
                "300), 'a')), -:i * :i * 100000); i = i + 1; end end");
        IBDataSet ds(&f->db);
        ds.setSQL("select n, s, b from w order by n");
        ds.setRequestLive(true);
        ds.open();
        ds.fetchAll();
        QCOMPARE(ds.fetchedRows(), 9000);
        const qint64 edited = 4100;
        // Row 4100 had 151700 mod 300 = 200 characters, so the new text of 280 is longer than the
        // one it replaces. The rows behind it must still be found. 4100 does not divide by 11, so
        // the row was not a NULL one.
        ds.setRowValue(edited, 1, QString(280, QLatin1Char('e')));
        // Works out what a row must hold from its number alone, by the same formulas as the
        // insert. The edited row is asked about first because the length formula no longer fits
        // it.
        auto check = [&](qint64 row) {
            QCOMPARE(ds.field(row, 0).asInteger(), row);
            if (row == edited)
                QCOMPARE(ds.field(row, 1).asString(), QString(280, QLatin1Char('e')));
            else if (row % 11 == 0)
                QVERIFY(ds.field(row, 1).isNull());
            else
                QCOMPARE(ds.field(row, 1).asString().size(), (row * 37) % 300);
            QCOMPARE(ds.field(row, 2).asInteger(), -row * row * 100000);
        };
        // First backwards in steps of 7, then straight through, then in jumps: a reader that
        // remembers its last place gets no help from the order.
        for (qint64 row = 8999; row >= 0; row -= 7)
            check(row);
        for (qint64 row = 0; row < 9000; ++row)
            check(row);
        // These rows lie on and next to 16, 4096 and 8192, where an error of one in finding a row
        // would show.
        for (const qint64 row : {4095, 4096, 4097, 17, 16, 15, 8191, 8192, 0, 8999})
            check(row);
    }

    void emptyResultSetsBothFlags() {
        IBDataSet ds(&f->db);
        ds.setSQL("select * from t where id < 0");
        ds.open();
        QVERIFY(ds.isOpen());
        QVERIFY(ds.bof());
        QVERIFY(ds.eof());
        // With no row to stand on, a field can still be asked for by name and answers as NULL
        // instead of throwing.
        QVERIFY(ds.fieldByName("NAME").isNull());
    }

    void readLoopAndFieldAccess() {
        IBDataSet ds(&f->db);
        // The text is built up line by line. addSQLLine has to keep the lines apart, or padded and
        // from would run together into one word.
        ds.clearSQL();
        ds.addSQLLine("select id, name, cast(name as char(12)) as padded");
        ds.addSQLLine("from t order by id");
        ds.open();
        int n = 0;
        while (!ds.eof()) {
            ++n;
            // Names are found whatever their case: id here and NAME below both reach columns that
            // the server reports in capitals.
            QCOMPARE(ds.fieldByName("id").asInteger(), n);
            QCOMPARE(ds.fieldByName("NAME").asString(), QString("row %1").arg(n));
            QCOMPARE(ds.fieldByName("PADDED").asString(), QString("row %1").arg(n));
            ds.next();
        }
        QCOMPARE(n, 5);
        // An unknown name is an error, unlike a known field without a row, which is NULL.
        QVERIFY(!errorOf([&] { ds.fieldByName("NOPE"); }).isEmpty());
        ds.close();
        QVERIFY(!ds.isOpen());
    }

    void syntaxErrorCarriesServerTextAndSqlCode() {
        IBDataSet ds(&f->db);
        ds.setSQL("selct * from t");
        try {
            ds.open();
            QFAIL("no error");
        } catch (const EIBError& e) {
            // The start of the message is compared exactly, line breaks included, so text put in
            // front of the server's own would fail the test.
            QVERIFY2(e.message().startsWith("Dynamic SQL Error\n-SQL error code = -104\n"
                                            "-Token unknown - line 1, column 1\n-selct"),
                     qPrintable(e.message()));
            QCOMPARE(e.sqlCode(), -104);
        }
        // Id 1 is there from init, so the key is violated when the statement runs and not when it
        // is prepared. Both kinds of error must carry their SQL code.
        ds.setSQL("insert into t values (1, 'duplicate')");
        try {
            ds.execute();
            QFAIL("no error");
        } catch (const EIBError& e) {
            QVERIFY2(e.message().contains("PRIMARY or UNIQUE KEY"), qPrintable(e.message()));
            QCOMPARE(e.sqlCode(), -803);
        }
        // The connection goes on working after errors.
        ds.setSQL("select count(*) from t");
        ds.open();
        QCOMPARE(ds.field(0).asInteger(), 5);
    }

    // The client would end the text at a NUL and run what comes before it: a delete
    // would lose its where clause. The text is refused before it reaches the server.
    void nulCharacterRefused_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("execute");
        QTest::addColumn<QString>("position");
        // The text before the NUL has 13 characters, so the NUL itself is at column 14.
        QTest::newRow("delete losing its where")
            << QString("delete from t") + QChar(0) + " where id = 1" << true << "line 1, column 14";
        QTest::newRow("update on a later line, after multi-byte text")
            << QString("update t set name = 'é'\n  ") + QChar(0) + "where id = 2" << true
            << "line 2, column 3";
        QTest::newRow("select") << QString("select * from t") + QChar(0) << false
                                << "line 1, column 16";
        // Columns are counted in UTF-8 bytes: 21 up to and with the quote, then two for each é,
        // makes 25, and the NUL is at 26. Counted in characters it would be 24.
        QTest::newRow("byte counted column")
            << QString("update t set name = 'éé") + QChar(0) + "' where id = 3" << true
            << "line 1, column 26";
    }
    void nulCharacterRefused() {
        QFETCH(QString, sql);
        QFETCH(bool, execute);
        QFETCH(QString, position);
        IBDataSet ds(&f->db);
        ds.setSQL(sql);
        const QString message = errorOf([&] { execute ? ds.execute() : ds.open(); });
        QVERIFY2(message.contains("NUL character at " + position), qPrintable(message));
        // Not being prepared shows that the text was stopped before the server had it. The two
        // counts below then show that no row was deleted and no name changed.
        QVERIFY(!ds.isPrepared());
        QCOMPARE(f->file.queryValue("select count(*) from t"), QString("5"));
        QCOMPARE(f->file.queryValue("select count(*) from t where name starting 'row'"),
                 QString("5"));
    }

    // A statement longer than the server takes is refused here, at once, not after
    // the client has copied and sent it.
    void oversizedStatementRefused() {
        IBDataSet ds(&f->db);
        // The filling alone is as long as the limit, so the words around it push the statement
        // over whatever value MaxStatementBytes has.
        ds.setSQL("insert into t (id, name) values (99, '" +
                  QString(int(MaxStatementBytes), QLatin1Char('x')) + "')");
        const QString message = errorOf([&] { ds.execute(); });
        QVERIFY2(message.contains("the server accepts at most 10 MB"), qPrintable(message));
        QVERIFY(!ds.isPrepared());
        QCOMPARE(f->file.queryValue("select count(*) from t"), QString("5"));
    }

    // Names bound as parameters, never spliced: quotes and blanks are harmless.
    void parametersWithQuotesAndBlanks_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("blank") << "Order Lines";
        QTest::newRow("double quote") << "say \"hi\"";
        QTest::newRow("single quote") << "it's";
        QTest::newRow("injection attempt") << "x' or '1'='1";
    }
    void parametersWithQuotesAndBlanks() {
        QFETCH(QString, name);
        QString quoted = name;
        // A create table cannot take its name as a parameter, so here the name has to be quoted,
        // with inner double quotes doubled: say "hi" becomes "say ""hi""". The lookups below bind
        // the plain name.
        quoted.replace("\"", "\"\"");
        f->exec(QString("create table \"%1\" (a integer)").arg(quoted));
        CatalogueReader& cat = f->db.catalogue();
        const QString sql =
            "select rdb$relation_name from rdb$relations where rdb$relation_name = ?";
        // The catalogue column is a padded char, so the result equals name only if trailing blanks
        // are cut off while the blank inside Order Lines is kept.
        QCOMPARE(cat.value(sql, {name}), name);
        IBDataSet ds(&f->db);
        ds.setSQL("select count(*) from rdb$relations where rdb$relation_name = ?");
        ds.setParam(0, name);
        ds.open();
        QCOMPARE(ds.field(0).asInteger(), 1);
    }

    void typedParametersAndNulls() {
        f->exec("create table all_types (i integer, s smallint, b bigint, n numeric(15,2), "
                "d double precision, fl float, dt date, tm time, ts timestamp, bo boolean, "
                "c char(5), v varchar(10), bl blob sub_type 1, bb blob)");
        // The values go in as different C++ types and the server's column type decides the result:
        // the string "12.5" for numeric(15,2) comes back as 12.50. The order must follow the
        // column list above, and that of the expected texts.
        f->exec("insert into all_types values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {1, 2, Q_INT64_C(9000000000), "12.5", 2.5, 1.5, QDate(2024, 2, 29),
                 QTime(13, 45, 1), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)), true, "ab", "xyz",
                 "memo text", QByteArray("\x01\x02", 2)});
        // No column has a default, so this row is NULL throughout. The select has no order by, and
        // the test counts on this row coming second.
        f->exec("insert into all_types default values");
        IBDataSet ds(&f->db);
        ds.setSQL("select * from all_types");
        ds.open();
        const QStringList expected{"1",
                                   "2",
                                   "9000000000",
                                   "12.50",
                                   "2.5",
                                   "1.5",
                                   "2024-02-29",
                                   "13:45:01.0000",
                                   "2024-01-02 03:04:05.0000",
                                   "TRUE",
                                   "ab",
                                   "xyz",
                                   "memo text",
                                   QString::fromLatin1("\x01\x02", 2)};
        QCOMPARE(ds.fieldCount(), expected.size());
        for (int i = 0; i < ds.fieldCount(); ++i) {
            QVERIFY2(!ds.field(i).isNull(), qPrintable(ds.fieldName(i)));
            QCOMPARE(ds.field(i).asString(), expected[i]);
        }
        // value() keeps the type, so dates and bytes can be used without going through their text.
        QCOMPARE(ds.fieldByName("DT").value().toDate(), QDate(2024, 2, 29));
        QCOMPARE(ds.fieldByName("BB").value().toByteArray(), QByteArray("\x01\x02", 2));
        // A blob of sub_type 1 is text and is reported as Memo; one declared without a sub-type is
        // Blob.
        QCOMPARE(ds.fieldInfo(12).kind, FieldKind::Memo);
        QCOMPARE(ds.fieldInfo(13).kind, FieldKind::Blob);
        QCOMPARE(ds.fieldInfo(3).kind, FieldKind::Numeric);
        ds.next();
        QVERIFY(!ds.eof());
        // A NULL reads as empty text and as 0, the same as a real empty string or zero. Code that
        // must tell them apart has to ask isNull or look for an invalid value().
        for (int i = 0; i < ds.fieldCount(); ++i) {
            QVERIFY2(ds.field(i).isNull(), qPrintable(ds.fieldName(i)));
            QCOMPARE(ds.field(i).asString(), QString());
            QCOMPARE(ds.field(i).asInteger(), 0);
            QVERIFY(!ds.field(i).value().isValid());
        }
        ds.next();
        QVERIFY(ds.eof());
        // NULL parameters of every type.
        f->exec("delete from all_types");
        // An invalid QVariant stands for NULL. It carries no type, so the type has to come from
        // the column; one is needed for each of the 14 parameters.
        QVariantList nulls;
        for (int i = 0; i < 14; ++i)
            nulls << QVariant();
        f->exec("insert into all_types values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", nulls);
        QCOMPARE(f->file.queryValue("select count(*) from all_types where i is null and "
                                    "bl is null and ts is null and bo is null"),
                 QString("1"));
    }

    void negativeAndSmallScaledNumbers() {
        IBDataSet ds(&f->db);
        // -0.05 is held as -5 with two decimals. Its whole part is 0, which has no sign, so a
        // conversion that prints whole part and rest separately would lose the minus. The zeros of
        // the declared scale are kept: -12.500 and 7.0.
        ds.setSQL("select cast(-0.05 as numeric(9,2)), cast(-12.5 as numeric(18,3)), "
                  "cast(7 as numeric(4,1)) from rdb$database");
        ds.open();
        QCOMPARE(ds.field(0).asString(), QString("-0.05"));
        QCOMPARE(ds.field(1).asString(), QString("-12.500"));
        QCOMPARE(ds.field(2).asString(), QString("7.0"));
    }

    void tenMegabyteTextBlob() {
        f->exec("create table memo (id integer, body blob sub_type 1)");
        QString text;
        text.reserve(10 * 1024 * 1024);
        // A piece has 17 characters but 22 bytes in UTF-8, so the text is well over 10 MB once
        // stored, as the octet_length check expects. Blob segments are under 64 KB in Firebird, so
        // the text travels in many parts and a multi-byte character may be split between two.
        const QString piece = "0123456789 äöü €\n";
        while (text.size() < 10 * 1024 * 1024)
            text += piece;
        f->exec("insert into memo values (1, ?)", {text});
        IBDataSet ds(&f->db);
        ds.setSQL("select body, octet_length(body) from memo");
        ds.open();
        QVERIFY(ds.field(1).asInteger() > 10 * 1024 * 1024);
        const QString back = ds.fieldByName("BODY").asString();
        QCOMPARE(back.size(), text.size());
        // The lengths were compared before, so a cut-off text shows its numbers there; here a
        // difference does not print two texts of this size.
        QVERIFY(back == text);
    }

    void liveEditAndPost() {
        IBDataSet ds(&f->db);
        ds.setRequestLive(true);
        ds.setSQL("select * from t order by id");
        ds.open();
        QVERIFY(ds.canModify());
        QCOMPARE(ds.fieldCount(), 2); // the row key stays hidden
        // Moves off the first row, so that a post which changed the wrong row would show in the
        // check of id 1 below.
        ds.next();
        QCOMPARE(ds.fieldByName("ID").asInteger(), 2);
        ds.edit();
        ds.setFieldText("NAME", "edited 'two'");
        // The new value can be read back while the edit is still open, before the server has it.
        QCOMPARE(ds.fieldByName("NAME").asString(), QString("edited 'two'"));
        ds.post();
        QVERIFY(!ds.isEditing());
        QCOMPARE(ds.fieldByName("NAME").asString(), QString("edited 'two'"));
        QCOMPARE(f->file.queryValue("select name from t where id = 2"), QString("edited 'two'"));
        QCOMPARE(f->file.queryValue("select name from t where id = 1"), QString("row 1"));
        // NULL and cancel.
        ds.edit();
        ds.setFieldNull(1);
        ds.post();
        // coalesce makes a stored NULL visible as a text of its own, which an empty string would
        // not give.
        QCOMPARE(f->file.queryValue("select coalesce(name, '<null>') from t where id = 2"),
                 QString("<null>"));
        ds.edit();
        ds.setFieldText("NAME", "never");
        // Cancel goes back to the last posted state, which is the NULL from the edit before and
        // not the name first fetched.
        ds.cancel();
        QVERIFY(ds.fieldByName("NAME").isNull());
        // Further rows still fetch after a post.
        int rows = 2;
        // Counting starts at 2 because the cursor stands on the second row; the rows 3, 4 and 5
        // must still come from the server after the posts.
        ds.next();
        while (!ds.eof()) {
            ++rows;
            ds.next();
        }
        QCOMPARE(rows, 5);
    }

    // Switching live on or off keeps the prepared statement: no second prepare.
    void liveSwitchedAfterPrepare() {
        IBDataSet ds(&f->db);
        ds.setSQL("select id, name from t order by id");
        ds.prepare();
        // Switching after prepare must leave the result as it is for the caller: still two fields,
        // with the row key not counted.
        ds.setRequestLive(true);
        QVERIFY(ds.isPrepared());
        ds.open();
        QVERIFY(ds.canModify());
        QCOMPARE(ds.fieldCount(), 2);
        ds.edit();
        ds.setFieldText("NAME", "live");
        ds.post();
        QCOMPARE(f->file.queryValue("select name from t where id = 1"), QString("live"));
        ds.setRequestLive(false);
        QVERIFY(ds.isPrepared());
        // Opened again without a new setSQL, the same statement must read the data afresh and so
        // show the posted name.
        ds.open();
        QVERIFY(!ds.canModify());
        QCOMPARE(ds.fieldCount(), 2);
        QCOMPARE(ds.fieldByName("NAME").asString(), QString("live"));
        ds.fetchAll();
        QCOMPARE(ds.fetchedRows(), 5);
    }

    void liveEditWithAliasAndQuotedTable() {
        // The table has a blank in its name, a column in mixed case and no primary key. An update
        // made from unquoted names, from the alias o or from key columns could not work here.
        f->exec("create table \"Order Lines\" (\"Qty\" integer, note varchar(10))");
        f->exec("insert into \"Order Lines\" values (1, 'a')");
        IBDataSet ds(&f->db);
        ds.setRequestLive(true);
        ds.setSQL("select o.\"Qty\", o.note from \"Order Lines\" o where o.\"Qty\" = 1");
        ds.open();
        QVERIFY(ds.canModify());
        ds.edit();
        ds.setFieldText("Qty", "5");
        ds.post();
        // The edit changes the very column the where clause tests. The row no longer matches Qty =
        // 1, yet it stays in the dataset and shows the posted 5.
        QCOMPARE(ds.fieldByName("Qty").asInteger(), 5);
        QCOMPARE(f->file.queryValue("select \"Qty\" from \"Order Lines\""), QString("5"));
    }

    void notLiveWhenNotOneTable() {
        IBDataSet ds(&f->db);
        ds.setRequestLive(true);
        ds.setSQL("select t.id, r.rdb$relation_name from t cross join rdb$database d "
                  "join rdb$relations r on r.rdb$relation_id = t.id");
        ds.open();
        QVERIFY(!ds.canModify());
        // This reads one table only, but a count has no single row of t behind it that could be
        // updated.
        ds.setSQL("select count(*) from t");
        ds.open();
        QVERIFY(!ds.canModify());
        QVERIFY(!errorOf([&] { ds.edit(); }).isEmpty());
        // The select is a simple one on a single table; it stays read-only because live was not
        // requested.
        IBDataSet plain(&f->db);
        plain.setSQL("select * from t");
        plain.open();
        QVERIFY(!plain.canModify());
    }

    void characterSets_data() {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("text");
        // Contains the euro sign, which WIN1252 has and ISO8859_1 has not; that row below
        // therefore uses a shorter text. Texts added here must fit the char(20) column.
        const QString western = QString::fromUtf8("Größe € Café ÿ");
        QTest::newRow("UTF8") << "UTF8"
                              << "UTF8" << QString::fromUtf8("Größe € 日本語 Ωμέγα");
        QTest::newRow("WIN1252") << "WIN1252"
                                 << "WIN1252" << western;
        // Connection and database differ, so the server converts in both directions.
        QTest::newRow("WIN1252 over UTF8 db") << "WIN1252"
                                              << "UTF8" << western;
        QTest::newRow("ISO8859_1") << "ISO8859_1"
                                   << "ISO8859_1" << QString::fromUtf8("Größe Café");
        // With NONE the server converts nothing and sends the bytes as stored. They can only be
        // decoded by the character set of the column, here WIN1252.
        QTest::newRow("NONE decodes by column") << ""
                                                << "WIN1252" << western;
        QTest::newRow("WIN1251") << "WIN1251"
                                 << "WIN1251" << QString::fromUtf8("Привет");
    }
    void characterSets() {
        QFETCH(QString, connection);
        QFETCH(QString, database);
        QFETCH(QString, text);
        // Builds a second database next to the one from init, since both character sets are fixed
        // when a Fixture is constructed.
        Fixture g(connection, database);
        g.exec("create table cs (s varchar(40), c char(20), m blob sub_type 1)");
        g.exec("insert into cs values (?, ?, ?)", {text, text, text});
        // The first row sent the text as parameters, this one sends it inside the statement. Both
        // must be encoded alike, and the loop below expects the same from either row. The texts
        // hold no single quote, which would end the literal.
        g.exec(QString("insert into cs values ('%1', '%1', '%1')").arg(text));
        IBDataSet ds(&g.db);
        ds.setSQL("select s, c, m, char_length(s) from cs");
        ds.open();
        for (int row = 0; row < 2; ++row) {
            QCOMPARE(ds.field(0).asString(), text);
            QCOMPARE(ds.field(1).asString(), text);
            QCOMPARE(ds.field(2).asString(), text);
            // The server counts characters in its own stored form. Text encoded wrongly on the way
            // in could still look right when decoded by the same mistake, but its length would
            // differ here.
            QCOMPARE(ds.field(3).asInteger(), text.size());
            ds.next();
        }
        // What the server stored, read by a UTF8 connection.
        QCOMPARE(g.file.queryValue("select s from cs"), text);
    }
};

TARNWELL_TEST_NO_WIDGETS_MAIN(TestIBDataSet)
#include "tst_ibdataset.moc"
