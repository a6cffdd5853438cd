// The test harness itself against a real engine: the embedded temporary
// database and the loopback server that scripts/fbserver.sh starts.
#include "TempDatabase.h"
#include "TestEnvironment.h"

#include <QGuiApplication>

using namespace tarnwell::test;

// The tests share no state: each makes its own TempDatabase, so they can run alone or in another
// order.
class TestFirebirdFixture : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The path is copied out because the file is looked for again after the inner block has
    // destroyed db; that last check shows the destructor removes the file.
    void embeddedCreateInsertRead() {
        QString path;
        {
            TempDatabase db;
            QVERIFY2(db.isValid(), qPrintable(db.error()));
            path = db.filePath();
            QVERIFY(QFile::exists(path));
            db.exec({"create table t (id integer, name varchar(20))",
                     "insert into t values (1, 'Straße')", "insert into t values (2, null)"});
            QCOMPARE(db.queryValue("select count(*) from t"), QString("2"));
            QCOMPARE(db.queryValue("select name from t where id = 1"), QString("Straße"));
            QCOMPARE(db.queryValue("select mon$page_size from mon$database"), QString("8192"));
        }
        QVERIFY(!QFile::exists(path));
    }

    void embeddedErrorCarriesServerText() {
        TempDatabase db;
        try {
            db.exec("selct 1 from rdb$database");
            QFAIL("no error");
        } catch (const std::runtime_error& e) {
            // Checking for the engine's own words shows that exec passes the server's message on
            // in the exception instead of a general failure text.
            QVERIFY2(QString(e.what()).contains("Token unknown"), e.what());
        }
    }

    void serverLogin_data() {
        QTest::addColumn<bool>("rightPassword");
        QTest::newRow("right password") << true;
        QTest::newRow("wrong password") << false;
    }

    void serverLogin() {
        QFETCH(bool, rightPassword);
        // The return has to stand here, since a helper cannot end the test that calls it.
        if (!TestServer::requireRunning())
            return;
        TempDatabase::Options options;
        options.onServer = true;
        TempDatabase db("server.fdb", options);
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        // Adding "x" to the real password gives a wrong one whatever the server was set up with.
        const QString password =
            rightPassword ? TestServer::sysdbaPassword() : TestServer::sysdbaPassword() + "x";
        // tryAttach reports by its return value: an empty string means that the attach succeeded.
        const QString error = tryAttach(db.connectPath(), "SYSDBA", password);
        if (rightPassword)
            QVERIFY2(error.isEmpty(), qPrintable(error));
        else
            QVERIFY2(error.contains("Your user name and password are not defined"),
                     qPrintable(error));
    }
};

TARNWELL_TEST_NO_WIDGETS_MAIN(TestFirebirdFixture)
#include "tst_firebirdfixture.moc"
