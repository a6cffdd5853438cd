// The extract script rebuilds the schema: a database holding every kind of object
// and the awkward cases is extracted, replayed by isql-fb into a new database and
// extracted again; both scripts must match, and with data the rows too.
#include "ExtractFixture.h"
#include "TempDatabase.h"
#include "TestEnvironment.h"

#include "extract/MetaExtract.h"
#include "projects/IBDataSet.h"
#include "projects/IBDatabase.h"
#include "projects/IBError.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

QStringList hardData() {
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
    };
}

// Every row of a query as one text line, cells joined by |.
QStringList rowsOf(IBDatabase& db, const QString& sql) {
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
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// The header's date line is the one line expected to differ.
QString withoutDate(QString script) {
    static const QRegularExpression date(
        QStringLiteral("/\\*Metadata Extract performed [^*]*\\*/"));
    return script.replace(date, QStringLiteral("/*DATE*/"));
}

struct Replay {
    QString output;
    int exitCode = -1;
};

Replay runIsql(const QString& script) {
    QProcess isql;
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral("isql-fb"), {"-q", "-bail", "-i", script});
    isql.waitForFinished(120000);
    return {QString::fromUtf8(isql.readAll()), isql.exitCode()};
}

bool extractTo(IBDatabase& db, const QString& file, const QString& target, bool data,
               QString* message) {
    TIBMetaExtract extract;
    extract.setDatabase(&db);
    extract.Domains = extract.Tables = extract.Views = extract.StoredProcedures = extract.Triggers =
        extract.Generators = extract.Exceptions = extract.UDFs = true;
    extract.IncludeData = data;
    extract.CreateDatabase = true;
    extract.FileName = file;
    extract.TargetDatabaseName = target;
    const bool ok = extract.Extract();
    *message = extract.resultMessage();
    return ok;
}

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
    void replaysIntoTheSameSchema_data() {
        QTest::addColumn<bool>("withData");
        QTest::newRow("schema only") << false;
        QTest::newRow("with data") << true;
    }

    void replaysIntoTheSameSchema() {
        QFETCH(bool, withData);
        TempDatabase source(QStringLiteral("source.fdb"));
        QVERIFY2(source.isValid(), qPrintable(source.error()));
        try {
            source.exec(extractFixtureSchema());
            source.exec(hardData());
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("replay.fdb"));
        const QString first = dir.filePath(QStringLiteral("first.sql"));
        const QString second = dir.filePath(QStringLiteral("second.sql"));

        IBDatabase db;
        openDb(db, source.filePath());
        QString message;
        QVERIFY2(extractTo(db, first, target, withData, &message), qPrintable(message));
        QCOMPARE(message, QStringLiteral("Metadata Extract completed successfully."));

        const Replay replay = runIsql(first);
        QVERIFY2(replay.exitCode == 0 && replay.output.trimmed().isEmpty(),
                 qPrintable(replay.output + "\n---\n" + readAll(first)));

        IBDatabase copy;
        openDb(copy, target);
        QVERIFY2(extractTo(copy, second, target, withData, &message), qPrintable(message));
        const QString a = withoutDate(readAll(first));
        const QString b = withoutDate(readAll(second));
        if (a != b) {
            const QStringList la = a.split(QStringLiteral("\r\n"));
            const QStringList lb = b.split(QStringLiteral("\r\n"));
            for (int i = 0; i < std::min(la.size(), lb.size()); ++i)
                QCOMPARE(lb.at(i), la.at(i));
            QCOMPARE(lb.size(), la.size());
        }

        if (withData) {
            for (const char* sql :
                 {"select * from \"select\" order by 1",
                  "select * from kinds order by i nulls first",
                  "select k, c, v, octet_length(c), octet_length(v) from bin order by k",
                  "select gen_id(g_ids, 0), gen_id(\"seq lower\", 0) from rdb$database",
                  "select id, amount from customer_order_history_archive1 order by id",
                  "select id, p from child_t order by id", "select * from v_calc"})
                QCOMPARE(rowsOf(copy, QString::fromLatin1(sql)),
                         rowsOf(db, QString::fromLatin1(sql)));
            QVERIFY(a.contains(
                QStringLiteral("/*This table has blob fields and cannot be exported*/")));
            // Arrays have no literal: the table gets the blob line.
            QVERIFY(a.contains(QStringLiteral("/*Table: ARRS Owner: SYSDBA*/")));
            QVERIFY2(a.contains(QStringLiteral("insert into BIN(K, C, V) values (1, x'41000000', "
                                               "x'00FF10');")),
                     qPrintable(a));
            QVERIFY(a.contains(QStringLiteral("set generator G_IDS to 42;")));
            QVERIFY(a.contains(QStringLiteral("alter table ") + kFixtureLongTable +
                               QStringLiteral(" alter column ID restart with 2;")));
            // The next value does not collide with the copied rows.
            IBDataSet next(&copy);
            next.setSQL(QStringLiteral("insert into ") + kFixtureLongTable +
                        QStringLiteral(" (amount) values (3.5) returning id"));
            next.open();
            QCOMPARE(next.field(0).asString(), QStringLiteral("3"));
        }
    }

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
        qsizetype at = -1;
        for (const QString& text : order) {
            const qsizetype next = s.indexOf(text);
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
        QVERIFY(s.contains(QStringLiteral("create exception E_BAD 'It''s bad: value rejected';")));
        QVERIFY(s.contains(QStringLiteral("entry_point 'IB_UDF_abs'")));
        QVERIFY(s.contains(QStringLiteral("\"Kunde ü\" integer")));
        QVERIFY(s.contains(
            QStringLiteral("comment on column \"Order Lines\".\"Kunde ü\" is 'Käufer';")));
        QVERIFY(s.contains(QStringLiteral(
            "/*alter table \"Order Lines\" add foreign key (\"Kunde ü\") references CUSTOMERS(ID) "
            "on update set null on delete cascade;*/")));
        // No line ends other than CR LF.
        QVERIFY(!s.contains(QRegularExpression(QStringLiteral("[^\r]\n|\r[^\n]"))));
    }
};

TARNWELL_TEST_MAIN(TestExtractRoundTrip)
#include "tst_extractroundtrip.moc"
