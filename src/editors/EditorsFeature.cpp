#include "editors/EditorsFeature.h"

#include "editors/TfrmDropObject.h"
#include "editors/TfrmStoredProcedure.h"
#include "explorer/EditorOpeners.h"

namespace tarnwell {

void installObjectEditorFeatures() {
    setDropObjectRunner(runDropDialog);
    installStoredProcedureEditor();
}

} // namespace tarnwell
