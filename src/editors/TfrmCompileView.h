#pragma once

#include "editors/CompileObjectDialog.h"

namespace tarnwell {

// Compiles a view text: create for a new view; the open view's "create view"
// text as "alter view".
class TfrmCompileView : public CompileObjectDialog {
    Q_OBJECT
public:
    TfrmCompileView(ObjectEditor* owner, CompileRequest request);

protected:
    bool checks(CompileRequest& request) override;
};

} // namespace tarnwell
