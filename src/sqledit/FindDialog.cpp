/*
 * Searches one editor for text, with the search settings kept in the editor and not in the dialog.
 * The constructor fills the fields from the editor's stored options, and each search writes the
 * fields back before calling the editor's own findNext.
 */
#include "sqledit/FindDialog.h"

#include "sqledit/SyntaxMemoWithStuff.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace tarnwell {

TFindDialog::TFindDialog(TSyntaxMemoWithStuff* editor)
    : QDialog(editor), m_editor(editor), m_text(new QLineEdit(this)),
      m_matchCase(new QCheckBox(tr("Match case"), this)),
      m_wholeWords(new QCheckBox(tr("Whole words only"), this)) {
    setWindowTitle(tr("Find"));
    const auto& options = editor->searchOptions();
    // Without an earlier search text, the editor's selection is offered as the text to find.
    m_text->setText(options.text.isEmpty() ? editor->selectedText() : options.text);
    m_matchCase->setChecked(options.matchCase);
    m_wholeWords->setChecked(options.wholeWords);

    auto* buttons = new QDialogButtonBox(this);
    // A button with ActionRole neither accepts nor rejects the dialog, so it stays open for the
    // next search.
    QPushButton* find = buttons->addButton(tr("Find Next"), QDialogButtonBox::ActionRole);
    find->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(find, &QPushButton::clicked, this, [this] {
        if (!findNext())
            QApplication::beep();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout(this);
    form->addRow(tr("Find what:"), m_text);
    form->addRow(m_matchCase);
    form->addRow(m_wholeWords);
    form->addRow(buttons);
}

bool TFindDialog::findNext() {
    m_editor->setSearchOptions(TSyntaxMemoWithStuff::SearchOptions{
        m_text->text(), m_matchCase->isChecked(), m_wholeWords->isChecked()});
    return m_editor->findNext();
}

} // namespace tarnwell
