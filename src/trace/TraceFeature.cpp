#include "trace/TraceFeature.h"

#include "projects/IBDatabase.h"
#include "projects/IBMonitor.h"
#include "shell/Application.h"
#include "shell/Commands.h"
#include "shell/Workspace.h"
#include "trace/TfrmSQLTrace.h"

namespace tarnwell {

void installTraceFeatures() {
    setWindowFactory(WindowKind::SqlTrace, [] { return new TfrmSQLTrace(); });
    // Errors no window caught go to the trace with the statements around them.
    setErrorLogger([](const QString& message) {
        if (IBDatabase* db = workspace().database)
            db->monitor()->report(QStringLiteral("[Error] ") + message);
    });
}

} // namespace tarnwell
