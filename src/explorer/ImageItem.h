#pragma once

#include <QTreeWidgetItem>

namespace tarnwell {

// An item of the explorer's views whose icon follows its image index
// (kImageRole): the icon is looked up when painted, not stored in each of a
// large catalogue's items.
class ImageItem : public QTreeWidgetItem {
public:
    ImageItem(const QString& text, int image);
    QVariant data(int column, int role) const override;
};

} // namespace tarnwell
