#pragma once

#include "extract/SchemaModel.h"
#include "extract/ScriptWriter.h"

#include <optional>

namespace tarnwell {

class CatalogueReader;
class IBDatabase;

// Fills the schema model from the catalogue with a fixed number of set-based
// queries per kind (all columns of all tables in one query, all index segments in
// one, ...), whatever the size of the schema. Kinds not asked for stay empty.
// With generatorValues (data is written too) the current values of the sequences and
// of the identity columns are read as well. Throws EIBError on failure.
Schema readSchema(CatalogueReader& catalogue, const ExtractKinds& kinds,
                  bool generatorValues = false);

// One stored procedure outside packages by its stored name, as readSchema reads it;
// defaultCharSet receives the database's character set. nullopt when there is none.
std::optional<Procedure> readProcedure(CatalogueReader& catalogue, const QString& name,
                                       QString* defaultCharSet = nullptr);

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
