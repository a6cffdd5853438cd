#pragma once

#include "textedit/SearchDialog.h"

namespace tarnwell {

// The editor's replace dialog: "Replace" replaces the selected match and
// selects the next one; "Replace All" replaces every match as one undo step.
class ReplaceDialog : public SearchDialog {
    Q_OBJECT
public:
    explicit ReplaceDialog(TSyntaxMemoWithStuff* editor);

    bool replace();
    int replaceAll();

private:
    QLineEdit* m_replacement;
};

} // namespace tarnwell
