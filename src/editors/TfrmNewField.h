#pragma once

#include "editors/TableDdl.h"

#include "editors/DdlDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QStackedWidget;
class QTabWidget;

namespace tarnwell {

class FieldTypePanel;
class IBDatabase;

// The new column dialog: a column's name, its type (raw type, domain or
// computed expression), default and NOT NULL, turned into one column
// definition on OK. The opener sets the caption, the table field and the
// focus. Modal, one use.
class TfrmNewField : public DdlDialog {
    Q_OBJECT
public:
    TfrmNewField(IBDatabase* db, QWidget* parent = nullptr);

    // The table field: editable for a new table, filled and disabled for a new
    // column of an existing one.
    void setTableName(const QString& name, bool editable);
    void focusTableName();
    void focusColumnName();

    // Set on OK: "PRICE NUMERIC(9, 2) default 0 not null".
    QString columnDefinition() const { return m_columnDefinition; }
    // The table name as typed (a new table), and as the server stores it
    // ("orders" is ORDERS, "\"Order Lines\"" is Order Lines).
    QString tableName() const;
    QString storedTableName() const;
    // What the dialog shows, as plain values.
    NewColumn newColumn() const;

    void accept() override;

    QTabWidget* pgMain = nullptr; // "Column", "Collation"
    QLineEdit* edTable = nullptr;
    QLineEdit* edColumn = nullptr;
    QTabWidget* pgTypes = nullptr; // "Raw Data Type", "Domain", "Computed"
    QComboBox* cmbDataType = nullptr;
    QStackedWidget* nbType = nullptr; // blank, char, numeric
    QSpinBox* edLength = nullptr;
    QSpinBox* edPrecision = nullptr;
    QSpinBox* edScale = nullptr;
    QComboBox* cmbDomain = nullptr;
    QLineEdit* edComputed = nullptr;
    QLineEdit* edDefault = nullptr;
    QCheckBox* chkNotNull = nullptr;

private:
    QWidget* buildColumnPage();
    QWidget* buildRawTypePage();
    void fail(const QString& message, int typePage, QWidget* focus);

    FieldTypePanel* m_type = nullptr;
    QString m_columnDefinition;
};

} // namespace tarnwell
