#pragma once

#include <QTreeWidget>

namespace tarnwell {

// Data roles of the explorer's items.
inline constexpr int kImageRole = Qt::UserRole;    // image index of the item
inline constexpr int kKindRole = Qt::UserRole + 1; // ObjectKind of a relation item
// A tree node whose caption is not its object's name (an index, a packaged
// routine): the object's name, its owner (table or package) and its kind.
inline constexpr int kNameRole = Qt::UserRole + 2;
inline constexpr int kOwnerRole = Qt::UserRole + 3;
inline constexpr int kObjectKindRole = Qt::UserRole + 4;

// Icon shown for an image index of the explorer (0 database, 1 category,
// 2 table, 3 procedure, 4 trigger, 5 view, 6 domain, 7 exception,
// 8 generator, 9 function, 10 index, 11 PSQL function, 12 package, 13 role).
QIcon explorerImage(int image);

// The SQL Assistant's column widths as created; content may widen them.
inline constexpr int kRelationListWidth = 250;
inline const QList<int> kColumnListWidths = {150, 90, 90};

// Widens each column of a report view to its widest text (and caption), never
// below the given minimum width.
void fitColumnsToContent(QTreeWidget* view, const QList<int>& minimumWidths);

// What the SQL Assistant's lists share: a flat, read-only report view whose
// items drag.
void setupReportView(QTreeWidget* view);

} // namespace tarnwell
