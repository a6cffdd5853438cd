// The script splitter cuts scripts as isql-fb does: checked item by item here,
// fed in pieces of every small size, and against isql-fb itself by running the
// same script both ways and comparing what each left in the database.
#include "TempDatabase.h"
#include "TestEnvironment.h"

#include "db/IBDataSet.h"
#include "db/IBDatabase.h"
#include "db/ScriptRun.h"
#include "db/ScriptSplitter.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

// Turns script items into short strings and compares them with expected ones, so a failed check
// shows kind, position, argument and text at once. The rows of splits_data serve two tests, one
// splitting a script whole and one feeding it in pieces, while classifies() looks at single
// statements without a position. For matchesIsql() each script in kCases goes into two fresh
// databases, one filled by isql-fb and one by ScriptRun, and traceOf() reads both back for
// comparison.
QString kindName(ScriptItemKind kind) {
    // There is no default branch, so a compiler that checks switches over enums can point out a
    // kind added later. The return after the switch covers a value outside the enum.
    switch (kind) {
    case ScriptItemKind::Sql:
        return QStringLiteral("sql");
    case ScriptItemKind::SetTerm:
        return QStringLiteral("term");
    case ScriptItemKind::SetNames:
        return QStringLiteral("names");
    case ScriptItemKind::SetSqlDialect:
        return QStringLiteral("dialect");
    case ScriptItemKind::SetAutoDdl:
        return QStringLiteral("autoddl");
    case ScriptItemKind::Commit:
        return QStringLiteral("commit");
    case ScriptItemKind::Rollback:
        return QStringLiteral("rollback");
    case ScriptItemKind::Connect:
        return QStringLiteral("connect");
    case ScriptItemKind::CreateDatabase:
        return QStringLiteral("createdb");
    case ScriptItemKind::Exit:
        return QStringLiteral("exit");
    case ScriptItemKind::Input:
        return QStringLiteral("input");
    case ScriptItemKind::IsqlCommand:
        return QStringLiteral("isql");
    case ScriptItemKind::Unterminated:
        return QStringLiteral("unterminated");
    }
    return {};
}

// "kind@line:column:byteColumn[argument] text"
QString describe(const ScriptItem& item) {
    // The column counts characters and the byte column UTF-8 bytes, so the two differ only after
    // non-ASCII text on the same line, as in "sql@1:34:36 select 'é' from x".
    QString out = kindName(item.kind) +
                  QStringLiteral("@%1:%2:%3").arg(item.line).arg(item.column).arg(item.byteColumn);
    // Without an argument the brackets are left out: "commit@4:1:1 commit", but "term@1:1:1[^] SET
    // TERM ^".
    if (!item.argument.isEmpty())
        out += QLatin1Char('[') + item.argument + QLatin1Char(']');
    return out + QLatin1Char(' ') + item.text;
}

// One string per item, so a failed QCOMPARE of the lists names the first item that differs.
QStringList describeAll(const QList<ScriptItem>& items) {
    QStringList out;
    for (const ScriptItem& item : items)
        out << describe(item);
    return out;
}

// Scripts whose statements leave a trace in table LOG (and procedure sources),
// so isql-fb and the runner can be compared by what they did.
struct Case {
    const char* name;
    // UTF-8 text; matchesIsql_data() decodes it as such.
    const char* script;
};

// Each script finds table LOG already made and has to leave a trace there, as matchesIsql()
// rejects an empty one. Some fail on purpose: where the terminator is written in the wrong case,
// two inserts run together into one invalid statement. In "case of the terminator" the trace is
// therefore only 'first' and 'last', and both sides must report an error.
const Case kCases[] = {
    {"set term and back", "insert into log(s) values ('a');\n"
                          "set term ^ ;\n"
                          "create procedure p1 as begin insert into log(s) values ('p;1'); end^\n"
                          "execute procedure p1^\n"
                          "set term ; ^\n"
                          "insert into log(s) values ('b');\n"},
    {"terminator of several characters",
     "SET TERM !! ;\n"
     "execute block as begin insert into log(s) values ('x!y;'); end!!\n"
     "set term ;!!\n"
     "insert into log(s) values ('after');\n"},
    {"terminator in strings and identifiers",
     "insert into log(s) values ('x;y''z');\n"
     "create table \"a;b\" (\"c;\" int);\n"
     "insert into \"a;b\" values (1);\n"
     "insert into log(s) select 'rows ' || count(*) from \"a;b\";\n"},
    {"terminator in comments", "/* lead ; comment */ insert into log(s) values ('a'); -- tail;\n"
                               "insert into log(s) -- inner; comment\n"
                               " values ('b' /* ; */);\n"},
    {"terminator in psql body", "set term ^;\n"
                                "create procedure p2 returns (r varchar(20)) as\n"
                                "begin\n"
                                "  r = 'in;body'; /* ; */ -- ;\n"
                                "  suspend;\n"
                                "end^\n"
                                "set term ;^\n"
                                "insert into log(s) select r from p2;\n"},
    {"comments at the end", "insert into log(s) values ('only');\n"
                            "/* trailing ; comment */\n"
                            "-- and a line comment;\n"},
    {"missing final terminator", "insert into log(s) values ('done');\n"
                                 "insert into log(s) values ('never')\n"},
    {"empty statements",
     ";;insert into log(s) values ('a');;\n;\ninsert into log(s) values ('b');"},
    {"alternative quoting", "insert into log(s) values (q'{a;b}');\n"
                            "insert into log(s) values (Q'<x;'y>');\n"
                            "insert into log(s) values (q'!it's;!');\n"},
    {"non-ASCII text", "insert into log(s) values ('Grüße; Ελλάδα');\n"
                       "insert into log(s) values ('日本;語');\n"},
    {"commit and rollback", "insert into log(s) values ('kept');\n"
                            "commit;\n"
                            "insert into log(s) values ('rolled back');\n"
                            "rollback work;\n"
                            "insert into log(s) values ('committed at the end');\n"},
    {"isql commands", "set list on; set echo off;\n"
                      "SET SQL DIALECT 3;\n"
                      "insert into log(s) values ('ran');\n"},
    {"lower-case terminator", "set term go ;\n"
                              "insert into log(s) values ('lower') go\n"
                              "insert into log(s) values ('upper') GO\n"
                              "insert into log(s) values ('next') go\n"
                              "set term ; go\n"
                              "insert into log(s) values ('last');\n"},
    {"mixed-case terminator", "Set Term Go ;\n"
                              "insert into log(s) values ('mixed') Go\n"
                              "insert into log(s) values ('lower') go\n"
                              "insert into log(s) values ('next') Go\n"
                              "SET term ; Go\n"
                              "insert into log(s) values ('last');\n"},
    {"case of the terminator", "insert into log(s) values ('first');\n"
                               "set term GO ;\n"
                               "insert into log(s) values ('lower go') go\n"
                               "insert into log(s) values ('upper') GO\n"
                               "set term ; GO\n"
                               "insert into log(s) values ('last');\n"},
};

// Searches the PATH; an empty result means not found.
bool haveIsql() {
    return !QStandardPaths::findExecutable(QStringLiteral("isql-fb")).isEmpty();
}

// The identity column numbers the rows as they are inserted, which lets traceOf() list them in the
// order in which the statements ran.
const char* kLogTable =
    "create table log (n integer generated by default as identity, s varchar(200))";

// The trace a script left: LOG's rows and the procedures' sources.
QStringList traceOf(const QString& path) {
    // Opens a connection of its own, so the trace holds only what was committed. UTF8 keeps the
    // non-ASCII rows intact.
    IBDatabase db;
    db.setDatabaseName(path);
    db.setUsername(QStringLiteral("SYSDBA"));
    db.setCharSet(QStringLiteral("UTF8"));
    db.connect();
    QStringList out;
    // The log rows show which statements ran and in what order. The procedure sources show where a
    // body was cut, so a terminator taken for part of the body, or a body that ends too early,
    // would change the trace.
    for (const char* sql : {"select s from log order by n",
                            "select trim(rdb$procedure_name) || ': ' || rdb$procedure_source "
                            "from rdb$procedures order by 1"}) {
        // A new dataset for each query, gone again before db is.
        IBDataSet ds(&db);
        ds.setSQL(QString::fromLatin1(sql));
        ds.open();
        while (!ds.eof()) {
            out << ds.field(0).asString();
            ds.next();
        }
    }
    return out;
}

} // namespace

// Slots ending in _data supply the rows for the test of the same name.
class TestScriptSplitter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void splits_data();
    void splits();
    // Shares the rows of splits(), so a script added there is also tested in pieces.
    void piecesGiveTheSameItems_data() { splits_data(); }
    void piecesGiveTheSameItems();
    void classifies_data();
    void classifies();
    void matchesIsql_data();
    void matchesIsql();
};

// The expected strings have the form that describe() builds. Item texts come without the
// terminator that ended them and without blanks around them.
void TestScriptSplitter::splits_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("items");
    // The second statement starts after two blanks and ends with its semicolon in column 25, which
    // puts the third at column 27. The third keeps its line break.
    QTest::newRow("plain, positions of each statement")
        << "create table a (x int);\n  create table b (y int); select 1\n  from rdb$database;"
        << QStringList{"sql@1:1:1 create table a (x int)", "sql@2:3:3 create table b (y int)",
                       "sql@2:27:27 select 1\n  from rdb$database"};
    // Each SET TERM is itself ended by the terminator still in force: the first by the semicolon,
    // the second by ^. The argument is the new terminator.
    QTest::newRow("set term and back")
        << "SET TERM ^ ;\ncreate procedure p as begin exit; end^\nSET TERM ; ^\ncommit;"
        << QStringList{"term@1:1:1[^] SET TERM ^",
                       "sql@2:1:1 create procedure p as begin exit; end",
                       "term@3:1:1[;] SET TERM ;", "commit@4:1:1 commit"};
    // The old terminator directly follows the new one, so ^; must be taken apart into the argument
    // ^ and the closing semicolon, and ;^ the other way round.
    QTest::newRow("set term without blank before the old terminator")
        << "set term ^;\nexecute block as begin end^\nset term ;^\nselect 1 from rdb$database;"
        << QStringList{"term@1:1:1[^] set term ^", "sql@2:1:1 execute block as begin end",
                       "term@3:1:1[;] set term ;", "sql@4:1:1 select 1 from rdb$database"};
    // The single ! in != must not end the statement, nor the semicolon inside the block. The blank
    // before the closing !! is not part of the text.
    QTest::newRow("terminator of several characters")
        << "set term !! ;\nexecute block as begin if (1 != 2) then exit; end !!\nset term ;!!"
        << QStringList{"term@1:1:1[!!] set term !!",
                       "sql@2:1:1 execute block as begin if (1 != 2) then exit; end",
                       "term@3:1:1[;] set term ;"};
    QTest::newRow("terminator in strings, identifiers and comments")
        << "insert into \"a;b\" values ('x;y', 'it''s;'); /* c; */ -- d;\nselect 1 from x;"
        << QStringList{"sql@1:1:1 insert into \"a;b\" values ('x;y', 'it''s;')",
                       "sql@2:1:1 select 1 from x"};
    QTest::newRow("comment inside a statement stays")
        << "select 1 -- one;\n from rdb$database /* ; */;"
        << QStringList{"sql@1:1:1 select 1 -- one;\n from rdb$database /* ; */"};
    QTest::newRow("comments at the end") << "select 1 from x;\n/* end; */\n-- x;\n"
                                         << QStringList{"sql@1:1:1 select 1 from x"};
    // A comment left open at the end yields no item, not even an unterminated one.
    QTest::newRow("unterminated comment at the end")
        << "select 1 from x;\n/* never closed;" << QStringList{"sql@1:1:1 select 1 from x"};
    // The rest is reported where its text begins, after the blank line and two blanks, and loses
    // its trailing line break.
    QTest::newRow("missing final terminator")
        << "select 1 from x;\n\n  select 2 from y\n"
        << QStringList{"sql@1:1:1 select 1 from x", "unterminated@3:3:3 select 2 from y"};
    // The open string swallows the semicolon, so the whole text is one unterminated item with the
    // semicolon in it.
    QTest::newRow("unterminated string at the end")
        << "select 'a;b from x;" << QStringList{"unterminated@1:1:1 select 'a;b from x;"};
    // Nothing between two terminators gives no item, but the columns still count them, so the
    // select is at column 3.
    QTest::newRow("empty statements")
        << ";;select 1 from x;;\n;" << QStringList{"sql@1:3:3 select 1 from x"};
    // After q' the string runs to the matching closing mark followed by a quote, so the bare quote
    // in {a;'b} does not end it. The second select starts at column 58, which also shows that no
    // semicolon before that one has cut.
    QTest::newRow("alternative quoting")
        << "select q'{a;'b}', Q'<;>', q'(;)', q'[;]', q'!;!' from x; select 2 from x;"
        << QStringList{"sql@1:1:1 select q'{a;'b}', Q'<;>', q'(;)', q'[;]', q'!;!' from x",
                       "sql@1:58:58 select 2 from x"};
    // Were the q of seq taken for a quote mark, the string would run on to the next a followed by
    // a quote. There is none, so the statement would end up unterminated.
    QTest::newRow("q ending a word is no quote")
        << "select seq'a;' from x;" << QStringList{"sql@1:1:1 select seq'a;' from x"};
    // The second select is at character 34. The ü and ß before it take two bytes each, which makes
    // it byte 36.
    QTest::newRow("non-ASCII text: columns in characters and in bytes")
        << "insert into t values ('Grüße;'); select 'é' from x;"
        << QStringList{"sql@1:1:1 insert into t values ('Grüße;')",
                       "sql@1:34:36 select 'é' from x"};
    // The clef is one character, though it takes two units in a QString and four bytes in UTF-8.
    // Hence column 13, not 14, and byte column 16.
    QTest::newRow("character outside the basic plane")
        << "select '𝄞'; select 2;" << QStringList{"sql@1:1:1 select '𝄞'", "sql@1:13:16 select 2"};
    // CR and LF together are one line end, and neither shows up in the texts.
    QTest::newRow("CR LF line ends") << "select 1;\r\nselect 2;\r\n"
                                     << QStringList{"sql@1:1:1 select 1", "sql@2:1:1 select 2"};
    // The lower-case go does not match GO, so it stays as text and the statement runs on to the GO
    // of the next line.
    QTest::newRow("terminator is case-sensitive")
        << "set term GO ;\nselect 1 from x go\nselect 2 from x GO\n"
        << QStringList{"term@1:1:1[GO] set term GO",
                       "sql@2:1:1 select 1 from x go\nselect 2 from x"};
    QTest::newRow("lower-case terminator")
        << "set term go ;\nselect 1 from x go\nset term ; go\n"
        << QStringList{"term@1:1:1[go] set term go", "sql@2:1:1 select 1 from x",
                       "term@3:1:1[;] set term ;"};
    QTest::newRow("mixed-case terminator")
        << "Set Term Go ;\nselect 1 from x Go\nSET term ; Go\n"
        << QStringList{"term@1:1:1[Go] Set Term Go", "sql@2:1:1 select 1 from x",
                       "term@3:1:1[;] SET term ;"};
    QTest::newRow("recorded script replays")
        << "/* header; */\r\nconnect 'db.fdb' user 'SYSDBA';\r\n\r\n/* entry */\r\nset term ^ "
           ";\r\ncreate procedure p as begin end^\r\nset term ; ^\r\n"
        << QStringList{"connect@2:1:1[db.fdb] connect 'db.fdb' user 'SYSDBA'",
                       "term@5:1:1[^] set term ^", "sql@6:1:1 create procedure p as begin end",
                       "term@7:1:1[;] set term ;"};
}

void TestScriptSplitter::splits() {
    QFETCH(QString, script);
    QFETCH(QStringList, items);
    QCOMPARE(describeAll(splitScript(script)), items);
}

void TestScriptSplitter::piecesGiveTheSameItems() {
    QFETCH(QString, script);
    QFETCH(QStringList, items);
    // Small pieces make the cuts fall inside terminators, comment marks, doubled quotes and CR LF
    // pairs. Sizes count QString units, so size 1 also separates the two halves of the clef.
    for (int size = 1; size <= 7; ++size) {
        ScriptSplitter splitter;
        QList<ScriptItem> got;
        ScriptItem item;
        for (qsizetype at = 0; at < script.size(); at += size) {
            splitter.addText(QStringView(script).mid(at, size));
            // next() returns false when it needs more text. It must not yet report a statement
            // without a terminator here, as the next piece may bring it.
            while (splitter.next(item))
                got << item;
        }
        // Only now may the rest be judged unterminated, so the items are drained once more.
        splitter.finish();
        while (splitter.next(item))
            got << item;
        QCOMPARE(describeAll(got), items);
    }
}

// The function gets a bare text with no place in a script, so the positions are expected as 0:0:0.
// Names and switches come back in upper case in the argument, while the text stays as written.
void TestScriptSplitter::classifies_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("set names") << "SET NAMES win1251"
                               << "names@0:0:0[WIN1251] SET NAMES win1251";
    QTest::newRow("dialect") << "set sql dialect 3"
                             << "dialect@0:0:0[3] set sql dialect 3";
    QTest::newRow("autoddl off") << "set autoddl off"
                                 << "autoddl@0:0:0[OFF] set autoddl off";
    QTest::newRow("autoddl on") << "SET AUTODDL ON"
                                << "autoddl@0:0:0[ON] SET AUTODDL ON";
    QTest::newRow("commit work") << "commit work"
                                 << "commit@0:0:0 commit work";
    QTest::newRow("rollback") << "ROLLBACK"
                              << "rollback@0:0:0 ROLLBACK";
    // It undoes work only back to the savepoint and leaves the transaction open, so it goes to the
    // server and must not be taken for the script's own ROLLBACK.
    QTest::newRow("rollback to savepoint is SQL") << "rollback to savepoint s1"
                                                  << "sql@0:0:0 rollback to savepoint s1";
    // Only the database name becomes the argument; user name and password remain in the text.
    QTest::newRow("connect, old recorder form")
        << "connect \"/db/x.fdb\" username \"SYSDBA\" password \"\""
        << "connect@0:0:0[/db/x.fdb] connect \"/db/x.fdb\" username \"SYSDBA\" password \"\"";
    // In the argument the doubled quote is turned back into one.
    QTest::newRow("create database")
        << "create database 'it''s.fdb' page_size 8192"
        << "createdb@0:0:0[it's.fdb] create database 'it''s.fdb' page_size 8192";
    // SET alone does not decide: this and SET STATISTICS are statements for the server, while SET
    // LIST is a setting of isql.
    QTest::newRow("set generator is SQL") << "set generator g to 5"
                                          << "sql@0:0:0 set generator g to 5";
    QTest::newRow("set statistics is SQL") << "set statistics index ix"
                                           << "sql@0:0:0 set statistics index ix";
    QTest::newRow("isql display setting") << "set list on"
                                          << "isql@0:0:0 set list on";
    QTest::newRow("show") << "show tables"
                          << "isql@0:0:0 show tables";
    QTest::newRow("input") << "input 'more.sql'"
                           << "input@0:0:0[more.sql] input 'more.sql'";
    QTest::newRow("exit") << "exit"
                          << "exit@0:0:0[EXIT] exit";
}

void TestScriptSplitter::classifies() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(describe(classifyScriptStatement(text)), expected);
}

void TestScriptSplitter::matchesIsql_data() {
    QTest::addColumn<QString>("script");
    for (const Case& c : kCases)
        QTest::newRow(c.name) << QString::fromUtf8(c.script);
}

void TestScriptSplitter::matchesIsql() {
    QFETCH(QString, script);
    // Skips instead of failing, so the other tests still count on a machine without isql.
    if (!haveIsql())
        QSKIP("isql-fb is not installed");
    TempDatabase byIsql(QStringLiteral("isql.fdb"));
    TempDatabase byRun(QStringLiteral("run.fdb"));
    QVERIFY2(byIsql.isValid(), qPrintable(byIsql.error()));
    QVERIFY2(byRun.isValid(), qPrintable(byRun.error()));
    // Both databases get the same table first, so any difference in the traces comes from the
    // script.
    byIsql.exec(QString::fromLatin1(kLogTable));
    byRun.exec(QString::fromLatin1(kLogTable));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("case.sql"));
    {
        // The inner block closes the file, so all of it is on disk before isql opens it.
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(script.toUtf8());
    }
    QProcess isql;
    // Joins error output to normal output, so the text shown on a failure has both.
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral("isql-fb"),
               {"-q", "-ch", "UTF8", "-i", file, "-user", "SYSDBA", byIsql.filePath()});
    QVERIFY(isql.waitForFinished(60000));
    const QString isqlOutput = QString::fromUtf8(isql.readAll());

    IBDatabase db;
    db.setDatabaseName(byRun.filePath());
    db.setUsername(QStringLiteral("SYSDBA"));
    db.setCharSet(QStringLiteral("UTF8"));
    db.connect();
    IBDataSet a(&db), b(&db);
    // No statement callback, as nothing is recorded here.
    ScriptRun run(db, a, b, {});
    run.setContinueAfterErrors(true);
    QStringList errors;
    // The texts are collected but only whether there are any is compared; the two sides need not
    // word them alike.
    run.setMessageHandler([&errors](const ScriptMessage& m) {
        if (m.kind == ResultMessage::Error)
            errors << m.text;
    });
    const QList<ScriptItem> items = splitScript(script);
    qsizetype next = 0;
    // Hands out the finished list item by item; returning false at its end finishes the run.
    run.run([&](ScriptItem& item) {
        if (next >= items.size())
            return false;
        item = items[next++];
        return true;
    });
    // The runner's connection is closed before the trace is read through a new one.
    db.disconnect();

    const QStringList expected = traceOf(byIsql.filePath());
    // If isql left nothing, say because it could not open the database, two empty traces could
    // match and prove nothing; its output is shown instead.
    QVERIFY2(!expected.isEmpty(), qPrintable(isqlOutput));
    QCOMPARE(traceOf(byRun.filePath()), expected);
    // Both complain, or neither does.
    QCOMPARE(!errors.isEmpty(), isql.exitCode() != 0);
}

TARNWELL_TEST_NO_WIDGETS_MAIN(TestScriptSplitter)
#include "tst_scriptsplitter.moc"
