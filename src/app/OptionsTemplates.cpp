// The "SQL Insight" page of the options dialog: the code templates, edited
// in memory and written to the template file on OK.
#include "app/TfrmTarnwellOptions.h"

#include "sqledit/SQLInsightDialog.h"
#include "textedit/EditorSetup.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QTreeWidget>

namespace tarnwell {

// Fills m_templates and the tree in the same order, which the other template methods rely on when
// they use a row number as list index.
void TfrmTarnwellOptions::loadTemplates() {
    // A file that cannot be read shows no templates and is not overwritten
    // on OK unless templates are added.
    m_templatesLoaded = loadSQLInsight(EditorSetup::templateFileName(), m_templates);
    lvTemplates->clear();
    for (const TSQLInsightListItem& item : m_templates)
        new QTreeWidgetItem(lvTemplates, {item.MatchItem, item.Description});
    if (lvTemplates->topLevelItemCount() > 0)
        lvTemplates->setCurrentItem(lvTemplates->topLevelItem(0));
    // Called directly as well, because an empty list selects nothing and so sends no signal; the
    // editor must still be cleared and made read-only.
    lvTemplatesSelect();
}

// Returns true when there is nothing to write. A file that was read is written again even without
// edits.
bool TfrmTarnwellOptions::saveTemplates() {
    if (!m_templatesLoaded && !m_templatesEdited)
        return true;
    QString error;
    if (saveSQLInsight(EditorSetup::templateFileName(), m_templates, &error))
        return true;
    QMessageBox::critical(this, QStringLiteral("Error"), error);
    return false;
}

// The range check covers moments when the tree and m_templates differ in length, as they do
// halfway through a deletion.
int TfrmTarnwellOptions::selectedTemplate() const {
    QTreeWidgetItem* item = lvTemplates->currentItem();
    const int index = item ? lvTemplates->indexOfTopLevelItem(item) : -1;
    return index >= 0 && index < m_templates.size() ? index : -1;
}

QTreeWidgetItem* TfrmTarnwellOptions::templateRow(int index) const {
    return lvTemplates->topLevelItem(index);
}

void TfrmTarnwellOptions::lvTemplatesSelect() {
    const int index = selectedTemplate();
    // Setting the text fires textChanged. Without this flag memCodeChange would take a mere change
    // of row for an edit.
    m_showingTemplate = true;
    memCode->setTextLines(index >= 0 ? m_templates[index].InsertText : QStringList());
    memCode->setReadOnly(index < 0);
    m_showingTemplate = false;
}

// Copies the whole text at each change, so nothing has to be saved when the user moves to another
// row.
void TfrmTarnwellOptions::memCodeChange() {
    const int index = selectedTemplate();
    if (m_showingTemplate || index < 0)
        return;
    m_templates[index].InsertText = memCode->textLines();
    m_templatesEdited = true;
}

void TfrmTarnwellOptions::btnAddClick() {
    if (selectedTemplate() < 0)
        return;
    TfrmSQLInsight dialog(this);
    dialog.setWindowTitle(QStringLiteral("Add Code Template"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    TSQLInsightListItem item;
    item.MatchItem = dialog.edShortCut->text();
    item.Description = dialog.edDescription->text();
    // Appending to both list and tree keeps their numbers equal. The current row does not move,
    // and the new template has no code until it is selected and typed in.
    m_templates.append(item);
    new QTreeWidgetItem(lvTemplates, {item.MatchItem, item.Description});
    m_templatesEdited = true;
}

// Changes only the shortcut and the description; the code is edited in memCode.
void TfrmTarnwellOptions::btnEditClick() {
    const int index = selectedTemplate();
    if (index < 0)
        return;
    TfrmSQLInsight dialog(this);
    dialog.setWindowTitle(QStringLiteral("Edit Code Template"));
    dialog.edShortCut->setText(m_templates[index].MatchItem);
    dialog.edDescription->setText(m_templates[index].Description);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_templates[index].MatchItem = dialog.edShortCut->text();
    m_templates[index].Description = dialog.edDescription->text();
    templateRow(index)->setText(0, m_templates[index].MatchItem);
    templateRow(index)->setText(1, m_templates[index].Description);
    m_templatesEdited = true;
}

void TfrmTarnwellOptions::btnDeleteClick() {
    const int index = selectedTemplate();
    if (index < 0)
        return;
    const QString question = QStringLiteral("Are you sure you wish to delete the item \"") +
                             m_templates[index].MatchItem + QStringLiteral("\"?");
    // No is the default button, so pressing Enter at once keeps the template.
    if (QMessageBox::question(this, QStringLiteral("Confirm"), question,
                              QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) != QMessageBox::Yes)
        return;
    m_templates.removeAt(index);
    m_templatesEdited = true;
    // takeTopLevelItem gives up ownership, hence the delete.
    delete lvTemplates->takeTopLevelItem(index);
    // Removing the current row can fire the selection signal while the tree still holds the row
    // that m_templates has lost. This call shows the right code once both agree.
    lvTemplatesSelect();
}

} // namespace tarnwell
