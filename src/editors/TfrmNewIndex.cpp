/*
 * Collects the details of an index on a one-page dialog and turns them into a single SQL
 * statement, which the opener fetches with indexStatement() after OK. The enabled state of the
 * Index Active box is the mode itself: it starts enabled, setIndexTable() disables it for a new
 * index, and setPropertiesMode() enables it while locking the other entries. accept() reads that
 * state to choose between an alter and a create statement, so an opener adding an index has to
 * call setIndexTable() before OK. A broken entry rule is reported in a message box and leaves the
 * dialog open.
 */
#include "editors/TfrmNewIndex.h"

#include "catalog/TableCatalogue.h"
#include "core/TextHelpers.h"
#include "editors/ColumnListEditing.h"
#include "editors/TableDdl.h"
#include "shell/Help.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tarnwell {

namespace {
constexpr int kHelpContext = 74;

// Hands the widget back in its own type, so a control can be created, named and assigned in one
// expression.
template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}
} // namespace

TfrmNewIndex::TfrmNewIndex(IBDatabase* db, QWidget* parent) : DdlDialog(db, parent) {
    setWindowTitle(QStringLiteral("Add Index"));
    auto* layout = new QVBoxLayout(this);
    auto* pages = new QTabWidget(this);
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    edIdxName = named(new QLineEdit(page), "edIdxName");
    cmbIdxColumn = named(new QComboBox(page), "cmbIdxColumn");
    lvIdxColumns = named(new QListWidget(page), "lvIdxColumns");
    lvIdxColumns->setSelectionMode(QAbstractItemView::ExtendedSelection);
    btnAdd = named(new QPushButton(QStringLiteral("&Add"), page), "btnAdd");
    btnDelete = named(new QPushButton(QStringLiteral("&Delete"), page), "btnDelete");
    chkUnique = named(new QCheckBox(QStringLiteral("Unique"), page), "chkUnique");
    cmbOrder = named(new QComboBox(page), "cmbOrder");
    // The blank first entry lets the user take back an order already chosen. Both it and the
    // initial index of -1 give an empty currentText(), so accept() passes an empty order on in
    // either case.
    cmbOrder->addItems({QString(), QStringLiteral("ASCENDING"), QStringLiteral("DESCENDING")});
    cmbOrder->setCurrentIndex(-1);
    chkActive = named(new QCheckBox(QStringLiteral("Index Active"), page), "chkActive");
    chkActive->setChecked(true);

    grid->addWidget(new QLabel(QStringLiteral("Name:"), page), 0, 0);
    grid->addWidget(edIdxName, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Column:"), page), 1, 0);
    grid->addWidget(cmbIdxColumn, 1, 1);
    grid->addWidget(btnAdd, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Column(s) for Index"), page), 2, 0, 1, 3);
    grid->addWidget(lvIdxColumns, 3, 0, 1, 2);
    auto* side = new QVBoxLayout;
    side->addWidget(btnDelete);
    side->addStretch();
    grid->addLayout(side, 3, 2);
    auto* options = new QGridLayout;
    options->addWidget(chkUnique, 0, 0);
    options->addWidget(new QLabel(QStringLiteral("Order:"), page), 0, 1, Qt::AlignRight);
    options->addWidget(cmbOrder, 0, 2);
    options->addWidget(chkActive, 1, 0);
    options->setColumnStretch(2, 1);
    grid->addLayout(options, 4, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    pages->addTab(page, QStringLiteral("Index Details"));
    layout->addWidget(pages);
    auto* buttons = new QDialogButtonBox(this);
    const DialogButtons row = addOkCancelHelp(this, buttons, kHelpContext);
    connect(row.ok, &QPushButton::clicked, this, &TfrmNewIndex::accept);
    layout->addWidget(lblRefusal);
    layout->addWidget(buttons);

    connect(btnAdd, &QPushButton::clicked, this,
            [this] { addChosenColumn(cmbIdxColumn, lvIdxColumns); });
    connect(btnDelete, &QPushButton::clicked, this, [this] {
        removeSelectedColumn(
            this, lvIdxColumns,
            QStringLiteral("Are you sure you wish to remove column %1 from the index?"));
    });
}

void TfrmNewIndex::setTableColumns(const QStringList& columns) {
    cmbIdxColumn->clear();
    cmbIdxColumn->addItems(columns);
    // With no columns the index is -1, which leaves the choice empty.
    cmbIdxColumn->setCurrentIndex(columns.isEmpty() ? -1 : 0);
}

void TfrmNewIndex::setIndexTable(const QString& table) {
    m_indexTable = table;
    // A new index: the active switch belongs to properties mode.
    if (m_storedName.isEmpty())
        chkActive->setEnabled(false);
}

// Fills the controls from the catalogue row and then locks them. Keeping the name in m_storedName
// also stops a later setIndexTable() from disabling the active switch, so the two setters may be
// called in either order.
void TfrmNewIndex::setPropertiesMode(const TableIndexRow& index) {
    m_storedName = index.name;
    setWindowTitle(QStringLiteral("Properties for ") + index.name);
    edIdxName->setText(index.name);
    lvIdxColumns->clear();
    // An index on an expression is shown as a single row, so an expression of (UPPER(NAME)) reads
    // COMPUTED BY (UPPER(NAME)). The row is for display; accept() does not read the list in this
    // mode.
    if (index.expression.isEmpty())
        lvIdxColumns->addItems(index.columns);
    else
        lvIdxColumns->addItem(QStringLiteral("COMPUTED BY ") + index.expression);
    chkUnique->setChecked(index.unique);
    // The box is not editable, so the text must equal one of the entries added in the constructor
    // for the selection to change.
    cmbOrder->setCurrentText(index.descending ? QStringLiteral("DESCENDING")
                                              : QStringLiteral("ASCENDING"));
    for (QWidget* w : std::initializer_list<QWidget*>{edIdxName, lvIdxColumns, cmbIdxColumn, btnAdd,
                                                      btnDelete, chkUnique, cmbOrder})
        w->setEnabled(false);
    chkActive->setEnabled(true);
    chkActive->setChecked(index.active);
}

bool TfrmNewIndex::propertiesMode() const {
    return chkActive->isEnabled();
}

void TfrmNewIndex::fail(const QString& message) {
    QMessageBox::critical(this, QStringLiteral("Error"), message);
}

void TfrmNewIndex::accept() {
    if (propertiesMode()) {
        // The stored name, not the field: a name made in another case must stay so.
        const QString name = m_storedName.isEmpty() ? edIdxName->text() : m_storedName;
        m_indexStatement = alterIndexActiveStatement(name, chkActive->isChecked());
        DdlDialog::accept();
        return;
    }
    // The rules are tested in this order and the first one broken ends accept(), so one message
    // appears at a time.
    if (lvIdxColumns->count() == 0)
        return fail(QStringLiteral("Please select columns(s) to be used in the Index"));
    // Trimming serves this test alone: a name of blanks is refused, but the statement below gets
    // the text as typed.
    if (TrimControls(edIdxName->text()).isEmpty())
        return fail(QStringLiteral("Index must have a name"));
    m_indexStatement =
        createIndexStatement(edIdxName->text(), m_indexTable, listedColumns(lvIdxColumns),
                             chkUnique->isChecked(), cmbOrder->currentText());
    DdlDialog::accept();
}

} // namespace tarnwell
