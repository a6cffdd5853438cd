#pragma once

#include "editors/DdlDialog.h"
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace tarnwell {

class IBDatabase;

// The constraint dialog ("Add Constraint"): builds a primary key, foreign key
// or check constraint clause from the active page. Modal, one use.
class TfrmNewConstraint : public DdlDialog {
    Q_OBJECT
public:
    TfrmNewConstraint(IBDatabase* db, QWidget* parent = nullptr);

    // The table's columns (stored names) for both column choices, first selected.
    void setTableColumns(const QStringList& columns);
    // Default names "PK_" / "FK_" + the upper-cased table name.
    void setTableName(const QString& table);
    // The referenced-table choice; selects the first and loads its columns
    // (EIBError reaches the caller).
    void setReferenceTables(const QStringList& tables);

    // Set on OK: "constraint PK_T primary key (A, B)".
    QString constraintClause() const { return m_constraintClause; }

    void accept() override;

    QTabWidget* pgConstraint = nullptr; // "Primary Key", "Foreign Key", "Check"
    QLineEdit* edPKName = nullptr;
    QComboBox* cmbPKColumn = nullptr;
    QListWidget* lvPKColumns = nullptr;
    QPushButton* btnPKAdd = nullptr;
    QPushButton* btnPKDelete = nullptr;
    QLineEdit* edFKName = nullptr;
    QComboBox* cmbFKColumns = nullptr;
    QListWidget* lvFKColumns = nullptr;
    QPushButton* btnFKAdd = nullptr;
    QPushButton* btnFKDelete = nullptr;
    QComboBox* cmbTables = nullptr;
    QComboBox* cmbFKRefColumns = nullptr;
    QListWidget* lvFKRefColumns = nullptr;
    QPushButton* btnFKRefAdd = nullptr;
    QPushButton* btnFKRefDelete = nullptr;
    QCheckBox* chkOnDelete = nullptr;
    QComboBox* cmbOnDelete = nullptr;
    QCheckBox* chkOnUpdate = nullptr;
    QComboBox* cmbOnUpdate = nullptr;
    QLineEdit* edCheckName = nullptr;
    QPlainTextEdit* edCheck = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildPrimaryKeyPage();
    QWidget* buildForeignKeyPage();
    QWidget* buildCheckPage();
    void loadReferenceColumns();
    void removePrimaryKeyColumn();
    bool validate();
    void fail(const QString& message);

    QString m_constraintClause;
};

} // namespace tarnwell
