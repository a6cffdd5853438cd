// Statements on the server's security database (users and their comments) over the
// loopback server: several in one session, each taking effect at once, while the
// user's cursors stay readable. Global mappings take the same path; they are left
// out here because a change to one reaches every process using the server's
// security database, other test programs included.
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "db/IBDataSet.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"
#include "db/StatementText.h"

#include <QGuiApplication>
#include <QRandomGenerator>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

bool loginRefused(const QString& message) {
    return message.contains("Your user name and password are not defined");
}

} // namespace

class TestUserManagement : public QObject {
    Q_OBJECT
    QString m_user;
    QString m_path;

    void exec(IBDatabase& db, const QString& sql) {
        IBDataSet ds(&db);
        ds.setSQL(sql);
        ds.execute();
    }

private Q_SLOTS:
    void cleanup() {
        // A failed run must not leave its user in the server's security database;
        // after a passing run it is gone and this fails harmlessly.
        if (m_user.isEmpty())
            return;
        IBDatabase db;
        db.setDatabaseName(m_path);
        db.setUsername("SYSDBA");
        db.setPassword(TestServer::sysdbaPassword());
        try {
            db.setConnected(true);
            exec(db, "drop user " + m_user);
        } catch (const EIBError&) {
        }
        m_user.clear();
    }

    void fullCommitStatements_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("full");
        QTest::newRow("create user") << "create user u password 'p'" << true;
        QTest::newRow("lower, comments first")
            << "/* new */ -- user\n  Create  USER u password 'p'" << true;
        QTest::newRow("alter user") << "alter user u password 'p'" << true;
        QTest::newRow("create or alter user") << "create or alter user u password 'p'" << true;
        QTest::newRow("recreate user") << "recreate user u password 'p'" << true;
        QTest::newRow("drop user") << "drop user u" << true;
        QTest::newRow("alter current user") << "alter current user set password 'p'" << true;
        QTest::newRow("comment on user") << "comment on user u is 'x'" << true;
        QTest::newRow("global mapping") << "create global mapping m using plugin srp from any "
                                           "user to user u"
                                        << true;
        QTest::newRow("drop global mapping") << "drop global mapping m" << true;
        QTest::newRow("local mapping") << "create mapping m using plugin srp from any user to "
                                          "user u"
                                       << false;
        QTest::newRow("create table users") << "create table users (id integer)" << false;
        QTest::newRow("create or replace") << "create or replace user u" << false;
        QTest::newRow("comment on table") << "comment on table user_list is 'x'" << false;
        QTest::newRow("select") << "select * from sec$users" << false;
        QTest::newRow("user in a string") << "insert into t values ('create user u')" << false;
        QTest::newRow("empty") << "" << false;
    }
    void fullCommitStatements() {
        QFETCH(QString, sql);
        QFETCH(bool, full);
        QCOMPARE(needsFullCommit(sql), full);
    }

    void createAlterDropInOneSession() {
        if (!TestServer::requireRunning())
            return;
        TempDatabase::Options options;
        options.onServer = true;
        TempDatabase file("users.fdb", options);
        QVERIFY2(file.isValid(), qPrintable(file.error()));
        file.exec({"create table t (id integer)", "insert into t values (1)",
                   "insert into t values (2)", "insert into t values (3)"});
        m_path = file.connectPath();
        m_user = QString("TW_USER_%1").arg(QRandomGenerator::global()->bounded(100000, 999999));

        IBDatabase db;
        db.setDatabaseName(m_path);
        db.setUsername("SYSDBA");
        db.setPassword(TestServer::sysdbaPassword());
        db.setConnected(true);
        // Open cursors of the user: a reading one and one that locks rows.
        IBDataSet reading(&db);
        reading.setSQL("select id from t order by id");
        reading.open();
        IBDataSet locking(&db);
        locking.setSQL("select id from t order by id for update");
        locking.open();
        // An earlier ordinary statement, as a user's session would have.
        exec(db, "insert into t values (4)");

        exec(db, "create user " + m_user + " password 'first1'");
        QCOMPARE(tryAttach(m_path, m_user, "first1"), QString());

        exec(db, "alter user " + m_user + " password 'second2'");
        QCOMPARE(tryAttach(m_path, m_user, "second2"), QString());
        const QString old = tryAttach(m_path, m_user, "first1");
        QVERIFY2(loginRefused(old), qPrintable("old password: " + old));

        exec(db, "alter user " + m_user + " password 'third3'");
        QCOMPARE(tryAttach(m_path, m_user, "third3"), QString());

        // Comments on users live in the security database too.
        const QString comment =
            "select sec$description from sec$users where sec$user_name = '" + m_user + "'";
        exec(db, "comment on user " + m_user + " is 'first'");
        exec(db, "comment on user " + m_user + " is 'second'");
        QCOMPARE(file.queryValue(comment), QString("second"));

        exec(db, "drop user " + m_user);
        const QString dropped = tryAttach(m_path, m_user, "third3");
        QVERIFY2(loginRefused(dropped), qPrintable("dropped user: " + dropped));

        // The cursors opened before read on to their ends.
        for (IBDataSet* ds : {&reading, &locking}) {
            QVERIFY(ds->isOpen());
            ds->next();
            QCOMPARE(ds->field(0).asInteger(), 2);
            ds->fetchAll();
            QVERIFY(ds->fetchedRows() >= 3);
        }
        // And ordinary statements still commit as they go.
        exec(db, "insert into t values (5)");
        QCOMPARE(file.queryValue("select count(*) from t"), QString("5"));
    }
};

TARNWELL_TEST_NO_WIDGETS_MAIN(TestUserManagement)
#include "tst_usermanagement.moc"
