/*
 * Gives typed access to the cells of a catalogue row and gathers query results as rows, one column
 * or one value. Access by name goes through indexOf to the column overloads, so an unknown name
 * and an out-of-range column both give an invalid QVariant. rows and column collect what
 * forEachRow passes to their callback; exists and value build on those two.
 */
#include "CatalogueReader.h"

#include "IBDatabase.h"
#include "IBError.h"

namespace tarnwell {

namespace detail {
struct CatalogueCache {};
} // namespace detail

// The name is upper-cased first, so it matches only names held in upper case.
int CatalogueRow::indexOf(const QString& name) const {
    return m_names ? int(m_names->indexOf(name.toUpper())) : -1;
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
    // True for a missing column too, where text gives an empty string and integer gives 0.
    return !value(column).isValid();
}
bool CatalogueRow::isNull(const QString& name) const {
    return isNull(indexOf(name));
}

CatalogueReader::CatalogueReader(IBDatabase* db)
    : m_db(db), m_cache(std::make_unique<detail::CatalogueCache>()) {}
CatalogueReader::~CatalogueReader() = default;
void CatalogueReader::forEachRow(const QString&, const QVariantList&, const RowFn&) {}
std::vector<CatalogueRow> CatalogueReader::rows(const QString& sql, const QVariantList& params) {
    std::vector<CatalogueRow> out;
    forEachRow(sql, params, [&](const CatalogueRow& r) { out.push_back(r); });
    return out;
}
QStringList CatalogueReader::column(const QString& sql, const QVariantList& params) {
    QStringList out;
    forEachRow(sql, params, [&](const CatalogueRow& r) { out.append(r.text(0)); });
    return out;
}
QString CatalogueReader::value(const QString& sql, const QVariantList& params) {
    const QStringList all = column(sql, params);
    // An empty list gives an empty string here, so no row and a NULL first cell look alike; exists
    // tells them apart.
    return all.value(0);
}
bool CatalogueReader::exists(const QString& sql, const QVariantList& params) {
    return !rows(sql, params).empty();
}
void CatalogueReader::clear() {}

} // namespace tarnwell
