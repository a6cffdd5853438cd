#pragma once

#include "db/IBDataSet.h"

#include <QString>
#include <QVariant>

namespace tarnwell {

// A column value as a dialect-3 SQL literal that an insert statement replays
// exactly: NULL, numbers as digits, text single-quoted, binary text as x'..',
// dates and times as typed literals (date '2024-01-31'), booleans as true/false.
QString SqlLiteral(const FieldInfo& field, const QVariant& value);

} // namespace tarnwell
