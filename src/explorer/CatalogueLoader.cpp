/*
 * Builds an ordered list of queries on the server's system tables and runs them one after another,
 * handing each name read to a consumer. Each step carries its query, its object kind and whether
 * its rows count as objects, so the loading loop needs no knowledge of the kinds. NameCacheFiller
 * puts the names into the list that nameCacheOf() picks for the step's kind.
 */
#include "explorer/CatalogueLoader.h"

#include "explorer/ExplorerCategories.h"
#include "projects/CatalogueReader.h"

namespace tarnwell {

namespace {
// The null test is needed because in SQL a null flag compared with 0 is not true, and such rows
// would be left out.
const QString kNotSystem = QStringLiteral("((rdb$system_flag = 0) or (rdb$system_flag is null))");
}

// showSystem changes only two queries: the one for tables loses its system flag test, and the one
// for domains loses its name prefix test. The other steps list the same rows either way.
QVector<CatalogueStep> catalogueSteps(bool showSystem) {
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
    // The tail is joined directly to the condition, so it must begin with a space.
    auto list = [](const QString& column, const QString& table, const QString& tail) {
        return QStringLiteral("select ") + column + QStringLiteral(" from ") + table +
               QStringLiteral(" where ") + kNotSystem + tail;
    };
    // The steps run in this order. Tables and views share rdb$relations and are told apart by
    // whether rdb$view_source is null. Field names are read as distinct because many relations can
    // use the same column name; that step has no category caption and is not counted, since its
    // names are not objects of their own.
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
              QStringLiteral(" order by rdb$procedure_name asc;")),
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
              QStringLiteral(" order by rdb$function_name asc;")),
         QStringLiteral("rdb$function_name"), ObjectKind::Function, true},
    };
}

// Returns the number of rows in the counted steps only: 3 domains, 5 field names and 2 tables give
// 5. Nothing is caught here, so an exception from a query ends the load without stepFinished() for
// that step.
int loadCatalogue(CatalogueReader& reader, const QVector<CatalogueStep>& steps,
                  CatalogueConsumer& consumer) {
    int objects = 0;
    for (const CatalogueStep& step : steps) {
        consumer.stepStarted(step);
        // Restarts with each step and is raised before the consumer is called, so the first row is
        // reported as 1.
        int row = 0;
        reader.forEachRow(step.query, [&](const CatalogueRow& r) {
            ++row;
            if (step.counted)
                ++objects;
            consumer.rowRead(step, r.text(0), row);
        });
        consumer.stepFinished(step);
    }
    return objects;
}

// The pointer leads into the caller's caches and is valid only as long as they are. Kinds without
// a list give null; functions are among them, although they have a load step.
QStringList* nameCacheOf(NameCaches& caches, ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Domain:
        return &caches.DomainNames;
    case ObjectKind::Table:
        return &caches.TableNames;
    case ObjectKind::View:
        return &caches.ViewNames;
    case ObjectKind::Procedure:
        return &caches.ProcedureNames;
    case ObjectKind::Trigger:
        return &caches.TriggerNames;
    case ObjectKind::Generator:
        return &caches.GeneratorNames;
    case ObjectKind::Exception:
        return &caches.ExceptionNames;
    case ObjectKind::TableColumn:
        return &caches.FieldNames;
    default:
        return nullptr;
    }
}

// Names are appended without a check for duplicates, so filling caches that already hold names
// adds to them.
void NameCacheFiller::rowRead(const CatalogueStep& step, const QString& name, int) {
    QStringList* cache = nameCacheOf(m_caches, step.kind);
    if (!cache)
        return;
    // Domain names stay as read; the other caches serve completion, which
    // compares upper-cased words.
    cache->append(step.kind == ObjectKind::Domain ? name : name.toUpper());
}

} // namespace tarnwell
