/*
 * Helpers shared by the explorer's item views: they turn an image index into an icon, give the
 * flat lists their common settings and size columns to their contents.
 */
#include "explorer/ExplorerLists.h"

#include "core/Workspace.h"
#include "shell/ObjectIcons.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyle>

namespace tarnwell {

// Image indexes are not ObjectKind values: in the category table domains are kind 0 but image 6,
// so images 2 to 9 are translated one by one. An unknown index gives a null icon.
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

void setupReportView(QTreeWidget* view) {
    view->setRootIsDecorated(false);
    // Qt then measures one row and assumes the rest are alike, so items in these views must all
    // have the same height.
    view->setUniformRowHeights(true);
    view->setDragEnabled(true);
    view->setDragDropMode(QAbstractItemView::DragOnly);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void fitColumnsToContent(QTreeWidget* view, const QList<int>& minimumWidths) {
    const QFontMetrics metrics(view->font());
    const int padding =
        2 * view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 12;
    const int iconWidth = view->iconSize().isValid()
                              ? view->iconSize().width()
                              : view->style()->pixelMetric(QStyle::PM_SmallIconSize);
    QHeaderView* header = view->header();
    for (int c = 0; c < view->columnCount(); ++c) {
        // Starting from the header's own hint keeps the caption readable when the rows are narrow
        // or there are none.
        int content = header->sectionSizeHint(c);
        for (int i = 0; i < view->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = view->topLevelItem(i);
            // icon() reads through the item's data(), so the icon an ImageItem looks up is counted
            // too.
            const int icon = item->icon(c).isNull() ? 0 : iconWidth + 4;
            content = qMax(content, metrics.horizontalAdvance(item->text(c)) + icon + padding);
        }
        // A column beyond the end of minimumWidths has a minimum of 0. With a minimum of 90,
        // content of 70 gives 90 and content of 130 gives 130.
        header->resizeSection(c, qMax(int(minimumWidths.value(c)), content));
    }
}

} // namespace tarnwell
