#pragma once

#include "editors/ObjectEditor.h"
#include "editors/TableMenuStates.h"

#include <map>

class QMenu;
class QTreeWidget;

namespace tarnwell {

class DataViewPage;
class TableColumnsPage;
class TriggerTreePage;

// One table: its columns, constraints, indices, dependents, triggers, rows
// and description on seven pages, with the new, properties and drop flows
// that change it. Every page but the documentation is read again on each
// visit; the window closes without asking.
class TfrmTables : public ObjectEditor {
    Q_OBJECT
public:
    // An existing table; throws EIBError when its columns cannot be read.
    explicit TfrmTables(const QString& name, QWidget* parent = nullptr);
    ~TfrmTables() override;

    // The new-table flow: the column dialog, then "create table" through the
    // execute dialog. The window, not shown yet, or null when the user
    // cancelled or the statement failed (the window is gone then).
    static TfrmTables* createNewTable(QWidget* parent = nullptr);
    // The table of an index (stored name) on its Indices View, the index
    // selected; not shown yet. Throws EIBError when there is no such index.
    static TfrmTables* openAtIndex(const QString& index, QWidget* parent = nullptr);

    // Brings the Indices View forward with the index selected.
    void showIndex(const QString& index);

    // Loads the active page (every page change, the View items, after changes).
    void pgTablesChange();
    void refreshTriggerTree();

    TablePage currentTablePage() const;
    void updateTableStates();
    // The popup's states for the active page (as when it opens).
    void updatePopupStates();

    // Commands.
    void newField();
    void newConstraint();
    void newIndex();
    void newTrigger();
    void properties();
    void dropTable();
    void dropField();
    void dropConstraint();
    void dropIndex();
    void dropTrigger();
    // The popup's New... and Drop (and the Insert and Delete keys) by page.
    void popupNew();
    void popupDrop();

    TableColumnsPage* tsTableView = nullptr;
    QTreeWidget* lvConstraints = nullptr;
    QTreeWidget* lvIndex = nullptr;
    TriggerTreePage* tsTriggerView = nullptr;
    DataViewPage* tsData = nullptr;
    QMenu* mnuFields = nullptr;

    bool DocumentationLoaded = false;

    QAction* item(TableCommand command) const;

protected:
    void updateKindStates() override { updateTableStates(); }
    bool asksBeforeClose() const override { return false; }
    ReportSection printSection() const override;
    QList<Dependent> readDependentRows() override;
    void printPage(bool preview) override;

private:
    TfrmTables(const QString& name, QWidget* parent, bool creating);
    void buildPages();
    void buildMenus();
    void attachPopup(QWidget* list);
    bool runNewTableFlow();
    void loadConstraints();
    void loadIndices();
    void loadDocumentation();
    bool confirm(const QString& question);
    // Runs the drop dialog for a part of the table, then reloads the page.
    void dropPart(ObjectKind kind, const QString& word, const QString& name);
    TableFacts facts() const;

    std::map<TableCommand, QAction*> m_items;
};

// Registers the table editor with the explorer's openers: tables (open and
// new) and indices (their table on its Indices View).
void installTableEditor();

} // namespace tarnwell
