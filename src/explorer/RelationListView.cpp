/*
 * A one-column list of relations that can be dragged out. makeItem stores the kind and image roles
 * that mimeData later reads to describe the dragged relation, so the two must change together.
 */
#include "explorer/RelationListView.h"

#include "catalog/ExplorerCategories.h"
#include "core/ExplorerDrag.h"
#include "core/Workspace.h"
#include "explorer/ExplorerLists.h"
#include "explorer/ImageItem.h"

#include <QMimeData>

namespace tarnwell {

RelationListView::RelationListView(QWidget* parent) : QTreeWidget(parent) {
    setupReportView(this);
    setHeaderLabels({QStringLiteral("Relation Name")});
    setSelectionMode(QAbstractItemView::SingleSelection);
}

// The item is made without a parent: the caller must add it to a view or delete it.
QTreeWidgetItem* RelationListView::makeItem(const QString& name, int kind) {
    auto* item = new ImageItem(name, relationImage(ObjectKind(kind)));
    item->setData(0, kKindRole, kind);
    return item;
}

QStringList RelationListView::mimeTypes() const {
    return {QString::fromLatin1(kExplorerDragMime), QStringLiteral("text/plain")};
}

QMimeData* RelationListView::mimeData(const QList<QTreeWidgetItem*>& items) const {
    // With a null result Qt starts no drag.
    if (items.isEmpty())
        return nullptr;
    // The view allows a single selection, so the first item is the whole drag.
    const QTreeWidgetItem* item = items.first();
    ExplorerDrag drag;
    drag.relation = item->text(0);
    drag.isProcedure = ObjectKind(item->data(0, kKindRole).toInt()) == ObjectKind::Procedure;
    drag.image = item->data(0, kImageRole).toInt();
    drag.names = {item->text(0)};
    return encodeExplorerDrag(drag);
}

} // namespace tarnwell
