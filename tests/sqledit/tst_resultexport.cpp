// Exporting result rows: files written from a real result grid read back to the
// same values, numbers by type, and the cases that write nothing.
#include "FaultFixtures.h"
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "db/IBDataSet.h"
#include "db/IBDatabase.h"
#include "db/ResultSetModel.h"
#include "sqledit/EveryRowExport.h"
#include "sqledit/ResultExport.h"

#include <QDir>
#include <QFile>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <memory>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

// Splits an exported file at its CR LF line ends. The file is opened without text mode, so a bare
// LF would stay inside a line and fail the comparisons. A file that cannot be opened gives an
// empty list, while an empty file gives a list with one empty string.
QStringList fileLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    // The last line ends in CR LF too, and without the chop split() would add an empty entry:
    // "earlier\r\n" would give "earlier" and "". One pair is removed, so an extra blank line at
    // the end still shows up.
    if (text.endsWith("\r\n"))
        text.chop(2);
    return text.split("\r\n");
}

} // namespace

// Each test runs on a new database with the table v, and most go through open(), exportRows() and
// fileLines(). The members form a chain of raw pointers from model to dataset to database, and
// they are declared so that default destruction also takes the model down first.
class TestResultExport : public QObject {
    Q_OBJECT

    std::unique_ptr<TempDatabase> m_file;
    std::unique_ptr<IBDatabase> m_db;
    std::unique_ptr<IBDataSet> m_ds;
    std::unique_ptr<ResultSetModel> m_model;
    // Lives as long as the test object, not one test, so files written by earlier tests or data
    // rows are still there later.
    QTemporaryDir m_dir;

    // Runs a select and returns the model over it with the rows fetched. The model stays owned by
    // m_model, so the pointer is good until the next open() or cleanup().
    ResultSetModel* open(const QString& sql) {
        // The old model points at the old dataset, which the next assignment destroys, so the
        // model has to go first.
        m_model.reset();
        m_ds = std::make_unique<IBDataSet>(m_db.get());
        m_ds->setSQL(sql);
        m_ds->open();
        m_model = std::make_unique<ResultSetModel>();
        m_model->setDataSet(m_ds.get());
        // Fetches to the end, so that exportRows() gets a model holding the whole result and not
        // just the first chunk.
        while (m_model->canFetchMore({}))
            m_model->fetchMore({});
        return m_model.get();
    }

private Q_SLOTS:
    // Runs before each test function and each of its data rows. When the check on the database
    // fails, Qt Test does not run the test function.
    void init() {
        m_file = std::make_unique<TempDatabase>();
        QVERIFY2(m_file->isValid(), qPrintable(m_file->error()));
        // Row 2 holds a comma and both kinds of quote, row 4 a tab, a caret and a tilde, so each
        // separator and qualifier under test also occurs inside a value. Row 3 is NULL in all
        // columns but the id. A doubled '' in the SQL is one quote in the stored text.
        m_file->exec({"create table v (id integer, name varchar(40), f double precision, "
                      "m numeric(18,2), d date, notes blob sub_type 1)",
                      "insert into v values (1, 'plain', 2.5, 2.5, '2024-01-31', 'x')",
                      "insert into v values (2, 'say \"hi\", then ''bye''', -0.125, 10, null, "
                      "null)",
                      "insert into v values (3, null, null, null, null, null)",
                      "insert into v values (4, 'tab\there^and~caret', 0, -3.5, '1999-12-31', "
                      "null)"});
        m_db = std::make_unique<IBDatabase>();
        m_db->setDatabaseName(m_file->connectPath());
        m_db->setUsername("SYSDBA");
        m_db->setConnected(true);
    }

    // Takes the chain down from its user end: model, dataset, connection, and last the database
    // file the connection is attached to.
    void cleanup() {
        m_model.reset();
        m_ds.reset();
        m_db.reset();
        m_file.reset();
    }

    // Every pair meets its own separator and qualifier inside the names of table v. The tab is
    // given as the word TAB, which is why the test asks exportSeparator() for the text to split
    // at.
    void readsBackSameValues_data() {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("qualifier");
        QTest::newRow("comma, double quote") << ","
                                             << "\"";
        QTest::newRow("tab, single quote") << "TAB"
                                           << "'";
        QTest::newRow("caret, double quote") << "^"
                                             << "\"";
        QTest::newRow("tilde, single quote") << "~"
                                             << "'";
    }

    void readsBackSameValues() {
        QFETCH(QString, separator);
        QFETCH(QString, qualifier);
        ResultSetModel* model = open("select id, name from v order by id");
        TExportType type;
        type.separator = separator;
        type.qualifier = qualifier;
        const QString path = m_dir.filePath("rows.txt");
        QCOMPARE(exportRows(model, type, {"ID", "NAME"}, path), ExportResult::Written);

        const QStringList lines = fileLines(path);
        // One header line and four rows. Counting by line works because none of the names contains
        // a CR LF.
        QCOMPARE(lines.size(), 5);
        const QString sep = exportSeparator(type);
        QCOMPARE(lines[0], "ID" + sep + "NAME");
        // The third text is the NULL name of id 3. After splitting it looks the same as an empty
        // text, so the raw line is compared as well further down.
        const QStringList expected = {"plain", "say \"hi\", then 'bye'", "", "tab\there^and~caret"};
        for (int r = 0; r < 4; ++r) {
            const QStringList fields = splitExportLine(lines[r + 1], sep, qualifier);
            QCOMPARE(fields, (QStringList{QString::number(r + 1), expected[r]}));
        }
        // NULL is an empty field, not an empty qualified text.
        QCOMPARE(lines[3], "3" + sep);
    }

    // Compares raw lines, because splitting would hide which fields carry qualifiers. Numbers go
    // bare, while text, dates and text blobs are qualified.
    void formatsByType() {
        ResultSetModel* model = open("select id, name, f, m, d, notes from v order by id");
        TExportType type;
        type.firstRow = false;
        const QString path = m_dir.filePath("typed.csv");
        QCOMPARE(exportRows(model, type, {"ID", "NAME", "F", "M", "D", "NOTES"}, path),
                 ExportResult::Written);
        const QStringList lines = fileLines(path);
        // With firstRow off there is no header, so the four lines are the four rows.
        QCOMPARE(lines.size(), 4);
        // The numeric(18,2) value 2.5 is written with its full scale as 2.50, while the double 2.5
        // keeps its short form.
        QCOMPARE(lines[0], QString("1,\"plain\",2.5,2.50,\"2024-01-31\",\"x\""));
        // A qualifier inside the text is doubled, the single quotes stay as they are, and the two
        // commas at the end stand before the NULL date and the NULL blob.
        QCOMPARE(lines[1], QString("2,\"say \"\"hi\"\", then 'bye'\",-0.125,10.00,,"));
        // Five commas after the id: a NULL field is left empty but keeps its place, so the column
        // count stays at six.
        QCOMPARE(lines[2], QString("3,,,,,"));
    }

    // Every value reads back as it is stored: doubles to the last bit, text blobs
    // whole, binary blobs as hex or, when asked, left out.
    void valuesReadBackExactly_data() {
        QTest::addColumn<bool>("binaryAsHex");
        QTest::newRow("binary as hex") << true;
        QTest::newRow("binary left out") << false;
    }
    void valuesReadBackExactly() {
        QFETCH(bool, binaryAsHex);
        m_file->exec("create table exact (d double precision, t blob sub_type 1, "
                     "b blob sub_type 0)");
        // The text blob has 3 * 8000 + 3 = 24003 characters, which is "ab" 12000 times and then
        // "end". A text cut short anywhere would lose the closing word.
        m_file->exec("insert into exact values (1.0e-7, cast(lpad('', 8000, 'ab') as blob "
                     "sub_type 1) || lpad('', 8000, 'ab') || lpad('', 8000, 'ab') || 'end', "
                     "x'00FF10')");
        // The exponents make these double precision literals; plain 0.1 and 0.2 would be added as
        // exact decimals. The C++ side adds the same two doubles.
        m_file->exec("insert into exact values (0.1e0 + 0.2e0, 'short', null)");
        // An empty binary blob, to be told apart from the NULL blob in the row before.
        m_file->exec("insert into exact values (1.234567891234e300, null, x'')");
        // Ascending d gives 1.0e-7, about 0.3, then 1.23e300, which is the order the two expected
        // lists below rely on.
        ResultSetModel* model = open("select d, t, b from exact order by d");
        TExportType type;
        type.firstRow = false;
        type.binaryAsHex = binaryAsHex;
        const QString path = m_dir.filePath("exact.csv");
        QCOMPARE(exportRows(model, type, {"D", "T", "B"}, path), ExportResult::Written);
        const QStringList lines = fileLines(path);
        QCOMPARE(lines.size(), 3);
        // As hex, the three rows give lower-case digits in qualifiers, nothing for NULL, and a
        // bare pair of qualifiers for the empty blob. With binaries left out all three are empty.
        const QStringList blobs = {binaryAsHex ? "\"00ff10\"" : "", "", binaryAsHex ? "\"\"" : ""};
        const double doubles[] = {1.0e-7, 0.1 + 0.2, 1.234567891234e300};
        for (int i = 0; i < 3; ++i) {
            const QStringList fields = splitExportLine(lines[i], ",", "\"");
            // Leaving binary values out empties the field but does not drop the column, so there
            // are three fields in both data rows.
            QCOMPARE(fields.size(), 3);
            QCOMPARE(fields[0].toDouble(), doubles[i]);
            // Takes the raw text after the second comma, because splitExportLine() strips the
            // qualifiers and would make the empty blob look like NULL. This works as none of the
            // text blobs contains a comma.
            QCOMPARE(lines[i].section(',', 2), blobs[i]);
        }
        QCOMPARE(splitExportLine(lines[0], ",", "\"")[1], QString("ab").repeated(12000) + "end");
        QCOMPARE(splitExportLine(lines[1], ",", "\"")[1], QString("short"));
    }

    void selectedColumnsInModelOrderWithoutQualifier() {
        ResultSetModel* model = open("select id, name, m from v where id = 1");
        TExportType type;
        type.qualifier = "(NONE)";
        const QString path = m_dir.filePath("some.txt");
        // The list order does not matter and names match exactly; text goes bare.
        QCOMPARE(exportRows(model, type, {"M", "ID", "name", "NAME"}, path), ExportResult::Written);
        // The lower-case "name" matches no column and adds nothing to the header; ID, NAME and M
        // come in the order of the select.
        QCOMPARE(fileLines(path), (QStringList{"ID,NAME,M", "1,plain,2.50"}));
    }

    // Each row has one reason not to write and is otherwise a valid export, so the result code
    // points to that reason. The code travels as int, so ExportResult itself need not be a test
    // data type.
    void writesNothing_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("result");
        QTest::newRow("no columns") << "" << QStringList{} << 0 << int(ExportResult::NoColumns);
        QTest::newRow("no rows") << "where id < 0" << QStringList{"ID"} << 0
                                 << int(ExportResult::NoRows);
        QTest::newRow("insert statements")
            << "" << QStringList{"ID"} << 1 << int(ExportResult::NotImplemented);
    }

    void writesNothing() {
        QFETCH(QString, where);
        QFETCH(QStringList, columns);
        QFETCH(int, format);
        QFETCH(int, result);
        ResultSetModel* model = open("select id from v " + where);
        TExportType type;
        type.format = format;
        const QString path = m_dir.filePath("none.txt");
        // The three data rows share m_dir, and a file left by one of them would make the check
        // below fail for the next.
        QFile::remove(path);
        QCOMPARE(int(exportRows(model, type, columns, path)), result);
        QVERIFY(!QFile::exists(path));
    }

    // The export does not create missing folders; it returns FileError and fills in the message.
    void badPathIsAnErrorAndKeepsNothing() {
        ResultSetModel* model = open("select id from v");
        QString error;
        QCOMPARE(
            exportRows(model, TExportType{}, {"ID"}, m_dir.filePath("no/such/dir/x.csv"), &error),
            ExportResult::FileError);
        QVERIFY(!error.isEmpty());
    }

    // A full disk leaves the earlier export as it was and says why.
    void fullDiskKeepsTheEarlierFile() {
        // The database rows are read from the server, while just the target file lies on this
        // small disk.
        SmallDisk disk(64);
        if (!disk.isMounted())
            QSKIP("mounting a small tmpfs needs root");
        const QString path = QDir(disk.path()).filePath("rows.csv");
        {
            // The earlier file has to be written before fill() takes the remaining space.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("earlier\r\n");
        }
        m_file->exec("create table big (s varchar(1000))");
        // 200 rows of 1000 characters make about 200,000 bytes of output.
        for (int i = 0; i < 200; ++i)
            m_file->exec("insert into big values (lpad('', 1000, 'x'))");
        disk.fill();
        ResultSetModel* model = open("select s from big");
        QString error;
        QCOMPARE(exportRows(model, TExportType{}, {"S"}, path, &error), ExportResult::FileError);
        // This is the system's own text for the failed write, passed on unchanged.
        QCOMPARE(error, QString("No space left on device"));
        QCOMPARE(fileLines(path), QStringList{"earlier"});
    }

    // Rows cut short by a lost connection are not a complete export: the earlier
    // file stays and the user is told.
    void lostConnectionWritesNothing() {
        m_file->exec("create table many (id integer)");
        m_file->exec("execute block as declare i integer = 0; begin while (i < 3000) do begin "
                     "insert into many values (:i); i = i + 1; end end");
        const QString path = m_dir.filePath("many.csv");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("earlier\r\n");
        }
        // Does the work of open() without its fetch loop. With all rows already in the model there
        // would be nothing left for the lost connection to cut off.
        m_model.reset();
        m_ds = std::make_unique<IBDataSet>(m_db.get());
        m_ds->setSQL("select id from many");
        m_ds->open();
        m_model = std::make_unique<ResultSetModel>();
        m_model->setDataSet(m_ds.get());
        // The query runs on the connection of m_file, which current_connection excludes, and
        // system attachments are left out too. What remains is the attachment of m_db.
        const QString attachment =
            m_file->queryValue("select min(mon$attachment_id) from mon$attachments "
                               "where mon$attachment_id <> current_connection and "
                               "mon$system_flag = 0");
        // In Firebird, deleting a row of mon$attachments disconnects that attachment, here while
        // the cursor still has rows to deliver.
        m_file->exec("delete from mon$attachments where mon$attachment_id = " + attachment);
        QString error;
        QCOMPARE(exportEveryRow(*m_model, TExportType{}, {"ID"}, path, &error),
                 ExportResult::RowsMissing);
        // The middle of the message depends on how many rows had arrived, so just its fixed start
        // and end are compared.
        QVERIFY2(error.startsWith("Only ") && error.endsWith("so the file was not written."),
                 qPrintable(error));
        QCOMPARE(fileLines(path), QStringList{"earlier"});
    }

    void everyRowIsFetchedAndWritten() {
        ResultSetModel* model = open("select id from v");
        const QString path = m_dir.filePath("all.csv");
        // Detaches the dataset and attaches it again, so the export works on a newly bound model.
        // The pointer in model stays valid, as it is the same object as m_model.
        m_model->setDataSet(nullptr);
        m_model->setDataSet(m_ds.get());
        QCOMPARE(exportEveryRow(*model, TExportType{}, {"ID"}, path), ExportResult::Written);
        QCOMPARE(fileLines(path), QStringList({"ID", "1", "2", "3", "4"}));
    }

    // A model that is not a ResultSetModel has no column types to go by, so even "1" is qualified,
    // unlike the integer ids in the tests above. The quote in x"y is doubled, and the header stays
    // bare.
    void plainModelIsWrittenAsText() {
        QStandardItemModel model(1, 2);
        model.setHorizontalHeaderLabels({"A", "B"});
        model.setItem(0, 0, new QStandardItem("1"));
        model.setItem(0, 1, new QStandardItem("x\"y"));
        const QString path = m_dir.filePath("plain.csv");
        QCOMPARE(exportRows(&model, TExportType{}, {"A", "B"}, path), ExportResult::Written);
        QCOMPARE(fileLines(path), (QStringList{"A,B", "\"1\",\"x\"\"y\""}));
    }
};

// The .moc file below has to be included because the Q_OBJECT class is declared in this .cpp file.
TARNWELL_TEST_MAIN(TestResultExport)
#include "tst_resultexport.moc"
