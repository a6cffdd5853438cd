/*
 * Answers questions about standalone routines with one bound query per call against the system
 * tables, so nothing is kept between calls. Procedure parameters are counted by building their
 * full list, whereas a function's inputs are counted by the server.
 */
#include "catalog/RoutineCatalogue.h"

#include "db/CatalogueReader.h"
#include "db/CatalogueRow.h"

namespace tarnwell {

bool procedureExists(CatalogueReader& reader, const QString& name) {
    return reader.exists(QStringLiteral("select 1 from rdb$procedures where rdb$procedure_name = ? "
                                        "and rdb$package_name is null"),
                         {name});
}

// An unknown procedure gives 0, just like one without parameters; procedureExists tells the two
// apart.
int procedureParameterCount(CatalogueReader& reader, const QString& procedure,
                            ParameterDirection direction) {
    return int(procedureParameters(reader, procedure, direction).size());
}

// Argument positions include the returned value, so the join drops the return position: positions
// 0, 1 and 2 with return position 0 count as 2.
int functionInputCount(CatalogueReader& reader, const QString& function) {
    return reader
        .value(QStringLiteral("select count(*) from rdb$function_arguments a join rdb$functions "
                              "f on f.rdb$function_name = a.rdb$function_name and "
                              "f.rdb$package_name is null where a.rdb$function_name = ? and "
                              "a.rdb$package_name is null and a.rdb$argument_position <> "
                              "f.rdb$return_argument"),
               {function})
        .toInt();
}

// The enum value is bound against rdb$parameter_type, and each row fills the struct by position,
// so select list and member order must agree.
QList<ProcedureParameter> procedureParameters(CatalogueReader& reader, const QString& procedure,
                                              ParameterDirection direction) {
    QList<ProcedureParameter> out;
    reader.forEachRow(
        QStringLiteral("select a.rdb$parameter_name, b.rdb$field_type, "
                       "coalesce(b.rdb$character_length, b.rdb$field_length), "
                       "b.rdb$field_scale from rdb$procedure_parameters a join rdb$fields b on "
                       "a.rdb$field_source = b.rdb$field_name where a.rdb$package_name is null "
                       "and a.rdb$procedure_name = ? and a.rdb$parameter_type = ? "
                       "order by a.rdb$parameter_number"),
        {procedure, int(direction)}, [&](const CatalogueRow& r) {
            out.append({r.text(0).trimmed(), r.integer(1), r.integer(2), r.integer(3)});
        });
    return out;
}

} // namespace tarnwell
