/*
 * Turns catalogue type codes into SQL type text and reads the major number out of a server version
 * text. The two functions share no state and can be called in any order.
 */
#include "core/FieldTypes.h"

#include "core/TextHelpers.h"

#include <stdexcept>

namespace tarnwell {

QString FieldTypeName(int type, int length, int scale, int dialect) {
    // The catalogue stores decimal places as a negative scale, so the sign is dropped: type 8 with
    // scale -2 gives "numeric(9,2)".
    const QString s = QString::number(scale < 0 ? -scale : scale);
    const QString l = QString::number(length);
    switch (type) {
    case 7:
        return scale != 0 ? "numeric(4," + s + ")" : QStringLiteral("smallint");
    case 8:
        return scale != 0 ? "numeric(9," + s + ")" : QStringLiteral("integer");
    case 9:
    case 11:
        // The result is a marker and not an SQL type, so a non-empty return does not prove that
        // the type is usable.
        return QStringLiteral("REPORT_ME");
    case 10:
        return QStringLiteral("float");
    case 12:
        return QStringLiteral("date");
    case 13:
        return QStringLiteral("time");
    case 14:
        return "char(" + l + ")";
    case 16:
        return scale != 0 ? "numeric(18," + s + ")" : QStringLiteral("bigint");
    case 23:
        return QStringLiteral("boolean");
    case 27:
        return scale != 0 ? "numeric(15, " + s + ")" : QStringLiteral("double precision");
    case 35:
        // Dialect 1 calls a timestamp "date".
        return dialect >= 3 ? QStringLiteral("timestamp") : QStringLiteral("date");
    case 37:
        return "varchar(" + l + ")";
    case 40:
        return "cstring(" + l + ")";
    case 261:
        return QStringLiteral("blob");
    default:
        return {};
    }
}

bool ServerVersionAtLeast5(const QString& versionText) {
    // Skips the four characters before the number: "LI-V6.3.11.33637 Firebird 3.0" leaves
    // "6.3.11.33637 Firebird 3.0", whose first field 6 passes the test.
    const QString rest = versionText.mid(4, 100);
    bool ok = false;
    const int major = GetDelimitedField(rest, 1, QLatin1Char('.')).toInt(&ok);
    if (!ok)
        throw std::invalid_argument("'" + rest.toStdString() + "' is not a valid integer value");
    return major >= 5;
}

} // namespace tarnwell
