/*
 * Gives every caller the same Workspace, created on first use.
 */
#include "core/Workspace.h"

namespace tarnwell {

Workspace& workspace() {
    static Workspace instance;
    return instance;
}

} // namespace tarnwell
