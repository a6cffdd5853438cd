/*
 * Fills menus with the standard editing commands and keeps their enabled state in step with the
 * editor. addItems creates the actions and records each in m_entries with its menu; when a menu is
 * about to open, updateEnabled re-evaluates the entries recorded for it. On a read-only editor the
 * items that change text are still listed, but get neither a shortcut nor a handler.
 */
#include "sqledit/EditorMenus.h"

#include "shell/Commands.h"
#include "shell/WindowOperations.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <algorithm>

namespace tarnwell {

namespace {

// What differs from one command to the next. Popup captions carry no & mnemonics, and an empty key
// means no shortcut.
struct ItemText {
    const char* menuCaption;
    const char* popupCaption;
    QKeyCombination key;
    bool changesText; // never enabled, and no shortcut, on a read-only editor
};

ItemText textOf(EditorMenus::Item item) {
    using I = EditorMenus::Item;
    switch (item) {
    case I::Undo:
        return {"&Undo", "Undo", Qt::CTRL | Qt::Key_Z, true};
    case I::Cut:
        return {"Cu&t", "Cut", Qt::CTRL | Qt::Key_X, true};
    case I::Copy:
        return {"&Copy", "Copy", Qt::CTRL | Qt::Key_C, false};
    case I::Paste:
        return {"&Paste", "Paste", Qt::CTRL | Qt::Key_V, true};
    case I::SelectAll:
        return {"Se&lect All", "Select All", {}, false};
    case I::Find:
        return {"&Find", "Find", Qt::CTRL | Qt::Key_F, false};
    case I::FindNext:
        return {"Find &Next", "Find Next", Qt::Key_F3, false};
    case I::Replace:
        return {"&Replace", "Replace", Qt::CTRL | Qt::Key_R, true};
    case I::Separator:
        break;
    }
    return {"", "", {}, false};
}

} // namespace

EditorMenus::EditorMenus(TSyntaxMemoWithStuff* editor, Access access, QWidget* window)
    : QObject(window), m_editor(editor), m_readOnly(access == Access::ReadOnly), m_window(window) {}

QList<QAction*> EditorMenus::addMenuItems(QMenu* menu, std::initializer_list<Item> items) {
    return addItems(menu, items, false);
}

// The list holds ten entries, two of them separators, so the caller gets eight actions back.
QList<QAction*> EditorMenus::addEditMenuItems(QMenu* menu) {
    return addMenuItems(menu, {Item::Undo, Item::Separator, Item::Cut, Item::Copy, Item::Paste,
                               Item::SelectAll, Item::Separator, Item::Find, Item::FindNext,
                               Item::Replace});
}

QList<QAction*> EditorMenus::addPopupItems(QMenu* menu, std::initializer_list<Item> items) {
    return addItems(menu, items, true);
}

QList<QAction*> EditorMenus::addItems(QMenu* menu, std::initializer_list<Item> items, bool popup) {
    // Tested before the loop, since the loop itself adds entries for this menu. A later call for
    // the same menu finds the earlier entries and does not connect aboutToShow again.
    const bool first = std::none_of(m_entries.cbegin(), m_entries.cend(),
                                    [menu](const auto& e) { return e.first == menu; });
    QList<QAction*> added;
    for (Item item : items) {
        if (item == Item::Separator) {
            menu->addSeparator();
            continue;
        }
        QAction* action = createAction(menu, item, popup);
        m_entries.append({menu, Entry{action, item, popup}});
        added.append(action);
    }
    if (first)
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { updateEnabled(menu); });
    return added;
}

QAction* EditorMenus::createAction(QMenu* menu, Item item, bool popup) {
    const ItemText text = textOf(item);
    QAction* action = menu->addAction(QLatin1String(popup ? text.popupCaption : text.menuCaption));
    // Popup items get no shortcut: the same key on two enabled actions of one window is ambiguous
    // to Qt, which then triggers neither.
    if (!popup && text.key != QKeyCombination() && !(m_readOnly && text.changesText)) {
        action->setShortcut(QKeySequence(text.key));
        action->setShortcutContext(Qt::WindowShortcut);
    }
    if (m_readOnly && text.changesText)
        return action;
    // The editor is looked up when the item runs: the target may change.
    auto run = [this, popup](auto what) {
        // editor() may return null, and the command then does nothing. popup is captured so that
        // the item asks for the right editor later.
        return [this, popup, what] {
            if (TSyntaxMemoWithStuff* ed = editor(popup))
                what(ed);
        };
    };
    switch (item) {
    case Item::Undo:
        connect(action, &QAction::triggered, this, run([](auto* ed) { ed->undo(); }));
        break;
    case Item::Cut:
        connect(action, &QAction::triggered, this, run([](auto* ed) { ed->cut(); }));
        break;
    case Item::Copy:
        connect(action, &QAction::triggered, this, run([](auto* ed) { ed->copy(); }));
        break;
    case Item::Paste:
        // A shortcut can arrive without the menu having been opened, so the clipboard is tested
        // here as well as in enabled().
        connect(action, &QAction::triggered, this, run([](auto* ed) {
                    if (clipboardHasText())
                        ed->paste();
                }));
        break;
    case Item::SelectAll:
        connect(action, &QAction::triggered, this, run([](auto* ed) { ed->selectAll(true); }));
        break;
    case Item::Find:
        connect(action, &QAction::triggered, this, run([](auto* ed) { ed->showFindDialog(); }));
        break;
    case Item::FindNext:
        connect(action, &QAction::triggered, this, &EditorMenus::findNext);
        break;
    case Item::Replace:
        connect(action, &QAction::triggered, this, run([](auto* ed) { ed->showReplaceDialog(); }));
        break;
    case Item::Separator:
        break;
    }
    return action;
}

// The tests run from general to specific: read-only, then for menu-bar items the m_shown
// condition, then a missing editor, and last the item's own need. An unset m_shown blocks nothing.
// With text but no selection, Copy is off and Find is on.
bool EditorMenus::enabled(Item item, bool popup) const {
    if (m_readOnly && textOf(item).changesText)
        return false;
    if (!popup && m_shown && !m_shown())
        return false;
    const TSyntaxMemoWithStuff* ed = editor(popup);
    if (!ed)
        return false;
    switch (item) {
    case Item::Undo:
        return ed->canUndo();
    case Item::Cut:
    case Item::Copy:
        return ed->hasSelectedText();
    case Item::Paste:
        return clipboardHasText();
    case Item::SelectAll:
    case Item::Find:
    case Item::FindNext:
    case Item::Replace:
        return ed->length() > 0;
    case Item::Separator:
        break;
    }
    return false;
}

void EditorMenus::updateEnabled(QMenu* menu) {
    for (const auto& [owner, entry] : m_entries)
        if (owner == menu)
            entry.action->setEnabled(enabled(entry.item, entry.popup));
}

// Cut, Copy, Paste and Select All are recorded through addPopupItems and follow the editor's
// state. The entries in inert are not recorded, so no later updateEnabled switches them back on.
QMenu* EditorMenus::createPlainPopup() {
    auto* popup = new QMenu(m_window);
    QList<QAction*> inert;
    inert.append(popup->addAction(QStringLiteral("Set Bookmark")));
    QMenu* gotoBookmark = popup->addMenu(QStringLiteral("Goto Bookmark"));
    for (int i = 0; i <= 9; ++i)
        gotoBookmark->addAction(QString::number(i));
    // Disabling the submenu's own action keeps the digits below it out of reach.
    inert.append(gotoBookmark->menuAction());
    popup->addSeparator();
    addPopupItems(popup, {Item::Cut, Item::Copy, Item::Paste, Item::SelectAll});
    popup->addSeparator();
    inert.append(popup->addAction(QStringLiteral("Save To File...")));
    popup->addSeparator();
    QWidget* window = m_window;
    popup->addAction(QStringLiteral("Properties"), window,
                     [window] { runStripCommand(Command::Options, window); });
    for (QAction* a : inert)
        a->setEnabled(false);
    showOnContextMenu(popup);
    return popup;
}

// The menu is the connection's receiver, so deleting the menu ends the connection. Each call adds
// another one: a second menu on the same editor would open as well, not instead.
void EditorMenus::showOnContextMenu(QMenu* menu) {
    m_editor->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_editor, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint& at) { menu->popup(m_editor->mapToGlobal(at)); });
}

// Popup items always mean m_editor. For menu-bar items a set m_target decides, and it may yield
// null, so callers must test the result.
TSyntaxMemoWithStuff* EditorMenus::editor(bool popup) const {
    return !popup && m_target ? m_target() : m_editor;
}

void EditorMenus::findNext() {
    TSyntaxMemoWithStuff* ed = editor(false);
    if (!ed)
        return;
    // Taken before the search because the message below quotes it: a failed search for abc reports
    // "abc" not found.
    const QString text = ed->searchOptions().text;
    if (text.isEmpty()) {
        // Nothing searched for yet: ask what to find.
        ed->showFindDialog();
        return;
    }
    if (!ed->findNext())
        QMessageBox::information(m_window, QString(),
                                 QLatin1Char('"') + text + QStringLiteral("\" not found."));
}

// Takes the lowest free number: with 0 and 1 set, the caret position becomes bookmark 2. If all
// are taken, none is replaced and the user is told.
void setFreeBookmark(TSyntaxMemoWithStuff* editor, QWidget* window) {
    for (int i = 0; i < TSyntaxMemoWithStuff::kBookmarkCount; ++i) {
        if (!editor->isBookmarkSet(i)) {
            const QPoint caret = editor->caretXY();
            // setBookmark takes the line before the column, so y goes first.
            editor->setBookmark(i, caret.y(), caret.x());
            return;
        }
    }
    QMessageBox::information(window, QStringLiteral("Information"),
                             QStringLiteral("There are no unassigned Bookmarks."));
}

} // namespace tarnwell
