#pragma once

#include <QDialog>

class QLineEdit;

namespace tarnwell {

// "Connect to Database...": user name (upper-cased as typed) and password. OK
// remembers the user name as the project's "Last Login"; the password is only
// handed back, never stored.
class TfrmConnect : public QDialog {
    Q_OBJECT
public:
    explicit TfrmConnect(const QString& projectName, QWidget* parent = nullptr);

    QString userName() const;
    QString password() const;

    QLineEdit* edUserName = nullptr;
    QLineEdit* edPassword = nullptr;

    void btnOKClick();

private:
    QString m_projectName;
};

} // namespace tarnwell
