/*
 * Reads the columns, constraints, indices, dependents and triggers of a table or view from the
 * Firebird catalogue and shapes them into rows for display. Lists that need several fields per
 * entry come from outer joins sorted by name, which grouped() folds into one entry each with the
 * field names joined. Column types are the exception to plain SQL: they come from the schema
 * reader and the script writer's type text, and are matched to the columns by name. The trigger
 * part also maps a packed trigger type to positions in a fixed list of six captions. Apart from
 * constant lists, nothing is kept between calls.
 */
#include "catalog/TableCatalogue.h"

#include "catalog/ObjectCatalogue.h"
#include "catalog/SchemaReader.h"
#include "catalog/ScriptWriter.h"
#include "db/CatalogueReader.h"
#include "db/CatalogueRow.h"

#include <QHash>
#include <algorithm>

namespace tarnwell {

namespace {

// Leading and trailing characters of code 32 or below removed.
QString trimmed(const QString& text) {
    return text.trimmed();
}

// Rows ordered by their first column, one group per value: its first row and
// the texts of column `list` joined by ", " (NULLs of an outer join skipped).
struct Group {
    // The group's first row; columns that repeat on each joined row, such as an index's flags, are
    // read from here.
    CatalogueRow row;
    QString joined;
    QStringList items;
};
// Compares each row with the last group only, so the query must sort by column 0, or one name
// would end up in several groups. Example: the rows (IX1, A), (IX1, B), (IX2, NULL) give IX1 with
// "A, B" and IX2 with an empty list.
std::vector<Group> grouped(const std::vector<CatalogueRow>& rows, int list) {
    std::vector<Group> groups;
    for (const CatalogueRow& r : rows) {
        if (groups.empty() || groups.back().row.text(0) != r.text(0))
            groups.push_back({r, {}, {}});
        // Skipped after the group has been created, so that an entry without fields, such as a
        // check or an expression index, still appears in the result.
        if (r.isNull(list))
            continue;
        Group& group = groups.back();
        if (!group.joined.isEmpty())
            group.joined += QStringLiteral(", ");
        group.joined += r.text(list);
        group.items.append(r.text(list));
    }
    return groups;
}

// Firebird stores NO ACTION, the default, as RESTRICT.
QString referentialRule(const QString& stored) {
    // Trimmed before the comparison because a fixed-length catalogue column pads the rule with
    // blanks.
    const QString rule = stored.trimmed();
    return rule == QLatin1String("RESTRICT") ? QStringLiteral("NO ACTION") : rule;
}

// The indices whose column `key` (of rdb$indices i) is value, by name, each
// with its fields in key order.
QList<TableIndexRow> indexRows(CatalogueReader& reader, const QString& key, const QString& value) {
    // key is pasted into the SQL and must therefore be a column name fixed in the code, never
    // outside input; value is bound. The left join keeps expression indices, which have no
    // segments. The sort by name and then field position is what grouped() needs and what puts the
    // fields in key order.
    const std::vector<Group> indices = grouped(
        reader.rows(QStringLiteral("select i.rdb$index_name, i.rdb$unique_flag, "
                                   "i.rdb$index_inactive, s.rdb$field_name, i.rdb$index_type, "
                                   "i.rdb$expression_source from rdb$indices i "
                                   "left join rdb$index_segments s on "
                                   "s.rdb$index_name = i.rdb$index_name where ") +
                        key +
                        QStringLiteral(" = ? order by i.rdb$index_name, s.rdb$field_position"),
                    {value}),
        3);
    QList<TableIndexRow> out;
    for (const Group& g : indices) {
        const CatalogueRow& r = g.row;
        TableIndexRow row;
        row.name = r.text(0);
        row.unique = r.integer(1) == 1;
        // The catalogue stores the opposite flag, inactive, so 0 means active.
        row.active = r.integer(2) == 0;
        row.descending = r.integer(4) == 1;
        row.expression = trimmed(r.text(5));
        row.columns = g.items;
        // An expression takes precedence over the fields: "(UPPER(NAME))" is shown as "COMPUTED BY
        // (UPPER(NAME))", while columns stays empty.
        row.onField =
            row.expression.isEmpty() ? g.joined : QStringLiteral("COMPUTED BY ") + row.expression;
        out.append(row);
    }
    return out;
}

} // namespace

// Works in two steps: the schema reader supplies the type texts, then a direct query supplies the
// order, domain, null flags and sources.
QList<RelationColumnRow> readRelationColumns(CatalogueReader& reader, const QString& relation) {
    ExtractKinds kinds;
    // Both kinds are asked for because the caller does not say whether the relation is a table or
    // a view; the loop below skips whichever list is empty.
    kinds.Tables = kinds.Views = true;
    const Schema schema = readObject(reader, kinds, relation);
    QHash<QString, QString> types;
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
            // A column that the schema read did not return gets an empty type.
            row.type = types.value(row.name);
            row.domain = r.text(3);
            // Either flag is enough to forbid NULL: a column without its own flag is still not
            // nullable when its domain has one.
            row.nullable = r.isNull(1) && r.isNull(2);
            row.defaultSource = trimmed(r.text(4));
            row.computedSource = trimmed(r.text(5));
            out.append(row);
        });
    return out;
}

// Builds the list in one pass over the constraints, completing foreign keys from a map prepared
// beforehand and checks from their trigger source.
QList<TableConstraintRow> readTableConstraints(CatalogueReader& reader, const QString& table) {
    // Each constraint with its key fields, and each foreign key index with the
    // table and fields it references: two reads for the whole list.
    const std::vector<Group> constraints = grouped(
        reader.rows(QStringLiteral(
                        "select rc.rdb$constraint_name, rc.rdb$constraint_type, "
                        "rc.rdb$index_name, s.rdb$field_name, rf.rdb$delete_rule, "
                        "rf.rdb$update_rule from rdb$relation_constraints rc "
                        "left join rdb$index_segments s on s.rdb$index_name = rc.rdb$index_name "
                        "left join rdb$ref_constraints rf on "
                        "rf.rdb$constraint_name = rc.rdb$constraint_name "
                        "where rc.rdb$constraint_type <> 'NOT NULL' and rc.rdb$relation_name = ? "
                        "order by rc.rdb$constraint_name, s.rdb$field_position"),
                    {table}),
        3);
    // The key is the same index name that the constraint query returns in column 2, which is how
    // the two results are matched.
    QHash<QString, Group> references; // by the foreign key's own index
    // Without a foreign key the second query is not run at all.
    if (std::any_of(constraints.begin(), constraints.end(),
                    [](const Group& g) { return g.row.text(1) == QLatin1String("FOREIGN KEY"); }))
        for (Group& g : grouped(
                 reader.rows(QStringLiteral(
                                 "select i.rdb$index_name, r.rdb$relation_name, "
                                 "s.rdb$field_name from rdb$indices i join rdb$indices r on "
                                 "r.rdb$index_name = i.rdb$foreign_key left join "
                                 "rdb$index_segments s on s.rdb$index_name = r.rdb$index_name "
                                 "where i.rdb$relation_name = ? and i.rdb$foreign_key is not null "
                                 "order by i.rdb$index_name, s.rdb$field_position"),
                             {table}),
                 2))
            references.insert(g.row.text(0), g);
    QList<TableConstraintRow> out;
    for (const Group& g : constraints) {
        const CatalogueRow& r = g.row;
        // Filled by position, so the order must match the members of TableConstraintRow: name,
        // type, fields, then the four that belong to foreign keys.
        TableConstraintRow row{r.text(0), r.text(1), g.joined, {}, {}, {}, {}};
        if (row.type == QLatin1String("FOREIGN KEY")) {
            // value() returns an empty Group when the index is not in the map. Its row has no
            // columns, hence the count() test before text(1) is read.
            const Group referenced = references.value(r.text(2));
            row.fkTable = referenced.row.count() ? referenced.row.text(1) : QString();
            row.fkField = referenced.joined;
            row.onDelete = referentialRule(r.text(4));
            row.onUpdate = referentialRule(r.text(5));
        } else if (row.type == QLatin1String("CHECK")) {
            // One extra read for each check. Firebird implements a check with triggers before
            // insert (type 1) and before update (type 3), so the join can match several rows; the
            // order puts the insert trigger's first.
            row.onField = reader.value(
                QStringLiteral("select t.rdb$trigger_source from rdb$check_constraints "
                               "cc join rdb$triggers t on t.rdb$trigger_name = "
                               "cc.rdb$trigger_name where cc.rdb$constraint_name = ? "
                               "order by t.rdb$trigger_type"),
                {row.name});
        }
        out.append(row);
    }
    return out;
}

QList<TableIndexRow> readTableIndices(CatalogueReader& reader, const QString& table) {
    return indexRows(reader, QStringLiteral("i.rdb$relation_name"), table);
}

std::optional<TableIndexRow> readTableIndex(CatalogueReader& reader, const QString& index) {
    // Grouping by name leaves one entry for the index however many fields it has.
    const QList<TableIndexRow> rows = indexRows(reader, QStringLiteral("i.rdb$index_name"), index);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.front();
}

std::optional<RelationField> readRelationField(CatalogueReader& reader, const QString& relation,
                                               const QString& column) {
    const std::vector<CatalogueRow> rows = reader.rows(
        QStringLiteral("select rdb$field_source, rdb$description, rdb$default_source, "
                       "rdb$null_flag from rdb$relation_fields where rdb$field_name = ? and "
                       "rdb$relation_name = ?"),
        {column, relation});
    if (rows.empty())
        return std::nullopt;
    const CatalogueRow& r = rows.front();
    // notNull reflects the column's own flag; a NOT NULL that comes from the domain does not show
    // here, unlike in readRelationColumns.
    return RelationField{r.text(0), r.text(1), r.text(2), !r.isNull(3)};
}

// Without the filter the general dependents read is used; with it, a query of its own that leaves
// out triggers listed in rdb$check_constraints. That query returns one entry per stored
// dependency, so a view using columns A and B is listed twice.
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

// The server sorts by the numeric sequence, and the position becomes text only afterwards, so
// position 10 follows 2. Sorting the returned rows by that text would break the order.
QList<PositionedTrigger> readTriggerFiringOrder(CatalogueReader& reader, const QString& relation) {
    QList<PositionedTrigger> out;
    reader.forEachRow(
        QStringLiteral("select rdb$trigger_name, rdb$trigger_type, rdb$trigger_sequence "
                       "from rdb$triggers where rdb$relation_name = ? and "
                       "(rdb$system_flag = 0 or rdb$system_flag is null) "
                       "order by rdb$trigger_type, rdb$trigger_sequence asc"),
        {relation}, [&](const CatalogueRow& r) {
            out.append({r.text(0), r.value(1).toLongLong(), r.text(2)});
        });
    return out;
}

// The query has no order by, so callers should not rely on firing order here;
// readTriggerFiringOrder gives that.
QList<RelationTrigger> readRelationTriggers(CatalogueReader& reader, const QString& relation,
                                            bool hideCheckTriggers) {
    // User triggers only: the engine's own (a view's WITH CHECK OPTION makes
    // some) are no one's to open or drop.
    QString sql = QStringLiteral(
        "select rdb$trigger_name, rdb$trigger_type from rdb$triggers where rdb$relation_name = ? "
        "and coalesce(rdb$system_flag, 0) = 0");
    // The base query ends inside its where clause, so the extra condition can simply be appended;
    // it adds no parameter, and the relation stays the only bound value.
    if (hideCheckTriggers)
        sql += QStringLiteral(
            " and rdb$trigger_name not in (select rdb$trigger_name from rdb$check_constraints)");
    QList<RelationTrigger> out;
    reader.forEachRow(sql, {relation}, [&](const CatalogueRow& r) {
        out.append({r.text(0), r.value(1).toLongLong()});
    });
    return out;
}

// The order is a contract with triggerEventNodes, which computes indexes into this list: insert,
// update, delete, each with before ahead of after.
const QStringList& triggerEventCaptions() {
    static const QStringList captions = {
        QStringLiteral("Before Insert"), QStringLiteral("After Insert"),
        QStringLiteral("Before Update"), QStringLiteral("After Update"),
        QStringLiteral("Before Delete"), QStringLiteral("After Delete")};
    return captions;
}

// Each event's place in order is doubled, and one is added for an after trigger. "before insert or
// update" gives 0 and 2, "after delete" gives 2 * 2 + 1 = 5. A type without relation events gives
// an empty list.
QList<int> triggerEventNodes(qint64 type) {
    static const QStringList order = {QStringLiteral("insert"), QStringLiteral("update"),
                                      QStringLiteral("delete")};
    const script::RelationTriggerEvents e = script::relationTriggerEvents(type);
    QList<int> out;
    for (const QString& event : e.events) {
        // The event words must match those in order exactly; indexOf returns -1 for anything else,
        // which would make the index negative.
        const int node = int(order.indexOf(event)) * 2 + (e.after ? 1 : 0);
        // Keeps a type that names the same event more than once from being listed twice under one
        // node.
        if (!out.contains(node))
            out.append(node);
    }
    return out;
}

} // namespace tarnwell
