#pragma once

#include "editors/DdlDialog.h"
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tarnwell {

class IBDatabase;
struct TableIndexRow;

// The index dialog ("Add Index"): in create mode builds a create index
// statement; in properties mode (only "Index Active" enabled) an alter index
// statement that switches the index on or off. Modal, one use.
class TfrmNewIndex : public DdlDialog {
    Q_OBJECT
public:
    TfrmNewIndex(IBDatabase* db, QWidget* parent = nullptr);

    // The table's columns (stored names) for the column choice.
    void setTableColumns(const QStringList& columns);
    void setIndexTable(const QString& table);
    // Properties mode for an existing index: caption "Properties for " + name,
    // its columns (or its expression), Unique and order shown but disabled;
    // only "Index Active" can change.
    void setPropertiesMode(const TableIndexRow& index);
    bool propertiesMode() const;

    // Set on OK.
    QString indexStatement() const { return m_indexStatement; }

    void accept() override;

    QLineEdit* edIdxName = nullptr;
    QComboBox* cmbIdxColumn = nullptr;
    QListWidget* lvIdxColumns = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDelete = nullptr;
    QCheckBox* chkUnique = nullptr;
    QComboBox* cmbOrder = nullptr;
    QCheckBox* chkActive = nullptr;

private:
    void fail(const QString& message);

    QString m_indexTable;
    QString m_storedName; // properties mode
    QString m_indexStatement;
};

} // namespace tarnwell
