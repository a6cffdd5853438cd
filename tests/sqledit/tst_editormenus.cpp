// When the shared Edit menu and pop-up items of an editor are enabled: by
// text, selection, clipboard and undo history, for editable and read-only
// editors, and with the editor out of view (the SQL editor's results page).
#include "TestEnvironment.h"

#include "sqledit/EditorMenus.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QWidget>

using namespace tarnwell;

// Each row of the one data-driven test builds its own window, editor and menus, so no undo history
// or enabling carries over from the row before. The clipboard is the exception, being shared by
// the whole process.
class TestEditorMenus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void enabledItems_data();
    void enabledItems();
};

void TestEditorMenus::enabledItems_data() {
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("state"); // "", "text", "typed" (undo history), "selected"
    QTest::addColumn<bool>("clipboard");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QStringList>("menuEnabled");
    QTest::addColumn<QStringList>("popupEnabled");

    // These four depend on there being text, not on a selection or the clipboard. The read-only
    // rows spell their lists out instead, because "&Replace" drops out there.
    const QStringList search{"Se&lect All", "&Find", "Find &Next", "&Replace"};
    QTest::newRow("empty editor, clipboard empty")
        << false << "" << false << true << QStringList() << QStringList();
    QTest::newRow("empty editor, text on the clipboard")
        << false << "" << true << true << QStringList{"&Paste"} << QStringList{"Paste"};
    QTest::newRow("text, no selection")
        << false << "text" << false << true << search << QStringList{"Select All"};
    // The pop-up list has no Undo because the pop-up under test is built from four items without
    // it.
    QTest::newRow("typed text can be undone")
        << false << "typed" << false << true << QStringList{"&Undo"} + search
        << QStringList{"Select All"};
    QTest::newRow("selection and clipboard")
        << false << "selected" << true << true << QStringList{"Cu&t", "&Copy", "&Paste"} + search
        << QStringList{"Cut", "Copy", "Paste", "Select All"};
    QTest::newRow("read-only: only copying and searching")
        << true << "selected" << true << true
        << QStringList{"&Copy", "Se&lect All", "&Find", "Find &Next"}
        << QStringList{"Copy", "Select All"};
    QTest::newRow("read-only, no selection")
        << true << "text" << true << true << QStringList{"Se&lect All", "&Find", "Find &Next"}
        << QStringList{"Select All"};
    // Same state as the "selection and clipboard" row apart from shown, so the difference in the
    // Edit menu comes from that alone.
    QTest::newRow("editor out of view: menu off, pop-up as usual")
        << false << "selected" << true << false << QStringList()
        << QStringList{"Cut", "Copy", "Paste", "Select All"};
}

void TestEditorMenus::enabledItems() {
    QFETCH(bool, readOnly);
    QFETCH(QString, state);
    QFETCH(bool, clipboard);
    QFETCH(bool, shown);
    QFETCH(QStringList, menuEnabled);
    QFETCH(QStringList, popupEnabled);

    QWidget window;
    auto* editor = new TSyntaxMemoWithStuff(&window);
    if (!state.isEmpty()) {
        editor->setText(QStringLiteral("select 1 from rdb$database"));
        // Undo history starts after the text is in place: "text" has nothing to undo, while
        // "typed" has just the x added below.
        editor->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    }
    if (state == "typed")
        editor->SendScintilla(QsciScintilla::SCI_ADDTEXT, 1, "x");
    if (state == "selected")
        editor->selectAll(true);
    // Comes after the typing step, since Scintilla ignores SCI_ADDTEXT on a read-only document.
    editor->setReadOnly(readOnly);
    // Set in every row, even when there is to be no text, because the clipboard keeps what the
    // previous row put there.
    QApplication::clipboard()->setText(clipboard ? QStringLiteral("clip") : QString());

    using Item = EditorMenus::Item;
    EditorMenus menus(
        editor, readOnly ? EditorMenus::Access::ReadOnly : EditorMenus::Access::Editable, &window);
    menus.setEditorShown([shown] { return shown; });
    QMenu menu, popup;
    menus.addEditMenuItems(&menu);
    menus.addPopupItems(&popup, {Item::Cut, Item::Copy, Item::Paste, Item::SelectAll});

    auto enabledAfterOpening = [](QMenu& m) {
        // The menus are never really opened. Emitting the signal runs the enabling code connected
        // to it, so it has to come before the actions are read.
        Q_EMIT m.aboutToShow();
        QStringList on;
        for (const QAction* a : m.actions())
            if (!a->isSeparator() && a->isEnabled())
                on << a->text();
        return on;
    };
    // QStringList compares in order, so the expected lists must follow the order of the items in
    // the menu as well.
    QCOMPARE(enabledAfterOpening(menu), menuEnabled);
    QCOMPARE(enabledAfterOpening(popup), popupEnabled);
}

TARNWELL_TEST_MAIN(TestEditorMenus)
#include "tst_editormenus.moc"
