/*
 * Reads exceptions, generators, functions, domains and collations from the system tables for their
 * editors. Simple facts come from direct queries; functions and domains go through readSchema,
 * restricted to one kind, and are then picked out by exact name. An object that is not found gives
 * an empty optional, so callers can tell it from one with empty contents.
 */
#include "editors/SimpleObjectCatalogue.h"

#include "editors/SimpleObjectDdl.h"
#include "extract/SchemaReader.h"
#include "extract/ScriptWriter.h"
#include "projects/CatalogueReader.h"

namespace tarnwell {

bool exceptionExists(CatalogueReader& reader, const QString& name) {
    return reader.exists(
        QStringLiteral("select 1 from rdb$exceptions where rdb$exception_name = ?"), {name});
}

// An exception with an empty message still returns a text; only a missing row returns nullopt.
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

qint64 readGeneratorValue(CatalogueReader& reader, const QString& name) {
    return reader.value(generatorValueQuery(name)).toLongLong();
}

bool functionExists(CatalogueReader& reader, const QString& name) {
    // Functions inside packages are left out, since the same name may occur in several packages
    // and name alone would not identify one.
    return reader.exists(QStringLiteral("select 1 from rdb$functions where rdb$package_name is "
                                        "null and rdb$function_name = ?"),
                         {name});
}

// One kind flag brings in both external and stored functions. External ones are searched first and
// return their declaration for editing; a stored one is marked as not external and carries its
// create text instead, written out from the same schema. The default character set is filled in
// for both.
std::optional<FunctionDeclaration> readFunction(CatalogueReader& reader, const QString& name) {
    ExtractKinds kinds;
    kinds.UDFs = true;
    const Schema schema = readSchema(reader, kinds);
    FunctionDeclaration out;
    out.defaultCharSet = schema.defaultCharSet;
    for (const ExternalFunction& f : schema.functions)
        if (f.name == name) {
            out.declaration = f;
            return out;
        }
    for (const StoredFunction& f : schema.storedFunctions)
        if (f.name == name) {
            out.external = false;
            out.createText = ScriptWriter(schema, ScriptOptions{}).createFunctionText(f);
            return out;
        }
    return std::nullopt;
}

QString argumentTypeText(const FunctionArgument& argument, const QString& defaultCharSet) {
    return script::typeText(argument.type, defaultCharSet);
}

// Compares names exactly, so the name must be spelled as the catalogue stores it.
std::optional<Domain> readDomain(CatalogueReader& reader, const QString& name) {
    ExtractKinds kinds;
    kinds.Domains = true;
    const Schema schema = readSchema(reader, kinds);
    for (const Domain& d : schema.domains)
        if (d.name == name)
            return d;
    return std::nullopt;
}

// Collations refer to their character set by id, so the join is needed to select them by its name.
// An unknown character set gives an empty list.
QStringList readCollations(CatalogueReader& reader, const QString& charSet) {
    return reader.column(
        QStringLiteral("select c.rdb$collation_name from rdb$collations c join "
                       "rdb$character_sets s on s.rdb$character_set_id = c.rdb$character_set_id "
                       "where s.rdb$character_set_name = ? order by c.rdb$collation_name"),
        {charSet});
}

} // namespace tarnwell
