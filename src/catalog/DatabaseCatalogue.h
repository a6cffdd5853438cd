#pragma once

#include <QString>

namespace tarnwell {

class CatalogueReader;

// Reads of the database's own row (rdb$database), the server's one-row table.

// The database's default character set; "" when none was set. Throws EIBError.
QString databaseCharacterSet(CatalogueReader& reader);

// "select EXPRESSIONS from rdb$database": the expressions evaluated once.
QString singleRowSelect(const QString& expressions);

} // namespace tarnwell
