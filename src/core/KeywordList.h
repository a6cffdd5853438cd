#pragma once

#include <QStringList>

namespace tarnwell {

// The 97 SQL keywords word completion offers, lower case, in their fixed order
// ("then" occurs twice).
const QStringList& sqlKeywords();

} // namespace tarnwell
