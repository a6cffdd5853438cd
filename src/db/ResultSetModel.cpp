/*
 * Shows the buffered rows of an IBDataSet as a Qt table model. The model keeps its own row and
 * column counts and moves them only inside reset or insert notifications, as the dataset's signals
 * arrive. When a view asks for more, fetchMore lets the dataset read, and the rowsFetched signal
 * leads to onRowsFetched, which announces the new rows. Cell reads and edits go straight to the
 * dataset; an EIBError caught on the way is kept in m_lastError, and edits and fetches also emit
 * errorOccurred.
 */
#include "db/ResultSetModel.h"

#include "db/IBDataSet.h"
#include "db/IBError.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <limits>

namespace tarnwell {

ResultSetModel::ResultSetModel(QObject* parent) : QAbstractTableModel(parent) {}

// Accepts null, which leaves an empty model. The whole exchange lies inside one reset, so views do
// not see the counts of one dataset with the cells of another.
void ResultSetModel::setDataSet(IBDataSet* ds) {
    beginResetModel();
    // Without this the former dataset's closed signal would still empty the model after the
    // exchange.
    if (m_ds)
        QObject::disconnect(m_ds, nullptr, this, nullptr);
    m_ds = ds;
    m_rows = 0;
    m_columns = 0;
    if (m_ds) {
        // A dataset that is prepared but not open has columns and no rows, so a view can already
        // show its headers.
        m_columns = m_ds->isOpen() || m_ds->isPrepared() ? m_ds->fieldCount() : 0;
        m_rows = m_ds->isOpen()
                     ? int(qMin<qint64>(m_ds->fetchedRows(), std::numeric_limits<int>::max()))
                     : 0;
        connect(m_ds, &IBDataSet::rowsFetched, this, &ResultSetModel::onRowsFetched);
        connect(m_ds, &IBDataSet::rowChanged, this, [this](qint64 row) {
            Q_EMIT dataChanged(index(int(row), 0), index(int(row), m_columns - 1));
        });
        // Only the rows go; the column count stays, and headerData checks it against the dataset's
        // own.
        connect(m_ds, &IBDataSet::closed, this, [this] {
            beginResetModel();
            m_rows = 0;
            endResetModel();
        });
        // QObject emits destroyed from its own destructor, when the IBDataSet part is already
        // gone, so this handler touches only the model's fields.
        connect(m_ds, &QObject::destroyed, this, [this] {
            beginResetModel();
            m_rows = m_columns = 0;
            endResetModel();
        });
    }
    endResetModel();
}

// Rows arrive in the dataset's buffer (from fetchMore here or from next() elsewhere);
// the model announces exactly those.
void ResultSetModel::onRowsFetched(qint64 first, qint64 last) {
    Q_UNUSED(first);
    // Works from last alone: with 100 rows known and last = 149, newCount is 150 and rows 100 to
    // 149 are announced. A range already counted changes nothing.
    const int newCount = int(qMin<qint64>(last + 1, std::numeric_limits<int>::max()));
    if (newCount <= m_rows)
        return;
    beginInsertRows(QModelIndex(), m_rows, newCount - 1);
    m_rows = newCount;
    endInsertRows();
}

int ResultSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int ResultSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns;
}

QVariant ResultSetModel::data(const QModelIndex& index, int role) const {
    // A dataset invalidated by a lost connection has no columns left to describe.
    if (!m_ds || !index.isValid() || index.row() >= m_rows || index.column() >= m_columns ||
        index.column() >= m_ds->fieldCount())
        return {};
    if (role == Qt::TextAlignmentRole) {
        const FieldKind kind = m_ds->fieldInfo(index.column()).kind;
        const bool number =
            kind == FieldKind::Integer || kind == FieldKind::Numeric || kind == FieldKind::Float;
        return int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != StoredValueRole)
        return {};
    const IBField f = m_ds->field(index.row(), index.column());
    try {
        if (role == StoredValueRole)
            return f.value();
        const FieldKind kind = m_ds->fieldInfo(index.column()).kind;
        // Display shows a mark instead of the content, lower case for NULL and upper case for a
        // value. EditRole passes by and gets the text itself.
        if (role == Qt::DisplayRole && (kind == FieldKind::Memo || kind == FieldKind::Blob)) {
            const bool null = f.isNull();
            if (kind == FieldKind::Memo)
                return null ? QStringLiteral("(memo)") : QStringLiteral("(MEMO)");
            return null ? QStringLiteral("(blob)") : QStringLiteral("(BLOB)");
        }
        // An editor gets an invalid QVariant, which differs from an empty string; the display gets
        // an empty text.
        if (f.isNull())
            return role == Qt::EditRole ? QVariant() : QVariant(QString());
        return f.asString();
    } catch (const EIBError& e) {
        // data() is const and runs while views paint, so the error is only recorded here and the
        // cell stays blank.
        const_cast<ResultSetModel*>(this)->m_lastError = e.message();
        return {};
    }
}

namespace {

// Characters a column's text takes at most, as the grid's text forms come out.
int displayWidth(const FieldInfo& f) {
    switch (f.kind) {
    case FieldKind::String: {
        // UNICODE_FSS (3) stores 3 bytes a character, UTF8 (4) up to 4.
        const int bytesPerChar = f.charSet == 4 ? 4 : f.charSet == 3 ? 3 : 1;
        // A UTF8 column of 40 bytes gives 40 / 4 = 10 characters; a length below bytesPerChar
        // still gives 1.
        return std::max(1, f.length / bytesPerChar);
    }
    case FieldKind::Integer:
        // Chosen by storage size, sign included: -32768 takes 6 characters, -2147483648 takes 11
        // and the lowest 64-bit value 20.
        return f.length <= 2 ? 6 : f.length <= 4 ? 11 : 20;
    case FieldKind::Numeric:
        // One more than the integer widths, for the decimal point: -327.68 takes 7.
        return f.length <= 2 ? 7 : f.length <= 4 ? 12 : 21;
    case FieldKind::Float:
        return 20;
    case FieldKind::Date:
        return 10;
    case FieldKind::Time:
        return 13;
    case FieldKind::DateTime:
        return 24;
    case FieldKind::Boolean:
        return 5;
    default:
        return 8; // "(MEMO)", "(BLOB)"
    }
}

} // namespace

QVariant ResultSetModel::headerData(int section, Qt::Orientation o, int role) const {
    // Both limits are needed, since the dataset may describe fewer columns than m_columns after
    // its connection is lost.
    const bool described = m_ds && section < m_columns && section < m_ds->fieldCount();
    if (role == Qt::DisplayRole && o == Qt::Horizontal && described)
        return m_ds->fieldName(section);
    if (role == FieldKindRole && o == Qt::Horizontal && described)
        return int(m_ds->fieldInfo(section).kind);
    if (role == DisplayWidthRole && o == Qt::Horizontal && described)
        return displayWidth(m_ds->fieldInfo(section));
    if (role == Qt::DisplayRole && o == Qt::Vertical)
        return section + 1;
    return QAbstractTableModel::headerData(section, o, role);
}

Qt::ItemFlags ResultSetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_ds && index.isValid() && m_ds->canModify()) {
        // Memo columns stay editable as text, while Blob and Other do not.
        const FieldKind kind = m_ds->fieldInfo(index.column()).kind;
        if (kind != FieldKind::Blob && kind != FieldKind::Other)
            f |= Qt::ItemIsEditable;
    }
    return f;
}

bool ResultSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !m_ds || !index.isValid() || !m_ds->canModify())
        return false;
    try {
        m_lastError.clear();
        m_ds->setRowValue(index.row(), index.column(), value);
        // Reached only when setRowValue did not throw, so a refused value sends no change to the
        // views.
        Q_EMIT dataChanged(index, index);
        return true;
    } catch (const EIBError& e) {
        m_lastError = e.message();
        Q_EMIT errorOccurred(e.message());
        return false;
    }
}

bool ResultSetModel::canFetchMore(const QModelIndex& parent) const {
    // More is available either from the server or from rows that are buffered but not yet
    // announced.
    return !parent.isValid() && m_ds && m_ds->isOpen() &&
           (!m_ds->allFetched() || m_ds->fetchedRows() > m_rows);
}

void ResultSetModel::fetchMore(const QModelIndex& parent) {
    // Views may ask again from inside the insert notification; one fetch at a time.
    if (parent.isValid() || !m_ds || m_fetching)
        return;
    const QScopedValueRollback<bool> guard(m_fetching, true);
    try {
        // The buffer is ahead of the model, for instance 150 rows against 100: rows 100 to 149 are
        // announced without reading from the server.
        if (m_ds->fetchedRows() > m_rows)
            onRowsFetched(m_rows, m_ds->fetchedRows() - 1);
        else
            m_ds->fetchMore(m_chunk);
    } catch (const EIBError& e) {
        m_lastError = e.message();
        Q_EMIT errorOccurred(e.message());
    }
    // Sent after success and failure alike. The guard still holds here, so a directly connected
    // slot that calls fetchMore returns at once.
    Q_EMIT fetchedMore();
}

} // namespace tarnwell
