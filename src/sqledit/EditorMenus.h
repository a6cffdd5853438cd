#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <functional>
#include <initializer_list>

class QAction;
class QMenu;
class QWidget;

namespace tarnwell {

class TSyntaxMemoWithStuff;

// The editing items one editor offers in its window's Edit menu and in its
// pop-up menu: captions, shortcuts, what they do and when they are enabled
// (worked out each time their menu opens). A window lists which items go
// where; the order of the list is the order in the menu.
class EditorMenus : public QObject {
    Q_OBJECT
public:
    enum class Item { Undo, Cut, Copy, Paste, SelectAll, Find, FindNext, Replace, Separator };
    // ReadOnly: Undo, Cut, Paste and Replace are shown, so every editor window
    // has the same menus, but are never enabled and carry no shortcut.
    enum class Access { Editable, ReadOnly };

    // window: the parent of the "not found" message and of the pop-up menu.
    EditorMenus(TSyntaxMemoWithStuff* editor, Access access, QWidget* window);

    // Edit menu items ("&Undo", with shortcuts working while the window is
    // active). They are enabled only while editorShown() says so.
    QList<QAction*> addMenuItems(QMenu* menu, std::initializer_list<Item> items);
    // All of them, in the Edit menu's usual order.
    QList<QAction*> addEditMenuItems(QMenu* menu);
    // Pop-up items ("Undo", no shortcuts). The pop-up only opens over the
    // editor, so editorShown() does not apply.
    QList<QAction*> addPopupItems(QMenu* menu, std::initializer_list<Item> items);
    // The pop-up of a plain editor window: bookmarks and Save To File...
    // offered but never enabled, the clipboard items and Properties.
    QMenu* createPlainPopup();
    // Shows menu where the editor asks for its context menu.
    void showOnContextMenu(QMenu* menu);

    // Windows with several editors: the Edit menu items act on the editor this
    // returns when they run or open (null: none, every item disabled). The
    // pop-up items keep to the editor given at construction.
    void setTarget(std::function<TSyntaxMemoWithStuff*()> target) { m_target = std::move(target); }

    // Whether the editor is in view (the SQL editor's results page hides it);
    // the default is always.
    void setEditorShown(std::function<bool()> shown) { m_shown = std::move(shown); }

    // Edit > Find Next: searches on for the last search text and says so when
    // it is not found; without a search text it opens the find dialog.
    void findNext();

private:
    TSyntaxMemoWithStuff* editor(bool popup) const;
    struct Entry {
        QAction* action;
        Item item;
        bool popup;
    };
    QList<QAction*> addItems(QMenu* menu, std::initializer_list<Item> items, bool popup);
    QAction* createAction(QMenu* menu, Item item, bool popup);
    bool enabled(Item item, bool popup) const;
    void updateEnabled(QMenu* menu);

    TSyntaxMemoWithStuff* m_editor;
    bool m_readOnly;
    QWidget* m_window;
    std::function<bool()> m_shown;
    std::function<TSyntaxMemoWithStuff*()> m_target;
    QList<QPair<QMenu*, Entry>> m_entries;
};

// Set Bookmark: gives the lowest unassigned bookmark (0 to 9) the caret
// position, or says "There are no unassigned Bookmarks." in a box over window.
void setFreeBookmark(TSyntaxMemoWithStuff* editor, QWidget* window);

} // namespace tarnwell
