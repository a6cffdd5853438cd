#include "editors/EditorsFeature.h"

#include "editors/TfrmDropObject.h"
#include "explorer/EditorOpeners.h"

namespace tarnwell {

void installObjectEditorFeatures() {
    setDropObjectRunner(runDropDialog);
}

} // namespace tarnwell
