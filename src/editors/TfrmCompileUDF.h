#pragma once

#include "editors/CompileObjectDialog.h"

namespace tarnwell {

// Declares the owner's function: as new, or dropping the old declaration in
// the same statement.
class TfrmCompileUDF : public CompileObjectDialog {
    Q_OBJECT
public:
    TfrmCompileUDF(ObjectEditor* owner, const CompileRequest& request)
        : CompileObjectDialog(owner, StatusArea::Box, request) {}

protected:
    bool checks(CompileRequest& request) override;
};

} // namespace tarnwell
