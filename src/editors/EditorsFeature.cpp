#include "editors/EditorsFeature.h"

#include "editors/SimpleEditorOpeners.h"
#include "editors/TfrmDropObject.h"
#include "editors/TfrmPackage.h"
#include "editors/TfrmRole.h"
#include "editors/TfrmStoredProcedure.h"
#include "explorer/EditorOpeners.h"

namespace tarnwell {

void installObjectEditorFeatures() {
    setDropObjectRunner(runDropDialog);
    installSimpleEditorOpeners();
    installStoredProcedureEditor();
    installPackageEditor();
    installRoleEditor();
}

} // namespace tarnwell
