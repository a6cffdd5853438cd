// The shared pure helpers: type names, version test, text splitting and wrapping,
// identifier and literal quoting.
#include "TestEnvironment.h"
#include "core/FieldTypes.h"
#include "core/SqlQuoting.h"
#include "core/TextHelpers.h"

#include <QGuiApplication>
#include <stdexcept>

using namespace tarnwell;

class TestTextHelpers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Columns are the catalogue's type code, the length in bytes, the scale (zero or negative) and
    // the SQL dialect. A negative scale turns a number type into numeric(p,s), where p depends on
    // the type: 4 for smallint, 9 for integer, 18 for bigint and 15 for double.
    void fieldTypeName_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("text");
        QTest::newRow("smallint scaled") << 7 << 2 << -2 << 3 << "numeric(4,2)";
        QTest::newRow("smallint") << 7 << 2 << 0 << 3 << "smallint";
        QTest::newRow("integer") << 8 << 4 << 0 << 3 << "integer";
        QTest::newRow("integer scaled") << 8 << 4 << -4 << 3 << "numeric(9,4)";
        // Codes 9 and 11 are recognised but have no type name here, so they give this marker,
        // unlike an unknown code, which gives an empty text.
        QTest::newRow("quad") << 9 << 8 << 0 << 3 << "REPORT_ME";
        QTest::newRow("float") << 10 << 4 << 0 << 3 << "float";
        QTest::newRow("d_float") << 11 << 8 << 0 << 3 << "REPORT_ME";
        QTest::newRow("date") << 12 << 4 << 0 << 3 << "date";
        QTest::newRow("time") << 13 << 4 << 0 << 3 << "time";
        QTest::newRow("char") << 14 << 10 << 0 << 3 << "char(10)";
        QTest::newRow("bigint") << 16 << 8 << 0 << 3 << "bigint";
        QTest::newRow("bigint scaled") << 16 << 8 << -2 << 3 << "numeric(18,2)";
        QTest::newRow("boolean") << 23 << 1 << 0 << 3 << "boolean";
        QTest::newRow("double") << 27 << 8 << 0 << 3 << "double precision";
        QTest::newRow("double scaled, blank after comma") << 27 << 8 << -3 << 3 << "numeric(15, 3)";
        QTest::newRow("timestamp dialect 3") << 35 << 8 << 0 << 3 << "timestamp";
        // Same code and length as the row above; only the dialect differs, since dialect 1 calls
        // the date-and-time type date.
        QTest::newRow("35 dialect 1 is date") << 35 << 8 << 0 << 1 << "date";
        QTest::newRow("varchar") << 37 << 30 << 0 << 3 << "varchar(30)";
        QTest::newRow("cstring") << 40 << 12 << 0 << 3 << "cstring(12)";
        QTest::newRow("blob") << 261 << 8 << 0 << 3 << "blob";
        QTest::newRow("unknown") << 45 << 8 << 0 << 3 << "";
    }
    void fieldTypeName() {
        QFETCH(int, type);
        QFETCH(int, length);
        QFETCH(int, scale);
        QFETCH(int, dialect);
        QFETCH(QString, text);
        QCOMPARE(FieldTypeName(type, length, scale, dialect), text);
    }

    // The number that counts is the one between "-V" and the first dot.
    void serverVersion_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("atLeast5");
        // 6 is compared with 5; the 3.0 in the product name behind it plays no part.
        QTest::newRow("Firebird 3 reports 6.3") << "LI-V6.3.11.33637 Firebird 3.0" << true;
        QTest::newRow("InterBase 4") << "WI-V4.2.1" << false;
        QTest::newRow("InterBase 5") << "WI-V5.0.0" << true;
        // The whole number is read, not just its first digit: 1 alone would wrongly fall below 5.
        QTest::newRow("two digits") << "WI-V10.1" << true;
    }
    void serverVersion() {
        QFETCH(QString, version);
        QFETCH(bool, atLeast5);
        QCOMPARE(ServerVersionAtLeast5(version), atLeast5);
    }
    // Text without a number is not treated as an old server: the exception reaches the caller, for
    // an empty string as well.
    void serverVersionNotANumber() {
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ServerVersionAtLeast5("WI-Vx.1"));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, ServerVersionAtLeast5(""));
    }

    // Fields count from 1. A field that is empty and one that does not exist both give an empty
    // text, so a caller cannot tell them apart from the result.
    void delimitedField_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("field");
        QTest::newRow("first") << "a.b.c" << 1 << "a";
        QTest::newRow("middle") << "a.b.c" << 2 << "b";
        QTest::newRow("last") << "a.b.c" << 3 << "c";
        QTest::newRow("beyond") << "a.b" << 4 << "";
        QTest::newRow("one past") << "a.b" << 3 << "";
        QTest::newRow("no delimiter") << "abc" << 1 << "abc";
        QTest::newRow("empty fields") << "a..c" << 2 << "";
        QTest::newRow("trailing delimiter") << "a." << 2 << "";
    }
    void delimitedField() {
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(QString, field);
        QCOMPARE(GetDelimitedField(text, n, '.'), field);
    }

    void flattenWhitespace() {
        // Each character is replaced by one blank, so CR LF becomes two blanks and is not merged
        // into one.
        QCOMPARE(FlattenWhitespace("a\r\nb"), QString("a  b"));
        QCOMPARE(FlattenWhitespace("x\ty z"), QString("x y z"));
        const QString msg = "Dynamic SQL Error\n-SQL error code = -104\n-Token unknown";
        // Equal length follows from the one-for-one replacement, so an offset into the original
        // message still points to the same place.
        QCOMPARE(FlattenWhitespace(msg).size(), msg.size());
        QVERIFY(!FlattenWhitespace(msg).contains('\n'));
    }

    // Positions count from 1, and the window covers p to p+6, both ends included.
    void closeParenNear_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("p");
        QTest::addColumn<bool>("near");
        QTest::newRow("at p") << "a)" << 2 << true;
        // The parenthesis is character 8, which is 2 + 6 and so the last position accepted; in the
        // next row it is character 9.
        QTest::newRow("p+6") << "1234567)" << 2 << true;
        QTest::newRow("p+7 too far") << "12345678)" << 2 << false;
        QTest::newRow("before p") << ")abc" << 2 << false;
        QTest::newRow("past end") << "abc" << 3 << false;
        // p = 13 is the comma inside the parentheses and the closing one is character 16, three
        // further on.
        QTest::newRow("numeric(15, 2)") << "x numeric(15, 2), y" << 13 << true;
    }
    void closeParenNear() {
        QFETCH(QString, text);
        QFETCH(int, p);
        QFETCH(bool, near);
        QCOMPARE(CloseParenNear(p, text), near);
    }

    // Splits off one line of at most width characters. When it breaks at a blank, that blank ends
    // the head and also starts the rest; because a leading blank is dropped on the next split, it
    // does not pile up.
    void splitLineAt_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("rest");
        QTest::newRow("short") << "abc def" << 10 << "abc def"
                               << "";
        QTest::newRow("leading blank dropped") << " abc" << 3 << "abc"
                                               << "";
        // The last blank within 9 characters is the 8th, so the head is 8 long and the rest starts
        // again with that same blank.
        QTest::newRow("split at last blank") << "abc def ghi" << 9 << "abc def "
                                             << " ghi";
        // A blank exactly at the width still fits into the line.
        QTest::newRow("blank at width") << "abcd efg" << 5 << "abcd "
                                        << " efg";
        // With no blank to break at, the cut falls after 4 characters and nothing is doubled.
        QTest::newRow("no blank: hard cut") << "abcdefghij" << 4 << "abcd"
                                            << "efghij";
    }
    void splitLineAt() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, head);
        QFETCH(QString, rest);
        const SplitLine s = SplitLineAt(text, width);
        QCOMPARE(s.head, head);
        QCOMPARE(s.rest, rest);
    }

    void wrapText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("wrapped");
        const QString eighty(80, 'x');
        QTest::newRow("exactly 80 unchanged") << eighty << eighty;
        // 39 + 1 + 41 = 81 characters, one too many. The break comes after the blank at position
        // 40, which stays on the first line and is dropped from the second.
        const QString at40 = QString(39, 'a') + " " + QString(41, 'b');
        QTest::newRow("81 with blank at 40")
            << at40 << QString(39, 'a') + " \r\n" + QString(41, 'b');
        // Existing line breaks are deleted, not turned into blanks, so the words on either side of
        // one end up joined.
        QTest::newRow("line breaks removed") << "select a,\r\nb from t"
                                             << "select a,b from t";
        QTest::newRow("tabs stay") << "a\tb"
                                   << "a\tb";
        // 200 = 80 + 80 + 40, and no line break follows the last piece.
        QTest::newRow("unbroken 200 cut hard")
            << QString(200, 'z')
            << QString(80, 'z') + "\r\n" + QString(80, 'z') + "\r\n" + QString(40, 'z');
        QTest::newRow("empty") << ""
                               << "";
    }
    void wrapText() {
        QFETCH(QString, text);
        QFETCH(QString, wrapped);
        QCOMPARE(WrapText(text), wrapped);
    }

    void wrapTextKeepsEveryWordAndWidth() {
        QString text;
        // Every seventh word is followed by a run of 95 letters, longer than a line, so the text
        // forces hard cuts as well as breaks at blanks.
        for (int i = 0; i < 60; ++i)
            text += QString("word%1 ").arg(i) + (i % 7 == 0 ? QString(95, 'L') + " " : QString());
        const QString wrapped = WrapText(text);
        const QStringList lines = wrapped.split("\r\n");
        QVERIFY(lines.size() > 5);
        for (const QString& line : lines)
            QVERIFY2(line.size() <= 80, qPrintable(line));
        // Blanks are left out of the comparison because breaking may drop them; all other
        // characters must come through once and in order.
        QCOMPARE(QString(wrapped).remove("\r\n").remove(' '), QString(text).remove(' '));
    }

    // A name stays bare only if it consists of upper-case ASCII letters, digits, _ and $, does not
    // start with a digit and is not a reserved word.
    void quoteIdentifier_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("plain upper") << "EMPLOYEE"
                                     << "EMPLOYEE";
        QTest::newRow("digits, _ and $") << "RDB$FIELDS_2"
                                         << "RDB$FIELDS_2";
        // The server folds unquoted names to upper case, so a bare employee would refer to
        // EMPLOYEE, a different object.
        QTest::newRow("lower case") << "employee"
                                    << "\"employee\"";
        QTest::newRow("blank") << "Order Lines"
                               << "\"Order Lines\"";
        QTest::newRow("reserved lower") << "select"
                                        << "\"select\"";
        // Its spelling would pass as a plain name; only the check for reserved words puts it in
        // quotes.
        QTest::newRow("reserved upper") << "SELECT"
                                        << "\"SELECT\"";
        QTest::newRow("inner quote doubled") << "a\"b"
                                             << "\"a\"\"b\"";
        QTest::newRow("leading digit") << "1ST"
                                       << "\"1ST\"";
        QTest::newRow("non-ASCII") << "STRASSE_Ä"
                                   << "\"STRASSE_Ä\"";
    }
    void quoteIdentifier() {
        QFETCH(QString, name);
        QFETCH(QString, quoted);
        QCOMPARE(QuoteIdentifier(name), quoted);
    }

    void quoteString() {
        QCOMPARE(QuoteString("plain"), QString("'plain'"));
        QCOMPARE(QuoteString("it's"), QString("'it''s'"));
        QCOMPARE(QuoteString(""), QString("''"));
        // Two quotes are doubled to four, and the enclosing pair makes six.
        QCOMPARE(QuoteString("''"), QString("''''''"));
    }
};

TARNWELL_TEST_NO_WIDGETS_MAIN(TestTextHelpers)
#include "tst_texthelpers.moc"
