#pragma once

#include "editors/CompileObjectDialog.h"

namespace tarnwell {

// Compiles a package: checks the first words of both pages, asks before a
// rename or the default name, then runs the header as create or alter and
// the body as recreate in one transaction, so a refused body leaves the
// package as it was; scripts receive each between terminator changes.
class CompilePackageDialog : public CompileObjectDialog {
    Q_OBJECT
public:
    CompilePackageDialog(ObjectEditor* owner, CompileRequest request);

protected:
    bool checks(CompileRequest& request) override;

private:
    bool confirm(const QString& question);
    bool refuse(const QString& message);
};

} // namespace tarnwell
