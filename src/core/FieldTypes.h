#pragma once

#include <QString>

namespace tarnwell {

// SQL type text of a catalogue column type (rdb$field_type, rdb$field_length,
// rdb$field_scale): "numeric(4,2)", "integer", "numeric(15, 3)", "varchar(30)",
// "blob", plus 12 date, 13 time, 16 bigint / numeric(18,s), 23 boolean, and 35 as
// timestamp in a dialect-3 database (date in dialect 1). Unknown codes give "".
QString FieldTypeName(int type, int length, int scale, int dialect = 3);

// True when the major number of a server version text such as "LI-V6.3.11.33637
// Firebird 3.0" (from the fifth character on) is at least 5. Throws
// std::invalid_argument when that text does not start with a number.
bool ServerVersionAtLeast5(const QString& versionText);

} // namespace tarnwell
