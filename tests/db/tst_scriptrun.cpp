// Script runs on a real database: where errors are marked, what stop and
// continue run, transactions, refused commands, recording, the last select's
// rows, and files read a block at a time in their own character set.
#include "TempDatabase.h"
#include "TestEnvironment.h"

#include "core/ErrorPosition.h"
#include "db/IBDataSet.h"
#include "db/IBDatabase.h"
#include "db/ScriptFile.h"
#include "db/ScriptFileReader.h"
#include "db/ScriptRun.h"

#include <QFile>
#include <QGuiApplication>
#include <QStringEncoder>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

// Runs short scripts through ScriptRun against a throwaway database and checks the messages, the
// summary and the rows left behind. A Fixture holds the connection and two datasets; its run()
// puts the script into a ScriptSplitter, hands the items one by one to the runner and gathers in
// an Outcome what the callbacks report. Results are then read back through the TempDatabase, whose
// queries use a connection of their own and so see only committed work. The file reading tests
// need no database: they write a file and walk it with ScriptFileReader.
struct Outcome {
    ScriptRunSummary summary;
    QList<ScriptMessage> messages;
    // Filled by the statement callback given to ScriptRun, in the order of its calls.
    QStringList recorded;
};

// A connected database with table T (X integer).
struct Fixture {
    // The order of these members matters: the file must exist before the constructor connects to
    // it, and the datasets take the address of db. Destruction runs backwards, so the datasets go
    // first, then the connection, then the file.
    TempDatabase file;
    IBDatabase db;
    // Both datasets outlive the ScriptRun that run() builds, so a test can still use them once the
    // run is over.
    IBDataSet first{&db};
    IBDataSet second{&db};

    // The table is created through the TempDatabase's own connection before db connects, so it is
    // there for the first statement of a script. The UTF8 connection is what makes é count as two
    // bytes in the error columns below.
    Fixture() {
        file.exec(QStringLiteral("create table t (x integer)"));
        db.setDatabaseName(file.filePath());
        db.setUsername(QStringLiteral("SYSDBA"));
        db.setCharSet(QStringLiteral("UTF8"));
        db.connect();
    }

    // Splits and runs a whole script in one call. An infoLimit of -1 lists every info row;
    // unlistedInfo may be null and is filled only after the run, when the count is final.
    Outcome run(const QString& script, bool continueAfterErrors = false, qint64 infoLimit = -1,
                qint64* unlistedInfo = nullptr) {
        Outcome out;
        ScriptRun run(db, first, second,
                      [&out](const QString& statement) { out.recorded << statement; });
        run.setContinueAfterErrors(continueAfterErrors);
        run.setInfoLimit(infoLimit);
        run.setMessageHandler([&out](const ScriptMessage& m) { out.messages << m; });
        ScriptSplitter splitter;
        splitter.addText(script);
        // Tells the splitter that no more text will come, so that a rest without a terminator is
        // handed out as an item instead of being held back.
        splitter.finish();
        out.summary = run.run([&splitter](ScriptItem& item) { return splitter.next(item); });
        if (unlistedInfo)
            *unlistedInfo = run.unlistedInfo();
        return out;
    }

    // list() promises no order of its own, so the rows are sorted in a derived table first. Since
    // the query runs on another connection, a row that the script inserted but did not commit
    // would be missing here.
    QString values() const {
        return file.queryValue(QStringLiteral("select list(x, ',') from (select x from t order "
                                              "by x)"));
    }
};

QList<ScriptMessage> errorsOf(const Outcome& out) {
    QList<ScriptMessage> errors;
    for (const ScriptMessage& m : out.messages)
        if (m.kind == ResultMessage::Error)
            errors << m;
    return errors;
}

// Writes the bytes as they are, without line end conversion, so the caller decides the encoding.
// The file is closed when f goes out of scope, before a reader opens it.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// Qt Test runs each private slot as a test and takes the rows for a slot from the one of the same
// name ending in _data. The tests share no state: each makes its own database or directory.
class TestScriptRun : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A connection lost on the way ends the run in either mode; the summary says
    // what stayed committed and what was rolled back with the connection.
    void lostConnectionEndsTheRun_data() {
        QTest::addColumn<bool>("continueAfterErrors");
        QTest::newRow("stop at errors") << false;
        QTest::newRow("continue after errors") << true;
    }
    void lostConnectionEndsTheRun() {
        QFETCH(bool, continueAfterErrors);
        Fixture f;
        // This query runs on the TempDatabase's connection, so leaving out current_connection and
        // the system attachments leaves the one of f.db. Its id has to be fetched before the run,
        // while it is still attached.
        const QString attachment = f.file.queryValue(QStringLiteral(
            "select min(mon$attachment_id) from mon$attachments where mon$attachment_id <> "
            "current_connection and mon$system_flag = 0"));
        ScriptSplitter splitter;
        splitter.addText(QStringLiteral("insert into t values (1);\ninsert into t values (2);\n"
                                        "commit;\ninsert into t values (3);\n"
                                        "insert into t values (4);\ninsert into t values (5);\n"
                                        "insert into t values (6);\n"));
        splitter.finish();
        QList<ScriptMessage> messages;
        // Built by hand instead of through Fixture::run(), because the item source has to cut the
        // connection in the middle of the run. No statement callback is given.
        ScriptRun run(f.db, f.first, f.second, {});
        run.setContinueAfterErrors(continueAfterErrors);
        run.setMessageHandler([&messages](const ScriptMessage& m) { messages << m; });
        // Counts the items asked for, COMMIT included. The third item is the COMMIT, so the sixth
        // is the insert of 5: by then 1 and 2 are committed, while 3 and 4 are still open in the
        // transaction that dies with the connection.
        int handed = 0;
        const ScriptRunSummary summary = run.run([&](ScriptItem& item) {
            // Before the fifth statement, another connection ends this one.
            if (++handed == 6)
                f.file.exec(QStringLiteral("delete from mon$attachments where "
                                           "mon$attachment_id = ") +
                            attachment);
            return splitter.next(item);
        });
        QVERIFY(summary.connectionLost);
        // Holds in continue mode too: without a connection there is nothing to go on with.
        QVERIFY(summary.stoppedByError);
        QCOMPARE(summary.committed, qint64(2));
        QCOMPARE(summary.rolledBack, qint64(2));
        // One error, for the insert of 5. A second would mean that the insert of 6 was still
        // tried.
        QCOMPARE(summary.errors, qint64(1));
        QCOMPARE(messages.constLast().text,
                 QStringLiteral("The connection was lost: 2 statements were committed; the 2 "
                                "run since the last commit were rolled back."));
        QCOMPARE(f.values(), QStringLiteral("1,2"));
    }

    void stopsAtTheError_data();
    void stopsAtTheError();
    void continueListsEveryError();
    void infoRowsPastTheLimitAreOnlyCounted();
    void unterminatedTextIsAnError();
    void connectAndCreateDatabaseAreRefused();
    void autoddlOffHoldsDdlUntilCommit();
    void recordsWhatChangesTheDatabase();
    void keepsTheRowsOfTheLastSelect();
    void readsFilesInTheirCharacterSet_data();
    void readsFilesInTheirCharacterSet();
    void readsLargeFilesInBlocks();
};

// Lines and columns count from 1 in the whole script, not in the failing statement. The column ran
// holds the values of T after a run that stops at the error, ranWhenContinuing those after a run
// that goes on.
void TestScriptRun::stopsAtTheError_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("ran");
    QTest::addColumn<QString>("ranWhenContinuing");
    // The failing statement begins at column 27, after 25 characters and a blank, so a column
    // within its first line has to be shifted by the statement's own start.
    QTest::newRow("error on the statement's first line")
        << "insert into t values (1); selct 2 from rdb$database;\ninsert into t values (3);" << 1
        << 27 << "1"
        << "1,3";
    // The error is on the statement's second line, so only the line is shifted (2 becomes 3);
    // column 3 stays as it is.
    QTest::newRow("error on a later line of the statement")
        << "insert into t values (1);\ninsert into t\n  valuez (2);\ninsert into t values (3);" << 3
        << 3 << "1"
        << "1,3";
    // In characters selct starts at column 35; é takes two bytes in UTF-8, which makes it 36.
    QTest::newRow("columns count bytes after non-ASCII text")
        << "insert into t values (1); /* é */ selct 2;\ninsert into t values (3);" << 1 << 36 << "1"
        << "1,3";
    QTest::newRow("error in a PSQL body under set term")
        << "insert into t values (1);\nset term ^ ;\nexecute block as\nbegin\n  insert into t "
           "values (2);\n  insert into nowhere values (3);\nend^\nset term ; ^\ninsert into t "
           "values (4);"
        << 6 << 15 << "1"
        << "1,4";
    QTest::newRow("error found at execution has no position: the statement's start")
        << "insert into t values (1);\n  insert into t values ('x');\ninsert into t values (3);"
        << 2 << 3 << "1"
        << "1,3";
}

// Runs the same script twice, each time on a fresh database: first stopping at the error, then
// continuing past it. The inner block ends the first fixture before the second is made.
void TestScriptRun::stopsAtTheError() {
    QFETCH(QString, script);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, ran);
    QFETCH(QString, ranWhenContinuing);
    {
        Fixture f;
        QVERIFY2(f.file.isValid(), qPrintable(f.file.error()));
        const Outcome out = f.run(script);
        QVERIFY(out.summary.stoppedByError);
        QCOMPARE(errorsOf(out).size(), 1);
        const ScriptMessage error = errorsOf(out).constFirst();
        QCOMPARE(error.line, line);
        QCOMPARE(error.column, column);
        QCOMPARE(out.summary.firstError, error);
        // The row's text leads the editor's error parser to the same place.
        const std::optional<ErrorPosition> parsed = findErrorPosition(error.text);
        QVERIFY2(parsed, qPrintable(error.text));
        QCOMPARE(parsed->line, line);
        QCOMPARE(parsed->column, column);
        QCOMPARE(f.values(), ran);
    }
    Fixture f;
    const Outcome out = f.run(script, true);
    // In continue mode an error is listed but does not count as having stopped the run.
    QVERIFY(!out.summary.stoppedByError);
    QCOMPARE(errorsOf(out).size(), 1);
    QCOMPARE(f.values(), ranWhenContinuing);
}

void TestScriptRun::continueListsEveryError() {
    Fixture f;
    const QString script = "insert into t values (1);\nselct 1;\ninsert into t values (2);\n"
                           "insert into nowhere values (1);\ninsert into t values (3);";
    const Outcome out = f.run(script, true);
    const QList<ScriptMessage> errors = errorsOf(out);
    QCOMPARE(errors.size(), 2);
    QCOMPARE(errors[0].line, 2);
    QCOMPARE(errors[1].line, 4);
    // Error rows are headed by the number of the statement, info rows by its line. Here both
    // numbers agree, as each statement has a line to itself.
    QVERIFY2(errors[1].text.startsWith("Statement 4: "), qPrintable(errors[1].text));
    QVERIFY2(errors[1].text.contains("NOWHERE"), qPrintable(errors[1].text));
    QCOMPARE(out.summary.errors, 2);
    QCOMPARE(out.summary.succeeded, 3);
    // Failed statements count as well: 3 succeeded and 2 failed.
    QCOMPARE(out.summary.statements, 5);
    QCOMPARE(f.values(), QString("1,2,3"));
    // A row per statement, in order.
    QCOMPARE(out.messages.size(), 5);
    QCOMPARE(out.messages[0].text, QString("Line 1: 1 row inserted"));
}

// Past the limit info rows are counted, errors still listed; the datasets report
// the rows of their statements again once the run has ended.
void TestScriptRun::infoRowsPastTheLimitAreOnlyCounted() {
    Fixture f;
    qint64 unlisted = -1;
    // With a limit of 1 the first insert is listed; the update, the second insert and the delete
    // make the 3 unlisted rows. The error between them is listed although the limit is already
    // reached.
    const Outcome out = f.run("insert into t values (1);\nupdate t set x = x;\n"
                              "insert into nowhere values (1);\ninsert into t values (2);\n"
                              "delete from t where x = 2;",
                              true, 1, &unlisted);
    QStringList texts;
    for (const ScriptMessage& m : out.messages)
        texts << m.text.left(22);
    QCOMPARE(texts, QStringList({"Line 1: 1 row inserted", "Statement 3: Dynamic S"}));
    QCOMPARE(unlisted, 3);
    QCOMPARE(out.summary.succeeded, 4);
    QCOMPARE(f.values(), QString("1"));
    for (IBDataSet* ds : {&f.first, &f.second}) {
        ds->setSQL("update t set x = x");
        ds->execute();
        // One row is left in T, as the 2 was inserted and deleted again, so the update must report
        // exactly 1.
        QCOMPARE(ds->rowsAffected(), 1);
    }
}

void TestScriptRun::unterminatedTextIsAnError() {
    Fixture f;
    const Outcome out = f.run("insert into t values (1);\n  insert into t values (2)");
    QCOMPARE(errorsOf(out).size(), 1);
    QCOMPARE(errorsOf(out)[0].line, 2);
    QCOMPARE(errorsOf(out)[0].column, 3);
    QVERIFY(errorsOf(out)[0].text.contains("Expected end of statement, encountered EOF"));
    QCOMPARE(f.values(), QString("1"));
}

// A refused command is not an error: the run is in stop mode, yet both inserts are carried out. A
// CONNECT to the database already open is reported as skipped, one to another database as refused.
void TestScriptRun::connectAndCreateDatabaseAreRefused() {
    Fixture f;
    const QString script = "connect '/elsewhere/other.fdb' user 'SYSDBA';\n"
                           "insert into t values (1);\n"
                           "create database '/elsewhere/new.fdb' user 'SYSDBA';\n"
                           "connect '" +
                           f.file.filePath() +
                           "' user 'SYSDBA';\n"
                           "insert into t values (2);\n";
    const Outcome out = f.run(script);
    QCOMPARE(errorsOf(out).size(), 0);
    QCOMPARE(f.values(), QString("1,2"));
    QStringList texts;
    for (const ScriptMessage& m : out.messages)
        texts << m.text;
    QCOMPARE(texts, QStringList({"Line 1: CONNECT refused: the script runs on the open database " +
                                     f.file.filePath() + ", not on /elsewhere/other.fdb",
                                 "Line 2: 1 row inserted",
                                 "Line 3: CREATE DATABASE refused: the script runs on the open "
                                 "database " +
                                     f.file.filePath(),
                                 "Line 4: CONNECT skipped: the script runs on the open database",
                                 "Line 5: 1 row inserted"}));
}

// With autoddl off, U and W go with the ROLLBACK and V stays through the COMMIT. With autoddl on,
// Z is committed at once, so the ROLLBACK after it has nothing to undo. The names are trimmed
// because the system table pads them with blanks.
void TestScriptRun::autoddlOffHoldsDdlUntilCommit() {
    Fixture f;
    const Outcome out = f.run("set autoddl off;\ncreate table u (a integer);\n"
                              "create table w (a integer);\nrollback;\n"
                              "create table v (a integer);\ncommit;\n"
                              "set autoddl on;\ncreate table z (a integer);\nrollback;\n");
    QCOMPARE(errorsOf(out).size(), 0);
    QCOMPARE(f.file.queryValue("select list(trim(rdb$relation_name), ',') from (select "
                               "rdb$relation_name from rdb$relations where rdb$relation_name in "
                               "('U', 'V', 'W', 'Z') order by 1)"),
             QString("V,Z"));
}

// Only statements that succeeded and can change data are recorded, without their terminators. The
// SELECT, COMMIT and SET TERM are left out, and table U is never created because the run stops at
// selct.
void TestScriptRun::recordsWhatChangesTheDatabase() {
    Fixture f;
    const Outcome out = f.run("insert into t values (1);\nselect * from t;\ncommit;\n"
                              "set term ^;\nexecute block as begin end^\nset term ;^\n"
                              "selct 1;\ncreate table u (a int);");
    QCOMPARE(out.recorded, QStringList({"insert into t values (1)", "execute block as begin end"}));
}

// The last SELECT yields 7 + 1 = 8, and its rows must stay open although an insert runs after it.
// That insert is committed all the same, as values() sees it from the other connection.
void TestScriptRun::keepsTheRowsOfTheLastSelect() {
    Fixture f;
    const Outcome out = f.run("insert into t values (7);\nselect x from t;\n"
                              "select x + 1 from t;\ninsert into t values (8);\n");
    QVERIFY(out.summary.rows);
    QVERIFY(out.summary.rows->isOpen());
    QCOMPARE(out.summary.rows->field(0).asString(), QString("8"));
    QCOMPARE(f.values(), QString("7,8"));
}

// codec is Qt's name for the encoding of the file, charSet the database's name that the reader
// should report. The last row also expects the lower-case name in upper case and found behind a
// comment.
void TestScriptRun::readsFilesInTheirCharacterSet_data() {
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("charSet");
    QTest::newRow("UTF-8 without SET NAMES") << QByteArray("UTF-8") << QString() << "UTF8";
    QTest::newRow("WIN1251") << QByteArray("windows-1251") << "SET NAMES WIN1251;\n"
                             << "WIN1251";
    QTest::newRow("after a comment, ISO8859_5")
        << QByteArray("ISO-8859-5") << "/* made by hand */\nset names iso8859_5;\n"
        << "ISO8859_5";
}

void TestScriptRun::readsFilesInTheirCharacterSet() {
    QFETCH(QByteArray, codec);
    QFETCH(QString, head);
    QFETCH(QString, charSet);
    QTemporaryDir dir;
    const QString path = dir.filePath("cyr.sql");
    QStringEncoder encode(codec.constData());
    // Which encodings Qt offers depends on its build, so a missing one fails here and not later as
    // garbled text.
    QVERIFY(encode.isValid());
    // The head is plain ASCII, which has the same bytes in all three encodings, so SET NAMES can
    // be read before the character set is known.
    writeFile(path, encode(head + "insert into names values ('Привет;');\n"));
    ScriptFileReader reader(path);
    // The character set is already known here, before the first call of next().
    QCOMPARE(reader.charSet(), charSet);
    QStringList texts;
    ScriptItem item;
    while (reader.next(item))
        if (item.kind == ScriptItemKind::Sql)
            texts << item.text;
    QCOMPARE(texts, QStringList{"insert into names values ('Привет;')"});
}

void TestScriptRun::readsLargeFilesInBlocks() {
    QTemporaryDir dir;
    const QString path = dir.filePath("big.sql");
    QByteArray text = "set term ^ ;\n";
    const int count = 30000;
    // Each line has 35 bytes plus the digits of its number, about 1.19 million bytes in all. The
    // umlauts take two bytes each, so a block may end inside a character as well as inside a
    // statement.
    for (int i = 0; i < count; ++i)
        text += "insert into t values (" + QByteArray::number(i) + ", 'ä;ö') ^\n";
    QVERIFY(text.size() > (1 << 20)); // statements cross a block boundary
    writeFile(path, text);
    ScriptFileReader reader(path);
    ScriptItem item;
    int statements = 0;
    int lastLine = 0;
    while (reader.next(item)) {
        if (item.kind != ScriptItemKind::Sql)
            continue;
        ++statements;
        lastLine = item.line;
        // Numbers in the file start at 0 and statements was just raised, hence the minus 1. The
        // test ends at the first wrong text, which keeps a lost or doubled statement from causing
        // thousands of failures.
        if (item.text != "insert into t values (" + QString::number(statements - 1) + ", 'ä;ö')")
            QFAIL(qPrintable(item.text));
    }
    QCOMPARE(statements, count);
    QCOMPARE(lastLine, count + 1);
    // A file that cannot be opened is reported by the constructor, not by the first next().
    QVERIFY_THROWS_EXCEPTION(EScriptFileError, ScriptFileReader(dir.filePath("missing.sql")));
}

TARNWELL_TEST_NO_WIDGETS_MAIN(TestScriptRun)
#include "tst_scriptrun.moc"
