/*
 * Lists the columns of a table or view and the output parameters of a procedure in one shape, so
 * callers can treat both alike. Type names come from FieldTypeName for the given dialect and are
 * upper-cased.
 */
#include "catalog/RelationColumns.h"

#include "catalog/RoutineCatalogue.h"

#include "core/FieldTypes.h"
#include "db/CatalogueReader.h"
#include "db/CatalogueRow.h"

namespace tarnwell {

QVector<RelationColumn> relationColumns(CatalogueReader& reader, const QString& relation,
                                        int dialect) {
    // The character length comes first because the field length counts bytes: a VARCHAR(10) in
    // UTF8 has 10 and 40. Types without a character length fall back to the bytes.
    static const QString sql = QStringLiteral(
        "select a.rdb$field_name, a.rdb$field_source, coalesce(b.rdb$character_length, "
        "b.rdb$field_length), b.rdb$field_scale, b.rdb$field_type from rdb$relation_fields a, "
        "rdb$fields b where a.rdb$field_source = "
        "b.rdb$field_name and a.rdb$relation_name = ? order by a.rdb$field_position asc;");
    QVector<RelationColumn> result;
    reader.forEachRow(sql, {relation}, [&](const CatalogueRow& row) {
        result.append(
            {row.text(0),
             FieldTypeName(row.integer(4), row.integer(2), row.integer(3), dialect).toUpper(),
             row.text(1)});
    });
    return result;
}

QVector<RelationColumn> procedureOutputs(CatalogueReader& reader, const QString& procedure,
                                         int dialect) {
    QVector<RelationColumn> result;
    // Outputs leave the third member empty, where relationColumns puts the field source.
    for (const ProcedureParameter& p :
         procedureParameters(reader, procedure, ParameterDirection::Output))
        result.append({p.name, FieldTypeName(p.type, p.length, p.scale, dialect).toUpper(), {}});
    return result;
}

} // namespace tarnwell
