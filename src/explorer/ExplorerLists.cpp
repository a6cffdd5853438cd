#include "explorer/ExplorerLists.h"

#include "catalog/ExplorerCategories.h"
#include "core/ExplorerDrag.h"
#include "core/Workspace.h"
#include "shell/ObjectIcons.h"

#include <QApplication>
#include <QHeaderView>
#include <QMimeData>
#include <QStyle>

namespace tarnwell {

QIcon explorerImage(int image) {
    switch (image) {
    case 0:
        return styleIcon(QStyle::SP_DriveHDIcon);
    case 1:
        return styleIcon(QStyle::SP_DirIcon);
    case 2:
        return objectIcon(int(ObjectKind::Table));
    case 3:
        return objectIcon(int(ObjectKind::Procedure));
    case 4:
        return objectIcon(int(ObjectKind::Trigger));
    case 5:
        return objectIcon(int(ObjectKind::View));
    case 6:
        return objectIcon(int(ObjectKind::Domain));
    case 7:
        return objectIcon(int(ObjectKind::Exception));
    case 8:
        return objectIcon(int(ObjectKind::Generator));
    case 9:
        return objectIcon(int(ObjectKind::Function));
    case 10:
    case 11:
    case 12:
    case 13:
        // The Firebird 3 kinds' images are their kinds' icons.
        return objectIcon(image);
    default:
        return {};
    }
}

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

namespace {
void setupReportView(QTreeWidget* view) {
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setDragEnabled(true);
    view->setDragDropMode(QAbstractItemView::DragOnly);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
}
} // namespace

void fitColumnsToContent(QTreeWidget* view, const QList<int>& minimumWidths) {
    const QFontMetrics metrics(view->font());
    const int padding =
        2 * view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 12;
    const int iconWidth = view->iconSize().isValid()
                              ? view->iconSize().width()
                              : view->style()->pixelMetric(QStyle::PM_SmallIconSize);
    QHeaderView* header = view->header();
    for (int c = 0; c < view->columnCount(); ++c) {
        int content = header->sectionSizeHint(c);
        for (int i = 0; i < view->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = view->topLevelItem(i);
            const int icon = item->icon(c).isNull() ? 0 : iconWidth + 4;
            content = qMax(content, metrics.horizontalAdvance(item->text(c)) + icon + padding);
        }
        header->resizeSection(c, qMax(int(minimumWidths.value(c)), content));
    }
}

RelationListView::RelationListView(QWidget* parent) : QTreeWidget(parent) {
    setupReportView(this);
    setHeaderLabels({QStringLiteral("Relation Name")});
    setSelectionMode(QAbstractItemView::SingleSelection);
}

QTreeWidgetItem* RelationListView::makeItem(const QString& name, int kind) {
    auto* item = new ImageItem(name, relationImage(ObjectKind(kind)));
    item->setData(0, kKindRole, kind);
    return item;
}

QStringList RelationListView::mimeTypes() const {
    return {QString::fromLatin1(kExplorerDragMime), QStringLiteral("text/plain")};
}

QMimeData* RelationListView::mimeData(const QList<QTreeWidgetItem*>& items) const {
    if (items.isEmpty())
        return nullptr;
    const QTreeWidgetItem* item = items.first();
    ExplorerDrag drag;
    drag.relation = item->text(0);
    drag.isProcedure = ObjectKind(item->data(0, kKindRole).toInt()) == ObjectKind::Procedure;
    drag.image = item->data(0, kImageRole).toInt();
    drag.names = {item->text(0)};
    return encodeExplorerDrag(drag);
}

ColumnListView::ColumnListView(QWidget* parent) : QTreeWidget(parent) {
    setupReportView(this);
    setHeaderLabels({QStringLiteral("Column"), QStringLiteral("Type"), QStringLiteral("Domain")});
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void ColumnListView::setRelation(const QString& relation, bool isProcedure) {
    m_relation = relation;
    m_isProcedure = isProcedure;
}

QStringList ColumnListView::mimeTypes() const {
    return {QString::fromLatin1(kExplorerDragMime), QStringLiteral("text/plain")};
}

QMimeData* ColumnListView::mimeData(const QList<QTreeWidgetItem*>& items) const {
    if (items.isEmpty())
        return nullptr;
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
