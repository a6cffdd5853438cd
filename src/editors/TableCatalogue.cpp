/*
 * Reads what the table and view editors list about a relation: columns, constraints, indices,
 * dependents and triggers. Most of it comes from direct queries on the system tables, with
 * follow-up queries for index fields and constraint details; column types alone come from the
 * schema reader, so they read as they do in scripts. The last two functions belong together: one
 * gives the captions of the trigger events, the other computes positions in that list from a
 * trigger type.
 */
#include "editors/TableCatalogue.h"

#include "editors/ObjectCatalogue.h"
#include "extract/SchemaReader.h"
#include "extract/ScriptWriter.h"
#include "projects/CatalogueReader.h"

#include <QHash>

namespace tarnwell {

namespace {

// Leading and trailing characters of code 32 or below removed.
QString trimmed(const QString& text) {
    return text.trimmed();
}

// Gives the fields of an index in key order as one text, such as "ORDER_ID, LINE_NO". The order
// matters, since a foreign key's fields pair up with the referenced ones by position.
QString segments(CatalogueReader& reader, const QString& index) {
    return reader
        .column(QStringLiteral("select rdb$field_name from rdb$index_segments where "
                               "rdb$index_name = ? order by rdb$field_position asc"),
                {index})
        .join(QStringLiteral(", "));
}

} // namespace

// Works in two passes: the schema supplies the type text of each column, and a query supplies the
// rest in field order. The two are matched by column name.
QList<RelationColumnRow> readRelationColumns(CatalogueReader& reader, const QString& relation) {
    ExtractKinds kinds;
    kinds.Tables = kinds.Views = true;
    const Schema schema = readObject(reader, kinds, relation);
    QHash<QString, QString> types;
    // The relation is either a table or a view, so the other list is empty. front is only called
    // on a list with an entry, and the null pointer left for an empty one is skipped below.
    for (const auto* columns : {schema.tables.empty() ? nullptr : &schema.tables.front().columns,
                                schema.views.empty() ? nullptr : &schema.views.front().columns})
        if (columns)
            for (const Column& c : *columns)
                types.insert(c.name, script::typeText(c.type, schema.defaultCharSet).toUpper());
    QList<RelationColumnRow> out;
    // Started from the relation's own fields: an inner join had the server
    // scan every field of the database.
    reader.forEachRow(
        QStringLiteral("select a.rdb$field_name, a.rdb$null_flag, b.rdb$null_flag, "
                       "a.rdb$field_source, a.rdb$default_source, b.rdb$computed_source "
                       "from rdb$relation_fields a left join rdb$fields b "
                       "on b.rdb$field_name = a.rdb$field_source "
                       "where a.rdb$relation_name = ? order by a.rdb$field_position asc"),
        {relation}, [&](const CatalogueRow& r) {
            RelationColumnRow row;
            row.name = r.text(0);
            // A column without an entry in the map gets an empty type rather than being dropped.
            row.type = types.value(row.name);
            row.domain = r.text(3);
            // Not null can come from the column or from its domain, so both flags must be absent.
            // A column without a flag whose domain has the flag 1 is not nullable.
            row.nullable = r.isNull(1) && r.isNull(2);
            row.defaultSource = trimmed(r.text(4));
            row.computedSource = trimmed(r.text(5));
            out.append(row);
        });
    return out;
}

QList<TableConstraintRow> readTableConstraints(CatalogueReader& reader, const QString& table) {
    QList<TableConstraintRow> out;
    // NOT NULL constraints are left out here; readRelationColumns reports nullability for each
    // column instead. The rows are all fetched before the loop, which sends further queries
    // through the same reader.
    const auto rows = reader.rows(
        QStringLiteral("select rdb$constraint_name, rdb$constraint_type, rdb$index_name from "
                       "rdb$relation_constraints where rdb$constraint_type <> 'NOT NULL' and "
                       "rdb$relation_name = ?"),
        {table});
    for (const CatalogueRow& r : rows) {
        TableConstraintRow row{r.text(0), r.text(1), {}, {}, {}};
        const QString index = r.text(2);
        // These three kinds are backed by an index, and its segments are the constrained fields.
        if (row.type == QLatin1String("FOREIGN KEY") || row.type == QLatin1String("PRIMARY KEY") ||
            row.type == QLatin1String("UNIQUE")) {
            row.onField = segments(reader, index);
            // For a foreign key this column names the index it refers to, which in turn leads to
            // the other table and its fields. Primary and unique keys have no such name, so
            // fkTable and fkField stay empty for them.
            const QString referenced = reader.value(
                QStringLiteral("select rdb$foreign_key from rdb$indices where rdb$index_name = ?"),
                {index});
            if (!referenced.isEmpty()) {
                row.fkTable = reader.value(QStringLiteral("select rdb$relation_name from "
                                                          "rdb$indices where rdb$index_name = ?"),
                                           {referenced});
                row.fkField = segments(reader, referenced);
            }
        } else if (row.type == QLatin1String("CHECK")) {
            // A check constraint is carried out by triggers and has no text of its own in the
            // constraint table. The lookup therefore goes from constraint to trigger name to
            // trigger source, and onField holds the condition rather than a field.
            const QString trigger =
                reader
                    .value(QStringLiteral("select rdb$trigger_name from rdb$check_constraints "
                                          "where rdb$constraint_name = ?"),
                           {row.name})
                    .toUpper();
            row.onField = reader.value(QStringLiteral("select rdb$trigger_source from "
                                                      "rdb$triggers where rdb$trigger_name = ?"),
                                       {trigger});
        }
        out.append(row);
    }
    return out;
}

QList<TableIndexRow> readTableIndices(CatalogueReader& reader, const QString& table) {
    QList<TableIndexRow> out;
    const auto rows = reader.rows(
        QStringLiteral("select rdb$index_name, rdb$unique_flag, rdb$index_inactive from "
                       "rdb$indices where rdb$relation_name = ?"),
        {table});
    // Each index costs one more query for its fields. The last value is true for an active index,
    // because the catalogue stores the opposite flag.
    for (const CatalogueRow& r : rows)
        out.append({r.text(0), segments(reader, r.text(0)), r.integer(1) == 1, r.integer(2) == 0});
    return out;
}

// With hideCheckTriggers the query skips the triggers that carry out check constraints, which the
// user did not write as triggers. Otherwise the general readDependents does the work. Sorting by
// dependent and field keeps the rows of one dependent together.
QList<Dependent> readRelationDependents(CatalogueReader& reader, const QString& relation,
                                        bool hideCheckTriggers) {
    if (!hideCheckTriggers)
        return readDependents(reader, relation);
    QList<Dependent> out;
    reader.forEachRow(
        QStringLiteral("select rdb$dependent_name, rdb$field_name from rdb$dependencies "
                       "where rdb$depended_on_name = ? and rdb$dependent_name not in "
                       "(select rdb$trigger_name from rdb$check_constraints) "
                       "order by rdb$dependent_name, rdb$field_name"),
        {relation}, [&](const CatalogueRow& r) {
            out.append({r.text(0), r.text(1)});
        });
    return out;
}

QList<RelationTrigger> readRelationTriggers(CatalogueReader& reader, const QString& relation,
                                            bool hideCheckTriggers) {
    QString sql = QStringLiteral(
        "select rdb$trigger_name, rdb$trigger_type from rdb$triggers where rdb$relation_name = ?");
    // The condition is appended to the where clause, so the single parameter stays the relation
    // name in both forms.
    if (hideCheckTriggers)
        sql += QStringLiteral(
            " and rdb$trigger_name not in (select rdb$trigger_name from rdb$check_constraints)");
    QList<RelationTrigger> out;
    reader.forEachRow(sql, {relation}, [&](const CatalogueRow& r) {
        out.append({r.text(0), r.value(1).toLongLong()});
    });
    return out;
}

// The order is fixed by triggerEventNodes, which computes indexes into this list: insert, update,
// delete, each with Before at the even place and After at the odd one.
const QStringList& triggerEventCaptions() {
    static const QStringList captions = {
        QStringLiteral("Before Insert"), QStringLiteral("After Insert"),
        QStringLiteral("Before Update"), QStringLiteral("After Update"),
        QStringLiteral("Before Delete"), QStringLiteral("After Delete")};
    return captions;
}

// A trigger can fire on several events, so one type may give several nodes. After update gives 1 *
// 2 + 1 = 3, "After Update"; before insert or delete gives 0 and 4.
QList<int> triggerEventNodes(qint64 type) {
    // The words must be spelled as relationTriggerEvents returns them, and their order must match
    // the pairs in triggerEventCaptions.
    static const QStringList order = {QStringLiteral("insert"), QStringLiteral("update"),
                                      QStringLiteral("delete")};
    const script::RelationTriggerEvents e = script::relationTriggerEvents(type);
    QList<int> out;
    for (const QString& event : e.events) {
        const int node = int(order.indexOf(event)) * 2 + (e.after ? 1 : 0);
        // An event that occurs twice in the type still gives one node, so a trigger is not listed
        // twice under the same caption.
        if (!out.contains(node))
            out.append(node);
    }
    return out;
}

} // namespace tarnwell
