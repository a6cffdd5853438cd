#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace tarnwell {

// "New Trigger": the name, table, state, firing and position of a trigger to
// be written; the trigger editor's Properties... shows the same dialog for an
// existing trigger.
class TfrmNewTrigger : public QDialog {
    Q_OBJECT
public:
    explicit TfrmNewTrigger(QWidget* parent = nullptr);

    QLineEdit* edTriggerName = nullptr;
    QComboBox* cmbTables = nullptr; // the tables, then the views
    QComboBox* cmbActive = nullptr;
    QComboBox* cmbTrigPos = nullptr; // the six firings; other firings may be typed
    QSpinBox* edPosition = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    // Preselects the table equal to table (case-insensitively) and the firing
    // named by firing ("BEFORE UPDATE"); anything else selects nothing.
    void preset(const QString& table, const QString& firing);

    QString triggerName() const;
    QString tableName() const;
    bool active() const;
    QString firing() const;
    int position() const;

    // The first rule the entries break, "" when none.
    QString entryError() const;

private:
    void okClick();
};

} // namespace tarnwell
