/*
 * Looks up exceptions, generators, functions, domains, stored field definitions and collations by
 * name, one catalogue read per call through the caller's reader. Small lookups send their own SQL
 * and unpack the result by column position, while functions and domains go through the schema
 * reader and are then picked out by name. A missing object comes back as nullopt or false. No
 * state is kept between calls, so they can be made in any order.
 */
#include "catalog/SimpleObjectCatalogue.h"

#include "catalog/DatabaseCatalogue.h"
#include "catalog/SchemaReader.h"
#include "catalog/ScriptWriter.h"
#include "core/SqlQuoting.h"
#include "db/CatalogueReader.h"
#include "db/CatalogueRow.h"

namespace tarnwell {

bool exceptionExists(CatalogueReader& reader, const QString& name) {
    return reader.exists(
        QStringLiteral("select 1 from rdb$exceptions where rdb$exception_name = ?"), {name});
}

std::optional<QString> readExceptionMessage(CatalogueReader& reader, const QString& name) {
    const std::vector<CatalogueRow> rows = reader.rows(
        QStringLiteral("select rdb$message from rdb$exceptions where rdb$exception_name = ?"),
        {name});
    if (rows.empty())
        return std::nullopt;
    return rows.front().text(0);
}

bool generatorExists(CatalogueReader& reader, const QString& name) {
    return reader.exists(
        QStringLiteral("select 1 from rdb$generators where rdb$generator_name = ?"), {name});
}

// The name becomes part of the SQL text here instead of a bound parameter, so it has to go through
// QuoteIdentifier. An increment of 0 makes gen_id return the current value without advancing the
// generator.
QString generatorValueQuery(const QString& name) {
    return singleRowSelect(QStringLiteral("gen_id(") + QuoteIdentifier(name) +
                           QStringLiteral(", 0)"));
}

qint64 readGeneratorValue(CatalogueReader& reader, const QString& name) {
    // The value arrives as text; toLongLong gives 0 for text that is not a number.
    return reader.value(generatorValueQuery(name)).toLongLong();
}

bool functionExists(CatalogueReader& reader, const QString& name) {
    return reader.exists(QStringLiteral("select 1 from rdb$functions where rdb$package_name is "
                                        "null and rdb$function_name = ?"),
                         {name});
}

// External functions are searched before PSQL ones, and the first exact name match decides which
// half of the result is filled.
std::optional<FunctionDeclaration> readFunction(CatalogueReader& reader, const QString& name) {
    ExtractKinds kinds;
    kinds.UDFs = true;
    const Schema schema = readObject(reader, kinds, name);
    FunctionDeclaration out;
    out.defaultCharSet = schema.defaultCharSet;
    for (const ExternalFunction& f : schema.functions)
        if (f.name == name) {
            out.declaration = f;
            return out;
        }
    for (const StoredFunction& f : schema.storedFunctions)
        if (f.name == name) {
            // external starts out true, so the PSQL branch has to clear it; declaration then stays
            // default-constructed.
            out.external = false;
            // The writer keeps a reference to schema, so it must not outlive this function; the
            // temporary is gone once the text is returned. write() is not needed first.
            out.createText = ScriptWriter(schema, ScriptOptions{}).createFunctionText(f);
            return out;
        }
    return std::nullopt;
}

QString argumentTypeText(const FunctionArgument& argument, const QString& defaultCharSet) {
    return script::argumentTypeText(argument.type, defaultCharSet);
}

std::optional<Domain> readDomain(CatalogueReader& reader, const QString& name) {
    ExtractKinds kinds;
    kinds.Domains = true;
    // Reads the domains of the whole database and picks one by exact name, so the cost grows with
    // the number of domains.
    const Schema schema = readSchema(reader, kinds);
    for (const Domain& d : schema.domains)
        if (d.name == name)
            return d;
    return std::nullopt;
}

std::optional<FieldSource> readFieldSource(CatalogueReader& reader, const QString& name) {
    const std::vector<CatalogueRow> rows =
        reader.rows(QStringLiteral("select rdb$field_type, rdb$field_sub_type, rdb$field_length, "
                                   "rdb$field_scale, rdb$field_precision, rdb$character_length, "
                                   "rdb$description, rdb$computed_source, rdb$default_source, "
                                   "rdb$validation_source, rdb$null_flag from rdb$fields "
                                   "where rdb$field_name = ?"),
                    {name});
    if (rows.empty())
        return std::nullopt;
    const CatalogueRow& r = rows.front();
    FieldSource out;
    // The indexes follow the select list above: 0 to 5 are the type, 6 to 9 the texts, 10 the null
    // flag. A column added in the middle of the query shifts the ones after it.
    out.type.fieldType = r.integer(0);
    out.type.subType = r.integer(1);
    out.type.length = r.integer(2);
    out.type.scale = r.integer(3);
    out.type.precision = r.integer(4);
    out.type.charLength = r.integer(5);
    out.description = r.text(6);
    out.computedSource = r.text(7);
    out.defaultSource = r.text(8);
    out.validationSource = r.text(9);
    out.notNull = !r.isNull(10);
    return out;
}

QStringList readCollations(CatalogueReader& reader, const QString& charSet) {
    return reader.column(
        QStringLiteral("select c.rdb$collation_name from rdb$collations c join "
                       "rdb$character_sets s on s.rdb$character_set_id = c.rdb$character_set_id "
                       "where s.rdb$character_set_name = ? order by c.rdb$collation_name"),
        {charSet});
}

// A set whose default collation is NULL falls back to its own name, so UTF8 gives "UTF8". The trim
// drops the blanks that pad fixed-length catalogue names.
QString defaultCollation(CatalogueReader& reader, const QString& charSet) {
    return reader
        .value(QStringLiteral("select coalesce(rdb$default_collate_name, rdb$character_set_name) "
                              "from rdb$character_sets where rdb$character_set_name = ?"),
               {charSet})
        .trimmed();
}

} // namespace tarnwell
