/*
 * Shows a relation's rows in an editable grid with a navigator toolbar above it. The data set
 * reads and changes the rows, the model presents them plus one possible new row, and the delegate
 * edits the cells. Nothing is read until open() runs; it also serves every refresh, so a posted or
 * deleted row is followed by reading the table anew and moving back near the old place. Buttons
 * move by way of moveTo(), which ignores rows out of range. Refusals caught while posting or
 * deleting appear in the label above the grid.
 */
#include "editors/DataViewPage.h"

#include "core/SqlQuoting.h"
#include "db/BusyCursor.h"
#include "db/IBDataSet.h"
#include "db/IBError.h"
#include "editors/DataViewModel.h"
#include "shell/ObjectIcons.h"
#include "sqledit/ResultRowActions.h"
#include "sqledit/SqlResultGrid.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace tarnwell {

DataViewPage::DataViewPage(QWidget* parent, IBDatabase* db, const QString& relation)
    : QWidget(parent), m_db(db), m_relation(relation) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    navDataView = new QToolBar(this);
    navDataView->setObjectName(QStringLiteral("navDataView"));
    navDataView->setIconSize(QSize(16, 16));
    layout->addWidget(navDataView);
    using S = QStyle;
    addNavigatorButton(QStringLiteral("First"), QStringLiteral("First record"),
                       S::SP_MediaSkipBackward, &DataViewPage::first);
    addNavigatorButton(QStringLiteral("Prior"), QStringLiteral("Prior record"),
                       S::SP_MediaSeekBackward, &DataViewPage::prior);
    addNavigatorButton(QStringLiteral("Next"), QStringLiteral("Next record"),
                       S::SP_MediaSeekForward, &DataViewPage::next);
    addNavigatorButton(QStringLiteral("Last"), QStringLiteral("Last record"),
                       S::SP_MediaSkipForward, &DataViewPage::last);
    addNavigatorButton(QStringLiteral("Insert"), QStringLiteral("Insert record"),
                       S::SP_FileDialogNewFolder, &DataViewPage::insert);
    addNavigatorButton(QStringLiteral("Delete"), QStringLiteral("Delete record"), S::SP_TrashIcon,
                       &DataViewPage::remove);
    addNavigatorButton(QStringLiteral("Edit"), QStringLiteral("Edit record"),
                       S::SP_FileDialogDetailedView, &DataViewPage::edit);
    addNavigatorButton(QStringLiteral("Post"), QStringLiteral("Post edit"), S::SP_DialogApplyButton,
                       &DataViewPage::post);
    addNavigatorButton(QStringLiteral("Cancel"), QStringLiteral("Cancel edit"),
                       S::SP_DialogCancelButton, &DataViewPage::cancel);
    addNavigatorButton(QStringLiteral("Refresh"), QStringLiteral("Refresh data"),
                       S::SP_BrowserReload, &DataViewPage::refresh);

    // Only created here; the model receives it in open(), once it has rows to show.
    tblTableData = new IBDataSet(db, this);
    tblTableData->setRequestLive(true);
    dsTableData = new DataViewModel(this);
    grdDataView = new QTableView(this);
    grdDataView->setObjectName(QStringLiteral("grdDataView"));
    grdDataView->setModel(dsTableData);
    delegate = new SqlResultDelegate(grdDataView);
    grdDataView->setItemDelegate(delegate);
    grdDataView->verticalHeader()->setDefaultSectionSize(20);
    // A double-click opens text blobs in the viewer; typing or F2 edits a cell.
    grdDataView->setEditTriggers(QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
    // The server's refusal shows above the grid, not in a box: a box would take
    // the focus from the reopened cell editor, which commits it again.
    lblError = new QLabel(this);
    lblError->setObjectName(QStringLiteral("lblError"));
    lblError->setWordWrap(true);
    lblError->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblError->setStyleSheet(QStringLiteral("QLabel { color: #b00000; padding: 2px; }"));
    lblError->hide();
    layout->addWidget(lblError);
    layout->addWidget(grdDataView, 1);
    connect(dsTableData, &ResultSetModel::errorOccurred, this, &DataViewPage::showError);
    // A changed cell makes the last refusal out of date, so the label is cleared.
    connect(dsTableData, &QAbstractItemModel::dataChanged, this, [this] { showError({}); });
    connect(grdDataView, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // The new row has no counterpart in the data set, so the viewer is not opened for it.
        if (index.row() != dsTableData->insertRow())
            showResultCell(this, dsTableData, index);
    });
}

// The name serves as the action's text and, prefixed, as its object name: "First" becomes
// "navFirst".
void DataViewPage::addNavigatorButton(const QString& name, const QString& hint, int icon,
                                      void (DataViewPage::*slot)()) {
    QAction* action =
        navDataView->addAction(styleIcon(QStyle::StandardPixmap(icon)), name, this, slot);
    action->setObjectName(QStringLiteral("nav") + name);
    action->setToolTip(hint);
}

// Reads the relation from the start. An unposted new row is dropped, so whoever wants to keep it
// must post it first.
void DataViewPage::open() {
    BusyCursor busy;
    // The new row goes while the model still counts the old rows, and the model lets go of the
    // data set before it closes, so that the grid does not read from a closed one.
    dsTableData->cancelInsert();
    dsTableData->setDataSet(nullptr);
    tblTableData->close();
    tblTableData->setSQL(QStringLiteral("select * from ") + QuoteIdentifier(m_relation));
    tblTableData->open();
    // Attached only after a successful open: if open() throws, the model stays without a data set
    // and the grid empty.
    dsTableData->setDataSet(tblTableData);
    showError({});
    if (dsTableData->canFetchMore({}))
        dsTableData->fetchMore({});
    // Widths from the columns' types, not from measuring every fetched cell.
    const QFontMetrics metrics(grdDataView->font());
    for (int c = 0; c < dsTableData->columnCount(); ++c) {
        const int chars =
            dsTableData->headerData(c, Qt::Horizontal, ResultSetModel::DisplayWidthRole).toInt();
        const int header =
            metrics.horizontalAdvance(dsTableData->headerData(c, Qt::Horizontal).toString());
        // The wider of header and content plus 16 pixels, at most 300. For 10 characters of 7
        // pixels and a header of 50: max(50, 70) + 16 = 86. For 60 characters 436 is cut to 300.
        grdDataView->setColumnWidth(
            c, qMin(300, qMax(header, chars * metrics.averageCharWidth()) + 16));
    }
    moveTo(0);
}

void DataViewPage::close() {
    dsTableData->cancelInsert();
    tblTableData->close();
    // A prepared statement would keep the table in use: no drop or alter
    // could run on it.
    tblTableData->unprepare();
}

bool DataViewPage::isOpen() const {
    return tblTableData->isOpen();
}

// Gives -1 when no cell is current; next() then goes to row 0 and prior() does nothing.
int DataViewPage::currentRow() const {
    const QModelIndex at = grdDataView->currentIndex();
    return at.isValid() ? at.row() : -1;
}

// Out-of-range rows are ignored, which the callers rely on: prior() on the first row passes -1,
// and so does last() on an empty table.
void DataViewPage::moveTo(int row) {
    if (row < 0 || row >= dsTableData->rowCount())
        return;
    // Keeps the user's column; without a current cell the column is -1 and the first one is taken.
    const int column = qMax(0, grdDataView->currentIndex().column());
    const QModelIndex target = dsTableData->index(row, column);
    grdDataView->setCurrentIndex(target);
    grdDataView->scrollTo(target);
}

void DataViewPage::first() {
    moveTo(0);
}

void DataViewPage::prior() {
    moveTo(currentRow() - 1);
}

void DataViewPage::next() {
    const int row = currentRow() + 1;
    // Fetches a batch only when stepping past the last one read. If nothing more arrives, moveTo()
    // ignores the row and the cursor stays.
    if (row >= dsTableData->rowCount() && dsTableData->canFetchMore({}))
        dsTableData->fetchMore({});
    moveTo(row);
}

void DataViewPage::last() {
    {
        // Reads all remaining rows, since the last one is not known before; the block restores the
        // cursor ahead of the move. While a row is being inserted nothing is fetched and the new
        // row is the last.
        BusyCursor busy;
        while (dsTableData->canFetchMore({}))
            dsTableData->fetchMore({});
    }
    moveTo(dsTableData->rowCount() - 1);
}

void DataViewPage::insert() {
    if (!tblTableData->isOpen() || !tblTableData->canModify())
        return;
    // Hands over a value still being typed before the current cell moves away from it.
    commitCellEditor();
    // Does nothing when a new row exists already, so a second press leads back to that row with
    // its values kept.
    dsTableData->beginInsert();
    moveTo(dsTableData->insertRow());
    grdDataView->edit(grdDataView->currentIndex());
}

void DataViewPage::remove() {
    const int row = currentRow();
    if (row < 0 || !tblTableData->canModify())
        return;
    // The new row was never sent to the server, so it is dropped without a question or a
    // statement.
    if (row == dsTableData->insertRow()) {
        dsTableData->cancelInsert();
        return;
    }
    if (QMessageBox::question(this, QStringLiteral("Confirm"), QStringLiteral("Delete record?"),
                              QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    try {
        BusyCursor busy;
        // Grid and data set number the fetched rows alike, because the new row comes after them.
        tblTableData->deleteRow(row);
    } catch (const EIBError& e) {
        showError(e.message());
        return;
    }
    refresh();
    // Deleting row 9 of 10 leaves rows 0 to 8, so the cursor goes to 8. On an emptied table this
    // is -1 and is ignored.
    moveTo(qMin(row, dsTableData->rowCount() - 1));
}

void DataViewPage::edit() {
    if (tblTableData->canModify() && grdDataView->currentIndex().isValid())
        grdDataView->edit(grdDataView->currentIndex());
}

// Ends the open cell editor as if the user had left the cell: the view acts on the delegate's two
// signals by writing the value to the model and closing the editor. Returns true when no editor
// was open, and false when the value was not taken.
bool DataViewPage::commitCellEditor() {
    const QModelIndex at = grdDataView->currentIndex();
    QWidget* editor = grdDataView->indexWidget(at);
    if (!editor)
        return true;
    // Committing must precede closing, as the value is read from the editor widget.
    Q_EMIT delegate->commitData(editor);
    Q_EMIT delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    // The delegate still holding this very cell as pending means its value was not accepted.
    return !(delegate->pendingIndex().isValid() && delegate->pendingIndex() == at);
}

void DataViewPage::post() {
    // For a fetched row, committing the cell is all there is to post; only a new row goes on from
    // here.
    if (!commitCellEditor() || !dsTableData->isInserting())
        return;
    // Taken before posting, because a success removes the new row and insertRow() is -1 from then
    // on.
    const int row = dsTableData->insertRow();
    try {
        BusyCursor busy;
        dsTableData->postInsert();
    } catch (const EIBError& e) {
        // The new row stays in the grid with its values, so the user can correct it and post
        // again.
        showError(e.message());
        return;
    }
    // Reading again brings in the row as the server stored it. The query has no order, so the
    // cursor returns to the row's old number, which need not hold the new record.
    refresh();
    moveTo(qMin(row, dsTableData->rowCount() - 1));
}

void DataViewPage::cancel() {
    // Closes the editor without a commit, so the typed text is discarded; the new row, if there is
    // one, goes after it.
    if (QWidget* editor = grdDataView->indexWidget(grdDataView->currentIndex()))
        Q_EMIT delegate->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    dsTableData->cancelInsert();
}

void DataViewPage::refresh() {
    if (m_relation.isEmpty())
        return;
    // Remembered before open(), which moves the cursor to the first row.
    const int row = qMax(0, currentRow());
    open();
    // Back to where the user was, fetching that far again.
    while (row >= dsTableData->rowCount() && dsTableData->canFetchMore({}))
        dsTableData->fetchMore({});
    // When the table has shrunk, the last row is taken: from row 40 with 30 rows left, the cursor
    // goes to 29.
    moveTo(qMin(row, dsTableData->rowCount() - 1));
}

void DataViewPage::saveToFile() {
    saveResultRowsToFile(this, dsTableData, grdDataView);
}

// An empty message hides the label, giving its space back to the grid.
void DataViewPage::showError(const QString& message) {
    lblError->setText(message);
    lblError->setVisible(!message.isEmpty());
}

} // namespace tarnwell
