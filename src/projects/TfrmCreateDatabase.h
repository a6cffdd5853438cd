#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tarnwell {

// "Create Database": name, owner's user name and password, page size and
// character set. OK is accepted once the three texts have values; the caller
// creates the database.
class TfrmCreateDatabase : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCreateDatabase(QWidget* parent = nullptr);

    QLineEdit* edDBName = nullptr;
    QLineEdit* edUser = nullptr;
    QLineEdit* edPassword = nullptr;
    QComboBox* cmbPageSize = nullptr;
    QComboBox* cmbCharSet = nullptr;

    int pageSize() const;
    QString charSet() const;
    // Selects the first character set entry equal to the text (exact,
    // case-sensitive); keeps the current entry when none is.
    void selectCharSet(const QString& charSet);

    void btnOKClick();
};

} // namespace tarnwell
