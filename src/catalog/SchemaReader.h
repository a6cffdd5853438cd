#pragma once

#include "catalog/SchemaModel.h"
#include "catalog/ScriptWriter.h"
#include "catalog/TableRowSource.h"

#include <optional>

namespace tarnwell {

class CatalogueReader;
class CatalogueRow;
class IBDatabase;

// Fills the schema model from the catalogue with a fixed number of set-based
// queries per kind (all columns of all tables in one query, all index segments in
// one, ...), whatever the size of the schema. Kinds not asked for stay empty.
// With generatorValues (data is written too) the current values of the sequences and
// of the identity columns are read as well. Throws EIBError on failure.
Schema readSchema(CatalogueReader& catalogue, const ExtractKinds& kinds,
                  bool generatorValues = false);

// One object by its stored name, for windows that show or print a single object:
// the schema holds the default character set and only that object of the kinds
// asked for (domains, tables and views with their columns, procedures with their
// parameters, triggers, external and PSQL functions). Throws EIBError on failure.
Schema readObject(CatalogueReader& catalogue, const ExtractKinds& kinds, const QString& name);

// The columns of rdb$user_privileges (alias p) a privilege is read from, as
// "select ..." without its from clause, and the privilege of such a row, its
// grantor as stored.
extern const QString kPrivilegeColumns;
Privilege privilegeOf(const CatalogueRow& row);

// One package by its stored name (sources, description, its routines' comments);
// nullopt when there is none. Throws EIBError on failure.
std::optional<Package> readPackage(CatalogueReader& catalogue, const QString& name);

// The rows of a table read through a select of the stored columns and written as
// dialect-3 literals.
class DatabaseRowSource : public TableRowSource {
public:
    explicit DatabaseRowSource(IBDatabase* db) : m_db(db) {}
    void forEachRow(const Table& table, const QStringList& columns, const RowFn& fn) override;

private:
    IBDatabase* m_db;
};

} // namespace tarnwell
