#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tarnwell {

class CatalogueReader;
struct Dependent;

// Catalogue reads of tables and views for the editors' lists and the printed
// reports, through the one reader with the relation's name bound as stored.
// Each throws EIBError.

// One column of a table or view, as the Table View lists it. The type is the
// extractor's type text upper-cased (lengths in characters, precision,
// character set and collation where they differ from the defaults).
struct RelationColumnRow {
    QString name;
    QString type;
    QString domain;       // rdb$field_source, system domains included
    bool nullable = true; // neither the column nor its domain says NOT NULL
    QString defaultSource;
    QString computedSource;
};
QList<RelationColumnRow> readRelationColumns(CatalogueReader& reader, const QString& relation);

// One constraint of a table other than NOT NULL, by name. Keys list their
// index's fields in key order; foreign keys the referenced table and fields; a
// check its source. A foreign key's rules are "NO ACTION" (stored as
// RESTRICT), "CASCADE", "SET NULL" or "SET DEFAULT"; other kinds have none.
struct TableConstraintRow {
    QString name;
    QString type; // "PRIMARY KEY", "UNIQUE", "FOREIGN KEY", "CHECK"
    QString onField;
    QString fkTable;
    QString fkField;
    QString onDelete;
    QString onUpdate;
};
QList<TableConstraintRow> readTableConstraints(CatalogueReader& reader, const QString& table);

struct TableIndexRow {
    QString name;
    // The fields joined by ", " in key order; for an expression index
    // "COMPUTED BY " and its expression.
    QString onField;
    bool unique = false;
    bool active = true;
    bool descending = false;
    QStringList columns; // in key order; none for an expression index
    QString expression;  // as stored, "(UPPER(NAME))"; "" for a column index
};
// The table's indices by name.
QList<TableIndexRow> readTableIndices(CatalogueReader& reader, const QString& table);
// One index by its stored name; nullopt when there is none.
std::optional<TableIndexRow> readTableIndex(CatalogueReader& reader, const QString& index);

// One column's own row: its domain (a system one for a column typed in place),
// description, default source and whether the column itself says NOT NULL.
struct RelationField {
    QString domain;
    QString description;
    QString defaultSource;
    bool notNull = false;
};
std::optional<RelationField> readRelationField(CatalogueReader& reader, const QString& relation,
                                               const QString& column);

// What depends on the relation; the triggers that implement checks are left
// out when hideCheckTriggers.
QList<Dependent> readRelationDependents(CatalogueReader& reader, const QString& relation,
                                        bool hideCheckTriggers);

struct RelationTrigger {
    QString name;
    qint64 type = 0;
};
// The relation's triggers in catalogue order; check triggers left out when
// hideCheckTriggers.
QList<RelationTrigger> readRelationTriggers(CatalogueReader& reader, const QString& relation,
                                            bool hideCheckTriggers);

struct PositionedTrigger {
    QString name;
    qint64 type = 0;
    QString position; // rdb$trigger_sequence as text
};
// The relation's user triggers (system ones, a check's among them, left out)
// in firing order: by type, then position.
QList<PositionedTrigger> readTriggerFiringOrder(CatalogueReader& reader, const QString& relation);

// The six event nodes of a trigger tree: "Before Insert", "After Insert",
// "Before Update", "After Update", "Before Delete", "After Delete".
const QStringList& triggerEventCaptions();
// The event nodes (indexes into triggerEventCaptions()) a trigger type belongs
// under: one for each of its events; none for types a table cannot have.
QList<int> triggerEventNodes(qint64 type);

} // namespace tarnwell
