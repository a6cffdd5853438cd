#include "textedit/FindDialog.h"

#include "textedit/SyntaxMemoWithStuff.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace tarnwell {

SearchDialog::SearchDialog(TSyntaxMemoWithStuff* editor, const QString& caption)
    : QDialog(editor), m_editor(editor), m_text(new QLineEdit(this)),
      m_matchCase(new QCheckBox(tr("Match case"), this)),
      m_wholeWords(new QCheckBox(tr("Whole words only"), this)), m_form(new QFormLayout(this)) {
    setWindowTitle(caption);
    m_text->setObjectName(QStringLiteral("edFindText"));
    m_matchCase->setObjectName(QStringLiteral("cbMatchCase"));
    m_wholeWords->setObjectName(QStringLiteral("cbWholeWords"));
    const auto& options = editor->searchOptions();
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

FindDialog::FindDialog(TSyntaxMemoWithStuff* editor) : SearchDialog(editor, tr("Find")) {
    auto* buttons = new QDialogButtonBox(this);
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
    storeOptions();
    return m_editor->findNext();
}

ReplaceDialog::ReplaceDialog(TSyntaxMemoWithStuff* editor)
    : SearchDialog(editor, tr("Replace")), m_replacement(new QLineEdit(this)) {
    setObjectName(QStringLiteral("dlgReplace"));
    m_replacement->setObjectName(QStringLiteral("edReplaceText"));
    m_form->addRow(tr("Replace with:"), m_replacement);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* replaceOne = buttons->addButton(tr("Replace"), QDialogButtonBox::ActionRole);
    replaceOne->setObjectName(QStringLiteral("btnReplace"));
    replaceOne->setDefault(true);
    QPushButton* all = buttons->addButton(tr("Replace All"), QDialogButtonBox::ActionRole);
    all->setObjectName(QStringLiteral("btnReplaceAll"));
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
    storeOptions();
    return m_editor->replaceAndFindNext(m_replacement->text());
}

int ReplaceDialog::replaceAll() {
    storeOptions();
    return m_editor->replaceAll(m_replacement->text());
}

} // namespace tarnwell
