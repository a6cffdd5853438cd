#pragma once

#include "db/CatalogueRow.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

namespace tarnwell {

class IBDatabase;

namespace detail {
struct CatalogueCache;
}

// The one reader of the system tables: every catalogue query of the program runs here,
// in the connection's shared read-only read-committed transaction, with its prepared
// statement cached by text and names bound as "?" parameters (never spliced).
// Throws EIBError on failure. Caches are dropped on disconnect.
class CatalogueReader {
public:
    explicit CatalogueReader(IBDatabase* db);
    ~CatalogueReader();

    using RowFn = std::function<void(const CatalogueRow&)>;
    void forEachRow(const QString& sql, const QVariantList& params, const RowFn& fn);
    void forEachRow(const QString& sql, const RowFn& fn) { forEachRow(sql, {}, fn); }
    // All rows at once (small results).
    std::vector<CatalogueRow> rows(const QString& sql, const QVariantList& params = {});
    // The first column of each row as text.
    QStringList column(const QString& sql, const QVariantList& params = {});
    // The first column of the first row ("" when none or NULL).
    QString value(const QString& sql, const QVariantList& params = {});
    bool exists(const QString& sql, const QVariantList& params = {});

    // Internal: drops every cached statement (disconnect).
    void clear();

private:
    IBDatabase* m_db;
    std::unique_ptr<detail::CatalogueCache> m_cache;
};

} // namespace tarnwell
