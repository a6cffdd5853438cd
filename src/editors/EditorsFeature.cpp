#include "editors/EditorsFeature.h"

#include "editors/ObjectDdl.h"
#include "editors/SimpleEditorOpeners.h"
#include "editors/TfrmDropObject.h"
#include "editors/TfrmFunction.h"
#include "editors/TfrmStoredProcedure.h"
#include "explorer/EditorOpeners.h"

namespace tarnwell {

void installObjectEditorFeatures() {
    // Only kinds the drop dialog has a statement for.
    setDropObjectRunner(runDropDialog, [](ObjectKind kind) {
        return !dropStatement(int(kind), QStringLiteral("T"), QStringLiteral("N")).isEmpty();
    });
    installSimpleEditorOpeners();
    installStoredProcedureEditor();
    installFunctionEditor();
}

} // namespace tarnwell
