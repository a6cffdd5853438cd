#include "trace/TraceFeature.h"

#include "projects/ProjectController.h"
#include "shell/Commands.h"
#include "shell/TfrmTarnwellMain.h"
#include "shell/Workspace.h"
#include "trace/TfrmSQLTrace.h"

namespace tarnwell {

void installTraceFeatures() {
    setWindowFactory(WindowKind::SqlTrace, [] {
        // The trace logs the program's connection. Switched on before any project
        // command made it, it brings the strip's connection into being, so the login
        // that follows and everything after it are logged.
        if (!workspace().database)
            ProjectController::of(mainWindow());
        return new TfrmSQLTrace();
    });
}

} // namespace tarnwell
