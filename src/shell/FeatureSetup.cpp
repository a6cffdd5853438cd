#include "projects/ProjectController.h"
#include "shell/Commands.h"

namespace tarnwell {

// Each subsystem adds the call that registers its command handlers and window
// factories here, one line each.
void installFeatures() {
    installProjectFeatures();
}

} // namespace tarnwell
