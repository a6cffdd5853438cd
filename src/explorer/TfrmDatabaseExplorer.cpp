/*
 * Builds the explorer window and runs its commands: a lazily filled object tree on one page, the
 * SQL Assistant's relation and column lists on the other. The first show queues the catalogue
 * load, and later database events add or remove single objects. Commands depend on the depth of
 * the selected node: 0 root, 1 category, 2 object, 3 packaged routine. selectedLevel finds that
 * depth, selectedKind and selectedObject turn it into a kind and a name, and the can...Selected
 * tests guard the actions. Code that needs all nodes must call fillTree first, since categories
 * stay empty until expanded or searched.
 */
#include "explorer/TfrmDatabaseExplorer.h"

#include "catalog/ExplorerCategories.h"
#include "core/EditorOpeners.h"
#include "core/Workspace.h"
#include "db/CatalogueEvents.h"
#include "db/IBDatabase.h"
#include "explorer/ColumnListView.h"
#include "explorer/ExplorerFindDialog.h"
#include "explorer/ExplorerLists.h"
#include "explorer/RelationListView.h"
#include "shell/Availability.h"
#include "shell/Commands.h"
#include "shell/FramePlacement.h"
#include "shell/ObjectIcons.h"
#include "shell/TfrmTarnwellMain.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace tarnwell {

namespace {
// Held in a function-local static, so it is ready on first use whatever the order of static
// initialisation, and one source serves all explorer windows.
std::function<bool()>& showSystemSource() {
    static std::function<bool()> source;
    return source;
}
} // namespace

// Set this before a window is made: the constructor asks the source once and keeps the answer in
// m_showSystem, which decides the load's steps.
void TfrmDatabaseExplorer::setShowSystemSource(std::function<bool()> source) {
    showSystemSource() = std::move(source);
}

TfrmDatabaseExplorer::TfrmDatabaseExplorer(QWidget* parent)
    : TarnwellWindow(WindowKind::DatabaseExplorer, parent) {
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    if (showSystemSource())
        m_showSystem = showSystemSource()();
    setWindowMenuCaption(QStringLiteral("Database Manager"));
    buildPages();
    buildMenus();
    buildPopup();
    if (IBDatabase* db = workspace().database) {
        CatalogueEvents& events = db->catalogueEvents();
        // The signals carry the kind first and ObjectChanged takes the name first. The last
        // argument is its action code: 0 adds the object, 1 removes it. Passing this as context
        // ends the connection with the window.
        connect(&events, &CatalogueEvents::objectCreated, this,
                [this](ObjectKind kind, const QString& name) { ObjectChanged(name, kind, 0); });
        connect(&events, &CatalogueEvents::objectDropped, this,
                [this](ObjectKind kind, const QString& name) { ObjectChanged(name, kind, 1); });
    }

    // Left edge of the screen, just below the strip, a quarter of the screen wide.
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    const int top = mainWindow() ? areaBelowStrip().top() + 1 : screen.top() + 100;
    // Leaves 40 pixels free at the bottom but never goes below 300 high. With a screen bottom of
    // 1079 and a top of 101 the height is 938.
    const int height = std::max(300, screen.bottom() - top - 40);
    placeFrame(QRect(screen.left(), top, screen.width() / 4, height));
}

TfrmDatabaseExplorer::~TfrmDatabaseExplorer() = default;

void TfrmDatabaseExplorer::buildPages() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pages = new QTabWidget(central);
    layout->addWidget(m_pages);
    setCentralWidget(central);

    // Made without a parent because addTab hands the tree to the tab widget, which then owns it.
    // The splitter below is handled the same way.
    m_tree = new QTreeWidget;
    m_tree->setObjectName(QStringLiteral("tvDatabase"));
    m_tree->setHeaderHidden(true);
    m_tree->setUniformRowHeights(true);
    // OpenSelected expands the root and the categories itself on a double click; Qt's own toggle
    // would act on the same click and could close the node again.
    m_tree->setExpandsOnDoubleClick(false);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    // Lets eventFilter see Return, Insert, Delete and the asterisk before the tree handles them.
    m_tree->installEventFilter(this);
    m_pages->addTab(m_tree, QStringLiteral("Database"));

    m_splitter = new QSplitter(Qt::Vertical);
    m_relations = new RelationListView;
    m_relations->setObjectName(QStringLiteral("lvRelations"));
    m_columns = new ColumnListView;
    m_columns->setObjectName(QStringLiteral("lvColumns"));
    m_splitter->addWidget(m_relations);
    m_splitter->addWidget(m_columns);
    m_splitter->setChildrenCollapsible(false);
    m_pages->addTab(m_splitter, QStringLiteral("SQL Assistant"));
    m_relations->header()->resizeSection(0, kRelationListWidth);
    for (int c = 0; c < kColumnListWidths.size(); ++c)
        m_columns->header()->resizeSection(c, kColumnListWidths[c]);
    m_splitter->setSizes({500, 500}); // half each

    // Kept out of the layout so that it can lie over the page area, where setBusy places it by
    // hand. setBusy subtracts 50, half of the width set here, to centre it, so change both
    // together.
    m_animation = new QProgressBar(central);
    // An empty range makes Qt show a moving busy bar instead of a percentage.
    m_animation->setRange(0, 0);
    m_animation->setTextVisible(false);
    m_animation->resize(100, 24);
    m_animation->hide();

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("stsDatabase"));
    statusBar()->addWidget(m_status, 1);

    // fillCategory returns at once for a node with nothing waiting, so expanding the root, a
    // package or an already filled category does no work.
    connect(m_tree, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { fillCategory(item); });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { OpenSelected(); });
    connect(m_tree, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The menu's enabling and its commands read the current item, so the clicked item must
        // become current before the menu opens. A click on empty space leaves the selection as it
        // was.
        if (QTreeWidgetItem* item = m_tree->itemAt(pos))
            m_tree->setCurrentItem(item);
        m_popup->popup(m_tree->viewport()->mapToGlobal(pos));
    });
    connect(m_relations, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { relationClicked(item); });
    // Connected after both addTab calls, since adding the first page already changes the current
    // index and m_actRefresh does not exist until buildMenus runs.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) {
        // Index 0 is the tree page. Disabling the action also turns off its F5 shortcut on the SQL
        // Assistant page.
        m_actRefresh->setEnabled(index == 0);
        fitRelationListIfShown();
    });
}

void TfrmDatabaseExplorer::buildMenus() {
    QMenu* file = addMergedMenu(0, QStringLiteral("&File"));
    m_fileMenu = file;
    addProjectCommands(file);
    // Connecting and file commands have no meaning here.
    for (const QString& caption :
         {commandCaption(Command::Connect), QStringLiteral("Open From F&ile..."),
          QStringLiteral("Save &To File...")})
        file->addAction(caption)->setEnabled(false);
    addStripCommand(file, Command::Disconnect);
    file->addSeparator();
    m_actPrint = file->addAction(QStringLiteral("&Print"), this, [this] { PrintSelected(false); });
    m_actPreview =
        file->addAction(QStringLiteral("Print Preview"), this, [this] { PrintSelected(true); });
    for (QAction* a : {m_actPrint, m_actPreview})
        bindAvailability(a, [this] { return canPrintSelected(); });
    addStripCommand(file, Command::PrintSetup);
    file->addSeparator();
    addCloseCommands(file);
    connect(file, &QMenu::aboutToShow, this, &TfrmDatabaseExplorer::updateFileMenu);

    QMenu* edit = addMergedMenu(1, QStringLiteral("&Edit"));
    m_editMenu = edit;
    // These entries have no slot. They are collected in m_editOff, together with Replace, so that
    // updateEditMenu can grey them whenever the menu opens.
    for (const QString& caption :
         {QStringLiteral("&Undo"), QStringLiteral("Cu&t"), QStringLiteral("&Copy"),
          QStringLiteral("&Paste"), QStringLiteral("Select &All")})
        m_editOff.append(edit->addAction(caption));
    edit->addSeparator();
    QAction* find =
        edit->addAction(QStringLiteral("&Find"), this, &TfrmDatabaseExplorer::showFindDialog);
    find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    QAction* next =
        edit->addAction(QStringLiteral("Find &Next"), this, &TfrmDatabaseExplorer::findNext);
    next->setShortcut(QKeySequence(Qt::Key_F3));
    m_editOff.append(edit->addAction(QStringLiteral("&Replace")));
    connect(edit, &QMenu::aboutToShow, this, &TfrmDatabaseExplorer::updateEditMenu);

    QMenu* view = addMergedMenu(1, QStringLiteral("&View"));
    addStripCommand(view, Command::DatabaseManager);
    addStripCommand(view, Command::ProjectOptions);
    view->addSeparator();
    // Goes straight to LoadCatalogue, because firstLoad does nothing once the tree has nodes.
    m_actRefresh =
        view->addAction(QStringLiteral("&Refresh"), this, &TfrmDatabaseExplorer::LoadCatalogue);
    m_actRefresh->setShortcut(QKeySequence(Qt::Key_F5));
    m_actRefresh->setToolTip(QStringLiteral("Refresh the Database Manager"));
    m_actRefresh->setIcon(styleIcon(QStyle::SP_BrowserReload));
    view->addSeparator();
    addStripCommand(view, Command::NextWindow);

    QToolBar* bar = addToolBar(QStringLiteral("Explorer"));
    bar->setMovable(false);
    bar->addAction(m_actRefresh);
}

void TfrmDatabaseExplorer::buildPopup() {
    m_popup = new QMenu(this);
    m_popOpen =
        m_popup->addAction(QStringLiteral("Open..."), this, &TfrmDatabaseExplorer::OpenSelected);
    m_popNew =
        m_popup->addAction(QStringLiteral("New..."), this, &TfrmDatabaseExplorer::NewSelected);
    m_popDrop =
        m_popup->addAction(QStringLiteral("Drop"), this, &TfrmDatabaseExplorer::DropSelected);
    m_popup->addSeparator();
    m_popPrint =
        m_popup->addAction(QStringLiteral("Print"), this, [this] { PrintSelected(false); });
    m_popPreview = m_popup->addAction(QStringLiteral("Print Preview..."), this,
                                      [this] { PrintSelected(true); });
    m_popup->addSeparator();
    m_popFind =
        m_popup->addAction(QStringLiteral("Find..."), this, &TfrmDatabaseExplorer::showFindDialog);
    connect(m_popup, &QMenu::aboutToShow, this, &TfrmDatabaseExplorer::updatePopupMenu);
    bindAvailability(m_popOpen, [this] { return canOpenSelected(); });
    bindAvailability(m_popNew, [this] { return canNewSelected(); });
    // Off as not available only for an object the drop dialog cannot drop.
    bindAvailability(m_popDrop, [this] {
        return hasDropObjectRunner() && (selectedLevel() != 2 || canDropSelected());
    });
    for (QAction* a : {m_popPrint, m_popPreview})
        bindAvailability(a, [this] { return canPrintSelected(); });
}

void TfrmDatabaseExplorer::showEvent(QShowEvent* e) {
    TarnwellWindow::showEvent(e);
    // The first show loads once the window has painted, so the user sees the
    // progress; a load already run (by a caller) is not repeated.
    if (!m_loaded) {
        // Set before the timer fires, so that a second show event in between does not queue
        // another load.
        m_loaded = true;
        QTimer::singleShot(0, this, &TfrmDatabaseExplorer::firstLoad);
    }
}

// Reached from the timer of the first show and again from runEnded, so it checks everything anew
// on each call. A tree that already has nodes means another load got there first.
void TfrmDatabaseExplorer::firstLoad() {
    if (m_tree->topLevelItemCount() != 0)
        return;
    // A statement running in an SQL editor holds the connection: load once it ends.
    IBDatabase* db = workspace().database;
    if (db && db->isRunning()) {
        // The queued connection lets the signal's emitter finish before the load starts. Being
        // single-shot, it does not reload after later statements; if another statement is running
        // by then, the function connects again and keeps waiting.
        connect(db, &IBDatabase::runEnded, this, &TfrmDatabaseExplorer::firstLoad,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
        return;
    }
    if (TfrmTarnwellMain* strip = mainWindow())
        strip->SetStatusText(QStringLiteral("Retrieving Server Metadata..."));
    LoadCatalogue();
    // The strip is asked for again, not kept across the load, because LoadCatalogue can show a
    // message box and so run other events.
    if (TfrmTarnwellMain* strip = mainWindow())
        strip->SetIdleStatus();
}

// Returning true swallows the key, so the tree does not act on it as well. Insert is swallowed
// even when no object is selected and nothing is made.
bool TfrmDatabaseExplorer::eventFilter(QObject* watched, QEvent* e) {
    if (watched == m_tree && e->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            OpenSelected();
            return true;
        case Qt::Key_Insert:
            if (selectedLevel() == 2)
                NewSelected();
            return true;
        case Qt::Key_Delete:
            DropSelected();
            return true;
        case Qt::Key_Asterisk:
            // Expanding a subtree at once opens categories not yet filled.
            fillTree();
            // Not swallowed: the tree's own handling of the asterisk does the expanding, now that
            // the nodes exist.
            break;
        default:
            break;
        }
    }
    return TarnwellWindow::eventFilter(watched, e);
}

// ---- selection and commands ------------------------------------------------

int TfrmDatabaseExplorer::selectedLevel() const {
    QTreeWidgetItem* item = m_tree->currentItem();
    // The current item can be unselected, for example after a Ctrl+click, and then counts as no
    // selection. A level of 0 or more therefore guarantees callers that currentItem() is not null.
    if (!item || !item->isSelected())
        return -1;
    int level = 0;
    // Counts the ancestors: a table below "Tables" below "Database" has two, so its level is 2.
    for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
        ++level;
    return level;
}

std::optional<ObjectKind> TfrmDatabaseExplorer::selectedKind() const {
    const int level = selectedLevel();
    // A packaged routine answers with its package's kind, so New on a routine makes a package.
    // Callers that must tell the two apart have to check the level too.
    if (level == 3)
        return ObjectKind::Package;
    if (level == 2)
        return categoryKind(m_tree->currentItem()->parent()->text(0));
    if (level == 1)
        return categoryKind(m_tree->currentItem()->text(0));
    return std::nullopt;
}

std::optional<TreeObject> TfrmDatabaseExplorer::selectedObject() const {
    const int level = selectedLevel();
    if (level != 2 && level != 3)
        return std::nullopt;
    const QTreeWidgetItem* item = m_tree->currentItem();
    // The stored kind comes first, as a routine's parent is a package and not a category whose
    // caption could be looked up. Plain objects carry no such role and take their kind from the
    // category above them.
    const QVariant kind = item->data(0, kObjectKindRole);
    std::optional<ObjectKind> objectKind = kind.isValid() ? std::optional(ObjectKind(kind.toInt()))
                                                          : categoryKind(item->parent()->text(0));
    if (!objectKind)
        return std::nullopt;
    // The caption can differ from the object's name, so a stored name wins over the visible text.
    const QVariant name = item->data(0, kNameRole);
    return TreeObject{*objectKind, name.isValid() ? name.toString() : item->text(0),
                      item->data(0, kOwnerRole).toString()};
}

std::optional<TreeObject> TfrmDatabaseExplorer::openTarget() const {
    std::optional<TreeObject> object = selectedObject();
    // An object without an owner opens as itself, and a missing selection is passed on as nullopt.
    if (!object || object->owner.isEmpty())
        return object;
    // An index without an editor of its own opens its table; a packaged
    // routine opens its package.
    if (object->kind == ObjectKind::Index && !canOpenObjectEditor(ObjectKind::Index))
        return TreeObject{ObjectKind::Table, object->owner, QString()};
    if (object->kind != ObjectKind::Index)
        return TreeObject{ObjectKind::Package, object->owner, QString()};
    // Only an index with an editor of its own gets this far.
    return object;
}

bool TfrmDatabaseExplorer::canOpenSelected() const {
    const int level = selectedLevel();
    // Also true with nothing selected (-1). OpenSelected then finds no target and returns, while
    // for the root and categories opening means expanding.
    if (level < 2)
        return true;
    const auto target = openTarget();
    return target && canOpenObjectEditor(target->kind);
}

bool TfrmDatabaseExplorer::canNewSelected() const {
    const auto kind = selectedKind();
    // The root and an empty selection have no kind, so availability follows the general New Object
    // command, the same one NewSelected falls back to.
    return kind ? canNewObjectEditor(*kind) : commandAvailable(Command::NewObject);
}

bool TfrmDatabaseExplorer::canPrintSelected() const {
    const int level = selectedLevel();
    const auto kind = selectedKind();
    // Levels below 2 pass here; the menu updates grey the entries for them, and PrintSelected
    // checks the level again before printing.
    return level < 2 || (level == 2 && kind && canPrintObject(*kind));
}

bool TfrmDatabaseExplorer::canDropSelected() const {
    const auto kind = selectedKind();
    // The level test is needed because selectedKind reports Package for a routine at level 3,
    // which would otherwise pass as a droppable package.
    return selectedLevel() == 2 && kind && canDropObject(*kind);
}

void TfrmDatabaseExplorer::OpenSelected() {
    const int level = selectedLevel();
    if (level == 0 || level == 1) {
        // Expanding a category emits itemExpanded, which makes its object nodes if they are still
        // waiting.
        m_tree->currentItem()->setExpanded(true);
        return;
    }
    const auto target = openTarget();
    if (!target || !canOpenSelected())
        return;
    if (TfrmTarnwellMain* strip = mainWindow())
        strip->SetStatusText(QStringLiteral("Opening Metadata Object..."));
    {
        // Override cursors stack, so each path must restore exactly once: before opening for a
        // domain, after opening for the other kinds.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The domain dialog is modal: the wait cursor must not stay over it.
        if (target->kind == ObjectKind::Domain)
            QApplication::restoreOverrideCursor();
        openObjectEditor(target->kind, target->name);
        if (target->kind != ObjectKind::Domain)
            QApplication::restoreOverrideCursor();
    }
    if (TfrmTarnwellMain* strip = mainWindow())
        strip->SetIdleStatus();
}

void TfrmDatabaseExplorer::NewSelected() {
    if (!canNewSelected())
        return;
    const auto kind = selectedKind();
    if (kind) {
        newObjectEditor(*kind);
        return;
    }
    // Without a strip the registered handler is called directly, so New also works when the
    // explorer runs on its own.
    if (TfrmTarnwellMain* strip = mainWindow())
        strip->runCommand(Command::NewObject, this);
    else
        runCommandHandler(Command::NewObject, this);
}

void TfrmDatabaseExplorer::DropSelected() {
    // Asking makes no sense while nothing can drop it; a packaged routine
    // goes with its package.
    if (!canDropSelected())
        return;
    const auto object = selectedObject();
    if (!object)
        return;
    // For a table EMP this reads: Are you sure that you wish to drop the table "EMP"?
    const QString question = QStringLiteral("Are you sure that you wish to drop the ") +
                             dropWord(object->kind) + QStringLiteral(" \"") + object->name +
                             QStringLiteral("\"?");
    // Anything but Yes, closing the box included, leaves the object alone.
    if (QMessageBox::question(this, QStringLiteral("Confirm"), question,
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // The node is not deleted here. It goes when the database's objectDropped event reaches
    // ObjectChanged.
    runDropObject(object->kind, object->name, true);
}

void TfrmDatabaseExplorer::PrintSelected(bool preview) {
    const auto object = selectedObject();
    if (selectedLevel() != 2 || !object || !canPrintSelected())
        return;
    // The callback shows printing progress in the status label; the line after it puts the object
    // count back.
    printObject(object->kind, object->name, preview,
                [this](const QString& text) { setStatus(text); });
    setStatus(QString::number(m_objectCount) + QStringLiteral(" Objects"));
}

// ---- menu enabling -------------------------------------------------------------

void TfrmDatabaseExplorer::updatePopupMenu() {
    const int level = selectedLevel();
    const bool object = level == 2;
    // Open stays enabled on the root and the categories, where it expands the node, while Drop and
    // the print entries need an object at level 2.
    m_popOpen->setEnabled(level >= 0);
    m_popDrop->setEnabled(object);
    m_popPrint->setEnabled(object);
    m_popPreview->setEnabled(object);
    m_popNew->setEnabled(true);
    m_popFind->setEnabled(true);
}

void TfrmDatabaseExplorer::updateFileMenu() {
    const bool object = selectedLevel() == 2;
    m_actPrint->setEnabled(object);
    m_actPreview->setEnabled(object);
}

void TfrmDatabaseExplorer::updateEditMenu() {
    for (QAction* a : m_editOff)
        a->setEnabled(false);
}

// ---- find ---------------------------------------------------------------------------

void TfrmDatabaseExplorer::showFindDialog() {
    // Made on first use and then kept, so its signal is connected only once. The explorer is its
    // parent and deletes it.
    if (!m_find) {
        m_find = new ExplorerFindDialog(this);
        connect(m_find, &ExplorerFindDialog::findNext, this, [this](const QString& text) {
            m_findText = text;
            FindInTree(text);
        });
    }
    // m_findText changes only when a search runs, so text typed but not searched for is replaced
    // when the dialog is shown again.
    m_find->setText(m_findText);
    m_find->move(frameGeometry().topLeft() + QPoint(50, 50));
    m_find->show();
    m_find->raise();
    m_find->activateWindow();
}

void TfrmDatabaseExplorer::findNext() {
    // Once the dialog exists its current text counts, even if it is hidden or that text was never
    // searched for. An empty text opens the dialog instead of searching.
    const QString text = m_find ? m_find->text() : m_findText;
    if (text.isEmpty()) {
        showFindDialog();
        return;
    }
    m_findText = text;
    FindInTree(text);
}

void TfrmDatabaseExplorer::FindInTree(const QString& text) {
    if (m_tree->topLevelItemCount() == 0 || text.isEmpty())
        return;
    // The iterator sees only nodes that exist, so waiting categories must be filled first. This
    // costs time on the first search after a load; later calls find nothing left to fill.
    fillTree();
    const QString needle = text.toUpper();
    QTreeWidgetItem* start = m_tree->currentItem();
    if (!start)
        start = m_tree->topLevelItem(0);
    // Each pass walks the tree depth-first, collapsed branches included, from the node after
    // start, so repeating a search moves on to the next match. If nothing matches, the question
    // returns at the end of every pass, and only an answer other than Yes ends the loop.
    for (;;) {
        QTreeWidgetItemIterator it(start);
        for (++it; *it; ++it) {
            // Both sides are upper-cased and any part may match, so "emp" finds EMPLOYEE.
            if ((*it)->text(0).toUpper().contains(needle)) {
                m_tree->setCurrentItem(*it);
                // Scrolling to an item also expands its collapsed parents, so a match deep in the
                // tree becomes visible.
                m_tree->scrollToItem(*it);
                return;
            }
        }
        const auto answer = QMessageBox::question(
            this, QStringLiteral("Confirm"),
            QStringLiteral("Tarnwell has reached the end of the list. Do you want to start at "
                           "the beginning?"),
            QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
        start = m_tree->topLevelItem(0);
        m_tree->setCurrentItem(start);
    }
}

} // namespace tarnwell
