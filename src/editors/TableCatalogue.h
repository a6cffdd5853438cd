#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tarnwell {

class CatalogueReader;
struct Dependent;

// Catalogue reads of the table and view editors' lists, through the one reader
// with the relation's name bound as stored. Each throws EIBError.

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

// One constraint of a table other than NOT NULL. Keys list their index's
// fields; foreign keys the referenced table and fields; a check its source.
struct TableConstraintRow {
    QString name;
    QString type; // "PRIMARY KEY", "UNIQUE", "FOREIGN KEY", "CHECK"
    QString onField;
    QString fkTable;
    QString fkField;
};
QList<TableConstraintRow> readTableConstraints(CatalogueReader& reader, const QString& table);

struct TableIndexRow {
    QString name;
    QString onField;
    bool unique = false;
    bool active = true;
};
QList<TableIndexRow> readTableIndices(CatalogueReader& reader, const QString& table);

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

// The six event nodes of a trigger tree: "Before Insert", "After Insert",
// "Before Update", "After Update", "Before Delete", "After Delete".
const QStringList& triggerEventCaptions();
// The event nodes (indexes into triggerEventCaptions()) a trigger type belongs
// under: one for each of its events; none for types a table cannot have.
QList<int> triggerEventNodes(qint64 type);

} // namespace tarnwell
