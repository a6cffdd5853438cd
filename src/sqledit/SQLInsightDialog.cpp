/*
 * Builds a small modal form of two line edits and checks both before it closes as accepted. OK
 * runs accept(), which tests the shortcut first, then the description, and at the first empty one
 * shows an error, moves the focus there and leaves the dialog open. The base accept() is reached
 * when both hold text.
 */
#include "sqledit/SQLInsightDialog.h"
#include "shell/Help.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace tarnwell {

TfrmSQLInsight::TfrmSQLInsight(QWidget* parent)
    : QDialog(parent), edShortCut(new QLineEdit(this)), edDescription(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Add Code Template"));
    edShortCut->setObjectName(QStringLiteral("edShortCut"));
    edDescription->setObjectName(QStringLiteral("edDescription"));
    auto* buttons = new QDialogButtonBox(this);
    // OK goes to this class's accept(), not straight to QDialog, so the empty-field checks run
    // first.
    connect(addOkCancel(this, buttons).ok, &QPushButton::clicked, this, &TfrmSQLInsight::accept);

    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Shortcut:"), edShortCut);
    form->addRow(QStringLiteral("Description:"), edDescription);
    form->addRow(buttons);
    resize(360, sizeHint().height());
}

void TfrmSQLInsight::accept() {
    if (edShortCut->text().isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Error"),
                              QStringLiteral("You must enter a shortcut to the code template."));
        edShortCut->setFocus();
        return;
    }
    if (edDescription->text().isEmpty()) {
        QMessageBox::critical(
            this, QStringLiteral("Error"),
            QStringLiteral("You must enter a description for the code template."));
        edDescription->setFocus();
        return;
    }
    QDialog::accept();
}

} // namespace tarnwell
