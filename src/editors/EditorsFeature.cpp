#include "editors/EditorsFeature.h"

#include "editors/SimpleEditorOpeners.h"
#include "editors/TfrmDropObject.h"
#include "editors/TfrmPackage.h"
#include "editors/TfrmRole.h"
#include "editors/TfrmStoredProcedure.h"
#include "editors/TfrmTables.h"
#include "editors/TfrmTrigger.h"
#include "editors/TfrmViews.h"
#include "explorer/EditorOpeners.h"

namespace tarnwell {

void installObjectEditorFeatures() {
    setDropObjectRunner(runDropDialog);
    installSimpleEditorOpeners();
    installStoredProcedureEditor();
    installTriggerEditor();
    installViewEditor();
    installTableEditor();
    installPackageEditor();
    installRoleEditor();
}

} // namespace tarnwell
