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
const char* const kViewCaptions[] = {"Large Icons", "Small Icons", "List", "Details"};
} // namespace

TfrmTarnwellDatabases::TfrmTarnwellDatabases(Operations operations, QWidget* parent)
    : QDialog(parent), ops_(std::move(operations)) {
    setObjectName(QStringLiteral("frmTarnwellDatabases"));
    setWindowTitle(QStringLiteral("Tarnwell Databases..."));

    // One model, two views sharing the selection: a list view for the three icon
    // and list styles, a tree view with the two columns for details.
    model_ = new QStandardItemModel(0, 2, this);
    model_->setHorizontalHeaderLabels({QStringLiteral("Database"), QStringLiteral("Server Name")});
    list_ = new QListView;
    list_->setObjectName(QStringLiteral("lvDatabases"));
    list_->setModel(model_);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setMovement(QListView::Static);
    list_->setResizeMode(QListView::Adjust);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    details_ = new QTreeView;
    details_->setObjectName(QStringLiteral("lvDatabasesDetails"));
    details_->setModel(model_);
    details_->setSelectionModel(list_->selectionModel());
    details_->setRootIsDecorated(false);
    details_->setSelectionMode(QAbstractItemView::SingleSelection);
    details_->setSelectionBehavior(QAbstractItemView::SelectRows);
    details_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    details_->setColumnWidth(0, 150);
    details_->setColumnWidth(1, 150);
    stack_ = new QStackedWidget;
    stack_->addWidget(list_);
    stack_->addWidget(details_);
    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(list_), static_cast<QAbstractItemView*>(details_)}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) {
            prepareContextMenu()->popup(view->viewport()->mapToGlobal(at));
        });
        connect(view, &QAbstractItemView::doubleClicked, this, &TfrmTarnwellDatabases::btnOKClick);
    }
    buildContextMenu();

    auto* tools = new QHBoxLayout;
    auto tool = [&](const char* name, const QString& text, const QString& hint, Glyph glyph,
                    void (TfrmTarnwellDatabases::*slot)()) {
        auto* b = new QPushButton(glyphIcon(glyph), text);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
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
    layout->addWidget(stack_, 1);
    layout->addLayout(buttons);
    resize(460, 340);

    FillList();
}

TfrmTarnwellDatabases::~TfrmTarnwellDatabases() = default;

void TfrmTarnwellDatabases::buildContextMenu() {
    menu_ = new QMenu(this);
    QMenu* view = menu_->addMenu(QStringLiteral("View"));
    viewGroup_ = new QActionGroup(this);
    for (int style = 1; style <= 4; ++style) {
        QAction* a = view->addAction(QString::fromLatin1(kViewCaptions[style - 1]));
        a->setCheckable(true);
        a->setData(style);
        viewGroup_->addAction(a);
        connect(a, &QAction::triggered, this, [this, style] { setViewStyle(style); });
    }
    menu_->addAction(QStringLiteral("New Project..."), this, &TfrmTarnwellDatabases::btnNewClick);
    actDelete_ = menu_->addAction(QStringLiteral("Delete Project"), this,
                                  &TfrmTarnwellDatabases::btnDeleteClick);
    actProperties_ = menu_->addAction(QStringLiteral("Properties..."), this,
                                      &TfrmTarnwellDatabases::btnPropertiesClick);
}

QMenu* TfrmTarnwellDatabases::prepareContextMenu() {
    const bool selected = !selectedCaption().isEmpty();
    actDelete_->setEnabled(selected);
    actProperties_->setEnabled(selected);
    return menu_;
}

void TfrmTarnwellDatabases::setViewStyle(int style) {
    if (style < 1 || style > 4)
        style = 1;
    viewStyle_ = style;
    const QList<QAction*> items = viewGroup_->actions();
    items[style - 1]->setChecked(true);
    if (style == 4) {
        stack_->setCurrentWidget(details_);
        return;
    }
    stack_->setCurrentWidget(list_);
    list_->setViewMode(style == 1 ? QListView::IconMode : QListView::ListMode);
    list_->setIconSize(style == 1 ? QSize(32, 32) : QSize(16, 16));
    list_->setFlow(style == 3 ? QListView::TopToBottom : QListView::LeftToRight);
    list_->setWrapping(true);
    list_->setGridSize(style == 1 ? QSize(96, 64) : QSize());
}

void TfrmTarnwellDatabases::addItem(const QString& caption, const QString& server) {
    auto* name = new QStandardItem(glyphIcon(Glyph::DatabaseManager), caption);
    auto* second = new QStandardItem(server);
    model_->appendRow({name, second});
}

void TfrmTarnwellDatabases::FillList() {
    model_->removeRows(0, model_->rowCount());
    for (const QString& name : ProjectStore::names())
        addItem(name, ProjectStore::databaseFilename(name));
    setViewStyle(ProjectStore::viewStyle().value_or(1));
    if (model_->rowCount() > 0)
        list_->selectionModel()->setCurrentIndex(model_->index(0, 0),
                                                 QItemSelectionModel::NoUpdate);
}

QStringList TfrmTarnwellDatabases::itemCaptions() const {
    QStringList captions;
    for (int row = 0; row < model_->rowCount(); ++row)
        captions << model_->item(row, 0)->text();
    return captions;
}

QString TfrmTarnwellDatabases::itemText(int row, int column) const {
    const QStandardItem* item = model_->item(row, column);
    return item ? item->text() : QString();
}

QString TfrmTarnwellDatabases::focusedCaption() const {
    const QModelIndex at = list_->selectionModel()->currentIndex();
    return at.isValid() ? itemText(at.row(), 0) : QString();
}

int TfrmTarnwellDatabases::selectedRow() const {
    // A click in the icon and list styles selects only the first column, so
    // look at any selected cell rather than at whole selected rows.
    const QModelIndexList cells = list_->selectionModel()->selectedIndexes();
    return cells.isEmpty() ? -1 : cells.first().row();
}

QString TfrmTarnwellDatabases::selectedCaption() const {
    const int row = selectedRow();
    return row < 0 ? QString() : itemText(row, 0);
}

void TfrmTarnwellDatabases::selectItem(const QString& caption) {
    const int row = itemCaptions().indexOf(caption);
    if (row >= 0)
        list_->selectionModel()->setCurrentIndex(
            model_->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QWidget* TfrmTarnwellDatabases::lvDatabases() const {
    return stack_->currentWidget();
}

void TfrmTarnwellDatabases::btnOKClick() {
    const QString name = selectedCaption();
    if (name.isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Error"),
                              QStringLiteral("Select a project first."));
        return;
    }
    chosen_ = name;
    accept();
}

void TfrmTarnwellDatabases::btnNewClick() {
    if (!ops_.newProject)
        return;
    const QString name = ops_.newProject();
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
    if (!ProjectStore::remove(name)) {
        QMessageBox::critical(
            this, QStringLiteral("Error"),
            QStringLiteral("There was an error attempting to remove the project."));
        return;
    }
    model_->removeRow(selectedRow());
}

void TfrmTarnwellDatabases::btnPropertiesClick() {
    const QString name = selectedCaption();
    if (name.isEmpty())
        return;
    if (ops_.editProperties)
        ops_.editProperties(name);
    FillList();
}

void TfrmTarnwellDatabases::done(int result) {
    ProjectStore::writeViewStyle(viewStyle_);
    QDialog::done(result);
}

} // namespace tarnwell
