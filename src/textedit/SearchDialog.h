#pragma once

#include <QDialog>

class QCheckBox;
class QFormLayout;
class QLineEdit;

namespace tarnwell {

class TSyntaxMemoWithStuff;

// What the find and replace dialogs share: the search text and options,
// filled from the editor's last search (or its selection) and stored back in
// the editor, so Find Next and both dialogs go on with the same search.
class SearchDialog : public QDialog {
    Q_OBJECT
protected:
    SearchDialog(TSyntaxMemoWithStuff* editor, const QString& caption);
    // Adds the option boxes and the button row below the rows added so far.
    void finishForm(QWidget* buttons);
    void storeOptions();

    TSyntaxMemoWithStuff* m_editor;
    QLineEdit* m_text;
    QCheckBox* m_matchCase;
    QCheckBox* m_wholeWords;
    QFormLayout* m_form;
};

} // namespace tarnwell
