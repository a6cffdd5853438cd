#include "trace/TraceFeature.h"

#include "core/Workspace.h"
#include "db/IBDatabase.h"
#include "db/IBMonitor.h"
#include "projects/ProjectController.h"
#include "shell/Application.h"
#include "shell/Commands.h"
#include "shell/TfrmTarnwellMain.h"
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
    // Errors no window caught go to the trace with the statements around them.
    setErrorLogger([](const QString& message) {
        if (IBDatabase* db = workspace().database)
            db->monitor()->report(QStringLiteral("[Error] ") + message);
    });
}

} // namespace tarnwell
