#pragma once

#include <QStringList>

namespace tarnwell {

// Character set names accepted for a project: the classic 23 entries (the
// empty one first) in their fixed order, then Firebird's other names, UTF8 first.
const QStringList& characterSetNames();

} // namespace tarnwell
