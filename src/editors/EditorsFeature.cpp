/*
 * Connects the object editors to the rest of the program in a single call. It hands over the drop
 * dialog together with a test of which kinds can be dropped, then runs the installer of each
 * editor group.
 */
#include "editors/EditorsFeature.h"

#include "core/EditorOpeners.h"
#include "editors/ObjectDdl.h"
#include "editors/PackageEditor.h"
#include "editors/PsqlFunctionEditor.h"
#include "editors/RoleEditor.h"
#include "editors/SimpleEditorOpeners.h"
#include "editors/TfrmDropObject.h"
#include "editors/TfrmStoredProcedure.h"
#include "editors/TfrmTables.h"
#include "editors/TfrmTrigger.h"
#include "editors/TfrmViews.h"

namespace tarnwell {

void installObjectEditorFeatures() {
    // Only kinds the drop dialog has a statement for.
    setDropObjectRunner(runDropDialog, [](ObjectKind kind) {
        // "T" and "N" are mere fillers: only whether a statement comes back for the kind matters,
        // not its text.
        return !dropStatement(int(kind), QStringLiteral("T"), QStringLiteral("N")).isEmpty();
    });
    installSimpleEditorOpeners();
    installStoredProcedureEditor();
    installTriggerEditor();
    installViewEditor();
    installTableEditor();
    installPackageEditor();
    installRoleEditor();
    installFunctionEditor();
}

} // namespace tarnwell
