// A recorded session replayed by isql into a copy of the database as it was before
// the session: the script runs through without an error and leaves the same data,
// whatever the login name holds and whatever terminators the statements carry.
#include "TestEnvironment.h"
#include "db/IBDataSet.h"
#include "db/IBDatabase.h"
#include "db/ScriptFile.h"
#include "db/ScriptRecorder.h"

#include <QDate>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace tarnwell;

namespace {

// A recording script window without a window.
class FileTarget : public ScriptTarget {
public:
    explicit FileTarget(const QString& fileName) : m_fileName(fileName) {}
    QString scriptFileName() const override { return m_fileName; }
    bool isRecording() const override { return true; }
    void reloadScript() override {}
    void startRecording() override {}
    void stopRecording() override {}

private:
    QString m_fileName;
};

void execAll(IBDatabase& db, const QStringList& statements) {
    for (const QString& sql : statements) {
        IBDataSet ds(&db);
        ds.setSQL(sql);
        ds.execute();
    }
}

QString value(IBDatabase& db, const QString& sql) {
    IBDataSet ds(&db);
    ds.setSQL(sql);
    ds.open();
    return ds.field(0).asString();
}

// What the test compares between the session and its replay.
QString contentsOf(const QString& path) {
    IBDatabase db;
    db.setDatabaseName(path);
    db.setUsername("SYSDBA");
    db.setConnected(true);
    return value(db, "select list(id || ':' || name, ',') from "
                     "(select id, name from t order by id)") +
           " | " +
           value(db, "select list(id || ':' || note, ',') from "
                     "(select id, note from u order by id)") +
           " | " + value(db, "select n from p");
}

} // namespace

class TestScriptReplay : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recordedSessionReplaysIntoACopy() {
        const QString isql = QStandardPaths::findExecutable("isql-fb");
        QVERIFY2(!isql.isEmpty(), "isql-fb is not installed");
        // The database belongs to a login name that would end a comment and drop
        // the table if it were written bare.
        const QString user = "X*/ DROP TABLE T; /*";
        QTemporaryDir dir;
        const QString path = dir.filePath("session.fdb");
        {
            IBDatabase owner;
            owner.setDatabaseName(path);
            owner.setUsername(user);
            owner.setCharSet("UTF8");
            owner.createDatabase();
            execAll(owner, {"create table t (id integer not null primary key, name varchar(40))",
                            "insert into t values (1, 'one')", "insert into t values (2, 'two')"});
        }
        const QString before = path + ".before";
        QVERIFY(QFile::copy(path, before));

        const QString script = dir.filePath("session.sql");
        writeScriptFile(script, scriptHeaderText(path, user, QDate::currentDate()));
        {
            FileTarget recording(script);
            IBDatabase db;
            db.setDatabaseName(path);
            db.setUsername(user);
            db.setConnected(true);
            for (const QString& sql : {
                     QString("insert into t values (3, 'three')"),
                     QString("update t set name = 'semi;colon' where id = 1;"),
                     QString("create table u (id integer, note varchar(40))"),
                     QString("insert into u values (7, 'a */ b') -- trailing comment"),
                     QString("create procedure p returns (n integer) as begin n = 41 + 1; "
                             "suspend; end"),
                     QString("delete from t where id = 2\n"),
                 }) {
                IBDataSet ds(&db);
                ds.setSQL(sql);
                ds.execute();
                RecordStatement(ds.SQL(), db.username());
            }
        }
        const QString session = contentsOf(path);
        QCOMPARE(session, QString("1:semi;colon,3:three | 7:a */ b | 42"));

        // The database as it was before the session, where the script says it is.
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::copy(before, path));
        QProcess run;
        run.start(isql, {"-q", "-bail", "-i", script});
        QVERIFY(run.waitForFinished(60000));
        const QString output =
            QString::fromLocal8Bit(run.readAllStandardOutput() + run.readAllStandardError());
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0,
                 qPrintable(output + "\n" + readScriptFile(script)));
        QVERIFY2(output.trimmed().isEmpty(), qPrintable(output));
        QCOMPARE(contentsOf(path), session);
    }
};

TARNWELL_TEST_NO_WIDGETS_MAIN(TestScriptReplay)
#include "tst_scriptreplay.moc"
