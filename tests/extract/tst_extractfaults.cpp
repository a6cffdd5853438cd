// An extraction that cannot finish: the disk fills up, or the server dies in the
// middle. The run says what failed with the system's own reason, and the target is
// either the complete new script or left as it was, never half a script.
#include "FaultFixtures.h"
#include "PrivateServer.h"
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "db/IBDataSet.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"
#include "extract/TIBMetaExtract.h"

#include <QDir>
#include <QTemporaryDir>
#include <memory>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

// Compared byte for byte after a failed run, so truncating or touching the target would show.
const QByteArray kEarlierScript = "/* an earlier extract */\n";

// A table whose data alone is far larger than the small disk.
void fillDatabase(IBDatabase& db) {
    // Makes 3000 rows of 190 characters, about 570,000 characters in all. The cross join has to
    // supply 3000 pairs, which takes at least 55 rows in rdb$types (55 x 55 = 3025).
    IBDataSet ds(&db);
    ds.setSQL("create table notes (id integer not null primary key, body varchar(200))");
    ds.execute();
    ds.setSQL("insert into notes select first 3000 row_number() over (), "
              "rpad('note ', 190, 'x') from rdb$types a cross join rdb$types b");
    ds.execute();
}

// Expects a connected database that outlives the run. The data is switched on because its volume
// is what makes the run long enough to fail midway.
void setUpRun(TIBMetaExtract& run, IBDatabase& db, const QString& file) {
    run.setDatabase(&db);
    run.Tables = true;
    run.IncludeData = true;
    run.FileName = file;
}

// Hidden files count too, so a temporary file left behind by a failed run appears in the list.
// Sorting by name keeps the comparison stable.
QStringList entries(const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestExtractFaults : public QObject {
    Q_OBJECT
    std::unique_ptr<TempDatabase> m_file;

private Q_SLOTS:
    void init() { m_file = std::make_unique<TempDatabase>(); }
    // The test's local IBDatabase is already destroyed when this runs, so the database file goes
    // last.
    void cleanup() { m_file.reset(); }

    void diskFullKeepsEarlierScript() {
        SmallDisk disk(64);
        if (!disk.isMounted())
            QSKIP("mounting a small tmpfs needs root");
        QVERIFY2(m_file->isValid(), qPrintable(m_file->error()));
        IBDatabase db;
        db.setDatabaseName(m_file->connectPath());
        db.setUsername("SYSDBA");
        db.connect();
        fillDatabase(db);
        const QString target = QDir(disk.path()).filePath("extract.sql");
        // The old script has to be in place before the run, while the disk still has room for it.
        writeFileBytes(target, kEarlierScript);

        TIBMetaExtract run;
        setUpRun(run, db, target);
        // Failure comes back as false with the reason in resultMessage, not as an exception.
        QVERIFY(!run.Extract());
        QCOMPARE(run.resultMessage(),
                 QString("Metadata Extract encountered an error:\r\n\r\nThe script \"%1\" was "
                         "not written: No space left on device")
                     .arg(target));
        QCOMPARE(fileBytes(target), kEarlierScript);
        // The old script is the only entry left, so the unfinished output was removed as well.
        QCOMPARE(entries(disk.path()), QStringList{"extract.sql"});
    }

    void unwritableFolderNamesTheFile() {
        QTemporaryDir dir;
        // Declared after dir, so it is destroyed first, while the folder still exists.
        ReadOnlyFolder readOnly(dir.path());
        if (!readOnly.isReadOnly())
            QSKIP("cannot make a folder read-only here");
        QVERIFY2(m_file->isValid(), qPrintable(m_file->error()));
        IBDatabase db;
        db.setDatabaseName(m_file->connectPath());
        db.setUsername("SYSDBA");
        db.connect();
        const QString target = QDir(dir.path()).filePath("extract.sql");
        TIBMetaExtract run;
        setUpRun(run, db, target);
        QVERIFY(!run.Extract());
        QVERIFY2(run.resultMessage().startsWith(
                     QString("Metadata Extract encountered an error:\r\n\r\nThe script \"%1\" "
                             "was not written: ")
                         .arg(target)),
                 qPrintable(run.resultMessage()));
        // A read-only mount and missing write permission give different system texts; either one
        // is a proper reason here.
        QVERIFY2(run.resultMessage().contains("Read-only file system") ||
                     run.resultMessage().contains("Permission denied"),
                 qPrintable(run.resultMessage()));
        QVERIFY(entries(dir.path()).isEmpty());
    }

    // The server dies while the data is being written: the server's reason, the
    // earlier script kept, and after a restart the next run writes the whole script.
    void serverStoppedDuringExtract() {
        // The test kills its server, so it starts one of its own instead of using one that other
        // tests share.
        PrivateServer server;
        if (!server.start())
            QSKIP(qPrintable("no private Firebird server here: " + server.error()));
        IBDatabase db;
        db.setDatabaseName(server.connectPath(QDir(server.databaseDir()).filePath("x.fdb")));
        db.setUsername("SYSDBA");
        db.setPassword(TestServer::sysdbaPassword());
        db.setCharSet("UTF8");
        db.createDatabase();
        fillDatabase(db);
        QTemporaryDir dir;
        const QString target = QDir(dir.path()).filePath("extract.sql");
        writeFileBytes(target, kEarlierScript);

        TIBMetaExtract run;
        setUpRun(run, db, target);
        // Killing from the progress callback puts the failure inside Extract at a known point,
        // with no timer involved.
        run.OnProgress = [&server](QObject*, const QString& message, int) {
            if (message.startsWith("Extracting Object"))
                server.kill();
        };
        QVERIFY(!run.Extract());
        // The broken link may be noticed on a read or on a write, so both texts are accepted.
        QVERIFY2(run.resultMessage().contains("Error reading data from the connection") ||
                     run.resultMessage().contains("Error writing data to the connection"),
                 qPrintable(run.resultMessage()));
        // The object must know that the connection is lost, because the same db is connected again
        // below.
        QVERIFY(!db.connected());
        QCOMPARE(fileBytes(target), kEarlierScript);
        QCOMPARE(entries(dir.path()), QStringList{"extract.sql"});

        QVERIFY(server.start());
        db.connect();
        // The callback would kill the restarted server again, so it is removed before the second
        // run.
        run.OnProgress = nullptr;
        QVERIFY2(run.Extract(), qPrintable(run.resultMessage()));
        const QByteArray script = fileBytes(target);
        QVERIFY(script.contains("create table NOTES"));
        // One insert per row, matching the 3000 rows from fillDatabase; a script cut short would
        // have fewer.
        QCOMPARE(script.count("insert into NOTES("), 3000);
    }
};

TARNWELL_TEST_MAIN(TestExtractFaults)
#include "tst_extractfaults.moc"
