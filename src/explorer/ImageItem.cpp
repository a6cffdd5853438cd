/*
 * A tree item that stores an image index and turns it into an icon when column 0's decoration is
 * asked for. An icon set on the item itself wins over the index.
 */
#include "explorer/ImageItem.h"

#include "explorer/ExplorerLists.h"

namespace tarnwell {

ImageItem::ImageItem(const QString& text, int image) : QTreeWidgetItem(QStringList{text}) {
    setData(0, kImageRole, image);
}

QVariant ImageItem::data(int column, int role) const {
    if (column == 0 && role == Qt::DecorationRole) {
        const QVariant stored = QTreeWidgetItem::data(column, role);
        return stored.isValid()
                   ? stored
                   : QVariant(explorerImage(QTreeWidgetItem::data(0, kImageRole).toInt()));
    }
    return QTreeWidgetItem::data(column, role);
}

} // namespace tarnwell
