/*
 * Reads grants from rdb$user_privileges and translates the codes found there. Both public readers
 * supply a condition and an order to one shared query, which turns each row into a Privilege. The
 * remaining functions map object kinds to type codes and to the privileges they can grant, and
 * codes to the words shown to the user. The privileges page uses them to look up an object's
 * grants and to label the rows.
 */
#include "editors/Privileges.h"

#include "projects/CatalogueReader.h"

namespace tarnwell {

namespace {

// readPrivileges() picks the columns by position, so a change of order here needs the same change
// there. The blank at the end separates the table name from the condition that is appended.
const QString kColumns = QStringLiteral(
    "select rdb$user, rdb$user_type, rdb$privilege, rdb$relation_name, rdb$object_type, "
    "rdb$field_name, rdb$grant_option, rdb$grantor from rdb$user_privileges ");

std::vector<Privilege> readPrivileges(CatalogueReader& reader, const QString& where,
                                      const QVariantList& params) {
    std::vector<Privilege> out;
    reader.forEachRow(kColumns + where, params, [&](const CatalogueRow& r) {
        Privilege p;
        p.grantee = r.text(0);
        p.granteeType = r.integer(1);
        // at(0) must not be used on an empty string, so an empty privilege becomes a null QChar.
        p.privilege = r.text(2).isEmpty() ? QChar() : r.text(2).at(0);
        p.object = r.text(3);
        p.objectType = r.integer(4);
        p.field = r.text(5);
        p.grantOption = r.integer(6);
        p.grantor = r.text(7);
        out.push_back(std::move(p));
    });
    return out;
}

} // namespace

// Gives the rdb$object_type value under which a kind's grants are stored. Views share 0 with
// tables. Kinds without privileges give -1, so callers can tell them from tables.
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

// The order counts: PrivilegesPage::Grant1Click() takes the first entry as the starting choice,
// which makes it Select for tables and views. Other kinds give an empty list.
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
        // An unknown letter is shown as it is, so the row still appears with something readable.
        return QString(privilege);
    }
}

// Each code in this list has a word in granteeTypeWord(); a new one should be added in both
// places. As a grantee a view has code 1, although privilegeObjectType() gives 0 for it as an
// object.
const QList<int>& granteeTypes() {
    static const QList<int> types = {8, 13, 5, 15, 18, 2, 1};
    return types;
}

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
        // A code without a word is shown as its number.
        return QString::number(granteeType);
    }
}

// The type is part of the condition because objects of different types can share a name. Sorting
// by grantee first keeps all the rows of one grantee together.
std::vector<Privilege> readObjectPrivileges(CatalogueReader& reader, const QString& object,
                                            int objectType) {
    return readPrivileges(reader,
                          QStringLiteral("where rdb$relation_name = ? and rdb$object_type = ? "
                                         "order by rdb$user, rdb$privilege, rdb$field_name"),
                          {object, objectType});
}

// The same query from the other side: what one grantee holds, grouped by object. The values are
// bound in the order of the question marks, name before type.
std::vector<Privilege> readGranteePrivileges(CatalogueReader& reader, const QString& grantee,
                                             int granteeType) {
    return readPrivileges(reader,
                          QStringLiteral("where rdb$user = ? and rdb$user_type = ? "
                                         "order by rdb$object_type, rdb$relation_name, "
                                         "rdb$privilege, rdb$field_name"),
                          {grantee, granteeType});
}

} // namespace tarnwell
