#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>

namespace tarnwell {

// A record set held in memory: text fields declared by the roster (one
// "name:length" line each), records in insertion order, editable in place
// through a grid in the columns marked editable. Values longer than their
// field are cut to its length.
class TTextDataSet : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TTextDataSet(QObject* parent = nullptr);

    QStringList FieldRoster;
    // Asked before a record is added; false cancels the insertion silently.
    std::function<bool()> OnNewRecord;

    // Creates the fields from the roster; throws std::runtime_error "There
    // are no fields in the Field Roster" for an empty one.
    void open();
    // Discards every record (and the fields).
    void close();
    bool isOpen() const { return m_open; }

    // Adds a record with every field empty; false when OnNewRecord refused.
    bool append();
    int recordCount() const { return int(m_records.size()); }
    QString fieldText(int record, const QString& field) const;
    void setFieldText(int record, const QString& field, const QString& text);
    int fieldIndex(const QString& field) const;
    QString fieldName(int index) const;
    int fieldLength(const QString& field) const;

    // The grid's view of the fields: titles and which columns the user edits.
    void setColumnTitle(const QString& field, const QString& title);
    void setEditable(const QString& field, bool editable);
    // A check box field: "T" ticked, "F" not, empty for a record without a
    // box; the user ticks it in the grid.
    void setCheckable(const QString& field, bool checkable);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    struct Field {
        QString name;
        int length = 0;
        QString title;
        bool editable = false;
        bool checkable = false;
    };
    std::vector<Field> m_fields;
    std::vector<QStringList> m_records;
    bool m_open = false;
};

} // namespace tarnwell
