#include "shell/Commands.h"

#include "explorer/ExplorerFeature.h"
#include "scripts/ScriptCommands.h"
#include "sqledit/SqlEditorFeature.h"

namespace tarnwell {

// Each subsystem adds the call that registers its command handlers and window
// factories here, one line each.
void installFeatures() {
    installScriptCommands();
    installExplorerFeatures();
    installSqlEditorFeatures();
}

} // namespace tarnwell
