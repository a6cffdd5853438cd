#pragma once

#include <QIcon>

namespace tarnwell {

// The object icons, indexed as ObjectKind: 0 domain, 1 table, 2 view,
// 3 stored procedure, 4 trigger, 5 generator, 6 exception, 7 function,
// 8 constraint, 9 column, 10 index, 11 PSQL function, 12 package, 13 role.
// Out-of-range indices give a null icon.
QIcon objectIcon(int index);
inline constexpr int kObjectIconCount = 14;

} // namespace tarnwell
