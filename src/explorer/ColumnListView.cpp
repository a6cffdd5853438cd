/*
 * Lists a relation's columns and packs the selected ones, with the relation's name and whether it
 * is a procedure, into a drag.
 */
#include "explorer/ColumnListView.h"

#include "core/ExplorerDrag.h"
#include "explorer/ExplorerLists.h"

#include <QMimeData>

namespace tarnwell {

ColumnListView::ColumnListView(QWidget* parent) : QTreeWidget(parent) {
    setupReportView(this);
    setHeaderLabels({QStringLiteral("Column"), QStringLiteral("Type"), QStringLiteral("Domain")});
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

// Only records what a drag will report; the rows are not touched, so the caller must keep the two
// matching.
void ColumnListView::setRelation(const QString& relation, bool isProcedure) {
    m_relation = relation;
    m_isProcedure = isProcedure;
}

QStringList ColumnListView::mimeTypes() const {
    return {QString::fromLatin1(kExplorerDragMime), QStringLiteral("text/plain")};
}

QMimeData* ColumnListView::mimeData(const QList<QTreeWidgetItem*>& items) const {
    // With null data Qt starts no drag.
    if (items.isEmpty())
        return nullptr;
    // The relation is taken as it stands when the drag begins.
    ExplorerDrag drag;
    drag.relation = m_relation;
    drag.isProcedure = m_isProcedure;
    drag.isColumns = true;
    drag.image = 6;
    // Dragged in list order, whatever order they were selected in.
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (items.contains(topLevelItem(i)))
            drag.names.append(topLevelItem(i)->text(0));
    return encodeExplorerDrag(drag);
}

} // namespace tarnwell
