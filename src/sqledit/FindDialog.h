#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace tarnwell {

class TSyntaxMemoWithStuff;

// The editor's find dialog: search text and options; "Find Next" searches
// forward from the caret of its editor.
class TFindDialog : public QDialog {
    Q_OBJECT
public:
    explicit TFindDialog(TSyntaxMemoWithStuff* editor);

    // Stores the options in the editor and searches; false when nothing was found.
    bool findNext();

private:
    TSyntaxMemoWithStuff* m_editor;
    QLineEdit* m_text;
    QCheckBox* m_matchCase;
    QCheckBox* m_wholeWords;
};

} // namespace tarnwell
