#pragma once

#include "catalog/CatalogueLoader.h"
#include "shell/TarnwellWindow.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QSplitter;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarnwell {

class ColumnListView;
class RelationListView;
class ExplorerFindDialog;

// An object node of the tree: its kind, its name and its owner (the table of
// an index, the package of a packaged routine).
struct TreeObject {
    ObjectKind kind;
    QString name;
    QString owner;
};

// The database explorer: the catalogue tree ("Database" page) and the SQL
// Assistant (relations with their columns, dragged into editors). Loading the
// catalogue also fills the workspace's name caches.
class TfrmDatabaseExplorer : public TarnwellWindow {
    Q_OBJECT
public:
    explicit TfrmDatabaseExplorer(QWidget* parent = nullptr);
    ~TfrmDatabaseExplorer() override;

    int helpContext() const override { return 19; }

    // Whether the Tables category lists system tables too (the project's
    // show-system-tables flag). Takes effect at the next load.
    bool showSystem() const { return m_showSystem; }
    void setShowSystem(bool on) { m_showSystem = on; }
    // Where new explorers take their ShowSystem flag from (the open project).
    static void setShowSystemSource(std::function<bool()> source);

    // Reads the whole catalogue into the tree, the relation list and the name
    // caches. A failing query ends the load early: what was read stays, the
    // error is shown and the window is usable again.
    void LoadCatalogue();
    // An object was added (action 0) or dropped (action 1) elsewhere. name is
    // the name as the catalogue stores it.
    void ObjectChanged(const QString& name, ObjectKind kind, int action);
    // Selects the next node, after the selected one, whose text contains text
    // (case-insensitive); at the end asks whether to start at the beginning.
    void FindInTree(const QString& text);

    // Commands on the selected tree node.
    void OpenSelected();
    void NewSelected();
    void DropSelected();
    void PrintSelected(bool preview);
    // Whether the command's behaviour is registered for the selected node
    // (opening or printing a category needs nothing).
    bool canOpenSelected() const;
    bool canNewSelected() const;
    bool canPrintSelected() const;
    bool canDropSelected() const;
    // The selected object node (an object or a packaged routine), none for
    // the database and category nodes.
    std::optional<TreeObject> selectedObject() const;
    // What Open acts on: the object; an index without an editor of its own
    // its table; a packaged routine its package.
    std::optional<TreeObject> openTarget() const;

    int objectCount() const { return m_objectCount; }
    QString statusText() const;
    QString lastClickedRelation() const { return m_lastRelation; }
    // Shows the columns of a relation list item (a click on it).
    void relationClicked(QTreeWidgetItem* item);

    QTreeWidget* tree() const { return m_tree; }
    // The SQL Assistant's relation list, its items made.
    RelationListView* relationList();
    ColumnListView* columnList() const { return m_columns; }
    QTabWidget* pages() const { return m_pages; }
    QMenu* popupMenu() const { return m_popup; }
    QMenu* fileMenu() const { return m_fileMenu; }
    QMenu* editMenu() const { return m_editMenu; }
    QAction* refreshAction() const { return m_actRefresh; }

    // Enabling rules, also run when the menus open.
    void updatePopupMenu();
    void updateFileMenu();
    void updateEditMenu();

protected:
    // The listing steps of a load (tests replace them to make a step fail).
    virtual QVector<CatalogueStep> loadSteps() const;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    class TreeFiller;
    // The load of the first show.
    void firstLoad();
    void buildPages();
    void buildMenus();
    void buildPopup();
    void setStatus(const QString& text);
    bool statusPaintDue() const;
    void setBusy(bool busy);
    void fitRelationListIfShown();
    int selectedLevel() const;
    std::optional<ObjectKind> selectedKind() const;
    // The kind's category node, its object nodes made.
    QTreeWidgetItem* categoryNode(ObjectKind kind);
    // Makes the object nodes of a category not yet expanded or searched.
    void fillCategory(QTreeWidgetItem* category);
    void fillTree();
    // Makes the relation list's items of the last load.
    void fillRelationList();
    void addObject(const QString& name, ObjectKind kind);
    void removeObject(const QString& name, ObjectKind kind);
    void showFindDialog();
    void findNext();

    QTabWidget* m_pages = nullptr;
    QTreeWidget* m_tree = nullptr;
    QSplitter* m_splitter = nullptr;
    RelationListView* m_relations = nullptr;
    ColumnListView* m_columns = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_animation = nullptr;
    QMenu* m_popup = nullptr;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_editMenu = nullptr;
    QAction* m_actRefresh = nullptr;
    QAction* m_popOpen = nullptr;
    QAction* m_popNew = nullptr;
    QAction* m_popDrop = nullptr;
    QAction* m_popPrint = nullptr;
    QAction* m_popPreview = nullptr;
    QAction* m_popFind = nullptr;
    QAction* m_actPrint = nullptr;
    QAction* m_actPreview = nullptr;
    QList<QAction*> m_editOff;
    QPointer<ExplorerFindDialog> m_find;
    QString m_findText;
    QString m_stepLabel;
    QString m_lastRelation;
    QElapsedTimer m_statusPainted; // when the status line was last painted
    int m_objectCount = 0;
    bool m_showSystem = false;
    bool m_loaded = false;
    QHash<QTreeWidgetItem*, QVector<ListedObject>> m_unfilled; // categories' objects
    QVector<ListedObject> m_unlistedRelations; // loaded, not yet in the relation list
    bool m_relationsUnfitted = false;          // loaded, not yet fitted to its content
};

} // namespace tarnwell
