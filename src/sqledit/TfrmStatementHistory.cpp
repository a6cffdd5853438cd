/*
 * Lists statements one per row and reports which row the user picked. Rows are added in the order
 * of the list passed in, so selectedRow() is an index into that same list. The OK button, a double
 * click and item activation all lead to btnOKClick(), which closes the dialog only when a row is
 * selected.
 */
#include "sqledit/TfrmStatementHistory.h"

#include "shell/Help.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tarnwell {

TfrmStatementHistory::TfrmStatementHistory(const QStringList& statements, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("SQL Statement History"));
    // Drops the title bar's "?" button; help is reached through the Help button below.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    lvStatements = new QTreeWidget(this);
    lvStatements->setObjectName(QStringLiteral("lvStatements"));
    lvStatements->setHeaderLabels({QStringLiteral("Statement")});
    lvStatements->setColumnWidth(0, 1000);
    lvStatements->setRootIsDecorated(false);
    lvStatements->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvStatements->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Row i must stay statements[i], because callers get back a row number and not the text.
    // Sorting or filtering the rows would break that link.
    for (const QString& s : statements) {
        auto* item = new QTreeWidgetItem(lvStatements);
        // One line per entry; the full text comes back through the history.
        item->setText(0, QString(s).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    }
    auto* buttons = new QDialogButtonBox;
    const DialogButtons row = addOkCancelHelp(this, buttons, kHelpContext);
    btnOK = row.ok;
    btnCancel = row.cancel;
    btnHelp = row.help;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvStatements);
    layout->addWidget(buttons);
    resize(560, 320);
    // Freezes the size set by the line before, so the resize has to come first.
    setFixedSize(size());

    connect(btnOK, &QPushButton::clicked, this, &TfrmStatementHistory::btnOKClick);
    connect(lvStatements, &QTreeWidget::itemDoubleClicked, this, &TfrmStatementHistory::btnOKClick);
    connect(lvStatements, &QTreeWidget::itemActivated, this, &TfrmStatementHistory::btnOKClick);
}

// Goes by the selection, not the current item, so a row that merely has the focus does not count.
int TfrmStatementHistory::selectedRow() const {
    const QList<QTreeWidgetItem*> items = lvStatements->selectedItems();
    return items.isEmpty() ? -1 : lvStatements->indexOfTopLevelItem(items.constFirst());
}

void TfrmStatementHistory::btnOKClick() {
    // Returning without accept() leaves the dialog open for another try.
    if (selectedRow() < 0) {
        QMessageBox::critical(this, QStringLiteral("Error"),
                              QStringLiteral("You must select an Item"));
        return;
    }
    accept();
}

} // namespace tarnwell
