#pragma once

#include "core/Workspace.h"

#include <QList>
#include <QString>
#include <optional>

namespace tarnwell {

class CatalogueReader;

// Catalogue reads of the object editors and the drop dialog, through the one
// reader with the names bound as stored. Each throws EIBError.

// rdb$description of the object: "" when null; nullopt when the object is not
// found and for kinds without a description. Procedures and functions are the
// standalone ones, never a packaged routine of the same name.
std::optional<QString> findDescription(CatalogueReader& reader, ObjectKind kind,
                                       const QString& name);
// The same, "" also when the object is not found.
QString readDescription(CatalogueReader& reader, ObjectKind kind, const QString& name);

// The rows of rdb$dependencies that depend on name, by dependent and field.
struct Dependent {
    QString name;
    QString field;
};
QList<Dependent> readDependents(CatalogueReader& reader, const QString& name);

bool packageExists(CatalogueReader& reader, const QString& name);
// Whether the package has a body.
bool packageHasBody(CatalogueReader& reader, const QString& name);

bool triggerExists(CatalogueReader& reader, const QString& name);
// Whether a view of that name exists (a table of the name is not one).
bool viewExists(CatalogueReader& reader, const QString& name);

// Where a domain is used: the first stored procedure parameter, else the first
// table column, else the first function argument that uses it.
struct DomainUse {
    QString ownerWord; // "stored procedure", "table" or "function"
    QString owner;
    QString item;
};
std::optional<DomainUse> domainUsage(CatalogueReader& reader, const QString& domain);

} // namespace tarnwell
