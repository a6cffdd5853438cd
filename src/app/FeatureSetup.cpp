#include "app/FeatureSetup.h"

#include "app/TfrmTarnwellOptions.h"
#include "editors/EditorsFeature.h"
#include "explorer/ExplorerFeature.h"
#include "extract/ExtractFeature.h"
#include "printing/PrintingFeature.h"
#include "projects/ProjectController.h"
#include "scripts/ScriptCommands.h"
#include "sqledit/SqlEditorFeature.h"
#include "trace/TraceFeature.h"

namespace tarnwell {

// Each subsystem adds the call that registers its command handlers and window
// factories here, one line each.
void installFeatures() {
    installOptionsCommand();
    installProjectFeatures();
    installScriptCommands();
    installExplorerFeatures();
    installObjectEditorFeatures();
    installExtractFeatures();
    installTraceFeatures();
    installSqlEditorFeatures();
    installPrintingFeatures();
}

} // namespace tarnwell
