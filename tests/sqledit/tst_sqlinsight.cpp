/*
 * Drives the SQL editor with simulated keys and checks its two popups: the completion list, which
 * opens from a timer after typing, and the template list, which Ctrl+J opens when no known
 * shortcut stands before the caret. Qt Test runs init() before and cleanup() after each test and
 * each data row, so words, templates and text start the same. The 800 ms delay is not waited out:
 * type() sends the keys, then firePopupTimer() raises the timeout by hand. The focus test builds
 * its own window, because it needs a second widget to take the focus.
 */
#include "TestEnvironment.h"

#include "core/KeywordList.h"
#include "textedit/InsightPopup.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTimer>
#include <memory>

using namespace tarnwell;

// Qt Test finds its tests through the private slots, so a new one must be declared here as a slot
// or it does not run.
class TestSQLInsight : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void completionNarrowsAndHidesOnExactWord();
    void separatorAcceptsMissingLetters_data();
    void separatorAcceptsMissingLetters();
    void tabHidesWithoutAccepting();
    void upDownMoveSelectionAndEnterAcceptsIt();
    void caretMarkInInsertTextPlacesCaret();
    void backspaceToEmptyPrefixHides();
    void keywordsFromTheKeyboardWithoutPauseShowNothing();
    void popupHidesOnMouseAndResize();
    void popupHidesWhenFocusLeaves();
    void ctrlJExpandsWithIndentAndCaret();
    void ctrlJWithoutMatchOffersTemplates();
    void templatePopupEscapeAndOtherKeys();
    void ctrlJWithNoTemplatesShowsNothing();
    void extraKeys();

private:
    void type(const QString& text) { QTest::keyClicks(m_editor.get(), text); }
    void firePopupTimer();

    std::unique_ptr<TSyntaxMemoWithStuff> m_editor;
};

void TestSQLInsight::init() {
    m_editor = std::make_unique<TSyntaxMemoWithStuff>();
    m_editor->resize(500, 300);
    for (const QString& k : sqlKeywords())
        m_editor->WordList().append({itSQL, k, k});
    m_editor->WordList().append({itTable, "CUSTOMERS", "CUSTOMERS"});
    // The order matters: ctrlJWithoutMatchOffersTemplates() expects dw in row 1 and reaches cm
    // with two Down keys. The ^ marks where the caret goes after insertion; cm has none and covers
    // that case.
    m_editor->SQLInsightList() = {{"sf", "select from", {"select ^", "from"}},
                                  {"dw", "delete where", {"delete from ^", "where"}},
                                  {"cm", "commit", {"commit;"}}};
    m_editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
    m_editor->activateWindow();
    m_editor->setFocus();
}

void TestSQLInsight::cleanup() {
    m_editor.reset();
}

// Stands in for the delay running out. The timer must already be active, so this also checks that
// the typing before it armed the timer. Stopping it first keeps the real timeout from coming later
// as a second one.
void TestSQLInsight::firePopupTimer() {
    QVERIFY(m_editor->popupTimer()->isActive());
    m_editor->popupTimer()->stop();
    // timeout is a private signal of QTimer, so it is raised by name through the meta-object.
    QVERIFY(QMetaObject::invokeMethod(m_editor->popupTimer(), "timeout"));
}

// Follows one word to its end: "sel" arms the timer, "sele" keeps the open list up without another
// timeout, and "select" closes it because no letters are missing.
void TestSQLInsight::completionNarrowsAndHidesOnExactWord() {
    TfrmInsight* popup = m_editor->completionPopup();
    QCOMPARE(m_editor->ListDelay(), 800);
    QCOMPARE(popup->size(), QSize(250, 100));

    type("sel");
    QCOMPARE(m_editor->typedPrefix(), QStringLiteral("sel"));
    QVERIFY(!popup->isVisible()); // only after the delay
    QCOMPARE(m_editor->popupTimer()->interval(), 800);
    firePopupTimer();
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->rowCount(), 1);
    QCOMPARE(popup->row(0).left, QStringLiteral("SQL"));
    QCOMPARE(popup->row(0).bold, QStringLiteral("select"));
    QCOMPARE(popup->currentRow(), 0);
    QVERIFY(m_editor->hasFocus());

    type("e");
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->rowCount(), 1);

    type("ct");
    QVERIFY(!popup->isVisible());
    QVERIFY(!m_editor->popupTimer()->isActive());
    QCOMPARE(m_editor->text(), QStringLiteral("select"));
}

void TestSQLInsight::separatorAcceptsMissingLetters_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("expected");
    QTest::newRow("(") << "sel"
                       << "("
                       << "select(";
    // The word replaces the prefix as stored, whatever case was typed.
    QTest::newRow(",") << "SEL"
                       << ","
                       << "select,";
    QTest::newRow("table name") << "cust"
                                << " "
                                << "CUSTOMERS ";
    QTest::newRow("space") << "upd"
                           << " "
                           << "update ";
    QTest::newRow(".") << "wher"
                       << "."
                       << "where.";
}

void TestSQLInsight::separatorAcceptsMissingLetters() {
    QFETCH(QString, typed);
    QFETCH(QString, separator);
    QFETCH(QString, expected);
    type(typed);
    firePopupTimer();
    QVERIFY(m_editor->completionPopup()->isVisible());
    type(separator);
    QCOMPARE(m_editor->text(), expected);
    QVERIFY(!m_editor->completionPopup()->isVisible());
    QVERIFY(m_editor->typedPrefix().isEmpty());
    // caretXY() is column, then line, both counted from 1. "select(" has 7 characters, so the
    // caret stands in column 8, behind the separator.
    QCOMPARE(m_editor->caretXY(), QPoint(expected.size() + 1, 1));
}

// Tab closes the list but still reaches the text as a tab character, so "sel" is not completed and
// the prefix ends.
void TestSQLInsight::tabHidesWithoutAccepting() {
    type("sel");
    firePopupTimer();
    QTest::keyClick(m_editor.get(), Qt::Key_Tab);
    QVERIFY(!m_editor->completionPopup()->isVisible());
    QCOMPARE(m_editor->text(), QStringLiteral("sel\t"));
    QVERIFY(m_editor->typedPrefix().isEmpty());
}

void TestSQLInsight::upDownMoveSelectionAndEnterAcceptsIt() {
    type("de");
    firePopupTimer();
    TfrmInsight* popup = m_editor->completionPopup();
    QStringList rows;
    for (int i = 0; i < popup->rowCount(); ++i)
        rows << popup->row(i).bold;
    // These rows come from sqlKeywords(); adding or removing a keyword that starts with "de"
    // shifts them and the row numbers used below.
    QCOMPARE(rows, QStringList({"decimal", "declare", "default", "delete", "desc"}));

    QTest::keyClick(m_editor.get(), Qt::Key_Up); // not above the first row
    QCOMPARE(popup->currentRow(), 0);
    for (int i = 0; i < 7; ++i) // not below the last row
        QTest::keyClick(m_editor.get(), Qt::Key_Down);
    QCOMPARE(popup->currentRow(), 4);
    // From row 4 back to row 3, which is "delete", the word that Enter accepts below.
    QTest::keyClick(m_editor.get(), Qt::Key_Up);
    QCOMPARE(m_editor->caretXY(), QPoint(3, 1)); // the arrows did not move the caret

    QTest::keyClick(m_editor.get(), Qt::Key_Return);
    // Enter fills in the word and is then typed as well, hence the empty second line.
    QCOMPARE(m_editor->textLines(), QStringList({"delete", ""}));
}

void TestSQLInsight::caretMarkInInsertTextPlacesCaret() {
    // Replaces the whole word list, so this entry is the only candidate for "subs".
    m_editor->WordList() = {{itFunction, "substring", "substring(^ from 1)"}};
    type("subs");
    firePopupTimer();
    QCOMPARE(m_editor->completionPopup()->row(0).trailing, QStringLiteral("substring(^ from 1)"));
    type("(");
    // The mark takes the caret and the "(" is consumed.
    QCOMPARE(m_editor->text(), QStringLiteral("substring( from 1)"));
    // "substring(" has 10 characters, so the place of the mark is column 11.
    QCOMPARE(m_editor->caretXY(), QPoint(11, 1));
}

void TestSQLInsight::backspaceToEmptyPrefixHides() {
    type("fr");
    firePopupTimer();
    QVERIFY(m_editor->completionPopup()->isVisible());
    QTest::keyClick(m_editor.get(), Qt::Key_Backspace);
    QVERIFY(m_editor->completionPopup()->isVisible());
    QCOMPARE(m_editor->typedPrefix(), QStringLiteral("f"));
    QTest::keyClick(m_editor.get(), Qt::Key_Backspace);
    QVERIFY(!m_editor->completionPopup()->isVisible());
    QVERIFY(m_editor->text().isEmpty());
}

void TestSQLInsight::keywordsFromTheKeyboardWithoutPauseShowNothing() {
    type("select * from x where ");
    QVERIFY(!m_editor->completionPopup()->isVisible());
    QCOMPARE(m_editor->text(), QStringLiteral("select * from x where "));
    type("zz");
    QVERIFY(!m_editor->popupTimer()->isActive()); // nothing matches
}

void TestSQLInsight::popupHidesOnMouseAndResize() {
    type("sel");
    firePopupTimer();
    QTest::mouseClick(m_editor->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!m_editor->completionPopup()->isVisible());
    QVERIFY(m_editor->typedPrefix().isEmpty());

    type(" sel");
    firePopupTimer();
    QVERIFY(m_editor->completionPopup()->isVisible());
    // init() made the editor 500 by 300; the size has to differ, since setting the same size sends
    // no resize event.
    m_editor->resize(520, 310);
    QVERIFY(!m_editor->completionPopup()->isVisible());
}

void TestSQLInsight::popupHidesWhenFocusLeaves() {
    QWidget window;
    auto* editor = new TSyntaxMemoWithStuff(&window);
    auto* other = new QLineEdit(&window);
    editor->setGeometry(0, 0, 400, 200);
    other->setGeometry(0, 210, 400, 20);
    editor->WordList() = {{itSQL, "select", "select"}};
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    editor->setFocus();
    QTest::keyClicks(editor, "se");
    // firePopupTimer() works on m_editor only, so the timeout is raised directly for this editor.
    QVERIFY(QMetaObject::invokeMethod(editor->popupTimer(), "timeout"));
    QVERIFY(editor->completionPopup()->isVisible());
    QVERIFY(editor->hasFocus());

    // Moving the window hides it too.
    window.move(window.pos() + QPoint(10, 10));
    QVERIFY(!editor->completionPopup()->isVisible());

    QTest::keyClick(editor, Qt::Key_L);
    QVERIFY(QMetaObject::invokeMethod(editor->popupTimer(), "timeout"));
    QVERIFY(editor->completionPopup()->isVisible());
    other->setFocus();
    QVERIFY(!editor->completionPopup()->isVisible());
}

void TestSQLInsight::ctrlJExpandsWithIndentAndCaret() {
    // Four blanks and two letters put the caret in column 7. The body replaces the shortcut, its
    // second line gets the same four blanks, and the caret lands at the mark: four blanks and
    // "select " are 11 characters, so column 12.
    type("    sf");
    QCOMPARE(m_editor->caretXY(), QPoint(7, 1));
    QTest::keyClick(m_editor.get(), Qt::Key_J, Qt::ControlModifier);
    QCOMPARE(m_editor->textLines(), QStringList({"    select ", "    from", ""}));
    QCOMPARE(m_editor->caretXY(), QPoint(12, 1));
    QVERIFY(!m_editor->templatePopup()->isVisible());
    // Shortcuts match ignoring case.
    m_editor->clear();
    type("CM");
    QTest::keyClick(m_editor.get(), Qt::Key_J, Qt::ControlModifier);
    QCOMPARE(m_editor->text(), QStringLiteral("commit;\n"));
}

void TestSQLInsight::ctrlJWithoutMatchOffersTemplates() {
    // Two blanks plus "xy" keep the line's own indent (2) apart from the caret offset (4); the
    // later lines of the body must follow the offset.
    type("  xy");
    QTest::keyClick(m_editor.get(), Qt::Key_J, Qt::ControlModifier);
    TfrmInsight* popup = m_editor->templatePopup();
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->rowCount(), 3);
    // In this list left holds the description and bold the shortcut; in the completion list left
    // is the kind of word, such as SQL.
    QCOMPARE(popup->row(1).left, QStringLiteral("delete where"));
    QCOMPARE(popup->row(1).bold, QStringLiteral("dw"));
    QCOMPARE(popup->currentRow(), 0);
    QVERIFY(m_editor->hasFocus());

    QTest::keyClick(m_editor.get(), Qt::Key_Down);
    QCOMPARE(popup->currentRow(), 1);
    QTest::keyClick(m_editor.get(), Qt::Key_Return);
    QVERIFY(!popup->isVisible());
    // Inserted at the caret (column 5), later lines indented by 4, caret at the mark.
    QCOMPARE(m_editor->textLines(), QStringList({"  xydelete from ", "    where", ""}));
    // The first line has 16 characters up to the mark, so the caret is in column 17. Enter adds no
    // line break of its own here, since the mark takes the caret.
    QCOMPARE(m_editor->caretXY(), QPoint(17, 1));

    // Without a mark the Enter is typed after the body.
    m_editor->clear();
    QTest::keyClick(m_editor.get(), Qt::Key_J, Qt::ControlModifier);
    QTest::keyClick(m_editor.get(), Qt::Key_Down);
    QTest::keyClick(m_editor.get(), Qt::Key_Down);
    // Space accepts the row just as Enter does, and is then the key that ends up after the body.
    QTest::keyClick(m_editor.get(), Qt::Key_Space);
    QCOMPARE(m_editor->text(), QStringLiteral("commit;\n "));
}

void TestSQLInsight::templatePopupEscapeAndOtherKeys() {
    QTest::keyClick(m_editor.get(), Qt::Key_J, Qt::ControlModifier);
    QVERIFY(m_editor->templatePopup()->isVisible());
    type("abc"); // swallowed while the template list is open
    QVERIFY(m_editor->text().isEmpty());
    QTest::keyClick(m_editor.get(), Qt::Key_Escape);
    QVERIFY(!m_editor->templatePopup()->isVisible());

    QTest::keyClick(m_editor.get(), Qt::Key_J, Qt::ControlModifier);
    QTest::keyClick(m_editor.get(), Qt::Key_Left);
    QVERIFY(!m_editor->templatePopup()->isVisible());
}

void TestSQLInsight::ctrlJWithNoTemplatesShowsNothing() {
    m_editor->SQLInsightList().clear();
    type("sf");
    QTest::keyClick(m_editor.get(), Qt::Key_J, Qt::ControlModifier);
    QVERIFY(!m_editor->templatePopup()->isVisible());
    QCOMPARE(m_editor->text(), QStringLiteral("sf"));
}

void TestSQLInsight::extraKeys() {
    // Two spaces per level are what the expected text below is written for; indenting with tabs
    // would give other strings.
    m_editor->setIndentationsUseTabs(false);
    m_editor->setIndentationWidth(2);
    m_editor->setText("a\nb\nc");
    // Line and index count from 0 here, unlike caretXY(). The selection covers a and b, so c must
    // stay unindented.
    m_editor->setSelection(0, 0, 1, 1);
    QTest::keyClick(m_editor.get(), Qt::Key_I, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_editor->text(), QStringLiteral("  a\n  b\nc"));
    QTest::keyClick(m_editor.get(), Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(m_editor->text(), QStringLiteral("a\nb\nc"));

    // Clipboard keys act once (the editor's own bindings for them must not run too).
    m_editor->setSelection(0, 0, 0, 1);
    QTest::keyClick(m_editor.get(), Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("a"));
    // The caret goes behind c: pasting once gives "ca", while a second run of the key would give
    // "caa".
    m_editor->setCursorPosition(2, 1);
    QTest::keyClick(m_editor.get(), Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(m_editor->text(), QStringLiteral("a\nb\nca"));
    m_editor->setSelection(1, 0, 1, 1);
    QTest::keyClick(m_editor.get(), Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(m_editor->text(), QStringLiteral("a\n\nca"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("b"));
    QVERIFY(m_editor->canUndo());
    m_editor->undo();
    QCOMPARE(m_editor->text(), QStringLiteral("a\nb\nca"));
}

TARNWELL_TEST_MAIN(TestSQLInsight)
#include "tst_sqlinsight.moc"
