/*
 * Builds the queries that list a Firebird database's objects, runs them in a fixed order and turns
 * each row into a ListedObject for a consumer. catalogueSteps pairs each query with the kind its
 * rows have, loadCatalogue runs the pairs one after another, and listedObject reads the columns by
 * position, so a query's column order and listedObject must change together. packageRoutines and
 * indexTable answer single questions outside that load. Nothing is kept between calls; the
 * functions share just the constant SQL fragments.
 */
#include "catalog/CatalogueLoader.h"

#include "catalog/ExplorerCategories.h"
#include "db/CatalogueReader.h"
#include "db/CatalogueRow.h"

#include <QtGlobal>

namespace tarnwell {

namespace {
// In SQL a comparison with null is not true, so "= 0" alone would drop rows whose flag was never
// set. The outer parentheses hold the "or" together when callers append "and ..." conditions.
const QString kNotSystem = QStringLiteral("((rdb$system_flag = 0) or (rdb$system_flag is null))");
}

namespace {
// Packaged routines are listed under their package, not on their own.
const QString kNotPackaged = QStringLiteral(" and rdb$package_name is null");
// PSQL functions name neither a module (UDF) nor an engine (UDR).
const QString kPsql = QStringLiteral(" and rdb$module_name is null and rdb$engine_name is null");
} // namespace

// The branches of a union need the same columns, so package rows carry a null owner. "order by 3,
// 1" sorts the whole union by kind number, then name: package P with procedure A gives (P, null,
// 0) before (A, P, 1), although A sorts first by name. A consumer therefore meets the packages
// before any routine that names one as owner.
QString packageListing(bool showSystem) {
    // The filter brings its own "where", because the first select has no condition at all when
    // system objects are shown.
    const QString filter = showSystem ? QString() : QStringLiteral(" where ") + kNotSystem;
    // One row a package (kind 0), then its procedures (1) and functions (2)
    // with the package as their owner.
    return QStringLiteral("select rdb$package_name, cast(null as char(63)), 0 from "
                          "rdb$packages") +
           filter +
           QStringLiteral(" union all select rdb$procedure_name, rdb$package_name, 1 from "
                          "rdb$procedures where rdb$package_name is not null union all select "
                          "rdb$function_name, rdb$package_name, 2 from rdb$functions where "
                          "rdb$package_name is not null order by 3, 1;");
}

// The vector's order is the load order. Each query must select the object's name first and, if it
// has a second column, the owner; just the Packages and Indices queries select more than the name.
// Field Names has no category and is not counted.
QVector<CatalogueStep> catalogueSteps(bool showSystem) {
    // rdb$relations holds tables and views alike. A null rdb$view_source selects the tables here
    // and the Views step tests for the opposite, so no relation is listed by both.
    const QString tables =
        showSystem
            ? QStringLiteral("select rdb$relation_name from rdb$relations where "
                             "rdb$view_source is null  order by rdb$relation_name asc;")
            : QStringLiteral("select rdb$relation_name from rdb$relations where ") + kNotSystem +
                  QStringLiteral(" and rdb$view_source is null  order by "
                                 "rdb$relation_name asc;");
    // Columns declared without a domain get one the server names RDB$n; they
    // are listed only with the system objects.
    const QString domains =
        QStringLiteral("select rdb$field_name from rdb$fields where ") + kNotSystem +
        (showSystem ? QString() : QStringLiteral(" and rdb$field_name not starting with 'RDB$'")) +
        QStringLiteral(" order by rdb$field_name asc;");
    // The tail follows the closing parenthesis of kNotSystem directly, so it must start with a
    // space and may add "and" conditions before its "order by". Queries built here leave out
    // system objects whatever showSystem says.
    auto list = [](const QString& column, const QString& table, const QString& tail) {
        return QStringLiteral("select ") + column + QStringLiteral(" from ") + table +
               QStringLiteral(" where ") + kNotSystem + tail;
    };
    // The Firebird 3 kinds list system objects too when system tables are shown
    // (the RDB$ADMIN role, the indices of the system tables).
    const QString newKindFilter = showSystem ? QStringLiteral("1 = 1") : kNotSystem;
    // newKindFilter is a condition even when nothing is filtered, since its users write "where"
    // before it and may add "and" after it. Two steps read rdb$functions: one wants a module or an
    // engine name, the other wants both null, so no function can match both.
    return {
        {QStringLiteral("Retrieving Domains"), categoryCaption(ObjectKind::Domain), domains,
         QStringLiteral("rdb$field_name"), ObjectKind::Domain, true},
        {QStringLiteral("Retrieving Field Names"), QString(),
         list(QStringLiteral("distinct rdb$field_name"), QStringLiteral("rdb$relation_fields"),
              QStringLiteral(" order by rdb$field_name asc;")),
         QStringLiteral("rdb$field_name"), ObjectKind::TableColumn, false},
        {QStringLiteral("Retrieving Tables"), categoryCaption(ObjectKind::Table), tables,
         QStringLiteral("rdb$relation_name"), ObjectKind::Table, true},
        {QStringLiteral("Retrieving Views"), categoryCaption(ObjectKind::View),
         QStringLiteral("select rdb$relation_name from rdb$relations where ") + kNotSystem +
             QStringLiteral(" and rdb$view_source is not null  order by rdb$relation_name asc;"),
         QStringLiteral("rdb$relation_name"), ObjectKind::View, true},
        {QStringLiteral("Retrieving Stored Procedures"), categoryCaption(ObjectKind::Procedure),
         list(QStringLiteral("rdb$procedure_name"), QStringLiteral("rdb$procedures"),
              kNotPackaged + QStringLiteral(" order by rdb$procedure_name asc;")),
         QStringLiteral("rdb$procedure_name"), ObjectKind::Procedure, true},
        {QStringLiteral("Retrieving Triggers"), categoryCaption(ObjectKind::Trigger),
         list(QStringLiteral("rdb$trigger_name"), QStringLiteral("rdb$triggers"),
              QStringLiteral(" order by rdb$trigger_name asc;")),
         QStringLiteral("rdb$trigger_name"), ObjectKind::Trigger, true},
        {QStringLiteral("Retrieving Generators"), categoryCaption(ObjectKind::Generator),
         list(QStringLiteral("rdb$generator_name"), QStringLiteral("rdb$generators"),
              QStringLiteral("  order by rdb$generator_name asc;")),
         QStringLiteral("rdb$generator_name"), ObjectKind::Generator, true},
        {QStringLiteral("Retrieving Exceptions"), categoryCaption(ObjectKind::Exception),
         list(QStringLiteral("rdb$exception_name"), QStringLiteral("rdb$exceptions"),
              QStringLiteral(" order by rdb$exception_name asc;")),
         QStringLiteral("rdb$exception_name"), ObjectKind::Exception, true},
        {QStringLiteral("User Defined Functions"), categoryCaption(ObjectKind::Function),
         list(QStringLiteral("rdb$function_name"), QStringLiteral("rdb$functions"),
              kNotPackaged +
                  QStringLiteral(" and (rdb$module_name is not null or rdb$engine_name is not "
                                 "null) order by rdb$function_name asc;")),
         QStringLiteral("rdb$function_name"), ObjectKind::Function, true},
        {QStringLiteral("Retrieving Functions"), categoryCaption(ObjectKind::PsqlFunction),
         QStringLiteral("select rdb$function_name from rdb$functions where ") + newKindFilter +
             kNotPackaged + kPsql + QStringLiteral(" order by rdb$function_name asc;"),
         QStringLiteral("rdb$function_name"), ObjectKind::PsqlFunction, true},
        {QStringLiteral("Retrieving Packages"), categoryCaption(ObjectKind::Package),
         packageListing(showSystem), QStringLiteral("rdb$package_name"), ObjectKind::Package, true},
        {QStringLiteral("Retrieving Roles"), categoryCaption(ObjectKind::Role),
         QStringLiteral("select rdb$role_name from rdb$roles where ") + newKindFilter +
             QStringLiteral(" order by rdb$role_name asc;"),
         QStringLiteral("rdb$role_name"), ObjectKind::Role, true},
        {QStringLiteral("Retrieving Indices"), categoryCaption(ObjectKind::Index),
         QStringLiteral("select rdb$index_name, rdb$relation_name from rdb$indices where ") +
             newKindFilter + QStringLiteral(" order by rdb$relation_name asc, rdb$index_name asc;"),
         QStringLiteral("rdb$index_name"), ObjectKind::Index, true},
    };
}

// Table EMP with index IDX1 gives "EMP.IDX1".
QString objectCaption(const ListedObject& object) {
    // An index is shown under its table's name.
    if (object.kind == ObjectKind::Index && !object.owner.isEmpty())
        return object.owner + QLatin1Char('.') + object.name;
    // Packaged routines have an owner too, but show their name alone. An index without a table
    // name also ends here, so no caption starts with a stray dot.
    return object.name;
}

// A row of one column leaves the owner empty. The kind is the step's own, except for package rows,
// whose third column decides it.
ListedObject listedObject(const CatalogueStep& step, const CatalogueRow& row) {
    ListedObject object{row.text(0), row.count() > 1 ? row.text(1) : QString(), step.kind};
    if (step.kind == ObjectKind::Package && row.count() > 2) {
        static constexpr ObjectKind kPackageRows[] = {ObjectKind::Package, ObjectKind::Procedure,
                                                      ObjectKind::PsqlFunction};
        // The array order must match the numbers packageListing selects: 1 gives Procedure. The
        // bound keeps the index inside the array, so 7 would be read as 2 and give PsqlFunction.
        object.kind = kPackageRows[qBound(0, row.integer(2), 2)];
    }
    return object;
}

// Reads one package's routines without running the full load. The numbers here are 1 and 2, with
// no row for the package itself, and an unknown package gives an empty list.
QVector<ListedObject> packageRoutines(CatalogueReader& reader, const QString& package) {
    QVector<ListedObject> routines;
    // The package is passed twice because each half of the union has its own placeholder.
    reader.forEachRow(
        QStringLiteral("select rdb$procedure_name, 1 from rdb$procedures where "
                       "rdb$package_name = ? union all select rdb$function_name, "
                       "2 from rdb$functions where rdb$package_name = ? "
                       "order by 2, 1"),
        {package, package}, [&](const CatalogueRow& r) {
            routines.append({r.text(0), package,
                             r.integer(1) == 1 ? ObjectKind::Procedure : ObjectKind::PsqlFunction});
        });
    return routines;
}

// The index name goes in as a parameter, so it needs no quoting but must have the stored spelling,
// upper and lower case included.
QString indexTable(CatalogueReader& reader, const QString& index) {
    return reader.value(
        QStringLiteral("select rdb$relation_name from rdb$indices where rdb$index_name = ?"),
        {index});
}

// The result counts rows, not categories: a package with two routines adds three, while field
// names add nothing.
int loadCatalogue(CatalogueReader& reader, const QVector<CatalogueStep>& steps,
                  CatalogueConsumer& consumer) {
    int objects = 0;
    for (const CatalogueStep& step : steps) {
        consumer.stepStarted(step);
        // Declared inside the loop so that numbering restarts with each step.
        int row = 0;
        reader.forEachRow(step.query, [&](const CatalogueRow& r) {
            ++row;
            if (step.counted)
                ++objects;
            consumer.rowRead(step, listedObject(step, r), row);
        });
        // Also reached when the query gave no rows, so an empty step still gets its started and
        // finished calls.
        consumer.stepFinished(step);
    }
    return objects;
}

} // namespace tarnwell
