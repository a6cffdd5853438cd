// The script file format and the recorder entry point on plain files: header,
// entry blocks, which windows receive an entry, and what a failed append says.
#include "FaultFixtures.h"
#include "TestEnvironment.h"
#include "db/ScriptFile.h"
#include "db/ScriptRecorder.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

using namespace tarnwell;

namespace {

// A script window without a window: its file, its flag, what it last showed.
class FileTarget : public ScriptTarget {
public:
    // Nothing here registers the target, yet openWindowQueries expects it to count as an open
    // window from construction until its scope ends. Recording is on unless a test asks otherwise.
    explicit FileTarget(const QString& fileName, bool recording = true)
        : m_fileName(fileName), m_recording(recording) {}
    QString scriptFileName() const override { return m_fileName; }
    bool isRecording() const override { return m_recording; }
    void reloadScript() override {
        // Read back from disk, so shown proves what was written and not merely what was passed on.
        // If the read throws, the reload is not counted.
        shown = readScriptFile(m_fileName);
        ++reloads;
    }
    void startRecording() override { m_recording = true; }
    void stopRecording() override { m_recording = false; }

    QString shown;
    int reloads = 0;

private:
    QString m_fileName;
    bool m_recording;
};

// Gives the raw bytes, line ends included; a file that cannot be opened looks the same as an empty
// one.
QByteArray contents(const QString& fileName) {
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Fixed, so that month names come out as Mar, Dec and Jan whatever the machine's locale.
const QLocale english(QLocale::English, QLocale::UnitedStates);

} // namespace

class TestScriptRecorder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void headerLines() {
        const QString header =
            scriptHeaderText("/data/db/employee.fdb", "SYSDBA", QDate(2024, 3, 5), english);
        QVERIFY(header.endsWith("\r\n"));
        QVERIFY(!header.contains(QRegularExpression("[^\r]\n")));
        // Dropping the last line end keeps split() from adding an empty item. The header still
        // ends in a blank line, hence the final empty string in expected.
        const QStringList lines = header.chopped(2).split("\r\n");
        const QString rule = "/*" + QString(76, '=') + "*/";
        // Each comment line is 80 wide. The creator line is a 15-character label, a name padded to
        // 30, 33 blanks and the closing 2; SYSDBA takes 6, which leaves the 24 in 24 + 33.
        const QStringList expected{rule,
                                   "/*   Script File" + QString(62, ' ') + "*/",
                                   "/*" + QString(76, ' ') + "*/",
                                   "/*   Date    : 05-Mar-2024" + QString(52, ' ') + "*/",
                                   "/*   Creator : SYSDBA" + QString(24 + 33, ' ') + "*/",
                                   rule,
                                   "",
                                   "connect '/data/db/employee.fdb' user 'SYSDBA';",
                                   "",
                                   rule,
                                   ""};
        QCOMPARE(lines, expected);
        for (const QString& line : lines) {
            if (line.startsWith("/*"))
                QCOMPARE(line.size(), 80);
        }
    }

    void headerKeepsLongNamesAndQuotesPaths() {
        // Forty characters overflow the 30-character name field. The name is kept whole and the 33
        // blanks stay, so this line grows to 15 + 40 + 33 + 2 = 90.
        const QString longUser(40, 'U');
        const QStringList lines =
            scriptHeaderText("/tmp/a'b.fdb", longUser, QDate(2024, 12, 31), english).split("\r\n");
        QCOMPARE(lines.at(4), "/*   Creator : " + longUser + QString(33, ' ') + "*/");
        QCOMPARE(lines.at(7), QString("connect '/tmp/a''b.fdb' user '" + longUser + "';"));
        QCOMPARE(scriptConnectLine("srv:/db/x.fdb", "O'BRIEN \"Q\""),
                 QString("connect 'srv:/db/x.fdb' user 'O''BRIEN \"Q\"';"));
    }

    // A name that holds "*/" would end the comment it is written into, and whatever
    // follows would run when the script is replayed.
    void namesCannotEndTheirComments() {
        const QString user = "X*/ DROP TABLE T; /*";
        const QString header = scriptHeaderText("/db.fdb", user, QDate(2024, 1, 9), english);
        const QString entry = scriptEntryText("delete from t", user, QDate(2024, 1, 9), english);
        const QStringList headerLines = header.split("\r\n");
        // A blank splits the inner end mark, and the padding counts the name after that: 20
        // characters become 21, which leaves 9 of the 30.
        QCOMPARE(headerLines.at(4),
                 "/*   Creator : X* / DROP TABLE T; /*" + QString(9 + 33, ' ') + "*/");
        // Here the name stands in a quoted string, where the mark ends nothing, and a changed name
        // would log in as somebody else.
        QCOMPARE(headerLines.at(7), QString("connect '/db.fdb' user 'X*/ DROP TABLE T; /*';"));
        const QString title = "Date: 09-Jan-2024   User: X* / DROP TABLE T; /*";
        QVERIFY2(entry.contains("\r\n/* " + title + QString(75 - title.size(), ' ') + "*/\r\n"),
                 qPrintable(entry));
        // Every comment opened on a line closes at its end and nowhere before.
        for (const QString& line : (header + entry).split("\r\n")) {
            if (!line.startsWith("/*"))
                continue;
            // indexOf() finds the first end mark, so equality with the last two characters rules
            // out an earlier one. The connect line holds the mark too, but the filter above skips
            // it.
            QCOMPARE(line.indexOf("*/"), line.size() - 2);
        }
    }

    // What a recorded statement becomes in the script.
    void recordedStatements_data() {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("recorded");
        // A body with inner semicolons would be cut at the first one on replay, so another
        // terminator is set around it. The closing set term line itself still ends in the caret,
        // the terminator in force until then.
        const QString setTerm = "set term ^ ;\r\n";
        const QString endTerm = "\r\n^\r\nset term ; ^";
        QTest::newRow("terminated") << "update t\nset x = 1;"
                                    << "update t\nset x = 1;";
        QTest::newRow("no terminator") << "delete from t"
                                       << "delete from t;";
        // The semicolon goes before the comment; placed after it, it would be part of the comment
        // and end nothing.
        QTest::newRow("trailing blanks and comment") << "insert into t values (1) -- first row\n"
                                                     << "insert into t values (1); -- first row\n";
        // A semicolon inside a string is enough to call for set term. The statement's own final
        // semicolon goes, since the caret now ends it.
        QTest::newRow("semicolon in a string")
            << "update t set s = 'a;b' where id = 1;"
            << setTerm + "update t set s = 'a;b' where id = 1" + endTerm;
        QTest::newRow("procedure body")
            << "create procedure p as begin x = 1; end"
            << setTerm + "create procedure p as begin x = 1; end" + endTerm;
        // A caret in the text would end the statement early, so the terminator becomes two carets.
        QTest::newRow("caret in the text")
            << "create procedure p as begin s = '^'; end"
            << "set term ^^ ;\r\ncreate procedure p as begin s = '^'; end\r\n^^\r\nset term ; ^^";
        QTest::newRow("already between set term lines")
            << "set term ^ ;\ncreate trigger x for t before insert as begin end^\nset term ; ^"
            << "set term ^ ;\ncreate trigger x for t before insert as begin end^\nset term ; ^";
        // Begins with a bare pair of quotes, so the statement keeps its shape without the
        // password. The rows below that use mid(2) drop these two quotes to put the semicolon
        // between them and the comment.
        const QString placeholder = "'' /* password not recorded: write it between the quotes */";
        QTest::newRow("create user")
            << "create user BOB password 'S3cret' firstname 'Bob'"
            << "create user BOB password " + placeholder + " firstname 'Bob';";
        // The doubled quote belongs to the password: stopping at the first one would leave the
        // tail of it in the script.
        QTest::newRow("alter user, quote in the password")
            << "ALTER USER bob SET PASSWORD 'it''s'"
            << "ALTER USER bob SET PASSWORD '';" + placeholder.mid(2);
        QTest::newRow("create or alter user")
            << "create or alter user bob password 'x';"
            << "create or alter user bob password " + placeholder + ";";
        QTest::newRow("alter current user")
            << "alter current user set password 'x'"
            << "alter current user set password '';" + placeholder.mid(2);
        QTest::newRow("the word inside a value is kept")
            << "alter user bob firstname 'password ''x'''"
            << "alter user bob firstname 'password ''x''';";
        QTest::newRow("other statements are written as they ran")
            << "insert into logins (password) values ('x')"
            << "insert into logins (password) values ('x');";
    }
    void recordedStatements() {
        QFETCH(QString, statement);
        QFETCH(QString, recorded);
        QCOMPARE(recordedStatementText(statement), recorded);
        QVERIFY(scriptEntryText(statement, "SYSDBA", QDate(2024, 1, 9), english)
                    .contains("*/\r\n" + recorded + "\r\n/*"));
    }

    void entryBlock() {
        const QString statement = "update t\nset x = 1;";
        const QString entry = scriptEntryText(statement, "SYSDBA", QDate(2024, 1, 9), english);
        const QString rule = "/*" + QString(76, '=') + "*/";
        const QString title = "Date: 09-Jan-2024   User: SYSDBA";
        // The title starts after three characters and is padded to 75, then closed by two: 80 in
        // all. This one is 32 long and gets 43 blanks.
        QCOMPARE(entry, "\r\n" + rule + "\r\n/* " + title + QString(75 - title.size(), ' ') +
                            "*/\r\n/*" + QString(76, '-') + "*/\r\n" + statement + "\r\n" + rule +
                            "\r\n");
        // With 26 characters before it, an 80-character name passes the 75; no blanks are left and
        // the name is not cut.
        const QString longUser(80, 'x');
        QVERIFY(scriptEntryText("x", longUser, QDate(2024, 1, 9), english)
                    .contains("User: " + longUser + "*/\r\n"));
    }

    void openWindowQueries() {
        // The open windows are shared by the whole process, so this holds only if no other target
        // is alive.
        QVERIFY(!scriptWindowOpen());
        QCOMPARE(currentScriptFileName(), QString());
        {
            FileTarget first("/tmp/first.sql", false);
            FileTarget second("/tmp/second.sql", false);
            QVERIFY(scriptWindowOpen());
            QVERIFY(!scriptWindowRecording());
            QCOMPARE(currentScriptFileName(), QString("/tmp/second.sql"));
            recordAllScripts();
            QVERIFY(second.isRecording());
            QVERIFY(scriptWindowRecording());
            stopAllScripts();
            QVERIFY(!scriptWindowRecording());
        }
        QVERIFY(!scriptWindowOpen());
        QVERIFY(!scriptWindowRecording());
    }

    void recordsOnceIntoEachRecordingFile() {
        QTemporaryDir dir;
        const QString a = dir.filePath("a.sql"), b = dir.filePath("b.sql"),
                      stoppedFile = dir.filePath("stopped.sql");
        // The files are made first because recording appends to a file and does not create it.
        for (const QString& f : {a, b, stoppedFile})
            writeScriptFile(f, scriptHeaderText("/db.fdb", "SYSDBA", QDate::currentDate()));
        const QByteArray stoppedBefore = contents(stoppedFile);
        FileTarget ta(a), tb(b), stopped(stoppedFile, false);

        // No target is named: the call finds the recording windows itself, which is how one
        // statement reaches two files.
        RecordStatement("update t set x = 1;", "SYSDBA");

        for (FileTarget* t : {&ta, &tb}) {
            const QString text = QString::fromUtf8(contents(t->scriptFileName()));
            QCOMPARE(text.count("update t set x = 1;"), 1);
            QVERIFY(text.contains("   User: SYSDBA"));
            QVERIFY(text.endsWith("update t set x = 1;\r\n/*" + QString(76, '=') + "*/\r\n"));
            QCOMPARE(t->reloads, 1);
            QCOMPARE(t->shown, text); // the window shows what was written
        }
        QCOMPARE(contents(stoppedFile), stoppedBefore);
        QCOMPARE(stopped.reloads, 0);

        // A second entry has to follow the first, and the first must neither be repeated nor
        // replaced.
        RecordStatement("delete from t;", "SYSDBA");
        const QString text = QString::fromUtf8(contents(a));
        QCOMPARE(text.count("update t set x = 1;"), 1);
        QVERIFY(text.indexOf("update t") < text.indexOf("delete from t;"));
    }

    void failedAppendSaysStatementRan_data() {
        QTest::addColumn<QString>("failure");
        QTest::newRow("file removed") << "removed";
        // This Linux device opens normally but fails each write for want of space; the row is left
        // out where it does not exist.
        if (QFile::exists("/dev/full"))
            QTest::newRow("disk full") << "full";
    }

    void failedAppendSaysStatementRan() {
        QFETCH(QString, failure);
        QTemporaryDir dir;
        const QString good = dir.filePath("good.sql");
        QString bad = dir.filePath("bad.sql");
        writeScriptFile(good, "");
        if (failure == "removed") {
            writeScriptFile(bad, "");
            QVERIFY(QFile::remove(bad));
        } else {
            bad = "/dev/full";
        }
        FileTarget badTarget(bad), goodTarget(good);
        try {
            RecordStatement("insert into t values (1);", "SYSDBA");
            QFAIL("no error raised");
        } catch (const EScriptRecordError& e) {
            QVERIFY2(e.message().startsWith(
                         "The statement was executed and committed, but recording it"),
                     qPrintable(e.message()));
            QVERIFY2(e.message().contains(bad), qPrintable(e.message()));
            QCOMPARE(e.failedFiles(), QStringList{bad});
        }
        // The other recording window still got its entry; a removed file is not recreated.
        QVERIFY(QString::fromUtf8(contents(good)).contains("insert into t values (1);"));
        QCOMPARE(goodTarget.reloads, 1);
        QCOMPARE(badTarget.reloads, 0);
        if (failure == "removed")
            QVERIFY(!QFile::exists(bad));
    }

    // The entry does not fit on the disk: the part that was written is cut off
    // again, and the reason is the system's.
    void diskFullKeepsWholeEntriesOnly() {
        test::SmallDisk disk(16);
        if (!disk.isMounted())
            QSKIP("mounting a small tmpfs needs root");
        const QString file = QDir(disk.path()).filePath("full.sql");
        // Written before the disk is filled, so that the file already owns a page of the tmpfs.
        // With 4096-byte pages the 14-byte header leaves 4082 bytes, so an entry with 6000 x's can
        // be partly written before space runs out.
        writeScriptFile(file, "/* header */\r\n");
        disk.fill();
        const QByteArray before = contents(file);
        FileTarget target(file);
        // Longer than the room left in the file's last page.
        const QString statement = "insert into t values ('" + QString(6000, 'x') + "');";
        try {
            RecordStatement(statement, "SYSDBA");
            QFAIL("no error raised");
        } catch (const EScriptRecordError& e) {
            QCOMPARE(e.message(), QString("The statement was executed and committed, but "
                                          "recording it to the script failed.\r\nCould not "
                                          "append to the script \"%1\": No space left on device")
                                      .arg(file));
        }
        // Compared byte for byte, so that even a short leftover of the entry would show.
        QCOMPARE(contents(file), before);
        QCOMPARE(target.reloads, 0);
    }

    void fileErrors() {
        QTemporaryDir dir;
        QVERIFY_THROWS_EXCEPTION(EScriptFileError,
                                 writeScriptFile(dir.filePath("no/such/folder/x.sql"), "x"));
        QVERIFY_THROWS_EXCEPTION(EScriptFileError, readScriptFile(dir.filePath("missing.sql")));
        const QString f = dir.filePath("u.sql");
        // Characters outside ASCII take two or three bytes here in UTF-8, so the text matches at
        // the end only if write, append and read agree on the encoding. The append adds no line
        // break of its own.
        writeScriptFile(f, QString::fromUtf8("Größe\r\n"));
        appendToScriptFile(f, QString::fromUtf8("– ok"));
        QCOMPARE(readScriptFile(f), QString::fromUtf8("Größe\r\n– ok"));
    }
};

TARNWELL_TEST_NO_WIDGETS_MAIN(TestScriptRecorder)
#include "tst_scriptrecorder.moc"
