// The table editor: seven pages over one table and the flows that change it.
#include "editors/TfrmTables.h"
#include "db/CatalogueEvents.h"
#include "editors/PrivilegesPage.h"
#include "editors/RelationPages.h"

#include "catalog/CatalogueLoader.h"
#include "catalog/ObjectCatalogue.h"
#include "catalog/TableCatalogue.h"
#include "core/EditorOpeners.h"
#include "core/PrintHooks.h"
#include "core/SqlQuoting.h"
#include "core/Workspace.h"
#include "db/BusyCursor.h"
#include "db/CatalogueReader.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"
#include "editors/DataViewModel.h"
#include "editors/DataViewPage.h"
#include "editors/EditorKinds.h"
#include "editors/ReportList.h"
#include "editors/SimpleEditorOpeners.h"
#include "editors/TableColumnsPage.h"
#include "editors/TfrmDropObject.h"
#include "editors/TriggerTreePage.h"
#include "shell/ObjectIcons.h"
#include "shell/WindowOperations.h"
#include "sqledit/BusyDialog.h"
#include "sqledit/TfrmCompileSQL.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include "editors/ColumnProperties.h"
#include "editors/TableDdl.h"
#include "editors/TfrmNewConstraint.h"
#include "editors/TfrmNewField.h"
#include "editors/TfrmNewIndex.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QShortcut>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tarnwell {

namespace {

// Gives content a page of its own with no margins. The page starts without a parent, so whoever
// adds it to the tabs must take it over.
QWidget* pageWith(QWidget* content) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    content->setParent(page);
    layout->addWidget(content);
    return page;
}

} // namespace

// Delegates to the private constructor, which builds pages and menus but loads nothing, then loads
// the first page and places the window. Loading comes first, so a table whose columns cannot be
// read throws before the window is placed. By then the delegated constructor has finished, so the
// destructor runs normally for such a window.
TfrmTables::TfrmTables(const QString& name, QWidget* parent) : TfrmTables(name, parent, false) {
    pgTablesChange();
    placeAsEditor();
}

TfrmTables::TfrmTables(const QString& name, QWidget* parent, bool)
    : ObjectEditor(ObjectKind::Table, name, parent) {
    // The pages must exist before buildMenus, which counts the tabs and attaches the popup to the
    // lists inside them.
    buildPages();
    buildMenus();
    // Connected last because QTabWidget emits currentChanged when its first tab is added, and at
    // that point most of the pages pgTablesChange works with would still be null.
    connect(pgEditor, &QTabWidget::currentChanged, this, [this] { pgTablesChange(); });
}

TfrmTables::~TfrmTables() = default;

// ---- building ------------------------------------------------------------------

void TfrmTables::buildPages() {
    // The pages are added in the order of the TablePage values, since currentTablePage casts the
    // tab index straight to that enum. Moving or inserting a page here means changing the enum and
    // the viewItems texts in buildMenus as well.
    tsTableView = new TableColumnsPage(nullptr, database(), ObjectName);
    tsTableView->setObjectName(QStringLiteral("tsTableView"));
    addDefinitionPage(QStringLiteral("Table View"), tsTableView);

    // The column order is repeated by position in loadConstraints, both for the cell texts and for
    // the widths. Column 0 has to stay the name.
    lvConstraints = createReportList(nullptr, "lvConstraints",
                                     {QStringLiteral("Constraint Name"), QStringLiteral("Type"),
                                      QStringLiteral("On Field"), QStringLiteral("FK Table"),
                                      QStringLiteral("FK Field"), QStringLiteral("On Delete"),
                                      QStringLiteral("On Update")});
    addOtherPage(QStringLiteral("Constraints View"), pageWith(lvConstraints));

    lvIndex = createReportList(nullptr, "lvIndex",
                               {QStringLiteral("Index Name"), QStringLiteral("On Field"),
                                QStringLiteral("Unique"), QStringLiteral("Active"),
                                QStringLiteral("Order")});
    addOtherPage(QStringLiteral("Indices View"), pageWith(lvIndex));

    addDependenciesPage(QStringLiteral("Dependencies View"));

    tsTriggerView = addTriggerViewPage(this);

    tsData = addDataViewPage(this);

    addDocumentationPage(QStringLiteral("Documentation"));
    addPrivilegesPage(this, ObjectKind::Table);
    // A zero width hides margin 1. The edge at column 80 is only a drawn line and does not wrap or
    // limit the text.
    edDoco->setMarginWidth(1, 0);
    edDoco->setEdgeColumn(80);
    edDoco->setEdgeMode(QsciScintilla::EdgeLine);
}

void TfrmTables::buildMenus() {
    // The View items carry their own accelerators.
    static const char* const viewItems[] = {
        "&Table View",   "&Constraints View", "&Indices View", "D&ependencies View",
        "T&rigger View", "D&ata View",        "D&ocumentation"};
    // The menu ends with one item per page, in page order.
    const QList<QAction*> views = mnuView->actions();
    // The page items sit at the end of the View menu, so the first one is found by counting back.
    // With 12 actions and 8 pages, first is 4 and the seven texts go to actions 4 to 10, while
    // action 11 keeps the text it has. A negative result, meaning fewer actions than pages, leaves
    // every text alone.
    const int first = int(views.size()) - pgEditor->count();
    for (int i = 0; i < 7 && first >= 0; ++i)
        views[first + i]->setText(QLatin1String(viewItems[i]));

    // Object: New, Drop, Properties..., separator, Save Documentation.
    QAction* compile = commandAction(EditorCommand::Compile);
    QAction* frameDrop = commandAction(EditorCommand::Drop);
    // Both frame actions are hidden rather than removed, because compile still serves below as the
    // anchor before which the table's own entries are inserted.
    compile->setVisible(false);
    frameDrop->setVisible(false);
    // Adds a menu entry and records it in m_items under its command. That map is how item and the
    // two state updates reach the action, so an entry added without it would never be enabled or
    // disabled by the table's rules.
    auto add = [this](QMenu* menu, TableCommand command, const QString& text, auto slot) {
        QAction* a = menu->addAction(text, this, slot);
        m_items[command] = a;
        return a;
    };
    auto* newMenu = new QMenu(QStringLiteral("&New"), this);
    add(newMenu, TableCommand::NewField, QStringLiteral("&Field"), &TfrmTables::newField);
    add(newMenu, TableCommand::NewTrigger, QStringLiteral("&Trigger"), &TfrmTables::newTrigger);
    add(newMenu, TableCommand::NewConstraint, QStringLiteral("&Constraint"),
        &TfrmTables::newConstraint);
    add(newMenu, TableCommand::NewIndex, QStringLiteral("&Index"), &TfrmTables::newIndex);
    auto* dropMenu = new QMenu(QStringLiteral("&Drop"), this);
    add(dropMenu, TableCommand::DropField, QStringLiteral("&Field"), &TfrmTables::dropField);
    add(dropMenu, TableCommand::DropTrigger, QStringLiteral("T&rigger"), &TfrmTables::dropTrigger);
    add(dropMenu, TableCommand::DropConstraint, QStringLiteral("&Constraint"),
        &TfrmTables::dropConstraint);
    add(dropMenu, TableCommand::DropIndex, QStringLiteral("&Index"), &TfrmTables::dropIndex);
    dropMenu->addSeparator();
    add(dropMenu, TableCommand::DropTable, QStringLiteral("&Table"), &TfrmTables::dropTable);
    // Each insertion goes directly before the same anchor, so the entries end up in the order of
    // the calls: New, Drop, Properties.
    mnuObject->insertMenu(compile, newMenu);
    mnuObject->insertMenu(compile, dropMenu);
    m_items[TableCommand::NewMenu] = newMenu->menuAction();
    m_items[TableCommand::DropMenu] = dropMenu->menuAction();
    auto* props = new QAction(QStringLiteral("&Properties..."), this);
    connect(props, &QAction::triggered, this, &TfrmTables::properties);
    mnuObject->insertAction(compile, props);
    m_items[TableCommand::Properties] = props;
    // These three belong to the frame. Listing them in m_items too lets updateTableStates set
    // their enabled state by page along with the table's own commands.
    m_items[TableCommand::SaveDocumentation] = commandAction(EditorCommand::SaveDocumentation);
    m_items[TableCommand::OpenFromFile] = commandAction(EditorCommand::OpenFromFile);
    m_items[TableCommand::SaveToFile] = commandAction(EditorCommand::SaveToFile);

    // File > Save To File on the Data View exports its rows; the frame saves
    // the documentation.
    connect(commandAction(EditorCommand::SaveToFile), &QAction::triggered, this, [this] {
        if (currentTablePage() == TablePage::Data)
            tsData->saveToFile();
    });
    // Save Documentation: the next visit reads the description again.
    connect(commandAction(EditorCommand::SaveDocumentation), &QAction::triggered, this, [this] {
        // A description still marked as modified has not been stored, so the flag stays set and
        // loadDocumentation will not overwrite the edits on the next visit.
        if (!edDoco->isModified())
            DocumentationLoaded = false;
    });

    mnuFields = new QMenu(this);
    mnuFields->setObjectName(QStringLiteral("mnuFields"));
    m_items[TableCommand::PopupNew] =
        mnuFields->addAction(QStringLiteral("New..."), this, &TfrmTables::popupNew);
    m_items[TableCommand::PopupProperties] =
        mnuFields->addAction(QStringLiteral("Properties..."), this, &TfrmTables::properties);
    mnuFields->addSeparator();
    m_items[TableCommand::PopupDrop] =
        mnuFields->addAction(QStringLiteral("Drop"), this, &TfrmTables::popupDrop);
    // One popup serves all five lists. Its commands find their target from the active page and not
    // from the list that was clicked, which works because each list lives on a different page.
    for (QWidget* list :
         std::initializer_list<QWidget*>{tsTableView->lvFieldList, lvConstraints, lvIndex,
                                         lvDependedOn, tsTriggerView->tvTriggers})
        attachPopup(list);
}

void TfrmTables::attachPopup(QWidget* list) {
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& pos) {
        // A right press selects the node under the pointer.
        if (auto* tree = qobject_cast<QTreeWidget*>(list))
            if (QTreeWidgetItem* at = tree->itemAt(pos))
                tree->setCurrentItem(at);
        // Has to follow the selection change above, because facts reads the current selection to
        // decide whether Properties and Drop apply. A press on empty space leaves the selection as
        // it was.
        updatePopupStates();
        mnuFields->popup(list->mapToGlobal(pos));
    });
    // The dependencies list gets the popup but no keys, and popupNew and popupDrop have no case
    // for its page either.
    if (list == lvDependedOn)
        return;
    // WidgetShortcut limits the key to the moment when this list itself has the focus. Insert and
    // Delete keep their usual meaning elsewhere, for instance in the documentation text, and the
    // shortcuts of the several lists do not compete.
    auto* insertKey =
        new QShortcut(QKeySequence(Qt::Key_Insert), list, nullptr, nullptr, Qt::WidgetShortcut);
    connect(insertKey, &QShortcut::activated, this, &TfrmTables::popupNew);
    auto* deleteKey =
        new QShortcut(QKeySequence(Qt::Key_Delete), list, nullptr, nullptr, Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, &TfrmTables::popupDrop);
}

// ---- states ---------------------------------------------------------------------

TablePage TfrmTables::currentTablePage() const {
    // The clamp keeps the cast within the enum: an index of -1, which QTabWidget returns when it
    // has no tab, becomes the first page, and anything past Privileges becomes Privileges.
    return TablePage(qBound(0, pgEditor->currentIndex(), int(TablePage::Privileges)));
}

// Gathers what tableCommandEnabled needs besides the page. rowSelected concerns the active page
// alone and stays at its default on pages without a case here, while triggerSelected and
// documentation are filled in whichever page is active.
TableFacts TfrmTables::facts() const {
    TableFacts f;
    switch (currentTablePage()) {
    case TablePage::TableView:
        f.rowSelected = !tsTableView->selectedColumn().isEmpty();
        break;
    case TablePage::Constraints:
        f.rowSelected = !selectedCaption(lvConstraints).isEmpty();
        break;
    case TablePage::Indices:
        f.rowSelected = !selectedCaption(lvIndex).isEmpty();
        break;
    default:
        break;
    }
    f.triggerSelected = !tsTriggerView->selectedTrigger().isEmpty();
    f.documentation = edDoco->length() > 0;
    return f;
}

// Returns null for a command that was never recorded. updatePopupStates uses the result unchecked,
// which relies on buildMenus having recorded all three popup commands.
QAction* TfrmTables::item(TableCommand command) const {
    const auto it = m_items.find(command);
    return it == m_items.end() ? nullptr : it->second;
}

// Reached from the frame through updateKindStates. The popup's three commands are left out because
// updatePopupStates sets them each time the menu opens.
void TfrmTables::updateTableStates() {
    const TablePage page = currentTablePage();
    const TableFacts f = facts();
    for (const auto& [command, action] : m_items)
        if (command != TableCommand::PopupNew && command != TableCommand::PopupProperties &&
            command != TableCommand::PopupDrop)
            action->setEnabled(tableCommandEnabled(command, page, f));
    // Every page prints its own report.
    for (EditorCommand print : {EditorCommand::Print, EditorCommand::PrintPreview})
        commandAction(print)->setEnabled(printingAvailable());
}

// Affects only the menu entries. The Insert and Delete shortcuts call popupNew and popupDrop
// directly, so those methods and the ones they call must cope with an empty selection themselves.
void TfrmTables::updatePopupStates() {
    const TablePage page = currentTablePage();
    const TableFacts f = facts();
    for (TableCommand c :
         {TableCommand::PopupNew, TableCommand::PopupProperties, TableCommand::PopupDrop})
        item(c)->setEnabled(tableCommandEnabled(c, page, f));
}

// ---- pages ----------------------------------------------------------------------

void TfrmTables::pgTablesChange() {
    // During the new-table flow the window has no table yet, so there is nothing to read.
    if (ObjectName.isEmpty())
        return;
    const TablePage page = currentTablePage();
    BusyCursor busy;
    // Going to most pages closes the data rows. Documentation is excepted because
    // loadDocumentation closes them itself, and only when it really has to read: moving from Data
    // to a description that is already loaded leaves the rows open.
    if (page != TablePage::Data && page != TablePage::Documentation)
        tsData->close();
    switch (page) {
    case TablePage::TableView:
        tsTableView->refresh();
        break;
    case TablePage::Constraints:
        loadConstraints();
        break;
    case TablePage::Indices:
        loadIndices();
        break;
    case TablePage::Dependencies:
        break; // the frame refills its list on every visit
    case TablePage::Triggers:
        tsTriggerView->refresh();
        break;
    case TablePage::Data:
        tsData->open();
        break;
    case TablePage::Documentation:
        loadDocumentation();
        break;
    case TablePage::Privileges:
        break; // the page reads its grants whenever it is shown
    }
}

// The rows are read before the list is touched. If the read throws, the old rows stay visible and
// the list is not left with its updates switched off.
void TfrmTables::loadConstraints() {
    const QList<TableConstraintRow> rows =
        readTableConstraints(database()->catalogue(), ObjectName);
    lvConstraints->setUpdatesEnabled(false);
    lvConstraints->clear();
    const QIcon icon = objectIcon(int(ObjectKind::TableConstraint));
    for (const TableConstraintRow& r : rows) {
        // Constructing the item with the list as parent appends it and hands over ownership. The
        // texts follow the header order set in buildPages.
        auto* item = new QTreeWidgetItem(lvConstraints, {r.name, r.type, r.onField, r.fkTable,
                                                         r.fkField, r.onDelete, r.onUpdate});
        item->setIcon(0, icon);
    }
    setReportWidths(lvConstraints, {150, 60, 150, 150, 150, 90, 90});
    lvConstraints->setUpdatesEnabled(true);
}

void TfrmTables::loadIndices() {
    // Read first for the same reason as in loadConstraints: a failure leaves the list as it was.
    const QList<TableIndexRow> rows = readTableIndices(database()->catalogue(), ObjectName);
    lvIndex->setUpdatesEnabled(false);
    lvIndex->clear();
    const QIcon icon = objectIcon(int(ObjectKind::Index));
    for (const TableIndexRow& r : rows) {
        // Column 0 must hold the plain index name, since showIndex compares it and properties uses
        // it to look the index up again. The flags become words, so an active, descending,
        // non-unique index shows No, Yes, Descending.
        auto* item = new QTreeWidgetItem(
            lvIndex, {r.name, r.onField, r.unique ? QStringLiteral("Yes") : QStringLiteral("No"),
                      r.active ? QStringLiteral("Yes") : QStringLiteral("No"),
                      r.descending ? QStringLiteral("Descending") : QStringLiteral("Ascending")});
        item->setIcon(0, icon);
    }
    setReportWidths(lvIndex, {150, 150, 60, 60, 90});
    lvIndex->setUpdatesEnabled(true);
}

void TfrmTables::loadDocumentation() {
    // Unlike the other pages, the description is read once and then kept, so that text being
    // edited survives a change of page. Saving it clears the flag again.
    if (DocumentationLoaded)
        return;
    tsData->close();
    edDoco->setText(readDescription(database()->catalogue(), ObjectKind::Table, ObjectName));
    // Filling the editor counts as a change, so the mark is reset to make the stored text the
    // unmodified starting point.
    edDoco->setModified(false);
    // Set only after the read has succeeded, so a read that throws is tried again on the next
    // visit.
    DocumentationLoaded = true;
}

void TfrmTables::refreshTriggerTree() {
    tsTriggerView->refresh();
}

QList<Dependent> TfrmTables::readDependentRows() {
    return readRelationDependents(database()->catalogue(), ObjectName,
                                  ServerVersionAtLeast5(*database()));
}

// ---- printing -------------------------------------------------------------------

ReportSection TfrmTables::printSection() const {
    switch (currentTablePage()) {
    case TablePage::Constraints:
        return ReportSection::Constraints;
    case TablePage::Indices:
        return ReportSection::Indices;
    case TablePage::Dependencies:
        return ReportSection::Dependencies;
    case TablePage::Triggers:
        return ReportSection::Triggers;
    case TablePage::Documentation:
        return ReportSection::Documentation;
    // Table View and Privileges print the structure report. Data would land here too, but
    // printPage handles that page before the frame is asked.
    default:
        return ReportSection::Structure;
    }
}

void TfrmTables::printPage(bool preview) {
    // The frame prints every page but Data, choosing the report through printSection. Data prints
    // the rows of the open result set instead, and does nothing when that set is closed.
    if (currentTablePage() != TablePage::Data) {
        ObjectEditor::printPage(preview);
        return;
    }
    if (!tsData->isOpen())
        return;
    stsPanels[2]->setText(QStringLiteral("Preparing to Print..."));
    printResultSet(QStringLiteral("Table Data : ") + ObjectName, *tsData->dsTableData, preview,
                   this);
    stsPanels[2]->clear();
}

// ---- flows ----------------------------------------------------------------------

bool TfrmTables::confirm(const QString& question) {
    return QMessageBox::question(this, QStringLiteral("Confirm"), question,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

TfrmTables* TfrmTables::createNewTable(QWidget* parent) {
    // The private constructor is used so that nothing is loaded or placed for a table that does
    // not exist yet. QPointer turns null if the window is destroyed while the dialog runs, which
    // keeps the delete below harmless.
    QPointer<TfrmTables> window = new TfrmTables(QString(), parent, true);
    if (!window->runNewTableFlow()) {
        // Gone at once: no Window menu entry stays behind.
        delete window;
        return nullptr;
    }
    window->placeAsEditor();
    return window;
}

TfrmTables* TfrmTables::openAtIndex(const QString& index, QWidget* parent) {
    IBDatabase* db = workspace().database;
    // With no open database the table name stays empty and ends in the same exception as an
    // unknown index.
    const QString table = db ? indexTable(db->catalogue(), index) : QString();
    if (table.isEmpty())
        throw EIBError(QStringLiteral("Index \"%1\" was not found.").arg(index));
    auto* window = new TfrmTables(table, parent);
    window->showIndex(index);
    return window;
}

void TfrmTables::showIndex(const QString& index) {
    // The tab change emits currentChanged, whose handler fills lvIndex before this call returns,
    // so the loop below sees the new rows. If the Indices View is already in front no signal comes
    // and the rows already listed are searched. The comparison is exact, so index must be the
    // stored name; without a match the selection is not changed.
    pgEditor->setCurrentIndex(int(TablePage::Indices));
    for (int i = 0; i < lvIndex->topLevelItemCount(); ++i)
        if (lvIndex->topLevelItem(i)->text(0) == index)
            lvIndex->setCurrentItem(lvIndex->topLevelItem(i));
}

// Runs the dialog while the window still has no name, then turns this same window into the editor
// of the created table. On false nothing in the window has changed, and createNewTable deletes it.
bool TfrmTables::runNewTableFlow() {
    QString typed;
    {
        TfrmNewField dialog(database(), this);
        dialog.setWindowTitle(QStringLiteral("Create New Table and Add First Column"));
        dialog.setTableName(QString(), true);
        dialog.focusTableName();
        // The statement is built when OK is pressed, from what the fields hold then. Capturing the
        // dialog by reference is sound because exec returns before the dialog leaves its scope.
        dialog.applyOnOk([&dialog] {
            return QStringList{createTableStatement(dialog.tableName(), dialog.columnDefinition())};
        });
        if (dialog.exec() != QDialog::Accepted)
            return false;
        typed = dialog.tableName();
    }
    // From here on the window works with the name that CatalogueName makes of the typed text,
    // because the catalogue reads, the captions and the event below all take ObjectName.
    ObjectName = CatalogueName(typed);
    NewObject = false;
    setWindowTitle(editorCaption(ObjectKind::Table, ObjectName));
    setWindowMenuCaption(openedMenuItem(ObjectKind::Table, ObjectName));
    // These three pages were built while the name was empty, so each has to be told its table
    // before the first load.
    tsTableView->setRelation(ObjectName);
    tsTriggerView->setRelation(ObjectName);
    tsData->setRelation(ObjectName);
    pgEditor->setCurrentIndex(0);
    // Called explicitly because setCurrentIndex emits nothing when page 0 is already in front,
    // which is the usual case here.
    pgTablesChange();
    // Announced last, when the window already carries the new name and has loaded its first page.
    database()->catalogueEvents().created(ObjectKind::Table, ObjectName);
    return true;
}

void TfrmTables::newField() {
    TfrmNewField dialog(database(), this);
    dialog.setWindowTitle(QStringLiteral("New Column for [") + ObjectName + QLatin1Char(']'));
    dialog.setTableName(ObjectName, false);
    dialog.focusColumnName();
    // As in the other dialogs here, the lambda only supplies the statement for OK. The page is
    // read again solely when the dialog ends as accepted.
    dialog.applyOnOk([this, &dialog] {
        return QStringList{addColumnStatement(ObjectName, dialog.columnDefinition())};
    });
    if (dialog.exec() == QDialog::Accepted)
        pgTablesChange();
}

void TfrmTables::newConstraint() {
    TfrmNewConstraint dialog(database(), this);
    // The column choices come from the Table View page as it was last loaded, not from a fresh
    // read, and the reference tables come from the workspace's cache.
    dialog.setTableColumns(tsTableView->columnNames());
    dialog.setTableName(ObjectName);
    dialog.setReferenceTables(workspace().caches.TableNames);
    dialog.applyOnOk([this, &dialog] {
        return QStringList{addConstraintStatement(ObjectName, dialog.constraintClause())};
    });
    if (dialog.exec() == QDialog::Accepted)
        pgTablesChange();
}

void TfrmTables::newIndex() {
    TfrmNewIndex dialog(database(), this);
    dialog.setTableColumns(tsTableView->columnNames());
    dialog.setIndexTable(ObjectName);
    dialog.applyOnOk([&dialog] { return QStringList{dialog.indexStatement()}; });
    if (dialog.exec() == QDialog::Accepted)
        pgTablesChange();
}

void TfrmTables::newTrigger() {
    // Passes on the event selected in the trigger tree as the starting point for the new trigger.
    // No reload follows here, unlike in the other New commands.
    newTriggerFor(ObjectName, tsTriggerView->selectedEvent());
}

// Serves both the Object menu and the popup. Only columns and indices have properties; on other
// pages, or with nothing selected, it does nothing.
void TfrmTables::properties() {
    const TablePage page = currentTablePage();
    if (page == TablePage::TableView) {
        const QString column = tsTableView->selectedColumn();
        if (column.isEmpty())
            return;
        editColumnProperties(this, database(), ObjectName, column);
        // Reloads whatever the outcome of the column dialog, since its result is not looked at
        // here.
        pgTablesChange();
    } else if (page == TablePage::Indices) {
        const QList<QTreeWidgetItem*> rows = lvIndex->selectedItems();
        if (rows.isEmpty())
            return;
        // What the catalogue holds now, not what the list showed when it was read.
        const std::optional<TableIndexRow> index =
            readTableIndex(database()->catalogue(), rows.front()->text(0));
        if (!index) {
            // The index has gone since the list was read, so the list is refreshed and no dialog
            // opens.
            pgTablesChange();
            return;
        }
        TfrmNewIndex dialog(database(), this);
        dialog.setTableColumns(tsTableView->columnNames());
        dialog.setIndexTable(ObjectName);
        dialog.setPropertiesMode(*index);
        dialog.applyOnOk([&dialog] { return QStringList{dialog.indexStatement()}; });
        if (dialog.exec() == QDialog::Accepted)
            pgTablesChange();
    }
}

// Also the target of the Insert key. Pages without a case ignore the call, so it needs no check of
// the enabled states.
void TfrmTables::popupNew() {
    switch (currentTablePage()) {
    case TablePage::TableView:
        newField();
        break;
    case TablePage::Constraints:
        newConstraint();
        break;
    case TablePage::Indices:
        newIndex();
        break;
    case TablePage::Triggers:
        newTrigger();
        break;
    default:
        break;
    }
}

void TfrmTables::popupDrop() {
    switch (currentTablePage()) {
    case TablePage::TableView:
        dropField();
        break;
    case TablePage::Constraints:
        dropConstraint();
        break;
    case TablePage::Indices:
        dropIndex();
        break;
    case TablePage::Triggers:
        dropTrigger();
        break;
    default:
        break;
    }
}

// ---- drops ----------------------------------------------------------------------

void TfrmTables::dropTable() {
    // The frame hides the window, drops and closes it, whatever the outcome.
    Drop1Click();
}

// Shared by the column, constraint and index drops. word goes into the question as it stands:
// "field" with the name AMOUNT asks whether you wish to drop the field "AMOUNT". An empty name,
// meaning that nothing is selected, ends the call before any question.
void TfrmTables::dropPart(ObjectKind kind, const QString& word, const QString& name) {
    if (name.isEmpty())
        return;
    if (!confirm(QStringLiteral("Are you sure that you wish to drop the ") + word +
                 QStringLiteral(" \"") + name + QStringLiteral("\"?")))
        return;
    {
        // kind tells the dialog what sort of part to drop, ObjectName is the table that owns it
        // and name is the part itself.
        TfrmDropObject dialog(this, int(kind), ObjectName, name);
        dialog.setDatabase(database());
        dialog.exec();
    }
    // The dialog's result is ignored and the page is read again in either case, so the list shows
    // what the catalogue holds after a failed or cancelled drop too.
    pgTablesChange();
}

void TfrmTables::dropField() {
    dropPart(ObjectKind::TableColumn, QStringLiteral("field"), tsTableView->selectedColumn());
}

void TfrmTables::dropConstraint() {
    dropPart(ObjectKind::TableConstraint, QStringLiteral("constraint"),
             selectedCaption(lvConstraints));
}

void TfrmTables::dropIndex() {
    dropPart(ObjectKind::Index, QStringLiteral("Index"), selectedCaption(lvIndex));
}

void TfrmTables::dropTrigger() {
    // Does not go through dropPart: the trigger page knows its selected trigger and handles the
    // whole drop itself.
    tsTriggerView->dropSelectedTrigger();
}

// ---- openers --------------------------------------------------------------------

void installTableEditor() {
    // The first entry opens a table by name and the second starts a new one. Each window is made
    // inside the lambda given to showEditor, so an EIBError from loading is raised there.
    // createNewTable may also return null after a cancel, which showEditor has to accept.
    setEditorOpener(ObjectKind::Table,
                    {[](const QString& name) { showEditor([&] { return new TfrmTables(name); }); },
                     [] { showEditor([] { return TfrmTables::createNewTable(); }); }, nullptr});
    // An index has no window of its own: opening one shows its table with the index selected. The
    // null second entry means that no new-index command is registered here, as an index is created
    // from its table's editor.
    setEditorOpener(
        ObjectKind::Index,
        {[](const QString& name) { showEditor([&] { return TfrmTables::openAtIndex(name); }); },
         nullptr, nullptr});
}

} // namespace tarnwell
