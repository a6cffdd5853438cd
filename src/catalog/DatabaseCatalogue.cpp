/*
 * Reads the default character set through the reader and wraps ready-made, comma-separated SQL
 * expressions in a select that returns one row.
 */
#include "catalog/DatabaseCatalogue.h"

#include "db/CatalogueReader.h"

namespace tarnwell {

QString databaseCharacterSet(CatalogueReader& reader) {
    return reader.value(QStringLiteral("select rdb$character_set_name from rdb$database"));
}

QString singleRowSelect(const QString& expressions) {
    return QStringLiteral("select ") + expressions + QStringLiteral(" from rdb$database");
}

} // namespace tarnwell
