#pragma once

#include "textedit/SearchDialog.h"

namespace tarnwell {

// The editor's find dialog: "Find Next" searches forward from the caret of
// its editor.
class FindDialog : public SearchDialog {
    Q_OBJECT
public:
    explicit FindDialog(TSyntaxMemoWithStuff* editor);

    // Stores the options in the editor and searches; false when nothing was found.
    bool findNext();
};

} // namespace tarnwell
