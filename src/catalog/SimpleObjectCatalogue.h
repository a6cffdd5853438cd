#pragma once

#include "catalog/SchemaModel.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace tarnwell {

class CatalogueReader;

// Catalogue reads of the exception, generator, UDF and domain editors, through
// the one reader with names bound. Each throws EIBError.

bool exceptionExists(CatalogueReader& reader, const QString& name);
// The exception's message; nullopt when there is no such exception.
std::optional<QString> readExceptionMessage(CatalogueReader& reader, const QString& name);

bool generatorExists(CatalogueReader& reader, const QString& name);
// The generator's current value (gen_id(name, 0)).
// "select gen_id(NAME, 0) from rdb$database"
QString generatorValueQuery(const QString& name);
qint64 readGeneratorValue(CatalogueReader& reader, const QString& name);

bool functionExists(CatalogueReader& reader, const QString& name);
// A function of rdb$functions outside packages: an external one with its
// arguments, or a PSQL one with its create text from the extractor's writer.
struct FunctionDeclaration {
    bool external = true;
    ExternalFunction declaration; // external
    QString createText;           // PSQL
    QString defaultCharSet;       // for the argument type texts
};
std::optional<FunctionDeclaration> readFunction(CatalogueReader& reader, const QString& name);
// An argument's type text ("cstring(80)", "smallint").
QString argumentTypeText(const FunctionArgument& argument, const QString& defaultCharSet);

std::optional<Domain> readDomain(CatalogueReader& reader, const QString& name);
// One row of rdb$fields as the column properties dialog shows it: a user domain
// or a column's own system one ("RDB$12"). The type has no character set.
struct FieldSource {
    ColumnType type;
    QString description;
    QString computedSource;
    QString defaultSource;
    QString validationSource;
    bool notNull = false; // the domain's null flag is set
};
std::optional<FieldSource> readFieldSource(CatalogueReader& reader, const QString& name);
// The collations of a character set, by name.
QStringList readCollations(CatalogueReader& reader, const QString& charSet);
// The collation a type of the character set gets without COLLATE: the set's own
// (named after it) unless its default was changed; "" for an unknown set.
QString defaultCollation(CatalogueReader& reader, const QString& charSet);

} // namespace tarnwell
