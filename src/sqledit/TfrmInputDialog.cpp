/*
 * Asks the user for one line of text: ask fills a dialog, runs it modally and copies the text back
 * only after OK. The OK button leads to the accept override, which turns down an empty field, so
 * the caller's value stays untouched on Cancel and is never replaced by an empty string.
 */
#include "sqledit/TfrmInputDialog.h"

#include "shell/Help.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarnwell {

TfrmInputDialog::TfrmInputDialog(QWidget* parent)
    : QDialog(parent), lblPrompt(new QLabel(this)), edItem(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("New ZORUzedur User Item"));
    setObjectName(QStringLiteral("frmInputDialog"));
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    edItem->setObjectName(QStringLiteral("edItem"));
    auto* buttons = new QDialogButtonBox(this);
    const DialogButtons row = addOkCancel(this, buttons);
    connect(row.ok, &QPushButton::clicked, this, &TfrmInputDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblPrompt);
    layout->addWidget(edItem);
    layout->addWidget(buttons);
    setFixedWidth(320);
}

void TfrmInputDialog::accept() {
    // Nothing is trimmed, so a single space counts as a value.
    if (edItem->text().isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Error"),
                              QStringLiteral("You must enter a value"));
        return;
    }
    QDialog::accept();
}

bool TfrmInputDialog::ask(QWidget* parent, const QString& caption, const QString& prompt,
                          QString& value) {
    TfrmInputDialog dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.lblPrompt->setText(prompt);
    dialog.edItem->setText(value);
    // With the old value selected, the first key typed replaces it.
    dialog.edItem->selectAll();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.edItem->text();
    return true;
}

} // namespace tarnwell
