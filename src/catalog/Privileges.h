#pragma once

#include "catalog/SchemaModel.h"
#include "core/Workspace.h"

#include <QList>
#include <QString>
#include <vector>

namespace tarnwell {

class CatalogueReader;

// What the Privileges page and the role editor know of rdb$user_privileges,
// without windows. The statements themselves come from the extractor's
// grantText / revokeText.

// rdb$object_type of an object kind in rdb$user_privileges (tables and views
// 0, procedures 5, functions 15, packages 18, roles 13); -1 for the others.
int privilegeObjectType(ObjectKind kind);

// The privileges a grant on an object of the kind may give (S I U D R for
// tables, S I U D for views, X for routines and packages).
QList<QChar> grantablePrivileges(ObjectKind kind);
// "Select", "Insert", "Update", "Delete", "References", "Execute", "Usage",
// "Member" (of a role); the letter itself for others.
QString privilegeWord(QChar privilege);

// The kinds of grantee a grant names, in the dialogs' order, and their words:
// 8 "User", 13 "Role", 5 "Procedure", 15 "Function", 18 "Package", 2 "Trigger",
// 1 "View".
const QList<int>& granteeTypes();
QString granteeTypeWord(int granteeType);

// "Table/View", "Procedure", "Sequence" ... for an rdb$object_type.
QString objectTypeWord(int objectType);

// The grants on an object (names bound as parameters), by grantee, privilege
// and column; grantor kept as stored.
std::vector<Privilege> readObjectPrivileges(CatalogueReader& reader, const QString& object,
                                            int objectType);
// The grants given to a grantee of a type (a role's privileges), by object.
std::vector<Privilege> readGranteePrivileges(CatalogueReader& reader, const QString& grantee,
                                             int granteeType);

} // namespace tarnwell
