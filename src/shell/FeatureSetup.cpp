#include "projects/ProjectController.h"
#include "shell/Commands.h"
#include "shell/TfrmTarnwellOptions.h"

#include "explorer/ExplorerFeature.h"
#include "extract/ExtractFeature.h"
#include "scripts/ScriptCommands.h"
#include "trace/TraceFeature.h"

namespace tarnwell {

// Each subsystem adds the call that registers its command handlers and window
// factories here, one line each.
void installFeatures() {
    installOptionsCommand();
    installProjectFeatures();
    installScriptCommands();
    installExplorerFeatures();
    installExtractFeatures();
    installTraceFeatures();
}

} // namespace tarnwell
