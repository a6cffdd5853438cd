#include "catalog/RelationColumns.h"

#include "core/FieldTypes.h"
#include "db/CatalogueReader.h"
#include "db/CatalogueRow.h"

namespace tarnwell {

QVector<RelationColumn> relationColumns(CatalogueReader& reader, const QString& relation,
                                        int dialect) {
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
    static const QString sql = QStringLiteral(
        "select a.rdb$parameter_name, b.rdb$field_type, coalesce(b.rdb$character_length, "
        "b.rdb$field_length), b.rdb$field_scale "
        "from rdb$procedure_parameters a, rdb$fields b where a.rdb$field_source = "
        "b.rdb$field_name and a.rdb$parameter_type = 1 and a.rdb$procedure_name = ? order by "
        "rdb$parameter_number asc;");
    QVector<RelationColumn> result;
    reader.forEachRow(sql, {procedure}, [&](const CatalogueRow& row) {
        result.append(
            {row.text(0),
             FieldTypeName(row.integer(1), row.integer(2), row.integer(3), dialect).toUpper(),
             QString()});
    });
    return result;
}

} // namespace tarnwell
