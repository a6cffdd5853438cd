/*
 * Translates between the explorer's object kinds and the codes of rdb$user_privileges, and reads
 * grants from that table. One group of functions gives codes, letters and words for the dialogs;
 * the other reads the grants either on an object or held by a grantee. Object types and grantee
 * types are separate columns with their own codes, so a number must go to the word function of its
 * own side.
 */
#include "catalog/Privileges.h"

#include "catalog/SchemaReader.h"
#include "db/CatalogueReader.h"
#include "db/CatalogueRow.h"

namespace tarnwell {

namespace {

// Shared by both reads. The column list and privilegeOf have to agree on the columns, and the
// where text must use the alias p and have its ? marks in the order of params.
std::vector<Privilege> readPrivileges(CatalogueReader& reader, const QString& where,
                                      const QVariantList& params) {
    std::vector<Privilege> out;
    reader.forEachRow(kPrivilegeColumns + QStringLiteral(" from rdb$user_privileges p ") + where,
                      params, [&](const CatalogueRow& r) { out.push_back(privilegeOf(r)); });
    return out;
}

} // namespace

// Tables and views share code 0, so the code alone cannot tell which of them a grant is on. -1
// marks a kind without a code here and should not be used as a query value.
int privilegeObjectType(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Table:
    case ObjectKind::View:
        return 0;
    case ObjectKind::Procedure:
        return 5;
    case ObjectKind::PsqlFunction:
        return 15;
    case ObjectKind::Package:
        return 18;
    case ObjectKind::Role:
        return 13;
    default:
        return -1;
    }
}

// An empty list means the kind has nothing to grant here. Views differ from tables by lacking R,
// as a foreign key cannot refer to a view.
QList<QChar> grantablePrivileges(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Table:
        return {QLatin1Char('S'), QLatin1Char('I'), QLatin1Char('U'), QLatin1Char('D'),
                QLatin1Char('R')};
    case ObjectKind::View:
        return {QLatin1Char('S'), QLatin1Char('I'), QLatin1Char('U'), QLatin1Char('D')};
    case ObjectKind::Procedure:
    case ObjectKind::PsqlFunction:
    case ObjectKind::Package:
        return {QLatin1Char('X')};
    case ObjectKind::Role:
        return {QLatin1Char('M')};
    default:
        return {};
    }
}

// Knows more letters than grantablePrivileges offers, such as G, because stored grants can hold
// them. An unknown letter comes back unchanged, so it still shows.
QString privilegeWord(QChar privilege) {
    switch (privilege.unicode()) {
    case 'S':
        return QStringLiteral("Select");
    case 'I':
        return QStringLiteral("Insert");
    case 'U':
        return QStringLiteral("Update");
    case 'D':
        return QStringLiteral("Delete");
    case 'R':
        return QStringLiteral("References");
    case 'X':
        return QStringLiteral("Execute");
    case 'G':
        return QStringLiteral("Usage");
    case 'M':
        return QStringLiteral("Member");
    default:
        return QString(privilege);
    }
}

// Built on the first call and kept for the whole run, so the returned reference stays valid.
const QList<int>& granteeTypes() {
    static const QList<int> types = {8, 13, 5, 15, 18, 2, 1};
    return types;
}

// Here a view is 1, while as the object of a grant it is 0. A code without a word is shown as its
// number.
QString granteeTypeWord(int granteeType) {
    switch (granteeType) {
    case 8:
        return QStringLiteral("User");
    case 13:
        return QStringLiteral("Role");
    case 5:
        return QStringLiteral("Procedure");
    case 15:
        return QStringLiteral("Function");
    case 18:
        return QStringLiteral("Package");
    case 2:
        return QStringLiteral("Trigger");
    case 1:
        return QStringLiteral("View");
    default:
        return QString::number(granteeType);
    }
}

// The same number can read differently from granteeTypeWord: 2 is "Trigger" there but plain "2"
// here.
QString objectTypeWord(int objectType) {
    switch (objectType) {
    case 0:
        return QStringLiteral("Table/View");
    case 5:
        return QStringLiteral("Procedure");
    case 7:
        return QStringLiteral("Exception");
    case 13:
        return QStringLiteral("Role");
    case 14:
        return QStringLiteral("Sequence");
    case 15:
        return QStringLiteral("Function");
    case 18:
        return QStringLiteral("Package");
    default:
        return QString::number(objectType);
    }
}

// The type is bound along with the name because a procedure and a package, for example, may have
// the same name; their grants must not mix.
std::vector<Privilege> readObjectPrivileges(CatalogueReader& reader, const QString& object,
                                            int objectType) {
    return readPrivileges(reader,
                          QStringLiteral("where p.rdb$relation_name = ? and p.rdb$object_type = ? "
                                         "order by p.rdb$user, p.rdb$privilege, p.rdb$field_name"),
                          {object, objectType});
}

// The type separates a user from a role of the same name: ADMIN with 13 reads only the role's
// grants. Sorting by object type first puts grants on tables and views (0) before those on
// procedures (5).
std::vector<Privilege> readGranteePrivileges(CatalogueReader& reader, const QString& grantee,
                                             int granteeType) {
    return readPrivileges(reader,
                          QStringLiteral("where p.rdb$user = ? and p.rdb$user_type = ? "
                                         "order by p.rdb$object_type, p.rdb$relation_name, "
                                         "p.rdb$privilege, p.rdb$field_name"),
                          {grantee, granteeType});
}

} // namespace tarnwell
