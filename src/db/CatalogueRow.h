#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace tarnwell {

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

} // namespace tarnwell
