/*
 * Lists the stored projects and lets the user choose, create, delete or edit one. FillList()
 * copies names and database file names from ProjectStore into one model, which an icon or list
 * view and a details view show in turn. Buttons, menu and double click lead to the same slots,
 * which find their project through the shared selection. Creating and editing are left to the
 * callbacks in m_ops, while deletion goes straight to the store. Whichever way the dialog ends,
 * done() saves the view style.
 */
#include "projects/TfrmTarnwellDatabases.h"
#include "projects/ProjectStore.h"
#include "shell/Help.h"
#include "shell/StripPictures.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace tarnwell {

namespace {
constexpr int kHelpContext = 20;
// Indexed by view style minus one, so the order has to follow the stored style numbers 1 to 4.
const char* const kViewCaptions[] = {"Large Icons", "Small Icons", "List", "Details"};
} // namespace

TfrmTarnwellDatabases::TfrmTarnwellDatabases(Operations operations, QWidget* parent)
    : QDialog(parent), m_ops(std::move(operations)) {
    setObjectName(QStringLiteral("frmTarnwellDatabases"));
    setWindowTitle(QStringLiteral("Tarnwell Databases..."));

    // One model, two views sharing the selection: a list view for the three icon
    // and list styles, a tree view with the two columns for details.
    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHorizontalHeaderLabels({QStringLiteral("Database"), QStringLiteral("Server Name")});
    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("lvDatabases"));
    m_list->setModel(m_model);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_details = new QTreeView;
    m_details->setObjectName(QStringLiteral("lvDatabasesDetails"));
    m_details->setModel(m_model);
    // Has to come after both setModel() calls, because setModel() gives a view a fresh selection
    // model and would end the sharing.
    m_details->setSelectionModel(m_list->selectionModel());
    m_details->setRootIsDecorated(false);
    m_details->setSelectionMode(QAbstractItemView::SingleSelection);
    m_details->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_details->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_details->setColumnWidth(0, 150);
    m_details->setColumnWidth(1, 150);
    m_stack = new QStackedWidget;
    m_stack->addWidget(m_list);
    m_stack->addWidget(m_details);
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(m_list), static_cast<QAbstractItemView*>(m_details)}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) {
            // The requested point is relative to the viewport of a scrolling view, not to its
            // frame, so the viewport maps it to the screen.
            prepareContextMenu()->popup(view->viewport()->mapToGlobal(at));
        });
        connect(view, &QAbstractItemView::doubleClicked, this, &TfrmTarnwellDatabases::btnOKClick);
    }
    // Must run before FillList(), which calls setViewStyle() and so needs the actions of
    // m_viewGroup.
    buildContextMenu();

    auto* tools = new QHBoxLayout;
    auto tool = [&](const char* name, const QString& text, const QString& hint, Glyph glyph,
                    void (TfrmTarnwellDatabases::*slot)()) {
        auto* b = new QPushButton(glyphIcon(glyph), text);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        // Push buttons in a dialog are auto-default, so Enter would press a focused tool button
        // instead of OK.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        tools->addWidget(b);
    };
    tool("btnNew", QStringLiteral("New"), QStringLiteral("New Tarnwell Project"), Glyph::NewProject,
         &TfrmTarnwellDatabases::btnNewClick);
    tool("btnDelete", QStringLiteral("Delete"), QStringLiteral("Delete Project"),
         Glyph::CloseProject, &TfrmTarnwellDatabases::btnDeleteClick);
    tool("btnProperties", QStringLiteral("Properties"), QStringLiteral("Project Properties"),
         Glyph::OpenProject, &TfrmTarnwellDatabases::btnPropertiesClick);
    tools->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("&OK"));
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TfrmTarnwellDatabases::btnOKClick);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"));
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* help = new QPushButton(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("btnHelp"));
    connect(help, &QPushButton::clicked, this, [] { showHelpContext(kHelpContext); });
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    installHelpKey(this, kHelpContext);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(m_stack, 1);
    layout->addLayout(buttons);
    resize(460, 340);

    FillList();
}

TfrmTarnwellDatabases::~TfrmTarnwellDatabases() = default;

void TfrmTarnwellDatabases::buildContextMenu() {
    m_menu = new QMenu(this);
    QMenu* view = m_menu->addMenu(QStringLiteral("View"));
    m_viewGroup = new QActionGroup(this);
    // The style is captured by value, so each action keeps its own number. The action group is
    // exclusive by default and leaves one style checked.
    for (int style = 1; style <= 4; ++style) {
        QAction* a = view->addAction(QString::fromLatin1(kViewCaptions[style - 1]));
        a->setCheckable(true);
        a->setData(style);
        m_viewGroup->addAction(a);
        connect(a, &QAction::triggered, this, [this, style] { setViewStyle(style); });
    }
    m_menu->addAction(QStringLiteral("New Project..."), this, &TfrmTarnwellDatabases::btnNewClick);
    m_actDelete = m_menu->addAction(QStringLiteral("Delete Project"), this,
                                    &TfrmTarnwellDatabases::btnDeleteClick);
    m_actProperties = m_menu->addAction(QStringLiteral("Properties..."), this,
                                        &TfrmTarnwellDatabases::btnPropertiesClick);
}

// Called right before the menu pops up, so Delete and Properties match the selection of that
// moment; the other entries stay usable without one.
QMenu* TfrmTarnwellDatabases::prepareContextMenu() {
    const bool selected = !selectedCaption().isEmpty();
    m_actDelete->setEnabled(selected);
    m_actProperties->setEnabled(selected);
    return m_menu;
}

// A style outside 1 to 4 becomes 1, which keeps the index into the actions valid and ensures that
// done() saves a known style. Checking the action here does not emit triggered(), so the menu
// handler is not called again.
void TfrmTarnwellDatabases::setViewStyle(int style) {
    if (style < 1 || style > 4)
        style = 1;
    m_viewStyle = style;
    const QList<QAction*> items = m_viewGroup->actions();
    items[style - 1]->setChecked(true);
    if (style == 4) {
        m_stack->setCurrentWidget(m_details);
        return;
    }
    m_stack->setCurrentWidget(m_list);
    m_list->setViewMode(style == 1 ? QListView::IconMode : QListView::ListMode);
    m_list->setIconSize(style == 1 ? QSize(32, 32) : QSize(16, 16));
    // Small icons and list share the mode and icon size and differ only here: style 2 fills rows
    // from left to right, style 3 fills columns from top to bottom.
    m_list->setFlow(style == 3 ? QListView::TopToBottom : QListView::LeftToRight);
    // List mode does not wrap by default, so wrapping is requested explicitly.
    m_list->setWrapping(true);
    // An empty size turns the grid off again after large icons.
    m_list->setGridSize(style == 1 ? QSize(96, 64) : QSize());
}

void TfrmTarnwellDatabases::addItem(const QString& caption, const QString& server) {
    auto* name = new QStandardItem(glyphIcon(Glyph::DatabaseManager), caption);
    auto* second = new QStandardItem(server);
    m_model->appendRow({name, second});
}

void TfrmTarnwellDatabases::FillList() {
    // Removes the rows only; clearing the model would take the column headers with it.
    m_model->removeRows(0, m_model->rowCount());
    for (const QString& name : ProjectStore::names())
        addItem(name, ProjectStore::databaseFilename(name));
    setViewStyle(ProjectStore::viewStyle().value_or(1));
    // NoUpdate makes the first row current without selecting it. focusedCaption() then returns its
    // name while selectedCaption() is still empty, so OK asks for a selection.
    if (m_model->rowCount() > 0)
        m_list->selectionModel()->setCurrentIndex(m_model->index(0, 0),
                                                  QItemSelectionModel::NoUpdate);
}

QStringList TfrmTarnwellDatabases::itemCaptions() const {
    QStringList captions;
    // addItem() puts an item in column 0 of every row, so no null check is needed here, unlike in
    // itemText(), which takes any position.
    for (int row = 0; row < m_model->rowCount(); ++row)
        captions << m_model->item(row, 0)->text();
    return captions;
}

QString TfrmTarnwellDatabases::itemText(int row, int column) const {
    const QStandardItem* item = m_model->item(row, column);
    return item ? item->text() : QString();
}

QString TfrmTarnwellDatabases::focusedCaption() const {
    const QModelIndex at = m_list->selectionModel()->currentIndex();
    return at.isValid() ? itemText(at.row(), 0) : QString();
}

int TfrmTarnwellDatabases::selectedRow() const {
    // A click in the icon and list styles selects only the first column, so
    // look at any selected cell rather than at whole selected rows.
    const QModelIndexList cells = m_list->selectionModel()->selectedIndexes();
    // Both views allow a single selection, so the first cell already tells the row. -1 stands for
    // no selection.
    return cells.isEmpty() ? -1 : cells.first().row();
}

QString TfrmTarnwellDatabases::selectedCaption() const {
    const int row = selectedRow();
    return row < 0 ? QString() : itemText(row, 0);
}

// Takes the first row whose caption is equal, and selects both of its columns. An unknown caption
// leaves the selection alone.
void TfrmTarnwellDatabases::selectItem(const QString& caption) {
    const int row = itemCaptions().indexOf(caption);
    if (row >= 0)
        m_list->selectionModel()->setCurrentIndex(m_model->index(row, 0),
                                                  QItemSelectionModel::ClearAndSelect |
                                                      QItemSelectionModel::Rows);
}

QWidget* TfrmTarnwellDatabases::lvDatabases() const {
    return m_stack->currentWidget();
}

void TfrmTarnwellDatabases::btnOKClick() {
    const QString name = selectedCaption();
    if (name.isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Error"),
                              QStringLiteral("Select a project first."));
        return;
    }
    // Set before accept() and only here, so cancelling does not change it.
    m_chosen = name;
    accept();
}

void TfrmTarnwellDatabases::btnNewClick() {
    if (!m_ops.newProject)
        return;
    const QString name = m_ops.newProject();
    // An empty name from the callback means there is no project to add. The new row's second
    // column stays empty until FillList() reads the store again.
    if (!name.isEmpty())
        addItem(name, QString());
}

void TfrmTarnwellDatabases::btnDeleteClick() {
    const QString name = selectedCaption();
    if (name.isEmpty())
        return;
    if (QMessageBox::question(
            this, QStringLiteral("Confirm"),
            QStringLiteral("Are you sure that you wish to delete the project ") + name + "?",
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    // The store comes first: if the key cannot be removed, the row stays and the list still
    // matches the store.
    if (!ProjectStore::remove(name)) {
        QMessageBox::critical(
            this, QStringLiteral("Error"),
            QStringLiteral("There was an error attempting to remove the project."));
        return;
    }
    m_model->removeRow(selectedRow());
}

void TfrmTarnwellDatabases::btnPropertiesClick() {
    const QString name = selectedCaption();
    if (name.isEmpty())
        return;
    if (m_ops.editProperties)
        m_ops.editProperties(name);
    // Rebuilds the list because the edit may have changed the database name shown. Afterwards the
    // first row is current and nothing is selected.
    FillList();
}

// accept() and reject() both end here, so the view style is saved after Cancel as well as after
// OK.
void TfrmTarnwellDatabases::done(int result) {
    ProjectStore::writeViewStyle(m_viewStyle);
    QDialog::done(result);
}

} // namespace tarnwell
