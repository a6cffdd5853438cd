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

// The editor's replace dialog: search text, replacement and the find
// dialog's options (kept in the editor, so both dialogs share them).
// "Replace" replaces the selected match and selects the next one; "Replace
// All" replaces every match as one undo step.
class TReplaceDialog : public QDialog {
    Q_OBJECT
public:
    explicit TReplaceDialog(TSyntaxMemoWithStuff* editor);

    bool replace();
    int replaceAll();

private:
    void storeOptions();

    TSyntaxMemoWithStuff* m_editor;
    QLineEdit* m_text;
    QLineEdit* m_replacement;
    QCheckBox* m_matchCase;
    QCheckBox* m_wholeWords;
};

} // namespace tarnwell
