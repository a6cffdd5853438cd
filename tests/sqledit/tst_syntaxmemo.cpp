/*
 * Drives a real editor widget through its public calls and through simulated keys and mouse
 * clicks, then checks caret, text and line marks. The thread through the slots is the conversion
 * between three ways of counting: server positions in 1-based lines and byte columns, carets as
 * 1-based (column, line) points in characters, and the zero-based lines and indexes of the
 * underlying Scintilla widget. Each slot creates its own editor, so no text or option carries over
 * between slots. Those that depend on pixel positions or key events wait until the window is
 * exposed.
 */
#include "TestEnvironment.h"

#include "textedit/FindDialog.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace tarnwell;

class TestSyntaxMemo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void serverPosition_data();
    void serverPosition();
    void errorLineAttributeOnNonAsciiLine();
    void bookmarks();
    void caretSelectionAndLines();
    void positionUnderMousePoint();
    void filesAndModifiedFlag();
    void findNextFromCaret();
    void modesAndNotifications();
};

void TestSyntaxMemo::serverPosition_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("byteColumn");
    QTest::addColumn<QPoint>("caret"); // (column, line) in characters

    QTest::newRow("ascii") << "select\nselct x" << 2 << 1 << QPoint(1, 2);
    // Eight bytes for select, the space and the quote, six for the three letters, then quote and
    // space, put f at byte 17. In characters that is 8 + 3 + 2 + 1 = 14.
    QTest::newRow("two-byte letters before the column")
        << "select 'äöü' frm x" << 1 << 17 << QPoint(14, 1);
    // The two signs fill bytes 4 to 9, so byte 10 is the closing quote, the sixth character.
    QTest::newRow("three-byte sign before the column") << "x '€€' y" << 1 << 10 << QPoint(6, 1);
    // The letter covers bytes 2 and 3; byte 3 is its second half and still maps to character 2.
    QTest::newRow("column inside a character means that character")
        << "'ä'b" << 1 << 3 << QPoint(2, 1);
    // The line end is one past the last character, so "ab" gives column 3.
    QTest::newRow("column past the end clamps to the line end")
        << "ab\ncd" << 1 << 50 << QPoint(3, 1);
    QTest::newRow("line past the end clamps to the last line")
        << "ab\ncd" << 9 << 2 << QPoint(2, 2);
    QTest::newRow("CR LF text") << "a\r\nbä c" << 2 << 5 << QPoint(4, 2);
}

void TestSyntaxMemo::serverPosition() {
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(int, byteColumn);
    QFETCH(QPoint, caret);
    TSyntaxMemoWithStuff editor;
    editor.setText(text);
    QCOMPARE(editor.caretFromServer(line, byteColumn), caret);
    int l = 0, index = 0;
    // Checks the second conversion against the first: the byte position is turned back into a
    // zero-based line and character index, and adding 1 to both must give the same caret.
    editor.lineIndexFromPosition(editor.positionFromServer(line, byteColumn), &l, &index);
    QCOMPARE(QPoint(index + 1, l + 1), caret);
}

void TestSyntaxMemo::errorLineAttributeOnNonAsciiLine() {
    // What the SQL editor does with "Token unknown - line 2, column 16".
    TSyntaxMemoWithStuff editor;
    editor.setText("select *\nfrom \"Bücher\" whre x = 1\norder by 1");
    // The ü takes two bytes, so whre starts at byte 16 but at character 15.
    const QPoint at = editor.caretFromServer(2, 16);
    QCOMPARE(at, QPoint(15, 2));
    editor.setCaretXY(at.x(), at.y());
    QCOMPARE(editor.caretXY(), at);
    // The end position is exclusive: bytes 16 to 19 hold the four letters of whre.
    QCOMPARE(editor.text(editor.positionFromServer(2, 16), editor.positionFromServer(2, 20)),
             QStringLiteral("whre"));

    editor.setLineAttribute(at.y(), 255, 0xffffff);
    QCOMPARE(editor.lineAttribute(2).background, 255);
    QCOMPARE(editor.lineAttribute(2).foreground, 0xffffff);
    // A background of -1 means that the line has no attribute.
    QCOMPARE(editor.lineAttribute(1).background, -1);
    QCOMPARE(editor.lineAttribute(3).background, -1);
    // markersAtLine counts lines from 0, so index 1 is the line that lineAttribute calls 2.
    QVERIFY(editor.markersAtLine(1) != 0);

    // The attribute moves with its line and stays until reset.
    editor.setCursorPosition(0, 0);
    editor.insert("-- note\n");
    QCOMPARE(editor.lineAttribute(3).background, 255);
    QCOMPARE(editor.lineAttribute(2).background, -1);
    // Passing -1 as the background removes the attribute, and the marker on that line goes with
    // it.
    editor.setLineAttribute(3, -1, 0);
    QCOMPARE(editor.lineAttribute(3).background, -1);
    QCOMPARE(editor.markersAtLine(2), 0u);
    // Lines outside the text are ignored.
    editor.setLineAttribute(99, 255, 0);
    QCOMPARE(editor.lineAttribute(99).background, -1);
}

void TestSyntaxMemo::bookmarks() {
    TSyntaxMemoWithStuff editor;
    editor.setText("one\ntwo\nthree\nfour");
    for (int n = 0; n < TSyntaxMemoWithStuff::kBookmarkCount; ++n)
        QVERIFY(!editor.isBookmarkSet(n));

    // Mind the order: setBookmark takes number, line, column, while bookmark() returns a point of
    // (column, line), so 3, 4 comes back as (4, 3).
    editor.setBookmark(0, 3, 4);
    editor.setBookmark(9, 4, 1);
    QVERIFY(editor.isBookmarkSet(0));
    QCOMPARE(editor.bookmark(0), QPoint(4, 3));
    QVERIFY(editor.gotoBookmark(0));
    QCOMPARE(editor.caretXY(), QPoint(4, 3));

    // Setting a number again moves it; other numbers are untouched.
    editor.setBookmark(0, 1, 2);
    QCOMPARE(editor.bookmark(0), QPoint(2, 1));
    QCOMPARE(editor.bookmark(9), QPoint(1, 4));

    // Bookmarks follow their lines as lines are added and removed above them.
    editor.setCursorPosition(0, 0);
    editor.insert("zero\n");
    QCOMPARE(editor.bookmark(0), QPoint(2, 2));
    QCOMPARE(editor.bookmark(9), QPoint(1, 5));
    editor.setSelection(0, 0, 2, 0);
    editor.removeSelectedText();
    QCOMPARE(editor.bookmark(9), QPoint(1, 3));
    QVERIFY(editor.gotoBookmark(9));
    QCOMPARE(editor.caretXY(), QPoint(1, 3));

    editor.clearBookmark(0);
    QVERIFY(!editor.isBookmarkSet(0));
    editor.setBookmark(10, 1, 1); // out of range numbers are ignored
    editor.setBookmark(-1, 1, 1);
    QVERIFY(!editor.isBookmarkSet(10));
}

void TestSyntaxMemo::caretSelectionAndLines() {
    TSyntaxMemoWithStuff editor;
    editor.setTextLines({"select ä,", "  b from t"});
    QCOMPARE(editor.lines(), 2);
    QCOMPARE(editor.textLines(), QStringList({"select ä,", "  b from t"}));
    // Column 9 lies between ä, the eighth character, and the comma, so the inserted ö goes before
    // the comma and the caret moves on by one.
    editor.setCaretXY(9, 1);
    QCOMPARE(editor.caretXY(), QPoint(9, 1));
    editor.insertAtCaret("ö");
    QCOMPARE(editor.caretXY(), QPoint(10, 1));
    QCOMPARE(editor.textLines().first(), QStringLiteral("select äö,"));

    // The start is a zero-based offset: 7 characters of "select " come first, then the two
    // letters.
    editor.setSel(7, 2); // characters, not bytes
    QCOMPARE(editor.selectedText(), QStringLiteral("äö"));
    QCOMPARE(editor.selStart(), 7);
    QCOMPARE(editor.selLength(), 2);
    editor.selectAll();
    QCOMPARE(editor.selLength(), editor.text().size());
}

void TestSyntaxMemo::positionUnderMousePoint() {
    TSyntaxMemoWithStuff editor;
    editor.resize(400, 200);
    editor.setText("abc\ndefgh");
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    const long pos = editor.positionFromLineIndex(1, 3);
    // The small offsets move the point from the character's corner to just inside it, so that
    // rounding does not pick a neighbour.
    const QPoint p(static_cast<int>(
                       editor.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos)) +
                       1,
                   static_cast<int>(
                       editor.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos)) +
                       2);
    QCOMPARE(editor.positionAtPoint(p), QPoint(4, 2));
    // Far from the text the result is (0, 0), which cannot be a real position because both numbers
    // start at 1.
    QCOMPARE(editor.positionAtPoint(QPoint(390, 190)), QPoint(0, 0));
}

void TestSyntaxMemo::filesAndModifiedFlag() {
    QTemporaryDir dir;
    const QString file = dir.filePath("q.sql");
    TSyntaxMemoWithStuff editor;
    editor.setText("select 'ÄÖ€' from rdb$database;\n");
    QString error;
    QVERIFY2(editor.saveToFile(file, &error), qPrintable(error));

    TSyntaxMemoWithStuff other;
    QVERIFY(other.loadFromFile(file));
    QCOMPARE(other.text(), editor.text());
    other.setModified(false);
    QVERIFY(!other.isModified());
    // A real key press, not a call, has to set the flag, and resetting it must work again
    // afterwards.
    QTest::keyClick(&other, Qt::Key_X);
    QVERIFY(other.isModified());
    other.setModified(false);
    QVERIFY(!other.isModified());

    QVERIFY(!other.loadFromFile(dir.filePath("missing.sql"), &error));
    QVERIFY(!error.isEmpty());
    // Saving fails when the folder is missing; it is not created on the way.
    QVERIFY(!editor.saveToFile(dir.filePath("no/such/dir/x.sql"), &error));
}

void TestSyntaxMemo::findNextFromCaret() {
    TSyntaxMemoWithStuff editor;
    editor.setText("select a from t\nwhere a = 1 and A = 2");
    // The first flag asks for the same case and the second for whole words; the "a" in "and" is
    // therefore skipped here and in the search for "A" below.
    editor.setSearchOptions({"a", true, true});
    editor.setCaretXY(1, 1);
    QVERIFY(editor.findNext());
    // The caret ends behind the match, at 9 for the a in column 8, so the next search starts after
    // it.
    QCOMPARE(editor.caretXY(), QPoint(9, 1));
    QVERIFY(editor.findNext());
    QCOMPARE(editor.caretXY(), QPoint(8, 2));
    QVERIFY(!editor.findNext()); // "A" differs in case; no wrap
    editor.setSearchOptions({"A", false, true});
    editor.setCaretXY(1, 2);
    QVERIFY(editor.findNext());
    QVERIFY(editor.findNext());
    QCOMPARE(editor.selectedText(), QStringLiteral("A"));
    QCOMPARE(editor.caretXY(), QPoint(18, 2));

    // The dialog stores its options in the editor.
    FindDialog dialog(&editor);
    // Back to the top, because the search does not wrap and "where" has to lie ahead of the caret.
    editor.setCaretXY(1, 1);
    auto* edit = dialog.findChild<QLineEdit*>();
    QVERIFY(edit);
    edit->setText("where");
    QVERIFY(dialog.findNext());
    QCOMPARE(editor.searchOptions().text, QStringLiteral("where"));
    QCOMPARE(editor.selectedText(), QStringLiteral("where"));
}

void TestSyntaxMemo::modesAndNotifications() {
    TSyntaxMemoWithStuff editor;
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // The spies are connected before the first edit, since a spy records only signals sent after
    // it was made.
    QSignalSpy keyDowns(&editor, &TSyntaxMemoWithStuff::keyDown);
    QSignalSpy keyPresses(&editor, &TSyntaxMemoWithStuff::keyPress);
    QSignalSpy mouseDowns(&editor, &TSyntaxMemoWithStuff::mouseDown);
    QSignalSpy changes(&editor, &QsciScintilla::textChanged);

    editor.setText("abc");
    editor.setCaretXY(1, 1);
    // In overwrite mode X and Y replace a and b. Once insert mode is back, Z pushes c to the
    // right.
    editor.setInsertMode(false);
    QTest::keyClicks(&editor, "XY");
    QCOMPARE(editor.text(), QStringLiteral("XYc"));
    editor.setInsertMode(true);
    QVERIFY(editor.insertMode());
    QTest::keyClicks(&editor, "Z");
    QCOMPARE(editor.text(), QStringLiteral("XYZc"));
    QCOMPARE(keyDowns.size(), 3);
    QCOMPARE(keyPresses.size(), 3);
    QCOMPARE(keyPresses.last().first().value<QChar>(), QChar('Z'));
    // A lower bound, because setText also changes the text and one overwritten letter may be
    // reported more than once.
    QVERIFY(changes.size() >= 3);
    // The click goes to the viewport, the child widget that receives mouse events in a Qt scroll
    // area.
    QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, QPoint(20, 5));
    QCOMPARE(mouseDowns.size(), 1);

    editor.setText("  indented");
    editor.setAutoIndent(true);
    // Column 11 is the end of the ten-character line. Return copies its two leading spaces, which
    // leaves the caret in column 3.
    editor.setCaretXY(11, 1);
    QTest::keyClick(&editor, Qt::Key_Return);
    QCOMPARE(editor.caretXY(), QPoint(3, 2));
}

TARNWELL_TEST_MAIN(TestSyntaxMemo)
#include "tst_syntaxmemo.moc"
