#pragma once

#include "editors/CompileObjectDialog.h"

namespace tarnwell {

// Creates a generator; no questions.
class TfrmCompileGenerator : public CompileObjectDialog {
    Q_OBJECT
public:
    TfrmCompileGenerator(ObjectEditor* owner, const CompileRequest& request)
        : CompileObjectDialog(owner, StatusArea::Box, request) {}
};

} // namespace tarnwell
