// The shipped syntax help files: every entry is complete and has an example;
// every select (and execute block) example runs on a real Firebird 3
// database, and every other example is at least accepted by its parser.
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "db/IBDataSet.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"
#include "sqledit/SyntaxHelpFile.h"

#include <QDir>
#include <QSet>

using namespace tarnwell;
using tarnwell::test::TempDatabase;

namespace {

// An empty variable would make this a path relative to the current directory, which is why
// shippedFiles checks the variable first.
QString shippedFile(const QString& name) {
    return QDir(qEnvironmentVariable("TARNWELL_SOURCE_DIR")).filePath("data/" + name);
}

// The line after "Example:" ("" when there is none).
QString exampleOf(const SyntaxEntry& entry) {
    const QStringList lines = entry.text.split("\r\n");
    // The whole line must equal "Example:", and the text must use CR LF, since the split leaves
    // other line breaks in place. A heading on the last line counts as no example.
    const qsizetype at = lines.indexOf("Example:");
    return at < 0 || at + 1 >= lines.size() ? QString() : lines.at(at + 1).trimmed();
}

// Statements the client library carries out itself; no attachment prepares them.
bool clientSide(const QString& title) {
    return title == "CREATE DATABASE" || title == "DROP DATABASE";
}

bool runs(const QString& example) {
    // Tells examples that are opened and fetched from those that are just prepared. "execute
    // procedure ..." does not match, so it is prepared but not run.
    const QString lower = example.toLower();
    return lower.startsWith("select ") || lower.startsWith("with ") ||
           lower.startsWith("execute block");
}

} // namespace

class TestSyntaxData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shippedFiles_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("atLeast");
        // The minimum of 100 entries catches a reader that stops early yet still reports success.
        QTest::newRow("sqlref.dta") << "sqlref.dta" << 100;
        QTest::newRow("fnref.dta") << "fnref.dta" << 100;
    }
    void shippedFiles() {
        QFETCH(QString, file);
        QFETCH(int, atLeast);
        QVERIFY2(!qEnvironmentVariable("TARNWELL_SOURCE_DIR").isEmpty(),
                 "TARNWELL_SOURCE_DIR names the source tree");
        QList<SyntaxEntry> entries;
        int lineCount = 0;
        QVERIFY(readSyntaxFile(shippedFile(file), entries, &lineCount));
        QVERIFY(entries.size() >= atLeast);

        // No entry is lost to a missing "---"; titles are unique.
        QFile raw(shippedFile(file));
        QVERIFY(raw.open(QIODevice::ReadOnly));
        // Counts the "===" header lines in the raw bytes. The added "\n" lets a header on the very
        // first line count too; an entry swallowed by the one before it makes the two numbers
        // differ.
        QCOMPARE(entries.size(), ("\n" + raw.readAll()).count("\n==="));
        QSet<QString> titles;
        for (const SyntaxEntry& e : entries) {
            QVERIFY2(!titles.contains(e.title), qPrintable(e.title));
            titles.insert(e.title);
        }

        // The objects the examples use.
        TempDatabase db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        // A new example that uses another table or procedure needs it created here, or its prepare
        // fails.
        db.exec({"create table customer (id integer not null primary key, name varchar(40), "
                 "created timestamp)",
                 "create procedure add_customer (id integer, name varchar(40)) as begin end"});
        // Declared after db, so it is destroyed before the temporary database.
        IBDatabase connection;
        connection.setDatabaseName(db.connectPath());
        connection.setUsername("SYSDBA");
        connection.setCharSet("UTF8");
        connection.connect();
        // Problems are collected instead of ending the test at the first one, so a single run
        // reports them for the whole file.
        QStringList failures;
        int ran = 0;
        for (const SyntaxEntry& e : entries) {
            const QString example = exampleOf(e);
            if (example.isEmpty()) {
                failures << e.title + ": no example";
                continue;
            }
            // A fresh dataset per example keeps a failed statement from affecting the next one.
            IBDataSet qry(&connection);
            qry.setSQL(example);
            try {
                if (runs(example)) {
                    qry.open();
                    // Reads to the end because some errors appear only when rows are fetched, not
                    // on open.
                    while (!qry.eof())
                        qry.next();
                    qry.close();
                    ++ran;
                } else if (!clientSide(e.title)) {
                    // Preparing has the server parse the statement without carrying it out, so a
                    // drop or delete example cannot spoil the tables for later ones.
                    qry.prepare();
                }
            } catch (const EIBError& error) {
                failures << e.title + ": " + example + "\n    " + error.message();
            }
        }
        // The comparison below prints just a number, so the details go out first. The "%s" keeps a
        // percent sign in an example from being read as a format.
        if (!failures.isEmpty())
            qWarning("%s", qPrintable(failures.join("\n")));
        QCOMPARE(failures.size(), 0);
        // Guards against a run in which runs() recognised nothing and the select check passed
        // without testing a statement.
        QVERIFY(ran > 0);
    }
};

TARNWELL_TEST_MAIN(TestSyntaxData)
#include "tst_syntaxdata.moc"
