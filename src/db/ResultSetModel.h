#pragma once

#include <QAbstractTableModel>
#include <QPointer>

#include "db/IBDataSet.h"

namespace tarnwell {

// The table model of every result grid: shows the buffered rows of an open IBDataSet
// and fetches more in chunks as the view scrolls (canFetchMore / fetchMore). Cells of a
// live dataset are editable; setData posts the change at once. Column headers are the
// field names. DisplayRole gives the text, "(MEMO)" / "(BLOB)" for blobs (lower case
// when NULL); EditRole gives the full value (a text blob's text).
class ResultSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ResultSetModel(QObject* parent = nullptr);

    // Horizontal headerData role giving the column's FieldKind as an int, so code
    // that only sees a QAbstractItemModel (export, print) can format by type.
    static constexpr int FieldKindRole = Qt::UserRole + 1;
    // Horizontal headerData role giving the column's display width in characters
    // (what a printed table reserves for it).
    static constexpr int DisplayWidthRole = Qt::UserRole + 2;
    // Data role giving the value as stored (IBField::value): a binary blob's bytes
    // as a QByteArray, NULL as an invalid QVariant.
    static constexpr int StoredValueRole = Qt::UserRole + 3;

    // The dataset must stay alive while set (the model watches it by QPointer). Resets.
    void setDataSet(IBDataSet* ds);
    IBDataSet* dataSet() const { return m_ds; }
    // Rows fetched per fetchMore (default 200).
    void setChunkSize(int rows) { m_chunk = rows; }
    int chunkSize() const { return m_chunk; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // The last error of setData/fetchMore (models cannot throw into views); "" when none.
    QString lastError() const { return m_lastError; }
    void clearError() { m_lastError.clear(); }

Q_SIGNALS:
    void errorOccurred(const QString& message);
    // After each fetchMore, also one that found only the end of the rows.
    void fetchedMore();

private:
    void onRowsFetched(qint64 first, qint64 last);

    QPointer<IBDataSet> m_ds;
    int m_rows = 0;
    int m_columns = 0;
    int m_chunk = 200;
    bool m_fetching = false;
    QString m_lastError;
};

} // namespace tarnwell
