// Find and replace in the editors: the editor's replace steps (options, one
// undo step for Replace All) and the shared dialog reached through Edit >
// Replace of the SQL editor and the script window.
#include "ConnectedWorkspace.h"
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "core/SettingsStore.h"
#include "db/ScriptFile.h"
#include "scripts/TfrmScriptEditor.h"
#include "shell/TarnwellWindow.h"
#include "sqledit/TfrmSQLForm.h"
#include "textedit/EditorSetup.h"
#include "textedit/ReplaceDialog.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

// Sets what replaceAll() and replaceAndFindNext() look for; the options stay with the editor until
// they are set again.
void setSearch(TSyntaxMemoWithStuff& editor, const QString& text, bool matchCase = false,
               bool wholeWords = false) {
    editor.setSearchOptions({text, matchCase, wholeWords});
}

// The item of a window's menu, after the menu worked out its enabling.
QAction* menuAction(TarnwellWindow* w, const QString& title, const QString& caption) {
    // Null when no menu has the title or none of its items has the caption. Title and caption are
    // compared with their "&" marks.
    for (QMenu* m : w->mergedMenus())
        if (m->title() == title) {
            // Enabling is worked out when the menu is about to show, so an action fetched without
            // this could still carry the state of an earlier moment.
            Q_EMIT m->aboutToShow();
            for (QAction* a : m->actions())
                if (a->text() == caption)
                    return a;
        }
    return nullptr;
}

} // namespace

class TestReplace : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // Set-up messages are dropped, as no test in this class looks at them. This comes before
        // loadSettings(), which may already report.
        EditorSetup::setErrorReporter([](const QString&) {});
        loadSettings();
    }

    void replaceAll_data();
    void replaceAll();
    void replaceStepByStep();
    void replaceNothingFound();
    void dialogInWindows_data();
    void dialogInWindows();
};

void TestReplace::replaceAll_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("with");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWords");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("count");

    // Holds "name" five times: Name, name_2, NAME, names and name. Matching case leaves name_2,
    // names and name; whole words leaves Name, NAME and name, since the underscore and the s count
    // as part of the word.
    const QString sql = QStringLiteral("select Name, name_2, NAME from names\nwhere name = 1");
    QTest::newRow("any case, any part of a word")
        << sql << "name"
        << "x" << false << false << "select x, x_2, x from xs\nwhere x = 1" << 5;
    QTest::newRow("match case") << sql << "name"
                                << "x" << true << false
                                << "select Name, x_2, NAME from xs\nwhere x = 1" << 3;
    QTest::newRow("whole words") << sql << "name"
                                 << "x" << false << true
                                 << "select x, name_2, x from names\nwhere x = 1" << 3;
    QTest::newRow("match case and whole words")
        << sql << "NAME"
        << "x" << true << true << "select Name, name_2, x from names\nwhere name = 1" << 1;
    // The search must go on after the inserted text. If it looked at its own replacement again,
    // "aa" would match once more and the loop would not end.
    QTest::newRow("replacement holds the search text") << "a a"
                                                       << "a"
                                                       << "aa" << false << false << "aa aa" << 2;
    // The text gets shorter with each replacement, so the end of the range to search has to move
    // along with it.
    QTest::newRow("empty replacement deletes") << "a-b-c"
                                               << "-"
                                               << "" << false << false << "abc" << 2;
    // Scintilla positions count bytes: "größe" has 5 characters but takes 7 bytes in UTF-8. Mixing
    // up the two would put the second replacement in the wrong place.
    QTest::newRow("multi-byte text around the matches")
        << QStringLiteral("größe = 'größe'") << QStringLiteral("ö") << QStringLiteral("oe") << false
        << false << QStringLiteral("groeße = 'groeße'") << 2;
    QTest::newRow("no match changes nothing") << sql << "zzz"
                                              << "x" << false << false << sql << 0;
}

void TestReplace::replaceAll() {
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, with);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWords);
    QFETCH(QString, expected);
    QFETCH(int, count);

    TSyntaxMemoWithStuff editor;
    editor.setText(text);
    // From here on canUndo() speaks for replaceAll() alone.
    editor.SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    setSearch(editor, find, matchCase, wholeWords);
    QCOMPARE(editor.replaceAll(with), count);
    QCOMPARE(editor.text(), expected);
    // A run without matches must not leave an empty undo step behind, as Edit > Undo would then be
    // enabled with nothing to take back.
    if (count == 0) {
        QVERIFY(!editor.canUndo());
        return;
    }
    // One undo step takes every replacement back.
    editor.undo();
    QCOMPARE(editor.text(), text);
    QVERIFY(!editor.canUndo());
}

// Calls replaceAndFindNext() as repeated clicks on Replace would. In "a b A c a" the matches are
// at 0 and 8, and the "A" at 4 is passed over. The result is true if the call replaced or selected
// something: the first call just selects, the third just replaces, and the fourth does neither.
void TestReplace::replaceStepByStep() {
    TSyntaxMemoWithStuff editor;
    editor.setText(QStringLiteral("a b A c a"));
    editor.SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    // The search starts from the caret, so the caret goes to the start to make the match at 0 the
    // first one.
    editor.setCursorPosition(0, 0);
    setSearch(editor, "a", true);

    // The first Replace only finds: nothing was selected yet.
    QVERIFY(editor.replaceAndFindNext("z"));
    QCOMPARE(editor.text(), QStringLiteral("a b A c a"));
    QCOMPARE(editor.selectedText(), QStringLiteral("a"));
    QCOMPARE(editor.selStart(), 0);
    // Then each one replaces the match and selects the next (match case
    // skips "A").
    QVERIFY(editor.replaceAndFindNext("z"));
    QCOMPARE(editor.text(), QStringLiteral("z b A c a"));
    // The replacement is as long as the match, so the second "a" is still at 8.
    QCOMPARE(editor.selStart(), 8);
    QVERIFY(editor.replaceAndFindNext("z"));
    QCOMPARE(editor.text(), QStringLiteral("z b A c z"));
    QVERIFY(!editor.replaceAndFindNext("z"));

    // A selection that is not a match is left alone.
    editor.setSel(2, 1); // "b"
    QVERIFY(!editor.replaceAndFindNext("z"));
    QCOMPARE(editor.text(), QStringLiteral("z b A c z"));

    // Each single replacement is its own undo step.
    editor.undo();
    QCOMPARE(editor.text(), QStringLiteral("z b A c a"));
    editor.undo();
    QCOMPARE(editor.text(), QStringLiteral("a b A c a"));
}

void TestReplace::replaceNothingFound() {
    TSyntaxMemoWithStuff editor;
    editor.setText(QStringLiteral("select 1"));
    // An empty search text must count as no match; otherwise it would match everywhere without
    // moving on.
    setSearch(editor, QString());
    QCOMPARE(editor.replaceAll("x"), 0);
    QVERIFY(!editor.replaceAndFindNext("x"));
    // Read-only editors are never changed.
    editor.setReadOnly(true);
    // "1" does occur in the text, so the count of 0 comes from the editor being read-only.
    setSearch(editor, "1");
    QCOMPARE(editor.replaceAll("2"), 0);
    QCOMPARE(editor.text(), QStringLiteral("select 1"));
}

void TestReplace::dialogInWindows_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("SQL editor") << "sql";
    QTest::newRow("script window") << "script";
}

// Edit > Replace (Ctrl+R) opens the one replace dialog on the window's editor;
// Replace All there is undone by one Edit > Undo.
void TestReplace::dialogInWindows() {
    QFETCH(QString, window);
    TempDatabase file;
    QVERIFY2(file.isValid(), qPrintable(file.error()));
    ConnectedWorkspace connection(file);
    QTemporaryDir dir;

    // Both windows are handled through their common base and their editor, so that everything
    // after the branches is the same for the two rows.
    TarnwellWindow* w = nullptr;
    TSyntaxMemoWithStuff* editor = nullptr;
    if (window == "sql") {
        auto* form = new TfrmSQLForm();
        editor = form->edSQLStatement;
        w = form;
    } else {
        const QString path = dir.filePath("s.sql");
        // The script window opens an existing file, so one is written first, with a header that
        // names the temporary database.
        writeScriptFile(path, scriptHeaderText(file.connectPath(), "SYSDBA", QDate::currentDate()));
        auto* script = new TfrmScriptEditor(nullptr, path);
        editor = script->edScript;
        w = script;
    }
    w->show();
    // The shortcut below is delivered through the window, so it has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Holds one "Qty" and two "qty", so the result shows whether the dialog's match-case box
    // reached the editor. For the script window this text also takes the place of the header.
    const QString original = QStringLiteral("update t set Qty = qty + 1 where qty > 0;");
    editor->setText(original);
    editor->setFocus();

    QAction* replace = menuAction(w, "&Edit", "&Replace");
    QVERIFY(replace);
    QCOMPARE(replace->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    QVERIFY(replace->isEnabled());
    // Goes through the shortcut rather than trigger() to test the key itself. A disabled action
    // ignores its shortcut, hence the check of isEnabled() just before.
    QTest::keyClick(editor, Qt::Key_R, Qt::ControlModifier);
    // The dialog is a child of the editor it works on. It does not block: keyClick() has returned
    // while it is still open.
    auto* dialog = editor->findChild<ReplaceDialog*>();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());

    // The controls are looked up by object name, so renaming one in the dialog makes findChild()
    // return null here.
    dialog->findChild<QLineEdit*>("edFindText")->setText("qty");
    dialog->findChild<QLineEdit*>("edReplaceText")->setText("amount");
    dialog->findChild<QCheckBox*>("cbMatchCase")->setChecked(true);
    dialog->findChild<QPushButton*>("btnReplaceAll")->click();
    QCOMPARE(editor->text(), QStringLiteral("update t set Qty = amount + 1 where amount > 0;"));
    // The options stay with the editor for Find Next.
    QCOMPARE(editor->searchOptions().text, QStringLiteral("qty"));
    QVERIFY(editor->searchOptions().matchCase);

    // Fetched through menuAction() so that the enabling is worked out again, now that there is
    // something to undo.
    QAction* undo = menuAction(w, "&Edit", "&Undo");
    QVERIFY(undo && undo->isEnabled());
    undo->trigger();
    // Both replacements are taken back by the single undo, as in replaceAll().
    QCOMPARE(editor->text(), original);
    // The window has no parent to delete it. It goes here, while the connection and the temporary
    // database declared above still exist.
    delete w;
}

TARNWELL_TEST_MAIN(TestReplace)
#include "tst_replace.moc"
