#pragma once

#include <QList>
#include <QString>

namespace tarnwell {

class CatalogueReader;

// Catalogue reads about standalone stored procedures and PSQL functions, through
// the one reader with the name bound as stored. A packaged routine of the same
// name is never read. Each throws EIBError.

bool procedureExists(CatalogueReader& reader, const QString& name);

// rdb$parameter_type of a procedure parameter.
enum class ParameterDirection { Input = 0, Output = 1 };
int procedureParameterCount(CatalogueReader& reader, const QString& procedure,
                            ParameterDirection direction);
// A function's inputs: its arguments but the returned value.
int functionInputCount(CatalogueReader& reader, const QString& function);

// One parameter of a stored procedure as the catalogue describes it.
struct ProcedureParameter {
    QString name;
    int type = 0;
    int length = 0; // characters for text types, bytes otherwise
    int scale = 0;
};
// The procedure's parameters of one direction in order: what the editor, the
// SQL Assistant and a dragged procedure's call text all read.
QList<ProcedureParameter> procedureParameters(CatalogueReader& reader, const QString& procedure,
                                              ParameterDirection direction);

} // namespace tarnwell
