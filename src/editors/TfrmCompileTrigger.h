#pragma once

#include "editors/CompileObjectDialog.h"

namespace tarnwell {

// Compiles a trigger text; a success refreshes the table editors' trigger trees.
class TfrmCompileTrigger : public CompileObjectDialog {
    Q_OBJECT
public:
    TfrmCompileTrigger(ObjectEditor* owner, CompileRequest request)
        : CompileObjectDialog(owner, StatusArea::Line, std::move(request)) {}
};

} // namespace tarnwell
