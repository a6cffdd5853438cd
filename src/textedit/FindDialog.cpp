/*
 * Adds its buttons to the shared search form and passes each search on to the editor, which does
 * the actual finding.
 */
#include "textedit/FindDialog.h"

#include "textedit/SyntaxMemoWithStuff.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>

namespace tarnwell {

FindDialog::FindDialog(TSyntaxMemoWithStuff* editor) : SearchDialog(editor, tr("Find")) {
    auto* buttons = new QDialogButtonBox(this);
    // A button with the action role does not close the dialog, so the search can be repeated from
    // here.
    QPushButton* find = buttons->addButton(tr("Find Next"), QDialogButtonBox::ActionRole);
    find->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(find, &QPushButton::clicked, this, [this] {
        if (!findNext())
            QApplication::beep();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    finishForm(buttons);
}

bool FindDialog::findNext() {
    // Must come first, because the editor searches with its own stored options and not with the
    // dialog's fields.
    storeOptions();
    return m_editor->findNext();
}

} // namespace tarnwell
