#pragma once

#include <QString>
#include <QVector>

namespace tarnwell {

class CatalogueReader;

// One line of the SQL Assistant's column list.
struct RelationColumn {
    QString name;
    QString type;   // upper-cased type text, "VARCHAR(30)"
    QString domain; // the column's domain; "" for procedure parameters
};

// Lengths of text columns are in characters (rdb$character_length), so a
// varchar(40) of a UTF8 database reads VARCHAR(40), not its 160 bytes.

// Columns of a table or view in position order. The name is bound as the
// catalogue stores it, so quoted names ("Order Lines", "Straße") are found.
QVector<RelationColumn> relationColumns(CatalogueReader& reader, const QString& relation,
                                        int dialect = 3);
// Output parameters of a standalone stored procedure in parameter order
// (procedureParameters), never those of a packaged one of the same name.
QVector<RelationColumn> procedureOutputs(CatalogueReader& reader, const QString& procedure,
                                         int dialect = 3);

} // namespace tarnwell
