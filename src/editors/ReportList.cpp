/*
 * Sets up flat tree widgets that serve as read-only tables and answers simple questions about
 * them. The caller fills in the rows, then has the widths set.
 */
#include "editors/ReportList.h"

#include <QTreeWidget>

#include <algorithm>

namespace tarnwell {

QTreeWidget* createReportList(QWidget* parent, const char* objectName, const QStringList& headers) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(QLatin1String(objectName));
    list->setHeaderLabels(headers);
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformRowHeights(true);
    list->setStyleSheet(QStringLiteral("QTreeView::item { border: 1px solid #d0d0d0; }"));
    return list;
}

void setReportWidths(QTreeWidget* list, const QList<int>& widths) {
    // The given widths, widened where a caption or a value would be cut off.
    for (int i = 0; i < widths.size(); ++i) {
        // Fitting to the contents comes first so that columnWidth reports the width needed. A
        // given width of 80 with contents needing 120 ends at 120; with contents needing 50 it
        // stays 80.
        list->resizeColumnToContents(i);
        list->setColumnWidth(i, std::max(widths[i], list->columnWidth(i)));
    }
}

QString selectedCaption(const QTreeWidget* list) {
    const QList<QTreeWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? QString() : items.front()->text(0);
}

} // namespace tarnwell
