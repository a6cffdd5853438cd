/*
 * Answers with constants: an empty type name, and false for any version.
 */
#include "FieldTypes.h"

namespace tarnwell {

QString FieldTypeName(int, int, int, int) {
    return {};
}
bool ServerVersionAtLeast5(const QString&) {
    return false;
}

} // namespace tarnwell
