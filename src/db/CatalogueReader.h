#pragma once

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

// One row of a catalogue query: values by column name (case-insensitive) or 0-based
// index. CHAR values come without trailing blanks; NULL reads as "" / 0. A row shares
// the column names of its statement and stays readable after the statement is gone.
class CatalogueRow {
public:
    CatalogueRow() = default;
    CatalogueRow(QStringList names, std::vector<QVariant> values)
        : m_names(std::move(names)), m_values(std::move(values)) {}

    int count() const { return int(m_values.size()); }
    int indexOf(const QString& name) const;
    QString text(int column) const;
    QString text(const QString& name) const;
    int integer(int column) const;
    int integer(const QString& name) const;
    qint64 integer64(const QString& name) const;
    bool isNull(int column) const;
    bool isNull(const QString& name) const;
    QVariant value(int column) const;
    QVariant value(const QString& name) const;

private:
    QStringList m_names; // upper-cased
    std::vector<QVariant> m_values;
};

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
