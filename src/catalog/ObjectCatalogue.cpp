/*
 * Answers small questions about single catalogue objects: their description, what depends on them,
 * whether they exist and where a domain is used. Each function picks or holds a fixed statement
 * and runs it through the caller's CatalogueReader with the name bound as a parameter, so names
 * need no quoting but must be spelled as the catalogue stores them. Nothing is kept between calls,
 * so each answer comes from a new read.
 */
#include "catalog/ObjectCatalogue.h"

#include "db/CatalogueReader.h"
#include "db/CatalogueRow.h"

namespace tarnwell {

namespace {

// Where an object kind keeps its description.
QString descriptionQuery(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Domain:
        return QStringLiteral("select rdb$description from rdb$fields where rdb$field_name = ?");
    case ObjectKind::Table:
    case ObjectKind::View:
        return QStringLiteral(
            "select rdb$description from rdb$relations where rdb$relation_name = ?");
    // Routines inside packages share this table with the standalone ones, and two of them may have
    // the same name. The null package name keeps the lookup to the standalone routine.
    case ObjectKind::Procedure:
        return QStringLiteral(
            "select rdb$description from rdb$procedures where rdb$package_name is null and "
            "rdb$procedure_name = ?");
    case ObjectKind::Trigger:
        return QStringLiteral(
            "select rdb$description from rdb$triggers where rdb$trigger_name = ?");
    case ObjectKind::Generator:
        return QStringLiteral(
            "select rdb$description from rdb$generators where rdb$generator_name = ?");
    case ObjectKind::Exception:
        return QStringLiteral(
            "select rdb$description from rdb$exceptions where rdb$exception_name = ?");
    // Both kinds of function are rows of rdb$functions, so one statement serves them.
    case ObjectKind::Function:
    case ObjectKind::PsqlFunction:
        return QStringLiteral(
            "select rdb$description from rdb$functions where rdb$package_name is null and "
            "rdb$function_name = ?");
    case ObjectKind::Package:
        return QStringLiteral(
            "select rdb$description from rdb$packages where rdb$package_name = ?");
    case ObjectKind::Role:
        return QStringLiteral("select rdb$description from rdb$roles where rdb$role_name = ?");
    // An empty statement tells findDescription that the kind has no description to look up.
    default:
        return QString();
    }
}

} // namespace

// Keeps two cases apart that look alike to a user: an object without a description gives "", a
// missing object gives nullopt. Editors that need to know whether the object is there must use
// this one and not readDescription.
std::optional<QString> findDescription(CatalogueReader& reader, ObjectKind kind,
                                       const QString& name) {
    const QString sql = descriptionQuery(kind);
    // Returns before the reader is asked, as there is no statement to run.
    if (sql.isEmpty())
        return std::nullopt;
    const std::vector<CatalogueRow> rows = reader.rows(sql, {name});
    if (rows.empty())
        return std::nullopt;
    return rows.front().text(0);
}

// Folds "not found", "no description" and "kind without descriptions" into "", which suits callers
// that only show the text.
QString readDescription(CatalogueReader& reader, ObjectKind kind, const QString& name) {
    return findDescription(reader, kind, name).value_or(QString());
}

QList<Dependent> readDependents(CatalogueReader& reader, const QString& name) {
    // The engine's own triggers (a view's WITH CHECK OPTION, check
    // constraints) are nothing the user made or can open.
    QList<Dependent> out;
    // Dependent type 2 is a trigger, so the "not exists" part touches triggers alone; a null
    // system flag is read as 0 and the trigger stays. There is one entry per dependency row: a
    // trigger TR using fields A and B of the object gives (TR, A) and (TR, B).
    reader.forEachRow(QStringLiteral("select d.rdb$dependent_name, d.rdb$field_name from "
                                     "rdb$dependencies d where d.rdb$depended_on_name = ? "
                                     "and not (d.rdb$dependent_type = 2 and exists (select 1 "
                                     "from rdb$triggers t where t.rdb$trigger_name = "
                                     "d.rdb$dependent_name and coalesce(t.rdb$system_flag, 0) "
                                     "<> 0)) order by 1, 2"),
                      {name}, [&](const CatalogueRow& r) {
                          out.append({r.text(0), r.text(1)});
                      });
    return out;
}

bool packageExists(CatalogueReader& reader, const QString& name) {
    return reader.exists(QStringLiteral("select 1 from rdb$packages where rdb$package_name = ?"),
                         {name});
}

// False both for a package with only a header and for a name that is no package; packageExists
// tells the two apart.
bool packageHasBody(CatalogueReader& reader, const QString& name) {
    return reader.exists(QStringLiteral("select 1 from rdb$packages where rdb$package_name = ? "
                                        "and rdb$package_body_source is not null"),
                         {name});
}

// System triggers count here as well, unlike in readDependents, since their names are taken too.
bool triggerExists(CatalogueReader& reader, const QString& name) {
    return reader.exists(QStringLiteral("select 1 from rdb$triggers where rdb$trigger_name = ?"),
                         {name});
}

// Tables and views share rdb$relations, and only a view has its blr there.
bool viewExists(CatalogueReader& reader, const QString& name) {
    return reader.exists(QStringLiteral("select 1 from rdb$relations where rdb$relation_name = ? "
                                        "and rdb$view_blr is not null"),
                         {name});
}

std::optional<DomainUse> domainUsage(CatalogueReader& reader, const QString& domain) {
    struct Use {
        const char* sql;
        const char* ownerWord;
    };
    // The order of the entries decides the answer: a domain used by both a procedure parameter and
    // a table column is reported as "stored procedure". Each statement must give the owner first
    // and the item second, and take the domain as its one parameter.
    static constexpr Use uses[] = {
        {"select rdb$procedure_name, rdb$parameter_name from rdb$procedure_parameters "
         "where rdb$field_source = ?",
         "stored procedure"},
        {"select rdb$relation_name, rdb$field_name from rdb$relation_fields "
         "where rdb$field_source = ?",
         "table"},
        {"select rdb$function_name, rdb$argument_name from rdb$function_arguments "
         "where rdb$field_source = ?",
         "function"},
    };
    // Stops at the first place with a row, so later tables are not read. The statements have no
    // "order by", so which of several uses comes first is up to the server.
    for (const Use& use : uses) {
        const std::vector<CatalogueRow> rows = reader.rows(QLatin1String(use.sql), {domain});
        if (!rows.empty())
            return DomainUse{QLatin1String(use.ownerWord), rows.front().text(0),
                             rows.front().text(1)};
    }
    // No row in any of the three places means the domain is not used there.
    return std::nullopt;
}

} // namespace tarnwell
