/*
 * Collects the parts of a table constraint on three tab pages and turns the page in front into one
 * SQL clause. The opener supplies the table's columns, its name and the tables that can be
 * referenced; the user then moves columns from the choices into the lists. On OK, accept has
 * validate check the active page, builds the clause from that page alone and stores it for
 * constraintClause. What was entered on the other two pages is ignored. Picking another referenced
 * table reads its columns from the catalogue again.
 */
#include "editors/TfrmNewConstraint.h"

#include "catalog/RelationColumns.h"
#include "core/TextHelpers.h"
#include "db/BusyCursor.h"
#include "db/IBDatabase.h"
#include "editors/ColumnListEditing.h"
#include "editors/TableDdl.h"
#include "shell/Help.h"
#include "sqledit/BusyDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tarnwell {

namespace {
constexpr int kHelpContext = 61;
// These values are tab positions: validate and accept compare them with currentIndex, so they have
// to follow the order of the addTab calls in the constructor.
enum Page { PrimaryKeyPage = 0, ForeignKeyPage = 1, CheckPage = 2 };

// The entries are both the captions shown and the text handed to foreignKeyClause, so each must be
// a valid SQL referential action and cannot be reworded or translated for display alone.
const QStringList kActions = {QStringLiteral("NO ACTION"), QStringLiteral("CASCADE"),
                              QStringLiteral("SET DEFAULT"), QStringLiteral("SET NULL")};

// Returns the widget with its own type, so creation, naming and assignment to a typed member fit
// in one expression.
template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A column choice, the list it feeds and its two buttons, as one block.
QWidget* columnBlock(QWidget* parent, const QString& listCaption, QComboBox* choice,
                     QListWidget* list, QPushButton* add, QPushButton* remove) {
    // The controls arrive with the page as parent; adding them to this grid moves them under the
    // block, which then owns them.
    auto* block = new QWidget(parent);
    auto* grid = new QGridLayout(block);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Column:"), block), 0, 0);
    grid->addWidget(choice, 0, 1);
    grid->addWidget(add, 0, 2);
    // The caption spans all three grid columns, while the list below spans two and leaves the
    // third for the remove button, which therefore lines up under the add button.
    grid->addWidget(new QLabel(listCaption, block), 1, 0, 1, 3);
    grid->addWidget(list, 2, 0, 1, 2);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(remove);
    // The stretch takes up the spare height, keeping the remove button level with the top of the
    // list.
    buttons->addStretch();
    grid->addLayout(buttons, 2, 2);
    grid->setColumnStretch(1, 1);
    return block;
}
} // namespace

// The three pages have to be built before the version check at the end, because that check enables
// or disables controls created by buildForeignKeyPage.
TfrmNewConstraint::TfrmNewConstraint(IBDatabase* db, QWidget* parent) : DdlDialog(db, parent) {
    setWindowTitle(QStringLiteral("Add Constraint"));
    auto* layout = new QVBoxLayout(this);
    pgConstraint = named(new QTabWidget(this), "pgConstraint");
    pgConstraint->addTab(buildPrimaryKeyPage(), QStringLiteral("Primary Key"));
    pgConstraint->addTab(buildForeignKeyPage(), QStringLiteral("Foreign Key"));
    pgConstraint->addTab(buildCheckPage(), QStringLiteral("Check"));
    layout->addWidget(pgConstraint);
    auto* buttons = new QDialogButtonBox(this);
    const DialogButtons row = addOkCancelHelp(this, buttons, kHelpContext);
    connect(row.ok, &QPushButton::clicked, this, &TfrmNewConstraint::accept);
    layout->addWidget(lblRefusal);
    layout->addWidget(buttons);

    // Referential actions came with the servers that report version 5 or later
    // (every Firebird does).
    bool referential = true;
    // Without a connected database the actions stay enabled. If the version cannot be read, the
    // exception ends here and they are switched off, so the dialog still opens and can build a
    // foreign key without them.
    try {
        if (database() && database()->connected())
            referential = ServerVersionAtLeast5(*database());
    } catch (const std::exception&) {
        referential = false;
    }
    for (QWidget* w :
         std::initializer_list<QWidget*>{chkOnDelete, cmbOnDelete, chkOnUpdate, cmbOnUpdate})
        w->setEnabled(referential);
}

QWidget* TfrmNewConstraint::buildPrimaryKeyPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    edPKName = named(new QLineEdit(page), "edPKName");
    form->addRow(QStringLiteral("Name:"), edPKName);
    layout->addLayout(form);
    cmbPKColumn = named(new QComboBox(page), "cmbPKColumn");
    lvPKColumns = named(new QListWidget(page), "lvPKColumns");
    btnPKAdd = named(new QPushButton(QStringLiteral("&Add"), page), "btnPKAdd");
    btnPKDelete = named(new QPushButton(QStringLiteral("&Delete"), page), "btnPKDelete");
    layout->addWidget(columnBlock(page, QStringLiteral("Column(s) for Primary Key"), cmbPKColumn,
                                  lvPKColumns, btnPKAdd, btnPKDelete));
    // The button and its lambda work on the members at click time; the column list is filled
    // later, by setTableColumns.
    connect(btnPKAdd, &QPushButton::clicked, this,
            [this] { addChosenColumn(cmbPKColumn, lvPKColumns); });
    connect(btnPKDelete, &QPushButton::clicked, this, &TfrmNewConstraint::removePrimaryKeyColumn);
    // Sends the list's key events through eventFilter first. The filter tests for this one list,
    // so the foreign key lists do not get the Delete key shortcut.
    lvPKColumns->installEventFilter(this);
    return page;
}

// Builds two column blocks side by side, one for the table's own columns and one for the
// referenced table's. Each has its own choice and list, and the second choice is filled by
// loadReferenceColumns whenever the table changes.
QWidget* TfrmNewConstraint::buildForeignKeyPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    edFKName = named(new QLineEdit(page), "edFKName");
    form->addRow(QStringLiteral("Name:"), edFKName);
    layout->addLayout(form);

    auto* sides = new QHBoxLayout;
    cmbFKColumns = named(new QComboBox(page), "cmbFKColumns");
    lvFKColumns = named(new QListWidget(page), "lvFKColumns");
    btnFKAdd = named(new QPushButton(QStringLiteral("&Add"), page), "btnFKAdd");
    btnFKDelete = named(new QPushButton(QStringLiteral("De&lete"), page), "btnFKDelete");
    auto* own = new QGroupBox(QStringLiteral("Foreign Key"), page);
    auto* ownLayout = new QVBoxLayout(own);
    ownLayout->addWidget(columnBlock(own, QStringLiteral("Column(s) for Foreign Key"), cmbFKColumns,
                                     lvFKColumns, btnFKAdd, btnFKDelete));
    sides->addWidget(own);

    auto* ref = new QGroupBox(QStringLiteral("References"), page);
    auto* refLayout = new QVBoxLayout(ref);
    auto* tableForm = new QFormLayout;
    cmbTables = named(new QComboBox(ref), "cmbTables");
    tableForm->addRow(QStringLiteral("Table:"), cmbTables);
    refLayout->addLayout(tableForm);
    cmbFKRefColumns = named(new QComboBox(ref), "cmbFKRefColumns");
    lvFKRefColumns = named(new QListWidget(ref), "lvFKRefColumns");
    btnFKRefAdd = named(new QPushButton(QStringLiteral("A&dd"), ref), "btnFKRefAdd");
    btnFKRefDelete = named(new QPushButton(QStringLiteral("D&elete"), ref), "btnFKRefDelete");
    refLayout->addWidget(columnBlock(ref, QStringLiteral("Ref Column(s) for Foreign Key"),
                                     cmbFKRefColumns, lvFKRefColumns, btnFKRefAdd, btnFKRefDelete));
    sides->addWidget(ref);
    layout->addLayout(sides);

    auto* actions = new QGridLayout;
    chkOnDelete = named(new QCheckBox(QStringLiteral("On Delete"), page), "chkOnDelete");
    cmbOnDelete = named(new QComboBox(page), "cmbOnDelete");
    chkOnUpdate = named(new QCheckBox(QStringLiteral("On Update"), page), "chkOnUpdate");
    cmbOnUpdate = named(new QComboBox(page), "cmbOnUpdate");
    // Filling the choices makes NO ACTION the current entry, but it has no effect on the clause
    // until the check box beside it is ticked.
    cmbOnDelete->addItems(kActions);
    cmbOnUpdate->addItems(kActions);
    actions->addWidget(chkOnDelete, 0, 0);
    actions->addWidget(cmbOnDelete, 0, 1);
    actions->addWidget(chkOnUpdate, 0, 2);
    actions->addWidget(cmbOnUpdate, 0, 3);
    actions->setColumnStretch(4, 1);
    layout->addLayout(actions);

    connect(btnFKAdd, &QPushButton::clicked, this,
            [this] { addChosenColumn(cmbFKColumns, lvFKColumns); });
    connect(btnFKDelete, &QPushButton::clicked, this, [this] {
        removeSelectedColumn(this, lvFKColumns,
                             QStringLiteral("Are you sure you wish to remove column %1 from the "
                                            "foreign key?"));
    });
    connect(btnFKRefAdd, &QPushButton::clicked, this,
            [this] { addChosenColumn(cmbFKRefColumns, lvFKRefColumns); });
    connect(btnFKRefDelete, &QPushButton::clicked, this, [this] {
        removeSelectedColumn(this, lvFKRefColumns,
                             QStringLiteral("Are you sure you wish to remove reference column %1 "
                                            "from the foreign key?"));
    });
    // The activated signal comes from a user's choice and not from code setting the index, which
    // is why setReferenceTables loads the columns itself. Errors are shown here because an
    // exception must not escape from a slot into Qt's event loop.
    connect(cmbTables, &QComboBox::activated, this, [this] {
        try {
            loadReferenceColumns();
        } catch (const std::exception& e) {
            QMessageBox::critical(this, QStringLiteral("Error"), BusyDialog::messageOf(e));
        }
    });
    return page;
}

QWidget* TfrmNewConstraint::buildCheckPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    edCheckName = named(new QLineEdit(page), "edCheckName");
    form->addRow(QStringLiteral("Name:"), edCheckName);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Check Constraint Text:"), page));
    edCheck = named(new QPlainTextEdit(page), "edCheck");
    // Without wrapping, the line breaks on screen are the ones in the expression text.
    edCheck->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(edCheck);
    return page;
}

// Shared by the Delete button and the Delete key, so both ask the same question before removing a
// column.
void TfrmNewConstraint::removePrimaryKeyColumn() {
    removeSelectedColumn(
        this, lvPKColumns,
        QStringLiteral("Are you sure you wish to remove column %1 from the primary key?"));
}

bool TfrmNewConstraint::eventFilter(QObject* watched, QEvent* event) {
    // The Delete key in the primary key list acts as its Delete button.
    if (watched == lvPKColumns && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        removePrimaryKeyColumn();
        // Returning true ends the event here, so the list widget does not handle the same key
        // press as well.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmNewConstraint::setTableColumns(const QStringList& columns) {
    for (QComboBox* choice : {cmbPKColumn, cmbFKColumns}) {
        choice->clear();
        choice->addItems(columns);
        // An empty column list leaves no selection, index -1, instead of pointing at an entry that
        // does not exist.
        choice->setCurrentIndex(columns.isEmpty() ? -1 : 0);
    }
}

// For a table given as orders the proposals are PK_ORDERS and FK_ORDERS. They replace whatever the
// name fields hold, so call this before the user starts typing.
void TfrmNewConstraint::setTableName(const QString& table) {
    edPKName->setText(QStringLiteral("PK_") + table.toUpper());
    edFKName->setText(QStringLiteral("FK_") + table.toUpper());
}

void TfrmNewConstraint::setReferenceTables(const QStringList& tables) {
    cmbTables->clear();
    cmbTables->addItems(tables);
    cmbTables->setCurrentIndex(tables.isEmpty() ? -1 : 0);
    // Setting the index does not emit activated, so the first table's columns have to be loaded
    // explicitly. With no tables this just empties the column choice.
    loadReferenceColumns();
}

void TfrmNewConstraint::loadReferenceColumns() {
    // Cleared before anything can return or throw, so the columns of the previous table are never
    // offered for the new one.
    cmbFKRefColumns->clear();
    const QString table = cmbTables->currentText();
    if (table.isEmpty() || !database())
        return;
    // Lives to the end of the function, covering the catalogue query and the filling of the
    // choice.
    BusyCursor busy;
    for (const RelationColumn& column : relationColumns(database()->catalogue(), table))
        cmbFKRefColumns->addItem(column.name);
    cmbFKRefColumns->setCurrentIndex(cmbFKRefColumns->count() ? 0 : -1);
}

void TfrmNewConstraint::fail(const QString& message) {
    QMessageBox::critical(this, QStringLiteral("Error"), message);
}

// Checks the active page alone, in the order of its controls, and stops at the first problem so
// that one message appears at a time. Since fail returns nothing, the comma expressions show the
// message and then yield false.
bool TfrmNewConstraint::validate() {
    switch (pgConstraint->currentIndex()) {
    case PrimaryKeyPage:
        if (edPKName->text().isEmpty())
            return fail(QStringLiteral("Primary Key Contraint must have a Name")), false;
        if (lvPKColumns->count() == 0)
            return fail(QStringLiteral("Please select field(s) to be used in Primary Key")), false;
        return true;
    case ForeignKeyPage:
        if (edFKName->text().isEmpty())
            return fail(QStringLiteral("Foreign Key Contraint must have a Name")), false;
        if (lvFKColumns->count() == 0)
            return fail(QStringLiteral("Please select field to be used in Foreign Key")), false;
        if (lvFKRefColumns->count() == 0)
            return fail(QStringLiteral("Please select field to be referenced in Foreign Key")),
                   false;
        return true;
    // The check page is the remaining case. Its fields are tested after TrimControls, so text that
    // trims to nothing is refused as missing.
    default:
        if (TrimControls(edCheckName->text()).isEmpty())
            return fail(QStringLiteral("Check constraint must have a name")), false;
        if (TrimControls(edCheck->toPlainText()).isEmpty())
            return fail(QStringLiteral("Check constraint must contain an expression")), false;
        return true;
    }
}

// A failed validation returns before anything is stored, leaving the dialog open with its entries
// intact. Otherwise the same page index selects both the checks and the clause.
void TfrmNewConstraint::accept() {
    if (!validate())
        return;
    switch (pgConstraint->currentIndex()) {
    case PrimaryKeyPage:
        // With PK_T as the name and A and B in the list, the result is "constraint PK_T primary
        // key (A, B)".
        m_constraintClause = primaryKeyClause(edPKName->text(), listedColumns(lvPKColumns));
        break;
    case ForeignKeyPage: {
        // An empty string means no action was chosen. With On Delete ticked at CASCADE and On
        // Update unticked, the two results are "CASCADE" and "". Testing isEnabled also leaves out
        // actions the constructor switched off for the server.
        auto action = [](QCheckBox* on, QComboBox* choice) {
            return on->isEnabled() && on->isChecked() ? choice->currentText() : QString();
        };
        // SQL pairs foreign and referenced columns by position, so the order in which the user
        // adds them to the two lists matters.
        m_constraintClause =
            foreignKeyClause(edFKName->text(), listedColumns(lvFKColumns), cmbTables->currentText(),
                             listedColumns(lvFKRefColumns), action(chkOnDelete, cmbOnDelete),
                             action(chkOnUpdate, cmbOnUpdate));
        break;
    }
    default:
        m_constraintClause = checkClause(edCheckName->text(), edCheck->toPlainText());
        break;
    }
    // Comes last so that the clause is already in place when the opener sees the dialog accepted.
    DdlDialog::accept();
}

} // namespace tarnwell
