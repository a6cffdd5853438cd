/*
 * Extends the shared search form with a replacement field and two action buttons. Both actions
 * store the search options in the editor first and then let the editor change the text. The result
 * comes back from the editor, and a click that achieved nothing beeps.
 */
#include "textedit/ReplaceDialog.h"

#include "textedit/SyntaxMemoWithStuff.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace tarnwell {

ReplaceDialog::ReplaceDialog(TSyntaxMemoWithStuff* editor)
    : SearchDialog(editor, tr("Replace")), m_replacement(new QLineEdit(this)) {
    setObjectName(QStringLiteral("dlgReplace"));
    m_replacement->setObjectName(QStringLiteral("edReplaceText"));
    // Added before finishForm(), which places the field between the search text and the option
    // boxes.
    m_form->addRow(tr("Replace with:"), m_replacement);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* replaceOne = buttons->addButton(tr("Replace"), QDialogButtonBox::ActionRole);
    replaceOne->setObjectName(QStringLiteral("btnReplace"));
    replaceOne->setDefault(true);
    QPushButton* all = buttons->addButton(tr("Replace All"), QDialogButtonBox::ActionRole);
    all->setObjectName(QStringLiteral("btnReplaceAll"));
    // Close has the reject role and so arrives as rejected() below, while the two action buttons
    // leave the dialog open.
    buttons->addButton(QDialogButtonBox::Close);
    connect(replaceOne, &QPushButton::clicked, this, [this] {
        if (!replace())
            QApplication::beep();
    });
    connect(all, &QPushButton::clicked, this, [this] {
        if (replaceAll() == 0)
            QApplication::beep();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    finishForm(buttons);
}

bool ReplaceDialog::replace() {
    // The editor takes the search text from its stored options; only the replacement is passed
    // along with the call.
    storeOptions();
    return m_editor->replaceAndFindNext(m_replacement->text());
}

int ReplaceDialog::replaceAll() {
    storeOptions();
    return m_editor->replaceAll(m_replacement->text());
}

} // namespace tarnwell
