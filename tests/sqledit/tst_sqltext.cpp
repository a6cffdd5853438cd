/*
 * Pins down the SQL text helpers behind the editor by feeding them fixed inputs and comparing
 * exact outputs: keyword lists, the byte styler, template expansion and the completion word list.
 * Slots with a matching _data method are run by Qt Test once per row of that table, and the others
 * build their input in place. Styler results go through styleMap first, so a wrong byte shows up
 * as a wrong letter in a readable string. The slots share no members and can run in any order.
 */
#include "TestEnvironment.h"

#include "core/KeywordList.h"
#include "core/SettingsStore.h"
#include "core/Workspace.h"
#include "textedit/SqlKeywords.h"
#include "textedit/SqlStyler.h"
#include "textedit/TemplateText.h"
#include "textedit/WordList.h"

using namespace tarnwell;

namespace {

// One letter per byte: d default, i identifier, s string, n number, c comment,
// o operator, k keyword.
QString styleMap(const QByteArray& styles) {
    QString out;
    for (char s : styles) {
        switch (s) {
        case StyleDefault:
            out += 'd';
            break;
        case StyleIdentifier:
            out += 'i';
            break;
        case StyleString:
            out += 's';
            break;
        case StyleNumber:
            out += 'n';
            break;
        case StyleComment:
            out += 'c';
            break;
        case StyleOperator:
            out += 'o';
            break;
        case StyleKeyword:
            out += 'k';
            break;
        // A style outside the seven known ones becomes '?', which no expected string contains, so
        // the comparison fails instead of a byte silently dropping out.
        default:
            out += '?';
            break;
        }
    }
    return out;
}

} // namespace

class TestSqlText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keywordTables();
    void styleSql_data();
    void styleSql();
    void expandTemplate_data();
    void expandTemplate();
    void completionText_data();
    void completionText();
    void wordListFollowsSwitches();
    void prefixMatching();
};

void TestSqlText::keywordTables() {
    QCOMPARE(sqlKeywords().size(), 97);
    // The duplicate is part of the expected list: it counts towards the 97, and prefixMatching
    // relies on it for its two "th" hits.
    QCOMPARE(sqlKeywords().count("then"), 2);
    QCOMPARE(sqlKeywords().first(), QStringLiteral("alter"));
    QCOMPARE(sqlKeywords().last(), QStringLiteral("old"));
    // The highlighter knows every Firebird 3 keyword, reserved or not, and
    // its own words besides.
    const QStringList& highlight = sqlHighlightKeywords();
    // A set drops repeated words, so equal sizes prove that the highlight list has no duplicates,
    // unlike sqlKeywords().
    QCOMPARE(QSet<QString>(highlight.begin(), highlight.end()).size(), highlight.size());
    // contains() compares case-sensitively and the highlight list is in lower case, so the
    // Firebird names are lowered first.
    for (const QString& k : firebirdKeywords())
        QVERIFY2(highlight.contains(k.toLower()), qPrintable(k));
    for (const char* own : {"new", "old", "public", "whenever", "suspend"})
        QVERIFY2(highlight.contains(QLatin1String(own)), own);
}

void TestSqlText::styleSql_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("inComment");
    QTest::addColumn<QString>("styles");

    QTest::newRow("keywords any case")
        << QByteArray("Select x FROM t") << false << QString("kkkkkkdidkkkkdi");
    QTest::newRow("Firebird 3 keywords")
        << QByteArray("create or alter package body p as begin end; recreate table t (b bigint, ok "
                      "boolean)")
        << false
        << QString("kkkkkkdkkdkkkkkdkkkkkkkdkkkkdidkkdkkkkkdkkkodkkkkkkkkdkkkkkdidoidkkkkkkodiidkkk"
                   "kkkko");
    QTest::newRow("multi-char operators")
        << QByteArray("a<>b||c>=1") << false << QString("iooiooioon");
    // The doubled quote neither ends the string nor starts a new one: the seven bytes of 'it''s'
    // stay in string style.
    QTest::newRow("string with doubled quote")
        << QByteArray("'it''s' x") << false << QString("sssssssdi");
    QTest::newRow("quoted identifier is not a keyword")
        << QByteArray("\"select\"") << false << QString("iiiiiiii");
    QTest::newRow("block comment spans lines, newline keeps comment style")
        << QByteArray("a /* x\ny */ b") << false << QString("idcccccccccdi");
    QTest::newRow("continues an open comment")
        << QByteArray("x */ select") << true << QString("ccccdkkkkkk");
    // The line break after a line comment gets the default style, while one inside a block comment
    // keeps the comment style, as the row above shows.
    QTest::newRow("line comment ends before the line break")
        << QByteArray("-- hi\nend") << false << QString("cccccdkkk");
    QTest::newRow("numbers") << QByteArray("1.5e3 .5") << false << QString("nnnnndnn");
    // The letter takes two bytes in UTF-8, so with the x there are three styles for two
    // characters.
    QTest::newRow("non-ASCII identifier bytes")
        << QByteArray("\xc3\xa4x") << false << QString("iii");
}

void TestSqlText::styleSql() {
    // QFETCH finds a column by name, so these variables must keep the names and types that
    // styleSql_data gives to addColumn.
    QFETCH(QByteArray, text);
    QFETCH(bool, inComment);
    QFETCH(QString, styles);
    QCOMPARE(styleMap(styleSqlText(text, inComment)), styles);
}

void TestSqlText::expandTemplate_data() {
    QTest::addColumn<QStringList>("body");
    QTest::addColumn<int>("indent");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");

    // The first line gets no indent because it goes where the caret already stands. "select " is 7
    // characters long, hence caret 7.
    QTest::newRow("indent from the second line, caret mark removed")
        << QStringList{"select ^", "from"} << 4 << QString("select \n    from\n") << 7;
    QTest::newRow("only the first mark is the caret")
        << QStringList{"a^b", "c^d"} << 0 << QString("ab\nc^d\n") << 1;
    QTest::newRow("no mark") << QStringList{"commit;"} << 2 << QString("commit;\n") << -1;
    // The offset counts the inserted indent: 6 characters for "begin" and its line break, plus 2
    // spaces, make 8.
    QTest::newRow("mark on an indented line")
        << QStringList{"begin", "^", "end"} << 2 << QString("begin\n  \n  end\n") << 8;
    QTest::newRow("negative indent counts as none")
        << QStringList{"a", "b"} << -3 << QString("a\nb\n") << -1;
}

void TestSqlText::expandTemplate() {
    QFETCH(QStringList, body);
    QFETCH(int, indent);
    QFETCH(QString, text);
    QFETCH(int, caret);
    const ExpandedTemplate out = expandTemplateBody(body, indent, "\n");
    QCOMPARE(out.text, text);
    QCOMPARE(out.caretOffset, caret);
}

void TestSqlText::completionText_data() {
    QTest::addColumn<QString>("insertText");
    QTest::addColumn<QString>("text");
    QTest::newRow("as stored") << "ORDERS"
                               << "ORDERS";
    // Only the line break goes; the caret mark stays in the completion text.
    QTest::newRow("line breaks dropped") << "get_\r\nname(^)"
                                         << "get_name(^)";
}

void TestSqlText::completionText() {
    QFETCH(QString, insertText);
    QFETCH(QString, text);
    QCOMPARE(tarnwell::completionText(insertText), text);
}

void TestSqlText::wordListFollowsSwitches() {
    Settings s;
    s.ZoruSQLKeywords = true;
    s.ZoruTableNames = true;
    s.ZoruGeneratorNames = true;
    NameCaches caches;
    // All four caches are filled, but no switch is turned on here for views or fields, so V_EMP
    // and EMP_NO must be missing from the result.
    caches.TableNames = {"EMPLOYEE"};
    caches.ViewNames = {"V_EMP"};
    caches.FieldNames = {"EMP_NO"};
    caches.GeneratorNames = {"GEN_EMP"};
    const TWordList list = buildWordList(s, caches, {"select", "from"});
    QStringList got;
    for (const auto& w : list)
        got << itemTypeLabel(w.ItemType) + ":" + w.MatchItem + "=" + w.InsertText;
    QCOMPARE(got, QStringList({"SQL:select=select", "SQL:from=from", "Relation:EMPLOYEE=EMPLOYEE",
                               "Generator:GEN_EMP=GEN_EMP"}));

    // The caches are still full and a keyword is still passed in, so an empty list shows that the
    // switches alone decide.
    s.ZoruSQLKeywords = false;
    s.ZoruTableNames = false;
    s.ZoruGeneratorNames = false;
    QVERIFY(buildWordList(s, caches, {"select"}).isEmpty());
}

void TestSqlText::prefixMatching() {
    TWordList list;
    for (const QString& k : sqlKeywords())
        list.append({itSQL, k, k});
    QCOMPARE(matchWordList(list, "SEL").size(), 1);
    // matchWordList returns indexes into the list, not words, so a hit has to be looked up in the
    // same list.
    QCOMPARE(list[matchWordList(list, "sel").first()].MatchItem, QStringLiteral("select"));
    QCOMPARE(matchWordList(list, "th").size(), 2); // "then" is listed twice
    // An empty prefix matches nothing, rather than the whole list.
    QVERIFY(matchWordList(list, "").isEmpty());
    QVERIFY(matchWordList(list, "zz").isEmpty());
}

// The moc include below has to follow the class, because a Q_OBJECT class defined in a .cpp file
// gets its meta-object code from there.
TARNWELL_TEST_MAIN(TestSqlText)
#include "tst_sqltext.moc"
