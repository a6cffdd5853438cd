// The tokenizer and the error-position routine, including Firebird's own
// messages from a real embedded engine.
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "core/ErrorPosition.h"
#include "core/TextParser.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QApplication>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

// Every token up to and including the end token as "kind@start:text".
QStringList tokensOf(const QString& text) {
    TTextParser parser(text);
    QStringList out;
    // The limit stops a tokenizer that fails to reach its end token from hanging the test; the
    // list then lacks "0@0:" and the comparison fails.
    for (int guard = 0; guard < 1000; ++guard) {
        const TToken t = parser.nextToken();
        // The kind is printed as its number. In the rows below 2 is a word, 3 a number, 4 a
        // string, 5 a comment, 6 the terminator, 7 a comma, 8 a bracket, 9 an operator and 0 the
        // end. The text is filled in last, so a percent sign in it is not taken for a placeholder.
        out << QStringLiteral("%1@%2:%3").arg(t.kind).arg(t.start).arg(t.text);
        if (t.kind == tkEnd)
            break;
    }
    return out;
}

} // namespace

// Lets the optional travel through a test data column; it has to stand outside any namespace and
// before its first use.
Q_DECLARE_METATYPE(std::optional<ErrorPosition>)

class TestTextParser : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tokens_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("expected");
        // Starts count from 1: "Token" fills 1 to 5 and the space is 6, so "unknown" starts at 7.
        QTest::newRow("server message with char")
            << "Token unknown - line 1, char 8"
            << QStringList{"2@1:Token", "2@7:unknown", "9@15:-", "2@17:line", "3@22:1",
                           "7@23:,",    "2@25:char",   "3@30:8", "0@0:"};
        QTest::newRow("server message with the offending word")
            << "Token unknown - line 1, char 8\nselct"
            << QStringList{"2@1:Token", "2@7:unknown", "9@15:-", "2@17:line",  "3@22:1",
                           "7@23:,",    "2@25:char",   "3@30:8", "2@32:selct", "0@0:"};
        QTest::newRow("create procedure")
            << "create procedure P" << QStringList{"2@1:create", "2@8:procedure", "2@18:P", "0@0:"};
        QTest::newRow("doubled quote stays in the string")
            << "'it''s'" << QStringList{"4@1:'it''s'", "0@0:"};
        QTest::newRow("identifier and terminator") << "a;" << QStringList{"2@1:a", "6@2:;", "0@0:"};
        // An open comment swallows the rest of the input and yields no token, just the end.
        // Unterminated strings behave the same way.
        QTest::newRow("unterminated comment dropped") << "/* never closed" << QStringList{"0@0:"};
        QTest::newRow("unterminated comment after a token")
            << "x /* open" << QStringList{"2@1:x", "0@0:"};
        QTest::newRow("unterminated string dropped") << "a 'open" << QStringList{"2@1:a", "0@0:"};
        QTest::newRow("closed comment keeps delimiters")
            << "a/* c */b" << QStringList{"2@1:a", "5@2:/* c */", "2@9:b", "0@0:"};
        // The star of the opening mark cannot also serve the closing one, so the comment stays
        // open and x is lost.
        QTest::newRow("slash star slash does not close") << "/*/ x" << QStringList{"0@0:"};
        QTest::newRow("only the opening quote ends a string")
            << "\"it's\" x" << QStringList{"4@1:\"it's\"", "2@8:x", "0@0:"};
        QTest::newRow("double quotes inside a single-quoted string")
            << "'say \"hi\"';" << QStringList{"4@1:'say \"hi\"'", "6@11:;", "0@0:"};
        QTest::newRow("the other quote does not close") << "\"a'b" << QStringList{"0@0:"};
        // A dollar sign before a letter is skipped, so a system table name arrives as two words.
        // Before a digit it belongs to the number, as $3 below shows.
        QTest::newRow("dollar splits identifiers")
            << "rdb$relations" << QStringList{"2@1:rdb", "2@5:relations", "0@0:"};
        // The sign is a token of its own, so code that reads numbers gets 104 and must look at the
        // token before it for the minus.
        QTest::newRow("minus is an operator, then the number")
            << "-104" << QStringList{"9@1:-", "3@2:104", "0@0:"};
        QTest::newRow("number forms")
            << "#12 $3 1.5E3 $x #"
            << QStringList{"3@1:#12", "3@5:$3", "3@8:1.5E3", "2@15:x", "0@0:"};
        // Neighbouring operator characters form one token, while brackets come one by one.
        QTest::newRow("operator run and brackets")
            << "a<>=(b)[c]" << QStringList{"2@1:a", "9@2:<>=", "8@5:(",  "2@6:b", "8@7:)",
                                           "8@8:[", "2@9:c",   "8@10:]", "0@0:"};
        // A lone star or slash is skipped like a space, unlike < or -, but still takes up a
        // position: _d1 starts at 14.
        QTest::newRow("separators skipped")
            << "a.b:c * / \t\r\n_d1" << QStringList{"2@1:a", "2@3:b", "2@5:c", "2@14:_d1", "0@0:"};
        // The ß in position 5 ends one word and is dropped; the next starts at 6.
        QTest::newRow("non-ASCII letters separate")
            << QString::fromUtf8("Straße") << QStringList{"2@1:Stra", "2@6:e", "0@0:"};
        QTest::newRow("bracket at the very end") << "f(" << QStringList{"2@1:f", "8@2:(", "0@0:"};
        QTest::newRow("only separators") << "  . " << QStringList{"0@0:"};
    }

    void tokens() {
        QFETCH(QString, input);
        QFETCH(QStringList, expected);
        QCOMPARE(tokensOf(input), expected);
    }

    void endTokenRepeatsAndLengthsMatch() {
        TTextParser parser("select x");
        TToken t = parser.nextToken();
        QCOMPARE(t.length, 6);
        t = parser.nextToken();
        QCOMPARE(t.length, 1);
        // Calling on past the end is allowed and keeps giving the end token. Its start of 0 cannot
        // be confused with a real token, because those count from 1.
        for (int i = 0; i < 3; ++i) {
            t = parser.nextToken();
            QCOMPARE(int(t.kind), int(tkEnd));
            QCOMPARE(t.start, 0);
            QCOMPARE(t.length, 0);
            QVERIFY(t.text.isEmpty());
        }
    }

    void emptyTextRaisesNoInput() {
        TTextParser parser;
        parser.setInput(QString());
        try {
            // The error comes from nextToken, as setInput above runs outside the try. Empty input
            // raises it, while input made of separators alone gives a plain end token.
            parser.nextToken();
            QFAIL("no error raised");
        } catch (const ETextParserError& e) {
            QCOMPARE(QString(e.what()), QString("No input"));
        }
    }

    void reusedWithNewInput() {
        TTextParser parser("create table T");
        parser.nextToken();
        parser.nextToken();
        // New input given halfway through the old one restarts the count, so "view" is at 7 and
        // not at a place carried on from the first text.
        parser.setInput("alter view V");
        QCOMPARE(parser.nextToken().text, QString("alter"));
        const TToken second = parser.nextToken();
        QCOMPARE(second.text, QString("view"));
        QCOMPARE(second.start, 7);
        QCOMPARE(parser.terminator(), QChar(';'));
    }

    void errorPosition_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<std::optional<ErrorPosition>>("expected");
        const std::optional<ErrorPosition> none;
        QTest::newRow("line and char")
            << "Token unknown - line 2, char 7" << std::optional(ErrorPosition{2, 7});
        QTest::newRow("Firebird column")
            << "Dynamic SQL Error\n-SQL error code = -104\n-Token unknown - line 1, column 8\n-frm"
            << std::optional(ErrorPosition{1, 8});
        QTest::newRow("upper case words")
            << "LINE 3 COLUMN 15" << std::optional(ErrorPosition{3, 15});
        QTest::newRow("negative values made absolute")
            << "line -3, char -4" << std::optional(ErrorPosition{3, 4});
        // Plain words between the keyword and its number do not matter, but another position word
        // does, as "line column 5" shows further down.
        QTest::newRow("words before the number are skipped")
            << "line is 12 and char at 5" << std::optional(ErrorPosition{12, 5});
        QTest::newRow("later mention wins")
            << "line 1, column 2 / line 4, column 9" << std::optional(ErrorPosition{4, 9});
        QTest::newRow("line only") << "Token unknown - line 2" << none;
        QTest::newRow("column only") << "at column 8" << none;
        QTest::newRow("no position") << "Dynamic SQL Error\n-SQL error code = -204" << none;
        // Zero for both means no position; a zero line with a real column still counts, as in the
        // next row.
        QTest::newRow("both zero") << "line 0, column 0" << none;
        QTest::newRow("line zero column given")
            << "line 0, column 5" << std::optional(ErrorPosition{0, 5});
        QTest::newRow("decimal number ignored") << "line 1.5, column 3" << none;
        // The tokenizer accepts #2 as a number, so it has to be turned away here, like 1.5 above.
        QTest::newRow("hash number ignored") << "line #2, column 3" << none;
        // The value does not fit a 32-bit int and is ignored rather than cut down.
        QTest::newRow("too large ignored") << "line 99999999999, column 3" << none;
        QTest::newRow("line word without a number") << "line column 5" << none;
        // The first "Column" has no number of its own and must not take the 2 that belongs to
        // "line".
        QTest::newRow("position word inside the message")
            << "Column unknown\n-NOSUCH\n-At line 2, column 8"
            << std::optional(ErrorPosition{2, 8});
        // The offending word is quoted after the position, and a trailing "line" without a number
        // must not undo the position already found.
        QTest::newRow("offending word is line")
            << "Token unknown - line 2, column 1\n-line" << std::optional(ErrorPosition{2, 1});
        // The 2 at the end is the offending token and must not replace column 10.
        QTest::newRow("offending word is a number")
            << "Dynamic SQL Error\n-SQL error code = -104\n-Token unknown - line 1, column 10\n-2"
            << std::optional(ErrorPosition{1, 10});
        QTest::newRow("empty") << "" << none;
    }

    void errorPosition() {
        QFETCH(QString, message);
        QFETCH(std::optional<ErrorPosition>, expected);
        const auto found = findErrorPosition(message);
        QCOMPARE(found.has_value(), expected.has_value());
        // found is read only when a position is expected; the comparison above has by then left
        // the test if it is empty.
        if (expected) {
            QCOMPARE(found->line, expected->line);
            QCOMPARE(found->column, expected->column);
        }
    }

    // Firebird's own messages, from statements that point at a known word.
    void firebirdMessages_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("messagePart");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("wordAtPosition");
        // The expected word is "where 1" because "where" alone would also fit the first where, at
        // column 28.
        QTest::newRow("token unknown") << "select 1 from rdb$database where where 1 = 1"
                                       << "Token unknown - line 1, column 34" << 1 << "where 1";
        QTest::newRow("offending token is a number")
            << "select 1, 2 3 from rdb$database"
            << "Token unknown - line 1, column 13" << 1 << "3 from";
        QTest::newRow("column unknown on line 2") << "select 1,\n       nosuch from rdb$database"
                                                  << "At line 2, column 8" << 2 << "nosuch";
        // The server counts bytes: the three umlauts add three, so nosuch is at column 23 there
        // but at character 20 in the editor.
        QTest::newRow("bytes of UTF-8 before the word")
            << QString::fromUtf8("select 'ÄÖÜ' as a, nosuch from rdb$database")
            << "At line 1, column 23" << 1 << "nosuch";
    }

    void firebirdMessages() {
        QFETCH(QString, sql);
        QFETCH(QString, messagePart);
        QFETCH(int, line);
        QFETCH(QString, wordAtPosition);
        TempDatabase db;
        QVERIFY2(db.isValid(), qPrintable(db.error()));
        // Stays empty if the statement unexpectedly succeeds, and the check for messagePart then
        // fails.
        QString message;
        try {
            db.exec(sql);
        } catch (const std::runtime_error& e) {
            message = QString::fromUtf8(e.what());
        }
        QVERIFY2(message.contains(messagePart), qPrintable(message));
        const auto position = findErrorPosition(message);
        QVERIFY2(position.has_value(), qPrintable(message));
        QCOMPARE(position->line, line);
        // The column counts bytes; the editor maps it to its caret.
        TSyntaxMemoWithStuff editor;
        editor.setText(sql);
        const QPoint caret = editor.caretFromServer(position->line, position->column);
        QCOMPARE(caret.y(), line);
        const QString lineText = sql.split('\n').at(line - 1);
        // Reads the line at the caret, less 1 for the zero-based mid(), to prove that message,
        // parser and editor agree on the same word.
        QCOMPARE(lineText.mid(caret.x() - 1, wordAtPosition.size()), wordAtPosition);
    }
};

TARNWELL_TEST_MAIN(TestTextParser)
#include "tst_textparser.moc"
