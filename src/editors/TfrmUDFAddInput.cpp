/*
 * Offers the calling mechanisms of a UDF as combo boxes and asks for one input parameter in a
 * small dialog. Each list item carries its mechanism number as data, which selectMechanism
 * searches and chosenMechanism returns, so callers never depend on item positions.
 */
#include "editors/TfrmUDFAddInput.h"

#include "catalog/ScriptWriter.h"
#include "editors/SimpleObjectDdl.h"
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

QComboBox* udfMechanismList(QWidget* parent, bool forReturn) {
    auto* list = new QComboBox(parent);
    for (int mechanism : forReturn ? udfReturnMechanisms() : udfInputMechanisms())
        list->addItem(script::mechanismName(mechanism), mechanism);
    return list;
}

void selectMechanism(QComboBox* list, int mechanism) {
    // Folds 3 into 1 and keeps the sign, so -3 becomes -1. A number the list lacks makes findData
    // return -1, which clears the selection.
    if (mechanism == 3 || mechanism == -3)
        mechanism = mechanism < 0 ? -1 : 1;
    list->setCurrentIndex(list->findData(mechanism));
}

int chosenMechanism(const QComboBox* list) {
    const QVariant data = list->currentData();
    // With no current item the data is invalid, and 1 is returned instead of the 0 that toInt
    // would give.
    return data.isValid() ? data.toInt() : 1;
}

TfrmUDFAddInput::TfrmUDFAddInput(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Add UDF Input Parameter"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edParameter = new QLineEdit(this);
    edParameter->setObjectName(QStringLiteral("edParameter"));
    cmbRtnType = udfMechanismList(this, false);
    cmbRtnType->setObjectName(QStringLiteral("cmbRtnType"));
    selectMechanism(cmbRtnType, 1);
    form->addRow(QStringLiteral("Parameter:"), edParameter);
    form->addRow(QStringLiteral("Mechanism:"), cmbRtnType);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(this);
    const DialogButtons row = addOkCancelHelp(this, buttons, kAddInputHelp);
    connect(row.ok, &QPushButton::clicked, this, &TfrmUDFAddInput::accept);
    layout->addWidget(buttons);
}

void TfrmUDFAddInput::accept() {
    // Returning without calling the base accept keeps the dialog open, so callers that see
    // Accepted have a parameter that is not blank.
    if (edParameter->text().trimmed().isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Error"),
                              QStringLiteral("You must enter a Parameter."));
        return;
    }
    QDialog::accept();
}

} // namespace tarnwell
