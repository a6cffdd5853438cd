#include "editors/TfrmUDFAddInput.h"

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
constexpr int kAddInputHelp = 76;
} // namespace

QComboBox* udfMechanismList(QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->addItems({QStringLiteral("value"), QStringLiteral("reference")});
    return list;
}

TfrmUDFAddInput::TfrmUDFAddInput(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Add UDF Input Parameter"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edParameter = new QLineEdit(this);
    edParameter->setObjectName(QStringLiteral("edParameter"));
    cmbRtnType = udfMechanismList(this);
    cmbRtnType->setObjectName(QStringLiteral("cmbRtnType"));
    cmbRtnType->setCurrentIndex(1);
    form->addRow(QStringLiteral("Parameter:"), edParameter);
    form->addRow(QStringLiteral("Mechanism:"), cmbRtnType);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(this);
    const DialogButtons row = addOkCancelHelp(this, buttons, kAddInputHelp);
    connect(row.ok, &QPushButton::clicked, this, &TfrmUDFAddInput::accept);
    layout->addWidget(buttons);
}

void TfrmUDFAddInput::accept() {
    if (edParameter->text().trimmed().isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Error"),
                              QStringLiteral("You must enter a Parameter."));
        return;
    }
    QDialog::accept();
}

} // namespace tarnwell
