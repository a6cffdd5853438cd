#include "shell/Commands.h"

<<<<<<< HEAD
#include "scripts/ScriptCommands.h"
=======
#include "explorer/ExplorerFeature.h"
>>>>>>> explorer

namespace tarnwell {

// Each subsystem adds the call that registers its command handlers and window
// factories here, one line each.
void installFeatures() {
<<<<<<< HEAD
    installScriptCommands();
=======
    installExplorerFeatures();
>>>>>>> explorer
}

} // namespace tarnwell
