// The connection against a real engine: embedded files, the loopback server, login
// failures, a dropped connection, creating a database and the statement monitor.
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "db/CatalogueReader.h"
#include "db/IBDataSet.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"
#include "db/IBMonitor.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

// Runs fn and turns a thrown EIBError into its message, so that a test can compare errors as plain
// strings. An empty result means nothing was thrown; exceptions of other types pass through and
// fail the test.
QString errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const EIBError& e) {
        return e.message();
    }
    return {};
}

// Asks over db's own attachment, so the number returned is the one the server lists for db in
// mon$attachments. droppedConnection needs it to pick the attachment to kill. The field name is in
// capitals because Firebird stores unquoted names that way.
qint64 currentConnection(IBDatabase& db) {
    IBDataSet ds(&db);
    ds.setSQL("select current_connection from rdb$database");
    ds.open();
    return ds.fieldByName("CURRENT_CONNECTION").asInteger();
}

} // namespace

// No state is kept between tests: each builds the IBDatabase objects it needs, and those that need
// a database file make one too. A test that breaks its connection therefore leaves nothing behind
// for the next.
class TestIBDatabase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void embeddedConnectAndCharacteristics() {
        TempDatabase file;
        QVERIFY2(file.isValid(), qPrintable(file.error()));
        IBDatabase db;
        db.setDatabaseName(file.connectPath());
        db.setUsername("SYSDBA");
        // The spy must exist before setConnected, otherwise the signal is gone before anyone
        // counts it.
        QSignalSpy opened(&db, &IBDatabase::databaseConnected);
        QVERIFY(!db.connected());
        db.setConnected(true);
        QVERIFY(db.connected());
        QCOMPARE(opened.count(), 1);
        // The two version strings differ: serverVersion starts with LI-V6 and names Firebird 3
        // further on, while firebirdVersion starts with LI-V3. Code that needs the real engine
        // number must not take it from the first digits of serverVersion.
        QCOMPARE(db.serverVersion().left(5), QString("LI-V6"));
        QVERIFY2(db.serverVersion().contains("Firebird 3"), qPrintable(db.serverVersion()));
        QVERIFY2(db.firebirdVersion().startsWith("LI-V3."), qPrintable(db.firebirdVersion()));
        QCOMPARE(db.dialect(), 3);
        QCOMPARE(db.pageSize(), 8192);
        QVERIFY(ServerVersionAtLeast5(db));
        db.setConnected(false);
        QVERIFY(!db.connected());
        // After disconnecting, asking for the version has to throw; a remembered value from the
        // closed connection would make this check fail.
        QVERIFY(!errorOf([&] { db.serverVersion(); }).isEmpty());
    }

    void connectErrors_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        // The directory is missing as well as the file, so the attach cannot succeed by any
        // leftover file of that name.
        QTest::newRow("missing file") << QDir::tempPath() + "/tarnwell-no-such-dir/none.fdb"
                                      << "No such file or directory";
        // Host, slash, port, colon, path is Firebird's form for a server on another port than the
        // default. The row relies on nothing listening on 3059.
        QTest::newRow("no server on port") << "127.0.0.1/3059:/tmp/none.fdb"
                                           << "Unable to complete network request to host";
    }
    void connectErrors() {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        IBDatabase db;
        db.setDatabaseName(path);
        db.setUsername("SYSDBA");
        db.setPassword("masterkey");
        QElapsedTimer timer;
        timer.start();
        const QString message = errorOf([&] { db.setConnected(true); });
        QVERIFY2(message.contains(expected), qPrintable(message));
        QVERIFY(!db.connected());
        // A failed connect has to come back within 20 seconds, so a client that hangs on an
        // unreachable server fails here even if its message is right in the end.
        QVERIFY(timer.elapsed() < 20000);
    }

    void serverLogin_data() {
        QTest::addColumn<bool>("rightPassword");
        QTest::newRow("right password") << true;
        QTest::newRow("wrong password") << false;
    }
    void serverLogin() {
        QFETCH(bool, rightPassword);
        if (!TestServer::requireRunning())
            return;
        TempDatabase::Options options;
        options.onServer = true;
        TempDatabase file("login.fdb", options);
        QVERIFY2(file.isValid(), qPrintable(file.error()));
        // The host prefix proves that the attach goes over the network to the server. The embedded
        // tests connect without any password, so a wrong one could not be told from a right one
        // there.
        QVERIFY(file.connectPath().startsWith("127.0.0.1:"));
        IBDatabase db;
        db.setDatabaseName(file.connectPath());
        db.setUsername("SYSDBA");
        db.setPassword(TestServer::sysdbaPassword() + (rightPassword ? "" : "x"));
        const QString message = errorOf([&] { db.setConnected(true); });
        if (rightPassword) {
            QVERIFY2(message.isEmpty(), qPrintable(message));
            QVERIFY(db.connected());
            QVERIFY(db.serverVersion().contains("Firebird 3"));
        } else {
            QVERIFY2(message.contains("Your user name and password are not defined"),
                     qPrintable(message));
            QVERIFY(!db.connected());
        }
    }

    // The attachment is killed from another connection (as when the server goes away):
    // the next statement fails with a clear error, the layer reports itself not
    // connected, datasets are closed, and connecting again works.
    void droppedConnection_data() {
        QTest::addColumn<bool>("onServer");
        QTest::newRow("embedded") << false;
        QTest::newRow("server") << true;
    }
    void droppedConnection() {
        QFETCH(bool, onServer);
        if (onServer && !TestServer::requireRunning())
            return;
        TempDatabase::Options options;
        options.onServer = onServer;
        TempDatabase file("dropped.fdb", options);
        QVERIFY2(file.isValid(), qPrintable(file.error()));
        // Two rows are needed: open brings in the first, and the second is still on the server
        // when the connection is killed.
        file.exec({"create table t (id integer)", "insert into t values (1)",
                   "insert into t values (2)"});
        IBDatabase db;
        db.setDatabaseName(file.connectPath());
        db.setUsername("SYSDBA");
        // The embedded engine is attached without a password; the server wants the real one.
        db.setPassword(onServer ? TestServer::sysdbaPassword() : QString());
        db.setConnected(true);
        IBDataSet cursor(&db);
        cursor.setSQL("select id from t");
        cursor.open();
        QVERIFY(cursor.isOpen());
        QSignalSpy lost(&db, &IBDatabase::databaseDisconnected);

        // Deleting a row of mon$attachments makes Firebird end that attachment. The statement goes
        // through file and not through db, so that the connection being killed is not the one
        // running the delete. The id is read first, while db can still answer.
        file.exec(QString("delete from mon$attachments where mon$attachment_id = %1")
                      .arg(currentConnection(db)));

        IBDataSet ds(&db);
        ds.setSQL("select count(*) from t");
        // db learns of the loss from this first failing call, which is why connected() and the
        // signal are checked after it and not before.
        const QString message = errorOf([&] { ds.open(); });
        QVERIFY2(!message.isEmpty(), "no error after the connection was dropped");
        // The wording depends on how the loss shows itself, as a shut down attachment or as a
        // broken network link, so either is accepted, in any case of letters.
        QVERIFY2(message.contains("shutdown", Qt::CaseInsensitive) ||
                     message.contains("network", Qt::CaseInsensitive),
                 qPrintable(message));
        QVERIFY(!db.connected());
        // One loss gives one signal, and its bool argument is true here.
        QCOMPARE(lost.count(), 1);
        QCOMPARE(lost.at(0).at(0).toBool(), true);
        // The open cursor keeps the row it had; past it, the lost rest is an error,
        // not the end of the data.
        QVERIFY(cursor.isOpen());
        QCOMPARE(cursor.field(0).asInteger(), 1);
        // The cursor fails with the layer's own text, since db already knows that it is not
        // connected. eof must stay false, or a read loop would take a cut-off result for a
        // complete one.
        QCOMPARE(errorOf([&] { cursor.next(); }), QString("Database not connected"));
        QVERIFY(!cursor.eof());

        // Connecting again works on the same IBDatabase without setConnected(false) first, and the
        // dataset that failed is used again with it. The count of 2 shows that the committed rows
        // outlived the kill.
        db.setConnected(true);
        QVERIFY(db.connected());
        ds.setSQL("select count(*) from t");
        ds.open();
        QCOMPARE(ds.field(0).asInteger(), 2);
    }

    // The block destroys the creating IBDatabase before check opens the file, so page size,
    // dialect and character set are read back through a new object and cannot be the settings
    // still held by the first. The dialect is not set anywhere, so 3 is what createDatabase uses
    // by itself.
    void createDatabaseWithPageSizeAndCharset() {
        QTemporaryDir dir;
        const QString path = dir.filePath("created.fdb");
        {
            IBDatabase db;
            db.setDatabaseName(path);
            db.setUsername("SYSDBA");
            db.setPageSize(8192);
            db.setCharSet("WIN1252");
            db.createDatabase();
            QVERIFY(db.connected());
        }
        IBDatabase check;
        check.setDatabaseName(path);
        check.setUsername("SYSDBA");
        check.setConnected(true);
        QCOMPARE(check.pageSize(), 8192);
        QCOMPARE(check.dialect(), 3);
        // Firebird keeps the default character set of a database in rdb$database; this is separate
        // from the character set of a connection.
        QCOMPARE(check.catalogue().value("select rdb$character_set_name from rdb$database"),
                 QString("WIN1252"));
    }

    void createDatabaseFailsOnExistingFile() {
        TempDatabase file;
        IBDatabase db;
        db.setDatabaseName(file.connectPath());
        db.setUsername("SYSDBA");
        const QString message = errorOf([&] { db.createDatabase(); });
        // The engine's wording for an existing file may be either of these. The failed call must
        // also leave db unconnected instead of attached to the file it found.
        QVERIFY2(message.contains("I/O error") || message.contains("exists"), qPrintable(message));
        QVERIFY(!db.connected());
    }

    // Character set reaches the connection (the server sees it on the attachment).
    void charSetIsTheConnectionCharacterSet_data() {
        QTest::addColumn<QString>("charset");
        QTest::newRow("UTF8") << "UTF8";
        QTest::newRow("WIN1252") << "WIN1252";
        QTest::newRow("ISO8859_1") << "ISO8859_1";
        QTest::newRow("empty means NONE") << "";
    }
    void charSetIsTheConnectionCharacterSet() {
        QFETCH(QString, charset);
        TempDatabase file;
        IBDatabase db;
        db.setDatabaseName(file.connectPath());
        db.setUsername("SYSDBA");
        db.setCharSet(charset);
        db.setConnected(true);
        // Asks the server what it noted for this attachment, not the object what it was told. The
        // where clause is needed because mon$attachments lists other connections too.
        const QString seen = db.catalogue().value(
            "select c.rdb$character_set_name from mon$attachments a join rdb$character_sets c "
            "on c.rdb$character_set_id = a.mon$character_set_id "
            "where a.mon$attachment_id = current_connection");
        QCOMPARE(seen, charset.isEmpty() ? QString("NONE") : charset);
    }

    void monitorReportsStatementsNeverThePassword() {
        if (!TestServer::requireRunning())
            return;
        TempDatabase::Options options;
        options.onServer = true;
        TempDatabase file("monitor.fdb", options);
        QStringList items; // outlives db, whose destructor still reports
        IBDatabase db;
        // Connected and enabled before the database is opened, since the item for the attach, with
        // path and user name, is looked for below.
        connect(db.monitor(), &IBMonitor::monitorOutputItem, this,
                [&](const QString& t) { items << t; });
        db.monitor()->setEnabled(true);
        db.setDatabaseName(file.connectPath());
        db.setUsername("SYSDBA");
        const QString password = TestServer::sysdbaPassword();
        db.setPassword(password);
        db.setConnected(true);
        IBDataSet ds(&db);
        ds.setSQL("create table monitored (id integer)");
        ds.execute();
        ds.setSQL("select rdb$relation_name from rdb$relations");
        ds.open();
        ds.fetchAll();
        ds.close();
        // This password stands in the statement text itself, so leaving the connection password
        // out of the attach item is not enough: the literal has to be kept out of the reported
        // statement too.
        ds.setSQL("create user tarnwell_mon_user password 'Secret99'");
        try {
            ds.execute();
            ds.setSQL("drop user tarnwell_mon_user");
            ds.execute();
        } catch (const EIBError&) {
            // Creating users may be refused; the item was reported before executing.
        }
        (void)errorOf([&] {
            // The message is thrown away here because the test looks for the same error among the
            // monitor's items.
            ds.setSQL("selct 1 from rdb$database");
            ds.execute();
        });
        // Disconnecting before the items are joined lets whatever closing reports be searched for
        // passwords as well.
        db.setConnected(false);
        const QString all = items.join("\n");
        QVERIFY2(all.contains("create table monitored (id integer)"), qPrintable(all));
        QVERIFY2(all.contains("[Prepare] select rdb$relation_name from rdb$relations"),
                 qPrintable(all));
        // The bracket is left open so that a longer label beginning with Commit matches too.
        QVERIFY2(all.contains("[Commit"), qPrintable(all));
        QVERIFY2(all.contains("row(s) fetched"), qPrintable(all));
        QVERIFY2(all.contains("Token unknown"), qPrintable(all));
        QVERIFY2(all.contains(file.connectPath()) && all.contains("SYSDBA"), qPrintable(all));
        QVERIFY2(!all.contains(password), "the password reached the monitor");
        QVERIFY2(!all.contains("Secret99"), "a password literal reached the monitor");

        // Disabled: nothing is reported.
        items.clear();
        // Reconnecting is a good probe, because the same call gave the path and user item while
        // the monitor was on.
        db.monitor()->setEnabled(false);
        db.setConnected(true);
        QVERIFY(items.isEmpty());
    }
};

TARNWELL_TEST_NO_WIDGETS_MAIN(TestIBDatabase)
#include "tst_ibdatabase.moc"
