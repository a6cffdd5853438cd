#include "projects/ProjectController.h"
#include "shell/Commands.h"

#include "explorer/ExplorerFeature.h"
#include "extract/ExtractFeature.h"
#include "scripts/ScriptCommands.h"

namespace tarnwell {

// Each subsystem adds the call that registers its command handlers and window
// factories here, one line each.
void installFeatures() {
    installProjectFeatures();
    installScriptCommands();
    installExplorerFeatures();
    installExtractFeatures();
}

} // namespace tarnwell
