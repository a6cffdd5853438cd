#include "editors/EditorsFeature.h"

#include "editors/SimpleEditorOpeners.h"
#include "editors/TfrmDropObject.h"
#include "explorer/EditorOpeners.h"

namespace tarnwell {

void installObjectEditorFeatures() {
    setDropObjectRunner(runDropDialog);
    installSimpleEditorOpeners();
}

} // namespace tarnwell
