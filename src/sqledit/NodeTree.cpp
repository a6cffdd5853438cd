/*
 * Keeps an image number, a title and a text on each tree item and offers the text as drag data.
 * setNodeData and nodeData agree on three item roles of column 0, and mimeData reads the dragged
 * text back through nodeData.
 */
#include "sqledit/NodeTree.h"

#include "catalog/DropText.h"
#include "shell/ObjectIcons.h"

#include <QMimeData>
#include <QStyle>

namespace tarnwell {

namespace {

constexpr int kImageRole = Qt::UserRole;
constexpr int kTitleRole = Qt::UserRole + 1;
constexpr int kTextRole = Qt::UserRole + 2;

} // namespace

void setNodeData(QTreeWidgetItem* item, const TNodeData& data) {
    item->setData(0, kImageRole, data.ImageIndex);
    item->setData(0, kTitleRole, data.Title);
    item->setData(0, kTextRole, data.Text);
    item->setIcon(
        0, styleIcon(data.ImageIndex == kFolderImage ? QStyle::SP_DirIcon : QStyle::SP_FileIcon));
}

// A null item gives the default TNodeData: image 10, empty title and text.
TNodeData nodeData(const QTreeWidgetItem* item) {
    if (!item)
        return {};
    return {item->data(0, kImageRole).toInt(), item->data(0, kTitleRole).toString(),
            item->data(0, kTextRole).toString()};
}

NodeTree::NodeTree(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

QMimeData* NodeTree::mimeData(const QList<QTreeWidgetItem*>& items) const {
    if (items.isEmpty())
        return nullptr;
    const QString text = nodeData(items.first()).Text;
    // With null instead of mime data Qt starts no drag, so a node without text cannot be dragged.
    if (text.isEmpty())
        return nullptr;
    auto* mime = new QMimeData;
    mime->setData(QLatin1String(kNodeTextMime), text.toUtf8());
    // The plain text format lets drop targets that do not know kNodeTextMime take the text too.
    mime->setText(text);
    return mime;
}

} // namespace tarnwell
