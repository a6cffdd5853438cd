/*
 * Checks the reader and writer of the SQL template file: parseSQLInsight() on bytes in memory,
 * then saveSQLInsight() and loadSQLInsight() on real files. A block opens with a <==== line, has
 * an item= and a desc= line, then the body lines, and closes with ====>. Damaged blocks are
 * dropped while sound ones around them still load, and text is lower-cased on reading, not on
 * saving. Where whole lists are compared, describe() first turns them into strings.
 */
#include "TestEnvironment.h"

#include "textedit/SQLInsightFile.h"

#include <QFile>
#include <QTemporaryDir>

using namespace tarnwell;

// Lets a whole list be a column of the data table, which QFETCH then reads in parse().
Q_DECLARE_METATYPE(TSQLInsightList)

namespace {

TSQLInsightListItem item(const QString& shortcut, const QString& desc, const QStringList& body) {
    return TSQLInsightListItem{shortcut, desc, body};
}

// Gives one string that QCOMPARE can compare and print when it fails. The first expected block in
// parse_data() becomes "sf|select from|select ^/from", and blocks are joined with "; ".
QString describe(const TSQLInsightList& list) {
    QStringList out;
    for (const auto& t : list)
        out << t.MatchItem + "|" + t.Description + "|" + t.InsertText.join("/");
    return out.join("; ");
}

} // namespace

class TestSQLInsightFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void overLongLinesAreCut();
    void binaryJunkLoadsWhatIsValid();
    void saveThenLoadLowerCases();
    void missingFileFailsWithMessageAndEmptiesList();
    void shippedTemplatesLoad();
};

void TestSQLInsightFile::parse_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<TSQLInsightList>("expected");

    QTest::newRow("two blocks, CR LF")
        << QByteArray("<====0\r\nitem=sf\r\ndesc=Select From\r\nSELECT ^\r\nFROM\r\n====>\r\n"
                      "<====1\r\nitem=dw\r\ndesc=delete\r\ndelete from ^\r\n====>\r\n")
        << TSQLInsightList{item("sf", "select from", {"select ^", "from"}),
                           item("dw", "delete", {"delete from ^"})};
    QTest::newRow("unclosed last block dropped")
        << QByteArray("<====0\nitem=a\ndesc=x\nbody a\n====>\n<====1\nitem=b\ndesc=y\nbody b\n")
        << TSQLInsightList{item("a", "x", {"body a"})};
    // A new start marker discards the block still open, so a is lost and b is read in full.
    QTest::newRow("missing end marker costs only its block")
        << QByteArray("<====0\nitem=a\ndesc=x\nbody a\n<====1\nitem=b\ndesc=y\nbody b\n====>\n")
        << TSQLInsightList{item("b", "y", {"body b"})};
    QTest::newRow("missing start marker skips the block")
        << QByteArray("item=a\ndesc=x\nbody a\n====>\n<====1\nitem=b\ndesc=y\nbody b\n====>\n")
        << TSQLInsightList{item("b", "y", {"body b"})};
    // An end marker still closes the block when other text follows it on the line.
    QTest::newRow("lines before item= and desc= are skipped")
        << QByteArray("junk\n<====0\nnoise\nitem=a\nmore noise\ndesc=x\nline\n====>trailer\n")
        << TSQLInsightList{item("a", "x", {"line"})};
    QTest::newRow("CR-only line ends") << QByteArray("<====0\ritem=a\rdesc=x\rone\rtwo\r====>\r")
                                       << TSQLInsightList{item("a", "x", {"one", "two"})};
    // The body is what stands between desc= and the end marker: nothing for a, and for b the blank
    // lines around z count as entries of their own.
    QTest::newRow("empty body and blank body lines")
        << QByteArray("<====0\nitem=a\ndesc=x\n====>\n<====1\nitem=b\ndesc=y\n\nz\n\n====>\n")
        << TSQLInsightList{item("a", "x", {}), item("b", "y", {"", "z", ""})};
    QTest::newRow("empty file") << QByteArray() << TSQLInsightList{};
}

void TestSQLInsightFile::parse() {
    QFETCH(QByteArray, content);
    QFETCH(TSQLInsightList, expected);
    QCOMPARE(describe(parseSQLInsight(content)), describe(expected));
}

void TestSQLInsightFile::overLongLinesAreCut() {
    const QByteArray longName(1000, 'n');
    const QByteArray longBody(100000, 'b');
    // Only the item= and desc= values are limited, here from 1000 to 255 characters; the body line
    // keeps its 100000.
    const TSQLInsightList list = parseSQLInsight("<====0\nitem=" + longName + "\ndesc=" + longName +
                                                 "\n" + longBody + "\n====>\n");
    QCOMPARE(list.size(), 1);
    QCOMPARE(list[0].MatchItem, QString(255, 'n'));
    QCOMPARE(list[0].Description, QString(255, 'n'));
    QCOMPARE(list[0].InsertText, QStringList{QString(longBody)});
}

void TestSQLInsightFile::binaryJunkLoadsWhatIsValid() {
    // 7919 is odd, so i * 7919 modulo 256 runs through all 256 byte values in every 256 steps; the
    // 4096 bytes hold each value 16 times, zero bytes and line ends included.
    QByteArray junk;
    for (int i = 0; i < 4096; ++i)
        junk.append(static_cast<char>((i * 7919) % 256));
    const QByteArray content =
        junk + "\n<====0\nitem=ok\ndesc=fine\nbody\n====>\n" + junk + "\n<====1\nitem=x\n" + junk;
    const TSQLInsightList list = parseSQLInsight(content);
    QVERIFY(!list.isEmpty());
    QCOMPARE(list[0].MatchItem, QStringLiteral("ok"));
    QCOMPARE(list[0].InsertText, QStringList{"body"});
    for (const auto& t : list)
        QVERIFY(!t.MatchItem.contains(QChar(0)));
}

void TestSQLInsightFile::saveThenLoadLowerCases() {
    QTemporaryDir dir;
    const QString file = dir.filePath("sqlinsight.dat");
    const TSQLInsightList original{item("SF", "Select From", {"SELECT ^", "  FROM Emp"}),
                                   item("cnt", "Count", {"select count(*) from ^"})};
    QString error;
    QVERIFY2(saveSQLInsight(file, original, &error), qPrintable(error));

    // The file keeps the case of the list, uses CR LF and numbers the blocks from 0, so the
    // lower-casing checked below happens on loading.
    QFile raw(file);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QVERIFY(raw.readAll().startsWith("<====0\r\nitem=SF\r\ndesc=Select From\r\nSELECT ^\r\n"
                                     "  FROM Emp\r\n====>\r\n<====1\r\n"));

    // The stale entry shows that loading replaces the list rather than adding to it.
    TSQLInsightList loaded{item("stale", "stale", {"stale"})};
    QVERIFY(loadSQLInsight(file, loaded, &error));
    QCOMPARE(describe(loaded), describe({item("sf", "select from", {"select ^", "  from emp"}),
                                         item("cnt", "count", {"select count(*) from ^"})}));
}

void TestSQLInsightFile::missingFileFailsWithMessageAndEmptiesList() {
    QTemporaryDir dir;
    // The directory nothere does not exist, so reading fails, and saving fails too instead of
    // creating it.
    const QString file = dir.filePath("nothere/sqlinsight.dat");
    TSQLInsightList list{item("a", "b", {"c"})};
    QString error;
    QVERIFY(!loadSQLInsight(file, list, &error));
    QVERIFY(list.isEmpty());
    QVERIFY2(error.contains(file), qPrintable(error));
    QVERIFY(!saveSQLInsight(file, list, &error));
    QVERIFY2(error.contains(file), qPrintable(error));
}

void TestSQLInsightFile::shippedTemplatesLoad() {
    const QString file = qEnvironmentVariable("TARNWELL_DATA_DIR") + "/sqlinsight.dat";
    TSQLInsightList list;
    QString error;
    QVERIFY2(loadSQLInsight(file, list, &error), qPrintable(error));
    QVERIFY(list.size() >= 12);
    QStringList shortcuts;
    for (const auto& t : list) {
        QVERIFY(!t.MatchItem.isEmpty());
        QVERIFY(!t.Description.isEmpty());
        QVERIFY2(t.InsertText.join("\n").count('^') == 1, qPrintable(t.MatchItem));
        // Shortcuts arrive in lower case, so SF and sf in the file would count as a duplicate.
        QVERIFY2(!shortcuts.contains(t.MatchItem), qPrintable(t.MatchItem));
        shortcuts << t.MatchItem;
    }
}

TARNWELL_TEST_MAIN(TestSQLInsightFile)
#include "tst_sqlinsightfile.moc"
