/*
 * Builds a small dialog that passes its text on through findNext and leaves the searching to
 * whoever listens.
 */
#include "explorer/ExplorerFindDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarnwell {

ExplorerFindDialog::ExplorerFindDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Find"));
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Fi&nd what:"), this);
    m_edit = new QLineEdit(this);
    label->setBuddy(m_edit);
    row->addWidget(label);
    row->addWidget(m_edit, 1);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* next =
        buttons->addButton(QStringLiteral("&Find Next"), QDialogButtonBox::AcceptRole);
    next->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    // The button's own click is used and accept() is not called, so the dialog stays open for the
    // next search. An empty text emits nothing.
    connect(next, &QPushButton::clicked, this, [this] {
        if (!m_edit->text().isEmpty())
            Q_EMIT findNext(m_edit->text());
    });
    // Hiding keeps the dialog and its text, so the explorer's findNext can still read text() after
    // Cancel.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
}

QString ExplorerFindDialog::text() const {
    return m_edit->text();
}
void ExplorerFindDialog::setText(const QString& text) {
    m_edit->setText(text);
}

} // namespace tarnwell
