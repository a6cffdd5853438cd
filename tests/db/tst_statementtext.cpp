// Statement texts: where a terminator goes, and the quick case-insensitive search
// the access layer runs on every statement, which answers as Qt's own search does,
// also where a character beyond ASCII folds to an ASCII letter.
#include "TestEnvironment.h"
#include "db/StatementText.h"

#include <QGuiApplication>

using namespace tarnwell;

// Qt Test runs each `_data` slot first, then its namesake once for each row. The fetched names and
// types must match the columns declared there. No state is shared between the tests, and none of
// them opens a database.
class TestStatementText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void terminatorOutsideALineComment_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "begin end"
                               << "begin end^";
        // Straight after `done` the `^` would belong to the comment, so a line break has to come
        // first.
        QTest::newRow("line comment") << "begin end -- done"
                                      << "begin end -- done\r\n^";
        // Dashes between quotes open no comment, so the terminator follows directly; a plain
        // search for `--` would add a needless line break.
        QTest::newRow("dashes in a string") << "select '--' from t"
                                            << "select '--' from t^";
        QTest::newRow("dashes in a quoted name") << "select 1 from \"a--b\""
                                                 << "select 1 from \"a--b\"^";
        QTest::newRow("block comment") << "begin end /* done */"
                                       << "begin end /* done */^";
        // The line break already ended this comment, so only a `--` still open at the end of the
        // text matters.
        QTest::newRow("comment on an earlier line") << "begin -- start\r\nend"
                                                    << "begin -- start\r\nend^";
    }
    void terminatorOutsideALineComment() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(withTerminator(text, u"^"), expected);
    }

    void longStatementsAreRefusedBeforeSending_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("refused");
        // The head is 8 bytes and the closing quote 1, so filling with the limit less 9 lands
        // exactly on `MaxStatementBytes`, which is still accepted.
        const QString head = QStringLiteral("select '");
        QTest::newRow("short") << "select 1 from rdb$database" << false;
        QTest::newRow("at the limit, ASCII")
            << head + QString(int(MaxStatementBytes) - head.size() - 1, 'x') + "'" << false;
        QTest::newRow("one byte over") << head + QString(int(MaxStatementBytes), 'x') + "'" << true;
        // Two bytes a character: under the limit in characters, over it in bytes.
        QTest::newRow("over in UTF-8 bytes")
            << head + QString(int(MaxStatementBytes) / 2 + 10, QChar(0x00E9)) + "'" << true;
    }
    void longStatementsAreRefusedBeforeSending() {
        QFETCH(QString, sql);
        QFETCH(bool, refused);
        // An empty result means the text is accepted, so the wording is checked only for refused
        // rows.
        const QString error = sizeError(sql);
        QCOMPARE(!error.isEmpty(), refused);
        if (refused)
            QVERIFY2(error.contains("the server accepts at most 10 MB"), qPrintable(error));
    }

    void searchesAsQt_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("found");
        QTest::newRow("lower") << "insert into t values (1) returning id"
                               << "returning" << true;
        QTest::newRow("upper and mixed") << "UPDATE T SET A = 1 ReTuRnInG A"
                                         << "returning" << true;
        QTest::newRow("at the start") << "lock"
                                      << "lock" << true;
        // The text ends after three of the four letters: a partial match there must not count, nor
        // the comparison run past the end.
        QTest::newRow("cut off at the end") << "select * from t with loc"
                                            << "lock" << false;
        QTest::newRow("absent") << "insert into t values (1)"
                                << "returning" << false;
        // `@` (0x40) sits just before `A` (0x41) and is no letter. The other three characters
        // match, so the first alone decides.
        QTest::newRow("not a letter next to one") << "@OCK"
                                                  << "lock" << false;
        // Five letters match before the space breaks the word; the search must then go on to the
        // full word at index 6.
        QTest::newRow("a near miss first") << "retur returning"
                                           << "returning" << true;
        QTest::newRow("non-ASCII before the word") << "select 'Grüße' from t with lock"
                                                   << "lock" << true;
        QTest::newRow("non-ASCII, no word") << "select 'Grüße' from t"
                                            << "lock" << false;
        // U+212A folds to a plain `k`, so a search that compares only ASCII letters would miss
        // this match.
        QTest::newRow("Kelvin sign for k") << QString("with loc") + QChar(0x212A) << "lock" << true;
        QTest::newRow("Kelvin sign, word begun before it")
            << QString("xx LOC") + QChar(0x212A) + " yy"
            << "lock" << true;
        QTest::newRow("empty text") << ""
                                    << "lock" << false;
    }
    void searchesAsQt() {
        QFETCH(QString, text);
        QFETCH(QString, word);
        QFETCH(bool, found);
        // `QLatin1String` only points at the bytes, so this array must outlive it. The words are
        // all ASCII, so the conversion loses nothing.
        const QByteArray latin = word.toLatin1();
        // Qt's own answer is held to the expected value first, so a wrong row fails here and not
        // as a fault of `containsIgnoringCase`.
        QCOMPARE(text.contains(word, Qt::CaseInsensitive), found);
        QCOMPARE(containsIgnoringCase(text, QLatin1String(latin)), found);
    }
};

TARNWELL_TEST_NO_WIDGETS_MAIN(TestStatementText)
#include "tst_statementtext.moc"
