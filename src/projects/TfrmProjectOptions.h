#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;

namespace tarnwell {

// "Project Properties": the project's name, its two display preferences, the
// database name and the character set. Checks on OK only that the database and
// project names have values (and that the name can be a settings key).
class TfrmProjectOptions : public QDialog {
    Q_OBJECT
public:
    explicit TfrmProjectOptions(QWidget* parent = nullptr);

    QLineEdit* edProjectName = nullptr;
    QCheckBox* chkShowSystem = nullptr;
    QCheckBox* chkPrefixRelations = nullptr;
    QLineEdit* edDatabaseName = nullptr;
    QComboBox* cmbCharSet = nullptr;
    QTabWidget* pages = nullptr;

    // Selects the entry equal to the text (exact, case-sensitive), else entry 0.
    void selectCharSet(const QString& charSet);

    void btnOKClick();
    void btnBrowseClick();
};

} // namespace tarnwell
