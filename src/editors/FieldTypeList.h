#pragma once

#include <QString>
#include <QStringList>

namespace tarnwell {

struct ColumnType;

// The type list of the column and domain dialogs: the ten classic entries at
// their fixed indices, then the types Firebird added.
enum FieldTypeIndex {
    ftNone = -1,
    ftSmallint = 0,
    ftInteger,
    ftFloat,
    ftDoublePrecision,
    ftDecimal,
    ftNumeric,
    ftDate,
    ftChar,
    ftVarchar,
    ftBlob,
    ftBigint,
    ftTime,
    ftTimestamp,
    ftBoolean,
};

// "SMALLINT", "INTEGER", ... "BLOB", "BIGINT", "TIME", "TIMESTAMP", "BOOLEAN".
const QStringList& fieldTypeNames();

// Which detail page a type shows: lengths for CHAR and VARCHAR, precision and
// scale for DECIMAL and NUMERIC, nothing else.
enum class TypeDetail { Blank, Char, Numeric };
TypeDetail typeDetail(int index);

// Spin ranges and defaults of the detail pages.
inline constexpr int kMinLength = 1, kMaxLength = 32767, kDefaultLength = 1;
inline constexpr int kMinPrecision = 1, kMaxPrecision = 18, kDefaultPrecision = 9;
inline constexpr int kMinScale = 0, kMaxScale = 18, kDefaultScale = 2;

// A choice in the list with its details (lengths in characters).
struct FieldTypeChoice {
    int index = ftNone;
    int length = kDefaultLength;
    int precision = kDefaultPrecision;
    int scale = kDefaultScale;
};

// The list entry that shows a catalogue type: scaled or declared NUMERIC /
// DECIMAL integers (16-bit, 32-bit and 64-bit) as NUMERIC or DECIMAL with their
// declared precision; type 35 as TIMESTAMP in a dialect-3 database and as DATE
// in dialect 1; ftNone for types the list lacks.
FieldTypeChoice fieldTypeChoice(const ColumnType& type, int dialect = 3);

// The type text of a choice for DDL: "NUMERIC(9, 2)", "VARCHAR(40)", "INTEGER";
// "" when nothing is chosen.
QString fieldTypeChoiceText(const FieldTypeChoice& choice);

} // namespace tarnwell
