/*
 * Reads cells of a catalogue row by position or by column name. Name lookups go through indexOf,
 * and the range check in value(int) turns a bad index into an invalid QVariant, so an unknown name
 * (-1) reads as "", 0 or null instead of failing.
 */
#include "db/CatalogueRow.h"

namespace tarnwell {

int CatalogueRow::indexOf(const QString& name) const {
    // Only the argument is upper-cased here, so a stored name is found only if it is upper case.
    return int(m_names.indexOf(name.toUpper()));
}
QVariant CatalogueRow::value(int column) const {
    return column >= 0 && column < count() ? m_values[column] : QVariant();
}
QVariant CatalogueRow::value(const QString& name) const {
    return value(indexOf(name));
}
QString CatalogueRow::text(int column) const {
    return value(column).toString();
}
QString CatalogueRow::text(const QString& name) const {
    return text(indexOf(name));
}
int CatalogueRow::integer(int column) const {
    return value(column).toInt();
}
int CatalogueRow::integer(const QString& name) const {
    return integer(indexOf(name));
}
qint64 CatalogueRow::integer64(const QString& name) const {
    return value(indexOf(name)).toLongLong();
}
bool CatalogueRow::isNull(int column) const {
    return !value(column).isValid();
}
bool CatalogueRow::isNull(const QString& name) const {
    return isNull(indexOf(name));
}

} // namespace tarnwell
