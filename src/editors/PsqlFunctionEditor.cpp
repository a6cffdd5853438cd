/*
 * Specialises the shared routine editor by passing RoutineKind::Function to its base, and
 * registers a factory that creates it by name.
 */
#include "editors/PsqlFunctionEditor.h"

namespace tarnwell {

PsqlFunctionEditor::PsqlFunctionEditor(const QString& name, QWidget* parent)
    : TfrmStoredProcedure(RoutineKind::Function, name, parent) {}

void installFunctionEditor() {
    installRoutineEditor(ObjectKind::PsqlFunction,
                         [](const QString& name) { return new PsqlFunctionEditor(name); });
}

} // namespace tarnwell
