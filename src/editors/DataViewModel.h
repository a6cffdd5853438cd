#pragma once

#include "db/ResultSetModel.h"

#include <QMap>

namespace tarnwell {

// The live grid model of a table's rows with room for one new row: while a
// row is being inserted it is shown after the fetched rows, takes the user's
// values and is posted as an insert. A refused post keeps those values.
class DataViewModel : public ResultSetModel {
    Q_OBJECT
public:
    using ResultSetModel::ResultSetModel;

    bool isInserting() const { return m_inserting; }
    // The new row's index while inserting, else -1.
    int insertRow() const { return m_inserting ? ResultSetModel::rowCount() : -1; }
    void beginInsert();
    void cancelInsert();
    // Inserts the new row (throws EIBError; the row stays as typed). After a
    // success the rows must be read again to show it.
    void postInsert();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent) const override;

private:
    bool m_inserting = false;
    QMap<int, QVariant> m_newValues; // by column; QVariant() is NULL
};

} // namespace tarnwell
