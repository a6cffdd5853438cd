#include "trace/TraceFeature.h"

#include "shell/Commands.h"
#include "trace/TfrmSQLTrace.h"

namespace tarnwell {

void installTraceFeatures() {
    setWindowFactory(WindowKind::SqlTrace, [] { return new TfrmSQLTrace(); });
}

} // namespace tarnwell
