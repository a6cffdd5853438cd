/*
 * Builds the search fields common to the editor's dialogs and carries their values from and to the
 * editor. The constructor adds only the text row, so a derived constructor can add its own rows
 * next. It must then call finishForm() once, which gives the option boxes and buttons their place
 * at the end.
 */
#include "textedit/SearchDialog.h"

#include "textedit/SyntaxMemoWithStuff.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

namespace tarnwell {

// The editor is also the parent and deletes the dialog along with itself, which keeps m_editor
// valid.
SearchDialog::SearchDialog(TSyntaxMemoWithStuff* editor, const QString& caption)
    : QDialog(editor), m_editor(editor), m_text(new QLineEdit(this)),
      m_matchCase(new QCheckBox(tr("Match case"), this)),
      m_wholeWords(new QCheckBox(tr("Whole words only"), this)), m_form(new QFormLayout(this)) {
    setWindowTitle(caption);
    m_text->setObjectName(QStringLiteral("edFindText"));
    m_matchCase->setObjectName(QStringLiteral("cbMatchCase"));
    m_wholeWords->setObjectName(QStringLiteral("cbWholeWords"));
    const auto& options = editor->searchOptions();
    // The stored search text wins; the selection is used only while that text is empty.
    m_text->setText(options.text.isEmpty() ? editor->selectedText() : options.text);
    m_matchCase->setChecked(options.matchCase);
    m_wholeWords->setChecked(options.wholeWords);
    m_form->addRow(tr("Find what:"), m_text);
}

void SearchDialog::finishForm(QWidget* buttons) {
    m_form->addRow(m_matchCase);
    m_form->addRow(m_wholeWords);
    m_form->addRow(buttons);
}

void SearchDialog::storeOptions() {
    m_editor->setSearchOptions(TSyntaxMemoWithStuff::SearchOptions{
        m_text->text(), m_matchCase->isChecked(), m_wholeWords->isChecked()});
}

} // namespace tarnwell
