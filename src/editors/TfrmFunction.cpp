/*
 * Opens PSQL functions in the stored procedure editor by fixing its routine kind, and registers
 * the matching factory.
 */
#include "editors/TfrmFunction.h"

namespace tarnwell {

TfrmFunction::TfrmFunction(const QString& name, QWidget* parent)
    : TfrmStoredProcedure(RoutineKind::Function, name, parent) {}

void installFunctionEditor() {
    installRoutineEditor(ObjectKind::PsqlFunction,
                         [](const QString& name) { return new TfrmFunction(name); });
}

} // namespace tarnwell
