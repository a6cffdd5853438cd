/*
 * Hands names and texts back unchanged and reports no word as reserved.
 */
#include "SqlQuoting.h"

namespace tarnwell {

QString QuoteIdentifier(const QString& name) {
    return name;
}
QString QuoteString(const QString& text) {
    return text;
}
bool IsReservedWord(const QString&) {
    return false;
}

} // namespace tarnwell
