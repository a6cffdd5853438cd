/*
 * Implements Qt's table model interface around a dataset pointer; setDataSet() swaps the pointer,
 * and views take their size from the row and column counts kept in the model.
 */
#include "ResultSetModel.h"

#include "IBDataSet.h"

namespace tarnwell {

ResultSetModel::ResultSetModel(QObject* parent) : QAbstractTableModel(parent) {}
// The pointer changes between the begin and end calls of a model reset, so attached views drop
// their indexes and selection.
void ResultSetModel::setDataSet(IBDataSet* ds) {
    beginResetModel();
    m_ds = ds;
    endResetModel();
}
int ResultSetModel::rowCount(const QModelIndex&) const {
    return m_rows;
}
int ResultSetModel::columnCount(const QModelIndex&) const {
    return m_columns;
}
QVariant ResultSetModel::data(const QModelIndex&, int) const {
    return {};
}
QVariant ResultSetModel::headerData(int s, Qt::Orientation o, int role) const {
    return QAbstractTableModel::headerData(s, o, role);
}
Qt::ItemFlags ResultSetModel::flags(const QModelIndex& index) const {
    return QAbstractTableModel::flags(index);
}
bool ResultSetModel::setData(const QModelIndex&, const QVariant&, int) {
    return false;
}
bool ResultSetModel::canFetchMore(const QModelIndex&) const {
    return false;
}
void ResultSetModel::fetchMore(const QModelIndex&) {}
void ResultSetModel::onRowsFetched(qint64, qint64) {}

} // namespace tarnwell
