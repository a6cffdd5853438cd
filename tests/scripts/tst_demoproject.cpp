/*
 * Runs SQL scripts against Firebird databases in temporary places and checks what they leave
 * behind. One test hands a script straight to the runner; the others go through
 * DemoProject::ensure, which turns a script into a database file plus a stored project named Demo.
 * Files and stored project are checked together, because a failed build must leave neither. The
 * tests share the application settings, so these are cleared before each test and a Demo project
 * stored by one is not found by the next.
 */
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "core/DataPaths.h"
#include "db/CatalogueReader.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"
#include "db/ScriptRun.h"
#include "projects/ProjectStore.h"
#include "scripts/DemoProject.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace tarnwell;

// The demo project, built by the script runner.
class TestDemoProject : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { test::clearSettings(); }

    void runStopsAtFirstError();
    void demoBuildsDatabaseAndProject();
    void demoKeepsExistingProject();
    void demoLeavesNoFileWhenScriptFails();
};

void TestDemoProject::runStopsAtFirstError() {
    test::TempDatabase file;
    QVERIFY2(file.isValid(), qPrintable(file.error()));
    IBDatabase db;
    db.setDatabaseName(file.connectPath());
    db.setUsername("SYSDBA");
    db.connect();
    // Stays empty if the run throws nothing, so the check for the engine's text below fails in
    // that case too.
    QString message;
    try {
        runScriptOrThrow(db, "create table a (x int);\nselct 1;\ncreate table b (y int);");
    } catch (const EIBError& e) {
        message = e.message();
    }
    QVERIFY2(message.contains("Token unknown"), qPrintable(message));
    // Unquoted names are stored in upper case, hence 'A' and 'B'. A count of 1 shows that the
    // table made before the bad statement was kept and the one after it was not made; 2 would mean
    // the run had gone on.
    QCOMPARE(file.queryValue("select count(*) from rdb$relations where rdb$relation_name in "
                             "('A', 'B')"),
             QString("1"));
}

void TestDemoProject::demoBuildsDatabaseAndProject() {
    QTemporaryDir dir;
    // The two folders do not exist in a new temporary directory, so ensure has to create them as
    // well.
    const QString path = dir.filePath("share/Tarnwell/demo.fdb");
    const QString report = DemoProject::ensure(path, dataFile("demo/demo.sql"));
    QVERIFY2(report.contains("Created the demo database"), qPrintable(report));
    QVERIFY(QFileInfo::exists(path));
    QVERIFY(!QFileInfo::exists(path + ".part"));

    QCOMPARE(ProjectStore::databaseFilename("Demo"), path);
    QCOMPARE(ProjectStore::lastLogin("Demo"), QString("SYSDBA"));
    const auto values = ProjectStore::readForEditing("Demo");
    QVERIFY(values);
    QCOMPARE(values->LangDriver, QString("UTF8"));

    IBDatabase db;
    db.setDatabaseName(path);
    db.setUsername("SYSDBA");
    db.setPassword("anything");
    db.setCharSet("UTF8");
    db.connect();
    CatalogueReader& r = db.catalogue();
    auto count = [&](const QString& sql) { return r.value(sql).toInt(); };
    // System tables are left out by the flag, and views by rdb$view_blr, which is null for a plain
    // table.
    QCOMPARE(count("select count(*) from rdb$relations where rdb$system_flag = 0 and "
                   "rdb$view_blr is null"),
             5);
    QCOMPARE(count("select count(*) from rdb$relations where rdb$view_blr is not null and "
                   "rdb$system_flag = 0"),
             1);
    QCOMPARE(count("select count(*) from rdb$procedures where rdb$package_name is null"), 2);
    QVERIFY(count("select count(*) from rdb$triggers where rdb$system_flag = 0") >= 3);
    QCOMPARE(count("select count(*) from rdb$generators where rdb$system_flag = 0"), 2);
    QCOMPARE(count("select count(*) from rdb$exceptions"), 2);
    QCOMPARE(count("select count(*) from rdb$functions where rdb$module_name is not null"), 1);
    QCOMPARE(count("select count(*) from rdb$functions where rdb$module_name is null and "
                   "rdb$package_name is null"),
             1);
    QCOMPARE(count("select count(*) from rdb$packages"), 1);
    QCOMPARE(count("select count(*) from rdb$roles where rdb$system_flag = 0"), 1);
    // Each row is one privilege on one object, so a single grant of select and insert on a table
    // counts as two.
    QCOMPARE(count("select count(*) from rdb$user_privileges where rdb$user = 'R_CLERK'"), 10);
    QVERIFY(count("select count(*) from rdb$relation_constraints where rdb$constraint_type = "
                  "'FOREIGN KEY'") >= 3);
    QVERIFY(count("select count(*) from order_line") >= 300);
    QCOMPARE(r.value("select rdb$description from rdb$relations where rdb$relation_name = "
                     "'CUSTOMER'"),
             QString("People and companies who place orders."));
}

void TestDemoProject::demoKeepsExistingProject() {
    // The name Demo is already taken by a project that points elsewhere. The call must then build
    // no file and leave the stored path alone.
    ProjectStore::writeNew("Demo", "/elsewhere/mine.fdb", "");
    QTemporaryDir dir;
    const QString path = dir.filePath("demo.fdb");
    DemoProject::ensure(path, dataFile("demo/demo.sql"));
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(ProjectStore::databaseFilename("Demo"), QString("/elsewhere/mine.fdb"));
}

void TestDemoProject::demoLeavesNoFileWhenScriptFails() {
    QTemporaryDir dir;
    const QString script = dir.filePath("broken.sql");
    {
        // The inner block closes the file, so its bytes are on disk before the script is run. The
        // first statement is valid and the second is not, so the build fails after work has been
        // done.
        QFile f(script);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("create table t (x int);\ncreate tabel u (y int);\n");
    }
    const QString path = dir.filePath("demo.fdb");
    QVERIFY_THROWS_EXCEPTION(EIBError, DemoProject::ensure(path, script));
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(!QFileInfo::exists(path + ".part"));
    QVERIFY(!ProjectStore::exists("Demo"));
}

TARNWELL_TEST_MAIN(TestDemoProject)
#include "tst_demoproject.moc"
