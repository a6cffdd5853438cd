// The extract script rebuilds the schema: a database holding every kind of object
// and the awkward cases is extracted, replayed by isql-fb into a new database and
// extracted again; both scripts must match, and with data the rows too.
#include "ExtractFixture.h"
#include "TempDatabase.h"
#include "TestEnvironment.h"

#include "ScriptWindowRun.h"
#include "catalog/SchemaReader.h"
#include "catalog/ScriptWriter.h"
#include "core/Workspace.h"
#include "db/IBDataSet.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"
#include "extract/TIBMetaExtract.h"
#include "scripts/ScriptRunWindow.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

// Statements run in list order, and some depend on it: parent_t comes before child_t, job before
// emp, and docs before docs_child. The schema from extractFixtureSchema must exist first. Several
// values are pinned by later checks, such as the generator's 42, the first row of bin and the two
// amounts in the long-named table.
QStringList hardData() {
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so a bigint passed through
    // floating point would change. The docs row 4 starts with one character and gains six runs of
    // 8000, giving a body of 48001 characters; its raw value grows to 1 + 8000 + 1 + 8000 = 16002
    // bytes with a zero byte in the middle. Rows 2 and 3 of docs keep empty values and nulls
    // apart.
    return {
        "insert into customers (id, code, name, balance, \"select\") values "
        "(1, 'A1', 'O''Brien', 12.50, 'it''s')",
        "insert into customers (id, code, name, balance) values (2, 'B2', null, 0)",
        "insert into \"select\" values (1, 'd''accord')",
        "insert into \"select\" values (2, null)",
        "insert into kinds values (1, -2, 9007199254740993, 123.45, -1234567.891, "
        "12345678901234.5678, 1.5, 0.1, '2024-02-29', '13:45:07.1234', "
        "'1999-12-31 23:59:59.9999', true, 'ab', 'x''y\"z', 'Grüße')",
        "insert into kinds values (null, null, null, null, null, null, null, null, null, null, "
        "null, null, null, null, null)",
        "insert into kinds (i, ok, dt) values (3, false, '0001-01-01')",
        // Doubles whose shortest text needs all 17 digits.
        "insert into kinds (i, d) values (4, cast(1 as double precision) / 3)",
        "insert into kinds (i, d) values (5, cast(0.1 as double precision) + 0.2)",
        "insert into arrs (id) values (1)",
        "insert into calc (id, n) values (2, 1)",
        "insert into parent_t values (1)",
        "insert into child_t values (10, 1)",
        "insert into bin values (1, x'41', x'00FF10')",
        "insert into bin values (2, x'FF000000', x'')",
        "insert into bin values (3, x'00000000', null)",
        "insert into " + kFixtureLongTable + " (amount) values (1.5)",
        "insert into " + kFixtureLongTable + " (amount) values (2.5)",
        "set generator g_ids to 42",
        // Loaded in name order, emp before job: its check reads job's rows.
        "insert into job values (1, 1000)",
        "insert into emp values (1, 1, 1500)",
        "insert into docs values (1, 'Grüße, ''quoted''', x'00FF10', 'a')",
        "insert into docs values (2, '', x'', 'empty')",
        "insert into docs values (3, null, null, null)",
        "insert into docs values (4, 'x', x'01', 'long')",
        "update docs set body = body || lpad('', 8000, 'ab''c') || lpad('', 8000, 'é') || "
        "lpad('', 8000, 'xyz') || lpad('', 8000, 'ab''c') || lpad('', 8000, 'é') || "
        "lpad('', 8000, '12345'), raw = raw || cast(lpad('', 8000, 'z') as varchar(8000) "
        "character set octets) || x'00' || cast(lpad('', 8000, 'q') as varchar(8000) "
        "character set octets) where id = 4",
        "insert into docs_child values (1, 4)",
        "insert into twice_pos values (3)",
    };
}

// Catalogue rows the scripts do not show directly: field types and collations of
// columns, collations, roles and privileges.
const char* const kCatalogueQueries[] = {
    "select rf.rdb$relation_name, rf.rdb$field_name, f.rdb$field_type, f.rdb$field_sub_type, "
    "f.rdb$field_precision, f.rdb$field_scale, f.rdb$field_length, f.rdb$character_set_id, "
    "f.rdb$collation_id, rf.rdb$collation_id, rf.rdb$null_flag from rdb$relation_fields rf "
    "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source where rf.rdb$system_flag = 0 "
    "order by 1, 2",
    "select rdb$collation_name, rdb$collation_id, rdb$collation_attributes, "
    "cast(rdb$specific_attributes as varchar(200)) from rdb$collations where "
    "rdb$system_flag = 0 order by 1",
    "select rdb$role_name from rdb$roles where rdb$system_flag = 0 order by 1",
    "select rdb$user, rdb$user_type, rdb$privilege, rdb$relation_name, rdb$field_name, "
    "rdb$object_type, rdb$grant_option, rdb$grantor from rdb$user_privileges where "
    "rdb$grantor is not null and rdb$user <> rdb$grantor order by 4, 1, 3, 5",
    "select rdb$constraint_name, rdb$relation_name from rdb$relation_constraints where "
    "rdb$constraint_type = 'NOT NULL' and rdb$constraint_name not starting with 'INTEG_' "
    "order by 1",
};

// Every row of a query as one text line, cells joined by |.
QStringList rowsOf(IBDatabase& db, const QString& sql) {
    // A null becomes <null>, so it cannot be mistaken for an empty string. Rows keep the order the
    // server returns, so a query that may give several rows needs an order by for two databases to
    // compare equal.
    IBDataSet ds(&db);
    ds.setSQL(sql);
    ds.open();
    QStringList out;
    while (!ds.eof()) {
        QStringList cells;
        for (int i = 0; i < ds.fieldCount(); ++i)
            cells << (ds.field(i).isNull() ? QStringLiteral("<null>") : ds.field(i).asString());
        out << cells.join(QLatin1Char('|'));
        ds.next();
    }
    return out;
}

QString readAll(const QString& path) {
    QFile f(path);
    // An unreadable file gives an empty string. The text is decoded as UTF-8, so this does not
    // suit a script written in another character set; the WIN1251 test reads raw bytes instead.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// The header's date line is the one line expected to differ.
QString withoutDate(QString script) {
    // The pattern stops at the first asterisk after the opening words, so it cannot run on into a
    // later comment. The script is taken by value because replace works in place.
    static const QRegularExpression date(
        QStringLiteral("/\\*Metadata Extract performed [^*]*\\*/"));
    return script.replace(date, QStringLiteral("/*DATE*/"));
}

// Common result of both ways to replay. For isql-fb exitCode is the process's exit code, for the
// script window it is the number of errors; in both cases 0 means success.
struct Replay {
    QString output;
    int exitCode = -1;
};

// File > Run Script File into an empty database the program creates: the
// script's create database line is refused and the rest runs there.
Replay runScriptWindow(const QString& script, const QString& target) {
    // Unlike the isql-fb path, the target must exist before the script starts, so it is created
    // here. The connection stays open while the window runs and is closed before returning, so the
    // caller can open the target itself.
    IBDatabase db;
    db.setDatabaseName(target);
    db.setUsername(QStringLiteral("SYSDBA"));
    db.setCharSet(QStringLiteral("UTF8"));
    db.setPageSize(8192);
    db.createDatabase();
    // The window is given only the script's path, so it finds its connection through the shared
    // workspace; this has to be set before the window is made.
    workspace().database = &db;
    workspace().connected = true;
    Replay replay;
    {
        auto* window = new ScriptRunWindow(script);
        runAndWait(window);
        // The refused create database line does not count as an error: the round trip expects 0
        // here together with one refusal in the output.
        replay.exitCode = int(window->summary().errors);
        for (int i = 0; i < window->lstResults->topLevelItemCount(); ++i) {
            const QString row = window->lstResults->topLevelItem(i)->text(0);
            // Keeps the rows whose stored value is 0 and those that mention a refusal. After a
            // good run of the round-trip script that leaves a single line, which the caller
            // checks.
            if (window->lstResults->topLevelItem(i)->data(0, Qt::UserRole).toInt() == 0 ||
                row.contains(QLatin1String("refused")))
                replay.output += row + QLatin1Char('\n');
        }
        // The window goes while the workspace still points to a live connection.
        delete window;
    }
    // db is a local, so leaving its address in the shared workspace would give later tests a
    // dangling pointer.
    workspace().database = nullptr;
    workspace().connected = false;
    db.disconnect();
    return replay;
}

// The script creates its own target, so no database is named on the command line. With -bail the
// run stops at the first error, and -q keeps the banner out of the output, so a good replay prints
// nothing.
Replay runIsql(const QString& script) {
    QProcess isql;
    // Error messages go to standard error; merging the channels puts them into the text that
    // callers check and print.
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral("isql-fb"), {"-q", "-bail", "-i", script});
    isql.waitForFinished(120000);
    return {QString::fromUtf8(isql.readAll()), isql.exitCode()};
}

// "" when isql-fb replays the script without a word; else what it said, and the script.
QString isqlReplayProblem(const QString& script) {
    const Replay replay = runIsql(script);
    // Both conditions matter: a message printed by a run that still exits with 0 counts as a
    // problem too.
    if (replay.exitCode == 0 && replay.output.trimmed().isEmpty())
        return {};
    // The script is added to the failure text because the temporary folder that holds it is
    // deleted when the test ends.
    return replay.output + QStringLiteral("\n---\n") + readAll(script);
}

// Writes the script for db to file. target is the database name that the script's create database
// line will use, not the database being read. message is filled on success as well, since it then
// reports rows left out of the data.
bool extractTo(IBDatabase& db, const QString& file, const QString& target, bool data,
               QString* message) {
    TIBMetaExtract extract;
    extract.setDatabase(&db);
    extract.Domains = extract.Tables = extract.Views = extract.StoredProcedures = extract.Triggers =
        extract.Generators = extract.Exceptions = extract.UDFs = true;
    extract.IncludeData = data;
    // isql-fb starts without a database, so its replay needs this line; the script window refuses
    // it.
    extract.CreateDatabase = true;
    extract.FileName = file;
    extract.TargetDatabaseName = target;
    const bool ok = extract.Extract();
    *message = extract.resultMessage();
    return ok;
}

// Opens an existing database. The connection uses UTF8 whatever the database's own character set,
// which matters for the WIN1251 test, where the extract has to convert back.
void openDb(IBDatabase& db, const QString& path) {
    db.setDatabaseName(path);
    db.setUsername(QStringLiteral("SYSDBA"));
    db.setCharSet(QStringLiteral("UTF8"));
    db.connect();
}

} // namespace

class TestExtractRoundTrip : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Crosses both settings, so schema and data are each replayed by isql-fb and by Run Script
    // File.
    void replaysIntoTheSameSchema_data() {
        QTest::addColumn<bool>("withData");
        QTest::addColumn<bool>("byRunScriptFile");
        QTest::newRow("schema only, isql-fb") << false << false;
        QTest::newRow("with data, isql-fb") << true << false;
        QTest::newRow("schema only, Run Script File") << false << true;
        QTest::newRow("with data, Run Script File") << true << true;
    }

    void replaysIntoTheSameSchema() {
        QFETCH(bool, withData);
        QFETCH(bool, byRunScriptFile);
        TempDatabase source(QStringLiteral("source.fdb"));
        QVERIFY2(source.isValid(), qPrintable(source.error()));
        // A failing fixture statement throws; catching it here turns the server's text into an
        // ordinary test failure.
        try {
            source.exec(extractFixtureSchema());
            source.exec(hardData());
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        QTemporaryDir dir;
        // Must not exist yet: either isql-fb creates it from the script or runScriptWindow does
        // before running it.
        const QString target = dir.filePath(QStringLiteral("replay.fdb"));
        const QString first = dir.filePath(QStringLiteral("first.sql"));
        const QString second = dir.filePath(QStringLiteral("second.sql"));

        IBDatabase db;
        openDb(db, source.filePath());
        QString message;
        QVERIFY2(extractTo(db, first, target, withData, &message), qPrintable(message));
        // With data, the single row of ARRS is left out and must be reported: one table in the
        // list, one row in it. Without data there is nothing to leave out.
        QCOMPARE(message, withData ? QStringLiteral("Metadata Extract completed successfully."
                                                    "\r\n\r\nLeft out of the data (1): 1 rows "
                                                    "of ARRS (array columns).")
                                   : QStringLiteral("Metadata Extract completed successfully."));

        if (byRunScriptFile) {
            const Replay replay = runScriptWindow(first, target);
            QVERIFY2(replay.exitCode == 0, qPrintable(replay.output));
            // Only the create database line is refused, by its line number.
            QVERIFY2(replay.output.startsWith(QLatin1String("Line ")) &&
                         replay.output.count(QLatin1Char('\n')) == 1 &&
                         replay.output.contains(QLatin1String("CREATE DATABASE refused")),
                     qPrintable(replay.output));
        } else {
            const QString problem = isqlReplayProblem(first);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }

        IBDatabase copy;
        openDb(copy, target);
        // Compares the two catalogues directly. Two scripts written by the same reader could agree
        // on something it misreads, while these rows come straight from the system tables.
        for (const char* sql : kCatalogueQueries)
            QCOMPARE(rowsOf(copy, QString::fromLatin1(sql)), rowsOf(db, QString::fromLatin1(sql)));
        // Passes the same target name as the first extract, so the create database lines agree and
        // any remaining difference comes from the schema or data.
        QVERIFY2(extractTo(copy, second, target, withData, &message), qPrintable(message));
        const QString a = withoutDate(readAll(first));
        const QString b = withoutDate(readAll(second));
        // Comparing line by line makes the failure show the first differing line instead of two
        // whole scripts. The size check after the loop catches the case where one script is just
        // the beginning of the other.
        if (a != b) {
            const QStringList la = a.split(QStringLiteral("\r\n"));
            const QStringList lb = b.split(QStringLiteral("\r\n"));
            for (int i = 0; i < std::min(la.size(), lb.size()); ++i)
                QCOMPARE(lb.at(i), la.at(i));
            QCOMPARE(lb.size(), la.size());
        }

        if (withData) {
            // The queries read the rows themselves, since matching scripts would not reveal a
            // value lost in both extracts. The octet lengths expose lost or added bytes that the
            // text may not show, nulls first gives the null row of kinds a fixed place, and gen_id
            // with a step of 0 reads a generator without moving it.
            for (const char* sql :
                 {"select * from \"select\" order by 1",
                  "select * from kinds order by i nulls first",
                  "select k, c, v, octet_length(c), octet_length(v) from bin order by k",
                  "select gen_id(g_ids, 0), gen_id(\"seq lower\", 0) from rdb$database",
                  "select id, amount from customer_order_history_archive1 order by id",
                  "select id, p from child_t order by id", "select * from v_calc",
                  "select id, body, raw, note, char_length(body), octet_length(raw) from docs "
                  "order by id",
                  "select * from emp", "select * from docs_child"})
                QCOMPARE(rowsOf(copy, QString::fromLatin1(sql)),
                         rowsOf(db, QString::fromLatin1(sql)));
            // Doubles read back to the identical value, not one rounded for display.
            QCOMPARE(rowsOf(copy, QStringLiteral("select i from kinds where d = cast(1 as double "
                                                 "precision) / 3 or d = cast(0.1 as double "
                                                 "precision) + 0.2 order by i")),
                     (QStringList{"4", "5"}));
            // Arrays have no literal: the table gets a comment line instead of rows.
            QVERIFY(a.contains(
                QStringLiteral("/*This table has array fields and cannot be exported*/")));
            // The long values came in pieces.
            QVERIFY(a.contains(QStringLiteral("update DOCS set BODY = BODY || '")));
            // Binary pieces are appended as hex literals, so zero bytes inside the value survive;
            // docs row 4 has one between its two long runs.
            QVERIFY(a.contains(QStringLiteral("update DOCS set RAW = RAW || x'")));
            // hardData stored x'41' in C, but the column has a fixed length of four bytes, so the
            // value reads back padded with zero bytes as 41000000. V varies in length and keeps
            // its three bytes.
            QVERIFY2(a.contains(QStringLiteral("insert into BIN(K, C, V) values (1, x'41000000', "
                                               "x'00FF10');")),
                     qPrintable(a));
            // A newly created generator starts at 0, so without this line the copy would lose the
            // 42 that hardData set.
            QVERIFY(a.contains(QStringLiteral("set generator G_IDS to 42;")));
            // The two rows loaded without an ID took 1 and 2. The script writes them with those
            // values, so the counter has to be moved on separately.
            QVERIFY(a.contains(QStringLiteral("alter table ") + kFixtureLongTable +
                               QStringLiteral(" alter column ID restart with 2;")));
            // The next value does not collide with the copied rows.
            IBDataSet next(&copy);
            // The returning clause makes the insert yield a row, so the statement is opened and
            // read like a query.
            next.setSQL(QStringLiteral("insert into ") + kFixtureLongTable +
                        QStringLiteral(" (amount) values (3.5) returning id"));
            next.open();
            // IDs 1 and 2 came with the copied rows, so the first new row must get 3.
            QCOMPARE(next.field(0).asString(), QStringLiteral("3"));
        }
    }

    // Sources that end in a line comment replay whole: the terminator goes on a
    // line of its own, not into the comment, through isql and Run Script File.
    void sourcesEndingInACommentReplay_data() {
        QTest::addColumn<bool>("byRunScriptFile");
        QTest::newRow("isql-fb") << false;
        QTest::newRow("Run Script File") << true;
    }
    void sourcesEndingInACommentReplay() {
        QFETCH(bool, byRunScriptFile);
        TempDatabase source(QStringLiteral("comments.fdb"));
        QVERIFY2(source.isValid(), qPrintable(source.error()));
        // Four of the five sources end in a line comment; p_after is the plain case beside them. A
        // terminator written on the comment's line would be read as part of the comment, and the
        // statement would run on into the next one.
        source.exec({"create table t (id integer)", "create procedure p_done as begin end -- done",
                     "create function f_done returns integer as begin return 1; end -- done",
                     "create trigger t_done for t before insert as begin end -- done",
                     "create view v_done as select id from t -- done",
                     "create procedure p_after as begin end"});
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("replay.fdb"));
        const QString script = dir.filePath(QStringLiteral("comments.sql"));
        IBDatabase db;
        openDb(db, source.filePath());
        QString message;
        QVERIFY2(extractTo(db, script, target, false, &message), qPrintable(message));
        if (byRunScriptFile) {
            const Replay replay = runScriptWindow(script, target);
            // Here only the error count is checked; the script is added to the message so that a
            // misplaced terminator can be seen.
            QVERIFY2(replay.exitCode == 0, qPrintable(replay.output + "\n---\n" + readAll(script)));
        } else {
            const QString problem = isqlReplayProblem(script);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
        IBDatabase copy;
        openDb(copy, target);
        // The prefixes P, F, T and V mark the kind of object, so one sorted list covers all four
        // system tables and objects of different kinds cannot be confused.
        const QString sources =
            "select 'P ' || trim(rdb$procedure_name), rdb$procedure_source from rdb$procedures "
            "union all select 'F ' || trim(rdb$function_name), rdb$function_source from "
            "rdb$functions where rdb$system_flag = 0 union all select 'T ' || "
            "trim(rdb$trigger_name), rdb$trigger_source from rdb$triggers where "
            "rdb$system_flag = 0 union all select 'V ' || trim(rdb$relation_name), "
            "rdb$view_source from rdb$relations where rdb$view_blr is not null order by 1";
        const QStringList expected = rowsOf(db, sources);
        // Two empty lists would compare equal, so the count first proves that the query finds all
        // five objects.
        QCOMPARE(expected.size(), 5);
        QCOMPARE(rowsOf(copy, sources), expected);
    }

    // A database in a one-byte character set replays byte for byte: the script is
    // written and replayed in that set, names, messages, check literals and rows alike.
    void replaysInTheDatabasesCharacterSet() {
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("cyr.fdb"));
        const QString target = dir.filePath(QStringLiteral("cyr-copy.fdb"));
        const QString build = dir.filePath(QStringLiteral("build.sql"));
        // Builds the source through isql-fb, with Cyrillic text in table, column, view and
        // exception names, a message, a check literal and a row, so each of these has to pass
        // through the one-byte set.
        const QString statements =
            QStringLiteral("create database '%1' user 'SYSDBA' default character set WIN1251;\n"
                           "create table \"Сотрудники\" (\"Имя\" varchar(30) not null primary key, "
                           "\"Отдел\" varchar(20) check (\"Отдел\" <> 'Бухгалтерия'));\n"
                           "create exception \"Ошибка\" 'Неверное значение';\n"
                           "create view \"Обзор\" as select \"Имя\" from \"Сотрудники\";\n"
                           "insert into \"Сотрудники\" values ('Иван', 'Склад');\n"
                           "commit;\n")
                .arg(source);
        {
            // The inner block closes the file, and so flushes it, before isql-fb reads it.
            QFile f(build);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QStringEncoder cp1251("windows-1251");
            f.write(cp1251.encode(statements));
        }
        QProcess isql;
        isql.setProcessChannelMode(QProcess::MergedChannels);
        // Tells isql-fb that the bytes of the build script are WIN1251, matching the encoder
        // above.
        isql.start(QStringLiteral("isql-fb"), {"-q", "-bail", "-ch", "WIN1251", "-i", build});
        QVERIFY(isql.waitForFinished(60000));
        QVERIFY2(isql.readAll().isEmpty(), "build failed");

        IBDatabase db;
        // The connection is UTF8 while the database is WIN1251, so the script's bytes come from a
        // conversion and not from copying what the server sent.
        openDb(db, source);
        const QString first = dir.filePath(QStringLiteral("first.sql"));
        const QString second = dir.filePath(QStringLiteral("second.sql"));
        QString message;
        QVERIFY2(extractTo(db, first, target, true, &message), qPrintable(message));
        // No character set is given on the command line, unlike in the build step, so the script
        // has to name its own; the check for set names below covers that.
        const Replay replay = runIsql(first);
        QVERIFY2(replay.exitCode == 0 && replay.output.trimmed().isEmpty(),
                 qPrintable(replay.output));
        IBDatabase copy;
        openDb(copy, target);
        QVERIFY2(extractTo(copy, second, target, true, &message), qPrintable(message));
        // Reads without decoding. The readAll helper would treat WIN1251 bytes as UTF-8 and damage
        // them before they could be compared.
        auto bytes = [](const QString& path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray a = bytes(first);
        QVERIFY(a.contains("set names WIN1251;"));
        QStringEncoder cp1251("windows-1251");
        // In WIN1251 the ten letters and two quotes take 12 bytes; in UTF-8 they would take 22.
        // Finding this sequence proves which encoding was written.
        const QByteArray name = cp1251.encode(QStringLiteral("\"Сотрудники\""));
        QVERIFY(a.contains(name));
        // Skips the header, whose date differs, and compares the rest byte for byte. The offset
        // found in the first script is used for both, so the two headers must be equally long.
        QCOMPARE(bytes(second).mid(a.indexOf("*/\r\n/*==")), a.mid(a.indexOf("*/\r\n/*==")));
        // These literals go through fromUtf8 because the last one holds Cyrillic letters. The
        // dependency counts show that the view and the check still refer to the same objects in
        // the copy.
        for (const char* sql :
             {"select rdb$relation_name from rdb$relations where rdb$system_flag = 0 order by 1",
              "select rdb$exception_name, rdb$message from rdb$exceptions",
              "select d.rdb$depended_on_name, d.rdb$depended_on_type, count(*) from "
              "rdb$dependencies d group by 1, 2 order by 1, 2",
              "select * from \"Сотрудники\""})
            QCOMPARE(rowsOf(copy, QString::fromUtf8(sql)), rowsOf(db, QString::fromUtf8(sql)));
    }

    // A single object's read (editors, printed reports) looks up character
    // sets, collations and array bounds one by one; it must give the types the
    // whole extract reads.
    void singleObjectReadsGiveTheExtractsTypes() {
        TempDatabase source(QStringLiteral("single.fdb"));
        QVERIFY2(source.isValid(), qPrintable(source.error()));
        try {
            source.exec(extractFixtureSchema());
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        IBDatabase db;
        openDb(db, source.filePath());
        const Schema whole = readSchema(db.catalogue(), ExtractKinds::all(), false);
        // With an empty schema the loops below would check nothing and still pass.
        QVERIFY(!whole.tables.empty() && !whole.procedures.empty());
        ExtractKinds tables;
        // Only this kind is switched on, so the read fetches one table by name without the rest of
        // the schema around it.
        tables.Tables = true;
        for (const Table& table : whole.tables) {
            const Schema one = readObject(db.catalogue(), tables, table.name);
            QCOMPARE(one.tables.size(), std::size_t(1));
            // Has to come before the loop: both column lists are indexed with the same i.
            QCOMPARE(one.tables[0].columns.size(), table.columns.size());
            for (std::size_t i = 0; i < table.columns.size(); ++i) {
                const Column& a = table.columns[i];
                const Column& b = one.tables[0].columns[i];
                // Each type is written against the default character set of its own schema, so a
                // wrong default in the single read shows up here as well.
                QCOMPARE(script::typeText(b.type, one.defaultCharSet),
                         script::typeText(a.type, whole.defaultCharSet));
                // Compared on its own, since the type text alone need not reveal a different
                // collation.
                QCOMPARE(b.collation, a.collation);
            }
        }
        ExtractKinds procedures;
        procedures.StoredProcedures = true;
        for (const Procedure& procedure : whole.procedures) {
            const Schema one = readObject(db.catalogue(), procedures, procedure.name);
            QCOMPARE(one.procedures.size(), std::size_t(1));
            // Comparing the finished header text covers the procedure's declaration in one step,
            // without walking through its parameters.
            QCOMPARE(
                script::procedureHeader(one.procedures[0], QStringLiteral("create"),
                                        one.defaultCharSet),
                script::procedureHeader(procedure, QStringLiteral("create"), whole.defaultCharSet));
        }
    }

    // Checks the wording and order of the script itself, which the round trip cannot do: a mistake
    // made in both extracts would still give two equal scripts.
    void scriptKeepsTheHardCasesVisible() {
        TempDatabase source(QStringLiteral("visible.fdb"));
        QVERIFY2(source.isValid(), qPrintable(source.error()));
        try {
            source.exec(extractFixtureSchema());
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("x.sql"));
        IBDatabase db;
        openDb(db, source.filePath());
        QString message;
        // new.fdb is just the name written into the script; nothing here replays it, so the
        // database is never created.
        QVERIFY2(extractTo(db, file, QStringLiteral("new.fdb"), false, &message),
                 qPrintable(message));
        const QString s = readAll(file);
        // A view that selects from a later one in name order comes after it.
        QVERIFY(s.indexOf(QStringLiteral("create view z_base")) <
                s.indexOf(QStringLiteral("create view a_top")));
        // Computed columns and views calling routines come after the routines' bodies,
        // before the bodies reading them.
        const QStringList order = {"create view z_base",
                                   "Stored Procedure Definitions",
                                   "alter procedure z_callee",
                                   "alter table CALC add DOUBLED integer computed by (f_twice(id))",
                                   "alter table CALC alter column DOUBLED position 2",
                                   "create view v_proc",
                                   "create view a_over_proc",
                                   "alter procedure p_reads_view"};
        // Starting at -1 also covers a missing first text: indexOf then gives -1, and -1 > -1
        // fails.
        qsizetype at = -1;
        for (const QString& text : order) {
            const qsizetype next = s.indexOf(text);
            // Each text must be found behind the one before it. The search starts at the top of
            // the script, so it is the first occurrence that counts, and an earlier stray copy
            // fails the test too.
            QVERIFY2(next > at, qPrintable(text));
            at = next;
        }
        // The long trigger opening puts every clause on its own line.
        QVERIFY2(s.contains(QStringLiteral("create trigger customer_order_history_archive_ for "
                                           "customer_order_history_archive1 \r\nactive \r\n"
                                           "after insert or update or delete \r\nposition 5\r\n")
                                .replace(QStringLiteral("customer_order_history_archive1"),
                                         kFixtureLongTable)),
                 qPrintable(s));
        // The apostrophe in the message must be doubled, or the literal would end after It.
        QVERIFY(s.contains(QStringLiteral("create exception E_BAD 'It''s bad: value rejected';")));
        QVERIFY(s.contains(QStringLiteral("entry_point 'IB_UDF_abs'")));
        // The name holds a space and a non-ASCII letter, so it needs its quotes and has to survive
        // the UTF-8 file unchanged.
        QVERIFY(s.contains(QStringLiteral("\"Kunde ü\" integer")));
        QVERIFY(s.contains(
            QStringLiteral("comment on column \"Order Lines\".\"Kunde ü\" is 'Käufer';")));
        // This foreign key is expected inside a comment: a reader of the script sees it, but a
        // replay does not create it.
        QVERIFY(s.contains(QStringLiteral(
            "/*alter table \"Order Lines\" add foreign key (\"Kunde ü\") references CUSTOMERS(ID) "
            "on update set null on delete cascade;*/")));
        // Index kinds as the catalogue holds them: checked in the text, since two
        // extracts by the same reader would agree on a misread kind.
        QVERIFY2(s.contains(QStringLiteral(
                     "create descending index IX_CUSTOMERS_NAME on CUSTOMERS(NAME);")),
                 qPrintable(s));
        // Both the table and the column are named with reserved words, so both need quotes here.
        QVERIFY(s.contains(
            QStringLiteral("create unique index IX_SELECT_WHERE on \"select\"(\"where\");")));
        // The column order is part of the index, so DT must stay before TM.
        QVERIFY(s.contains(QStringLiteral("create index IX_KINDS_DT on KINDS(DT, TM);")));
        // No line ends other than CR LF.
        QVERIFY(!s.contains(QRegularExpression(QStringLiteral("[^\r]\n|\r[^\n]"))));
    }
};

TARNWELL_TEST_MAIN(TestExtractRoundTrip)
#include "tst_extractroundtrip.moc"
