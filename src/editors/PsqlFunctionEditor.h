#pragma once

#include "editors/TfrmStoredProcedure.h"

namespace tarnwell {

// One PSQL function (create function ... returns ... as): the stored procedure
// editor for the other kind of routine. Execute shows the returned value.
class PsqlFunctionEditor : public TfrmStoredProcedure {
    Q_OBJECT
public:
    // name empty: a new function from the template.
    explicit PsqlFunctionEditor(const QString& name, QWidget* parent = nullptr);
};

// Registers the editor with the explorer's openers.
void installFunctionEditor();

} // namespace tarnwell
