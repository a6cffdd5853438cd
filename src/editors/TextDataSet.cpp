/*
 * Keeps text records in memory and serves them to a grid as a table model. A field's position in
 * m_fields is both its model column and its index in each record, so the two must stay the same
 * length. The order of use is FieldRoster, open(), then append() and setFieldText(). Grid edits
 * pass through setData() into setFieldText(), so they get the same length cut and change signal as
 * edits from code.
 */
#include "editors/TextDataSet.h"

#include <stdexcept>

namespace tarnwell {

TTextDataSet::TTextDataSet(QObject* parent) : QAbstractTableModel(parent) {}

void TTextDataSet::open() {
    std::vector<Field> fields;
    for (const QString& line : FieldRoster) {
        // The last colon splits the line, so "A:B:10" is field "A:B" of length 10. With no colon,
        // or no number after it, the length is 0, which means unlimited.
        const qsizetype colon = line.lastIndexOf(QLatin1Char(':'));
        if (line.trimmed().isEmpty())
            continue;
        Field f;
        f.name = colon < 0 ? line.trimmed() : line.left(colon).trimmed();
        f.length = colon < 0 ? 0 : line.mid(colon + 1).trimmed().toInt();
        f.title = f.name;
        fields.push_back(f);
    }
    // Thrown before the reset begins, so a failed open() leaves the previous fields and records in
    // place.
    if (fields.empty())
        throw std::runtime_error("There are no fields in the Field Roster");
    beginResetModel();
    // Titles and editing marks set before opening stay.
    for (Field& f : fields)
        for (const Field& old : m_fields)
            if (old.name == f.name) {
                // Names must match in exact case here, although fieldIndex() ignores case. The
                // length is not carried over; it comes from the new roster.
                f.title = old.title;
                f.editable = old.editable;
                f.checkable = old.checkable;
            }
    m_fields = std::move(fields);
    m_records.clear();
    m_open = true;
    endResetModel();
}

void TTextDataSet::close() {
    beginResetModel();
    // m_fields stays, so the column count holds and the next open() finds the titles and marks to
    // carry over.
    m_records.clear();
    m_open = false;
    endResetModel();
}

bool TTextDataSet::append() {
    // A closed set refuses without asking OnNewRecord; an unset callback counts as consent.
    if (!m_open || (OnNewRecord && !OnNewRecord()))
        return false;
    const int row = recordCount();
    beginInsertRows({}, row, row);
    // One empty string per field, which lets data() and fieldText() index a record by column
    // without checking its size.
    m_records.emplace_back(QStringList(qsizetype(m_fields.size()), QString()));
    endInsertRows();
    return true;
}

int TTextDataSet::fieldIndex(const QString& field) const {
    // With duplicate names the first field wins.
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(field, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QString TTextDataSet::fieldName(int index) const {
    return index >= 0 && index < int(m_fields.size()) ? m_fields[index].name : QString();
}

int TTextDataSet::fieldLength(const QString& field) const {
    const int i = fieldIndex(field);
    return i < 0 ? 0 : m_fields[i].length;
}

QString TTextDataSet::fieldText(int record, const QString& field) const {
    const int i = fieldIndex(field);
    if (i < 0 || record < 0 || record >= recordCount())
        return {};
    return m_records[record][i];
}

void TTextDataSet::setFieldText(int record, const QString& field, const QString& text) {
    const int i = fieldIndex(field);
    if (i < 0 || record < 0 || record >= recordCount())
        return;
    // Length 5 turns "ABCDEFG" into "ABCDE"; length 0 stores the text whole.
    m_records[record][i] = m_fields[i].length > 0 ? text.left(m_fields[i].length) : text;
    Q_EMIT dataChanged(index(record, i), index(record, i));
}

void TTextDataSet::setColumnTitle(const QString& field, const QString& title) {
    // Fields exist only once open() has run; a title for an unknown field is dropped.
    const int i = fieldIndex(field);
    if (i >= 0)
        m_fields[i].title = title;
}

void TTextDataSet::setEditable(const QString& field, bool editable) {
    const int i = fieldIndex(field);
    if (i >= 0)
        m_fields[i].editable = editable;
}

void TTextDataSet::setCheckable(const QString& field, bool checkable) {
    const int i = fieldIndex(field);
    if (i >= 0)
        m_fields[i].checkable = checkable;
}

int TTextDataSet::rowCount(const QModelIndex& parent) const {
    // The table is flat, so a valid parent has no rows.
    return parent.isValid() ? 0 : recordCount();
}

int TTextDataSet::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant TTextDataSet::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const QString& text = m_records[index.row()][index.column()];
    // A check box column answers only CheckStateRole, so its "T" or "F" never shows as text.
    // Anything non-empty other than "T" is unticked.
    if (m_fields[index.column()].checkable) {
        if (role != Qt::CheckStateRole || text.isEmpty())
            return {};
        return text == QLatin1String("T") ? Qt::Checked : Qt::Unchecked;
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return text;
}

QVariant TTextDataSet::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    // Empty text replaces the row numbers the base class would supply.
    if (o == Qt::Vertical)
        return QString();
    return section >= 0 && section < int(m_fields.size()) ? m_fields[section].title : QString();
}

Qt::ItemFlags TTextDataSet::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (!index.isValid())
        return f;
    const Field& field = m_fields[index.column()];
    // Checkable goes before editable, so a box column never opens a text editor.
    if (field.checkable) {
        if (!m_records[index.row()][index.column()].isEmpty())
            f |= Qt::ItemIsUserCheckable;
    } else if (field.editable) {
        f |= Qt::ItemIsEditable;
    }
    return f;
}

bool TTextDataSet::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid())
        return false;
    const Field& field = m_fields[index.column()];
    if (field.checkable) {
        // An empty value means no box, and a tick must not create one.
        if (role != Qt::CheckStateRole || m_records[index.row()][index.column()].isEmpty())
            return false;
        const bool ticked = value.toInt() == int(Qt::Checked);
        setFieldText(index.row(), field.name, ticked ? QStringLiteral("T") : QStringLiteral("F"));
        return true;
    }
    if (role != Qt::EditRole || !field.editable)
        return false;
    // setFieldText() emits dataChanged, so nothing is emitted here.
    setFieldText(index.row(), field.name, value.toString());
    return true;
}

} // namespace tarnwell
