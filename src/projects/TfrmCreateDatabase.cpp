/*
 * Collects what is needed to create a database and refuses OK while the name, user or password is
 * empty. The constructor fills the two lists and wires OK to btnOKClick(), which either shows one
 * message and stays open or accepts. After that the caller reads the text fields, pageSize() and
 * charSet().
 */
#include "projects/TfrmCreateDatabase.h"
#include "core/CharacterSets.h"
#include "shell/Help.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarnwell {

namespace {
constexpr int kHelpContext = 4;
}

TfrmCreateDatabase::TfrmCreateDatabase(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCreateDatabase"));
    setWindowTitle(QStringLiteral("Create Database"));

    edDBName = new QLineEdit;
    edDBName->setObjectName(QStringLiteral("edDBName"));
    edUser = new QLineEdit;
    edUser->setObjectName(QStringLiteral("edUser"));
    edPassword = new QLineEdit;
    edPassword->setObjectName(QStringLiteral("edPassword"));
    edPassword->setEchoMode(QLineEdit::Password);
    cmbPageSize = new QComboBox;
    cmbPageSize->setObjectName(QStringLiteral("cmbPageSize"));
    // The page sizes Firebird 3 honours; it raises smaller ones to 4096.
    cmbPageSize->addItems({QStringLiteral("4096"), QStringLiteral("8192"), QStringLiteral("16384"),
                           QStringLiteral("32768")});
    cmbPageSize->setCurrentIndex(0);
    cmbCharSet = new QComboBox;
    cmbCharSet->setObjectName(QStringLiteral("cmbCharSet"));
    cmbCharSet->addItems(characterSetNames());
    cmbCharSet->setCurrentIndex(0);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name:"), edDBName);
    form->addRow(QStringLiteral("User Name:"), edUser);
    form->addRow(QStringLiteral("Password:"), edPassword);
    form->addRow(QStringLiteral("Page Size:"), cmbPageSize);
    form->addRow(QStringLiteral("Char Set:"), cmbCharSet);

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = addOkCancelHelp(this, buttons, kHelpContext).ok;
    connect(ok, &QPushButton::clicked, this, &TfrmCreateDatabase::btnOKClick);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The width is fixed, while the height comes from the finished layout, so this has to follow
    // the adding of the rows and buttons.
    resize(360, sizeHint().height());
}

// The number is parsed from the entry's text, so entries must be plain digits: "8192" gives 8192,
// and text that is no number would give 0.
int TfrmCreateDatabase::pageSize() const {
    return cmbPageSize->currentText().toInt();
}

QString TfrmCreateDatabase::charSet() const {
    return cmbCharSet->currentText();
}

void TfrmCreateDatabase::selectCharSet(const QString& charSet) {
    const int at = cmbCharSet->findText(charSet, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at >= 0)
        cmbCharSet->setCurrentIndex(at);
}

// Checks run in the order of the fields and report the first one missing. Texts are not trimmed,
// so a single blank counts as a value. Returning without accept() keeps the dialog and its input.
void TfrmCreateDatabase::btnOKClick() {
    QString refusal;
    if (edDBName->text().isEmpty())
        refusal = QStringLiteral("Database must have a name.");
    else if (edUser->text().isEmpty())
        refusal = QStringLiteral("A user name is required for database creation.");
    else if (edPassword->text().isEmpty())
        refusal = QStringLiteral("A password is required for database creation.");
    if (!refusal.isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Error"), refusal);
        return;
    }
    accept();
}

} // namespace tarnwell
