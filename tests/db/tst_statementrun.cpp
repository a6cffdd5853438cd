// Statements on the connection's worker thread, on the embedded engine and over the
// loopback server: deeply nested statements survive, a started statement leaves the
// caller free and can be stopped, and the connection stays usable afterwards.
#include "EngineActivity.h"
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "db/ConnectionWorker.h"
#include "db/IBDataSet.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"
#include "db/StatementText.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <atomic>
#include <memory>
#include <optional>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

// Keeps the server busy far longer than any test waits.
const QString kBusyLoop = QStringLiteral(
    "execute block as declare i integer = 0; begin while (i < 2000000000) do i = i + 1; end");

struct Fixture {
    std::unique_ptr<TempDatabase> file;
    IBDatabase db;
    explicit Fixture(bool onServer) {
        TempDatabase::Options o;
        o.onServer = onServer;
        file = std::make_unique<TempDatabase>("run.fdb", o);
        db.setDatabaseName(file->connectPath());
        db.setUsername("SYSDBA");
        if (onServer)
            db.setPassword(TestServer::sysdbaPassword());
        db.setCharSet("UTF8");
        db.setConnected(true);
    }
    QString value(const QString& sql) {
        IBDataSet ds(&db);
        ds.setSQL(sql);
        ds.open();
        return ds.field(0).asString();
    }
};

// A started statement's end, seen from the caller.
struct RunWatch {
    bool done = false;
    std::optional<EIBError> error;
    std::function<void(const EIBError*)> callback() {
        return [this](const EIBError* e) {
            done = true;
            if (e)
                error = *e;
        };
    }
};

QString nested(int depth) {
    return "select " + QString("coalesce(").repeated(depth) + "1" +
           QString(", 2)").repeated(depth) + " from rdb$database";
}

QString manyOrs(int terms) {
    QString sql = "select 1 from rdb$database where 1 = 0";
    for (int i = 1; i < terms; ++i)
        sql += " or " + QString::number(i) + " = 0";
    return sql + " or 1 = 1";
}

} // namespace

class TestStatementRun : public QObject {
    Q_OBJECT

    static void addTargets() {
        QTest::addColumn<bool>("onServer");
        QTest::newRow("embedded") << false;
        QTest::newRow("server") << true;
    }
    static bool skipWithoutServer(bool onServer) {
        return onServer && !TestServer::requireRunning();
    }

private Q_SLOTS:
    // The engine parses on the calling thread; an ordinary stack overflowed here and
    // took the whole program down. Only on the embedded engine: the server runs such
    // a statement on its own stack, which this program does not set.
    void deepStatementsRunOrFailCleanly_data() {
        QTest::addColumn<QString>("sql");
        QTest::newRow("10000 nested coalesce") << nested(10000);
        QTest::newRow("100000 or terms") << manyOrs(100000);
    }
    void deepStatementsRunOrFailCleanly() {
        QFETCH(QString, sql);
        Fixture f(false);
        IBDataSet ds(&f.db);
        ds.setSQL(sql);
        try {
            ds.open();
            QCOMPARE(ds.field(0).asString(), QString("1"));
        } catch (const EIBError& e) {
            QVERIFY2(!e.message().isEmpty() && e.gdsCode() != 0, qPrintable(e.message()));
        }
        QCOMPARE(f.value("select 7 from rdb$database"), QString("7"));
    }

    // Small calls run on the calling thread only while the worker is idle, and hold it
    // off meanwhile: never two client calls of one attachment at once.
    void smallCallsRunHereOnlyWhenTheWorkerIsIdle() {
        detail::ConnectionWorker worker;
        QThread* const here = QThread::currentThread();
        QThread* ranOn = nullptr;
        worker.callHere([&] { ranOn = QThread::currentThread(); });
        QCOMPARE(ranOn, here);
        worker.postHere([&] { ranOn = nullptr; });
        QCOMPARE(ranOn, nullptr); // at once, as the worker was idle

        // Busy worker: the call waits its turn there.
        std::atomic<bool> jobEnded = false;
        worker.post([&] {
            QThread::msleep(100);
            jobEnded = true;
        });
        bool endedFirst = false;
        worker.callHere([&] {
            ranOn = QThread::currentThread();
            endedFirst = jobEnded;
        });
        QVERIFY(ranOn != here);
        QVERIFY(endedFirst);

        // While a call runs here, a queued job waits, and calls nested in it do not
        // deadlock.
        std::atomic<bool> queuedRan = false;
        bool ranDuring = true;
        worker.callHere([&] {
            worker.post([&] { queuedRan = true; });
            QThread::msleep(100);
            ranDuring = queuedRan;
            worker.call([&] { ranOn = QThread::currentThread(); });
        });
        QVERIFY(!ranDuring);
        QCOMPARE(ranOn, here);
        worker.waitIdle();
        QVERIFY(queuedRan);
    }

    // Statements waited for run on the calling thread only when too short to nest
    // deeper than its ordinary stack allows.
    void shortStatementsMayRunHere_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("here");
        QTest::newRow("one line") << 40 << true;
        QTest::newRow("at the limit") << 4096 << true;
        QTest::newRow("past the limit") << 4097 << false;
        QTest::newRow("deeply nested") << 130000 << false;
    }
    void shortStatementsMayRunHere() {
        QFETCH(int, length);
        QFETCH(bool, here);
        const QString sql = "select 1 from rdb$database" + QString(length - 26, QLatin1Char(' '));
        QCOMPARE(IBDatabase::stackFor(sql) == IBDatabase::Stack::Small, here);
    }

    void tooDeepIsRefusedBeforeSending() {
        Fixture f(false);
        IBDataSet ds(&f.db);
        ds.setSQL(nested(MaxStatementNesting + 1));
        try {
            ds.open();
            QFAIL("a statement nested too deep ran");
        } catch (const EIBError& e) {
            QVERIFY2(e.message().contains(QString("at most %1").arg(MaxStatementNesting)),
                     qPrintable(e.message()));
            QCOMPARE(e.gdsCode(), 0L);
        }
    }

    void startedSelectDeliversRows_data() { addTargets(); }
    void startedSelectDeliversRows() {
        QFETCH(bool, onServer);
        if (skipWithoutServer(onServer))
            return;
        Fixture f(onServer);
        IBDataSet ds(&f.db);
        ds.setSQL("select rdb$relation_id from rdb$relations order by 1");
        RunWatch w;
        qint64 announced = -1;
        connect(&ds, &IBDataSet::rowsFetched, this, [&](qint64, qint64 last) { announced = last; });
        ds.startRun(10, w.callback());
        QVERIFY(ds.isRunning());
        QVERIFY(f.db.isRunning());
        QTRY_VERIFY(w.done);
        QVERIFY(!w.error);
        QVERIFY(!f.db.isRunning());
        QVERIFY(ds.isOpen());
        QCOMPARE(ds.fetchedRows(), 10);
        QCOMPARE(announced, 9);
        QCOMPARE(ds.field(0).asString(), QString("0"));
        // the rest still fetches as before
        ds.fetchAll();
        QVERIFY(ds.fetchedRows() > 40);
    }

    // Stop during a long execute and during a select whose rows come slowly; the
    // connection stays usable, other work is refused while it runs, not queued.
    void stopEndsTheStatement_data() {
        QTest::addColumn<bool>("onServer");
        QTest::addColumn<QString>("sql");
        const QString slowRows = "execute block returns (n integer) as declare i integer = 0; "
                                 "begin while (i < 2000000000) do begin i = i + 1; "
                                 "if (mod(i, 1000000000) = 0) then begin n = i; suspend; end "
                                 "end end";
        for (bool server : {false, true}) {
            const char* where = server ? "server" : "embedded";
            QTest::addRow("%s execute", where) << server << kBusyLoop;
            QTest::addRow("%s fetch", where) << server << slowRows;
        }
    }
    void stopEndsTheStatement() {
        QFETCH(bool, onServer);
        QFETCH(QString, sql);
        if (skipWithoutServer(onServer))
            return;
        Fixture f(onServer);
        IBDataSet ds(&f.db);
        ds.setSQL(sql);
        RunWatch w;
        ds.startRun(200, w.callback());
        QVERIFY(waitUntilExecuting(*f.file));
        QVERIFY(!w.done);
        // other work on the connection is refused with a clear message
        IBDataSet other(&f.db);
        other.setSQL("select 1 from rdb$database");
        try {
            other.open();
            QFAIL("a second statement ran while one was running");
        } catch (const EIBError& e) {
            QVERIFY2(e.message().contains("is running"), qPrintable(e.message()));
        }
        try {
            other.startRun(1, [](const EIBError*) {});
            QFAIL("a second statement started while one was running");
        } catch (const EIBError& e) {
            QVERIFY2(e.message().contains("already running"), qPrintable(e.message()));
        }
        QElapsedTimer clock;
        clock.start();
        f.db.cancelOperation();
        QTRY_VERIFY_WITH_TIMEOUT(w.done, 5000);
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(w.error);
        QVERIFY2(w.error->isCancel(), qPrintable(w.error->message()));
        QVERIFY(!ds.isOpen());
        QCOMPARE(f.value("select 1 from rdb$database"), QString("1"));
        // and the dataset runs again
        RunWatch again;
        ds.setSQL("select 2 from rdb$database");
        ds.startRun(10, again.callback());
        QTRY_VERIFY(again.done);
        QVERIFY(!again.error);
        QCOMPARE(ds.field(0).asString(), QString("2"));
    }

    // The statement's own changes go with it: after the cancel and a rollback the
    // table is as it was.
    void cancelledUpdateLeavesNoChange_data() { addTargets(); }
    void cancelledUpdateLeavesNoChange() {
        QFETCH(bool, onServer);
        if (skipWithoutServer(onServer))
            return;
        Fixture f(onServer);
        {
            IBDataSet ddl(&f.db);
            ddl.setSQL("create table t (id integer, name varchar(20))");
            ddl.execute();
            ddl.setSQL("insert into t values (1, 'before')");
            ddl.execute();
        }
        IBDataSet ds(&f.db);
        ds.setSQL("execute block as declare i integer = 0; begin "
                  "update t set name = 'after'; "
                  "while (i < 2000000000) do i = i + 1; end");
        RunWatch w;
        ds.startRun(1, w.callback());
        QVERIFY(waitUntilExecuting(*f.file));
        f.db.cancelOperation();
        QTRY_VERIFY_WITH_TIMEOUT(w.done, 5000);
        QVERIFY(w.error && w.error->isCancel());
        f.db.rollbackWork();
        QCOMPARE(f.value("select name from t"), QString("before"));
    }

    // Disconnecting (and destroying a dataset) while a statement runs cancels it and
    // waits; the callback still comes, once.
    void disconnectWhileRunning_data() { addTargets(); }
    void disconnectWhileRunning() {
        QFETCH(bool, onServer);
        if (skipWithoutServer(onServer))
            return;
        Fixture f(onServer);
        auto ds = std::make_unique<IBDataSet>(&f.db);
        ds->setSQL(kBusyLoop);
        int calls = 0;
        ds->startRun(1, [&](const EIBError*) { ++calls; });
        QVERIFY(waitUntilExecuting(*f.file));
        QElapsedTimer clock;
        clock.start();
        f.db.disconnect();
        QVERIFY(clock.elapsed() < 3000);
        QCOMPARE(calls, 1);
        QVERIFY(!f.db.connected());
        QCoreApplication::sendPostedEvents(); // a second callback would be queued by now
        QCOMPARE(calls, 1);
        f.db.connect();
        ds->setSQL(kBusyLoop);
        ds->startRun(1, [&](const EIBError*) { ++calls; });
        QVERIFY(waitUntilExecuting(*f.file));
        ds.reset();
        QCOMPARE(calls, 2);
        QCOMPARE(f.value("select 3 from rdb$database"), QString("3"));
    }

    // Stop pressed just as the statement ends: the finished statement counts, and the
    // late cancel does not hit the next one.
    void lateStopDoesNotHitTheNextStatement_data() { addTargets(); }
    void lateStopDoesNotHitTheNextStatement() {
        QFETCH(bool, onServer);
        if (skipWithoutServer(onServer))
            return;
        Fixture f(onServer);
        IBDataSet ds(&f.db);
        ds.setSQL("select 1 from rdb$database");
        RunWatch w;
        ds.startRun(10, w.callback());
        f.db.worker().waitIdle(); // the worker is done; its result waits in the event queue
        QVERIFY(f.db.isRunning());
        f.db.cancelOperation();
        QTRY_VERIFY(w.done);
        QVERIFY(!w.error);
        QCOMPARE(f.value("select 6 from rdb$database"), QString("6"));
    }

    // A run ended by waitForRun still has its end notice in the event queue: when it
    // arrives during the next run it must not end that one, whose worker is still
    // writing the dataset.
    void staleEndNoticeLeavesTheNextRunRunning() {
        Fixture f(false);
        IBDataSet ds(&f.db);
        ds.setSQL("select 1 from rdb$database");
        RunWatch first;
        ds.startRun(10, first.callback());
        ds.waitForRun();
        QVERIFY(first.done);
        ds.setSQL(kBusyLoop);
        RunWatch second;
        ds.startRun(10, second.callback());
        QCoreApplication::sendPostedEvents(); // the first run's notice is delivered here
        QVERIFY(waitUntilExecuting(*f.file));
        QVERIFY(!second.done);
        QVERIFY(ds.isRunning());
        QVERIFY(f.db.isRunning());
        f.db.cancelOperation();
        QTRY_VERIFY_WITH_TIMEOUT(second.done, 5000);
        QVERIFY(second.error && second.error->isCancel());
        QCOMPARE(f.value("select 7 from rdb$database"), QString("7"));
    }
};

TARNWELL_TEST_NO_WIDGETS_MAIN(TestStatementRun)
#include "tst_statementrun.moc"
