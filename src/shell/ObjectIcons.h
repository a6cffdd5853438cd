#pragma once

#include <QIcon>
#include <QStyle>

namespace tarnwell {

// The object icons, indexed as ObjectKind: 0 domain, 1 table, 2 view,
// 3 stored procedure, 4 trigger, 5 generator, 6 exception, 7 function,
// 8 constraint, 9 column, 10 index, 11 PSQL function, 12 package, 13 role.
// Out-of-range indices give a null icon.
QIcon objectIcon(int index);
inline constexpr int kObjectIconCount = 14;

// The application style's standard icon. Made once per style: a style reads
// the icon's image files anew at every call, which costs more than a tree of
// thousands of items.
QIcon styleIcon(QStyle::StandardPixmap pixmap);

} // namespace tarnwell
