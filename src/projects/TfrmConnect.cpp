/*
 * Asks for the user name and password of a project's login. The constructor fills in the name
 * remembered in ProjectStore and puts the focus on the field still to be typed; OK stores the name
 * and closes the dialog. The dialog does not connect: its caller reads userName() and password()
 * afterwards.
 */
#include "projects/TfrmConnect.h"
#include "projects/ProjectStore.h"
#include "shell/Help.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>

namespace tarnwell {

namespace {

// Turns letters into upper case as they are typed.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Rewrites the text in place and accepts whatever it is, so the validator converts input but
    // never blocks it.
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

TfrmConnect::TfrmConnect(const QString& projectName, QWidget* parent)
    : QDialog(parent), m_projectName(projectName) {
    setObjectName(QStringLiteral("frmConnect"));
    setWindowTitle(QStringLiteral("Connect to Database..."));

    edUserName = new QLineEdit;
    edUserName->setObjectName(QStringLiteral("edUserName"));
    edUserName->setValidator(new UpperCaseValidator(edUserName));
    edPassword = new QLineEdit;
    edPassword->setObjectName(QStringLiteral("edPassword"));
    edPassword->setEchoMode(QLineEdit::Password);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("User Name:"), edUserName);
    form->addRow(QStringLiteral("Password:"), edPassword);

    auto* buttons = new QDialogButtonBox;
    connect(addOkCancel(this, buttons).ok, &QPushButton::clicked, this, &TfrmConnect::btnOKClick);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    resize(300, 120);

    const QString last = ProjectStore::lastLogin(m_projectName);
    if (!last.isEmpty())
        edUserName->setText(last);
    QWidget* first = last.isEmpty() ? edUserName : edPassword;
    first->setFocus();
    // Focus later given to the dialog itself also goes to the chosen field.
    setFocusProxy(first);
}

QString TfrmConnect::userName() const {
    return edUserName->text();
}

QString TfrmConnect::password() const {
    return edPassword->text();
}

// An empty name is not written, so the login remembered earlier stays in the store.
void TfrmConnect::btnOKClick() {
    // An empty user name is passed on to the server as it is.
    if (!userName().isEmpty())
        ProjectStore::writeLastLogin(m_projectName, userName());
    accept();
}

} // namespace tarnwell
