#pragma once

#include "editors/CompileObjectDialog.h"

namespace tarnwell {

// Compiles a stored procedure (or PSQL function) text: checks its first words,
// asks before a rename or the default name, and runs it as create or, when the
// routine exists, as alter; the scripts receive it between terminator changes.
class TfrmCompileStoredProc : public CompileObjectDialog {
    Q_OBJECT
public:
    TfrmCompileStoredProc(ObjectEditor* owner, CompileRequest request);

protected:
    bool checks(CompileRequest& request) override;

private:
    bool confirm(const QString& question);
};

} // namespace tarnwell
