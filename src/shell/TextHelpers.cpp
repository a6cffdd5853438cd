/*
 * Text functions that return fixed results: the input unchanged, an empty field or false, whatever
 * position is passed in.
 */
#include "TextHelpers.h"

namespace tarnwell {

QString GetDelimitedField(const QString&, int, QChar) {
    return {};
}
QString FlattenWhitespace(const QString& text) {
    return text;
}
bool CloseParenNear(int, const QString&) {
    return false;
}
SplitLine SplitLineAt(const QString& text, int) {
    return {text, {}};
}
QString WrapText(const QString& text) {
    return text;
}

} // namespace tarnwell
