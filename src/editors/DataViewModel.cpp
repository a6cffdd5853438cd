/*
 * Adds one unsaved row below the rows of the base model. While inserting, the row number equal to
 * the base row count belongs to the new row and is served from m_newValues; other rows go to the
 * base class. The row starts empty with beginInsert, collects values through setData and leaves by
 * cancelInsert, which a successful post also calls.
 */
#include "editors/DataViewModel.h"

#include "db/IBError.h"

namespace tarnwell {

void DataViewModel::beginInsert() {
    if (m_inserting || !dataSet() || !dataSet()->canModify())
        return;
    // With 5 fetched rows the new row gets number 5. The flag changes only between the begin and
    // end calls, as views expect of a row count.
    const int row = ResultSetModel::rowCount();
    beginInsertRows({}, row, row);
    m_inserting = true;
    m_newValues.clear();
    endInsertRows();
}

void DataViewModel::cancelInsert() {
    if (!m_inserting)
        return;
    const int row = ResultSetModel::rowCount();
    beginRemoveRows({}, row, row);
    m_inserting = false;
    m_newValues.clear();
    endRemoveRows();
}

void DataViewModel::postInsert() {
    if (!m_inserting || !dataSet())
        return;
    // When this throws, the next line is not reached, so the row and its typed values remain for
    // another try.
    dataSet()->insertRow(m_newValues);
    cancelInsert();
}

int DataViewModel::rowCount(const QModelIndex& parent) const {
    // Only the top level has the extra row; cells have no children.
    return ResultSetModel::rowCount(parent) + (!parent.isValid() && m_inserting ? 1 : 0);
}

QVariant DataViewModel::data(const QModelIndex& index, int role) const {
    // insertRow() is -1 when not inserting, which no valid index matches.
    if (!index.isValid() || index.row() != insertRow())
        return ResultSetModel::data(index, role);
    // A column not yet typed in yields an invalid QVariant, shown as empty text.
    if (role == Qt::EditRole)
        return m_newValues.value(index.column());
    if (role == Qt::DisplayRole)
        return m_newValues.value(index.column()).toString();
    return {};
}

QVariant DataViewModel::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Vertical && role == Qt::DisplayRole && section == insertRow())
        return QStringLiteral("*");
    return ResultSetModel::headerData(section, o, role);
}

Qt::ItemFlags DataViewModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || index.row() != insertRow())
        return ResultSetModel::flags(index);
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const FieldKind kind = dataSet()->fieldInfo(index.column()).kind;
    if (kind != FieldKind::Blob && kind != FieldKind::Other)
        f |= Qt::ItemIsEditable;
    return f;
}

bool DataViewModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() != insertRow())
        return ResultSetModel::setData(index, value, role);
    if (role != Qt::EditRole)
        return false;
    m_newValues.insert(index.column(), value);
    Q_EMIT dataChanged(index, index);
    return true;
}

bool DataViewModel::canFetchMore(const QModelIndex& parent) const {
    // Rows fetched now would arrive at the number the new row holds.
    return !m_inserting && ResultSetModel::canFetchMore(parent);
}

} // namespace tarnwell
