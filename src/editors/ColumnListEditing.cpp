/*
 * Keeps the column names of a dialog in a list widget and nowhere else, so what is read back is
 * exactly what the user sees.
 */
#include "editors/ColumnListEditing.h"

#include <QComboBox>
#include <QListWidget>
#include <QMessageBox>

namespace tarnwell {

void addChosenColumn(QComboBox* choice, QListWidget* list) {
    const QString column = choice->currentText();
    if (column.isEmpty())
        return;
    // With "ID" listed, choosing "id" adds nothing.
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().compare(column, Qt::CaseInsensitive) == 0)
            return;
    list->addItem(column);
}

void removeSelectedColumn(QWidget* parent, QListWidget* list, const QString& question) {
    QListWidgetItem* item = list->currentItem();
    // An item can stay current after it was deselected, so both are tested.
    if (!item || !item->isSelected())
        return;
    const QString text = question.arg(QLatin1Char('"') + item->text() + QLatin1Char('"'));
    // Deleting a QListWidgetItem also takes it out of its list.
    if (QMessageBox::question(parent, QStringLiteral("Confirm"), text,
                              QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        delete item;
}

QStringList listedColumns(const QListWidget* list) {
    QStringList columns;
    for (int i = 0; i < list->count(); ++i)
        columns << list->item(i)->text();
    return columns;
}

} // namespace tarnwell
