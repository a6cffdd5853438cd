#pragma once

#include "shell/Workspace.h"

#include <QList>
#include <QString>

namespace tarnwell {

class CatalogueReader;

// Catalogue reads of the object editors and the drop dialog, through the one
// reader with the names bound as stored. Each throws EIBError.

// rdb$description of the object ("" when null, when the object is not found
// and for kinds without a description).
QString readDescription(CatalogueReader& reader, ObjectKind kind, const QString& name);

// The rows of rdb$dependencies that depend on name, by dependent and field.
struct Dependent {
    QString name;
    QString field;
};
QList<Dependent> readDependents(CatalogueReader& reader, const QString& name);

// Whether the package has a body.
bool packageHasBody(CatalogueReader& reader, const QString& name);

// Why the domain cannot be dropped: the refusal text naming the first stored
// procedure parameter, else the first table column, else the first function
// argument that uses it; "" when nothing does.
QString domainUsage(CatalogueReader& reader, const QString& domain);

} // namespace tarnwell
