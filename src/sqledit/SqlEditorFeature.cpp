#include "sqledit/SqlEditorFeature.h"

#include "shell/Commands.h"
#include "sqledit/TfrmSQLForm.h"

namespace tarnwell {

void installSqlEditorFeatures() {
    setWindowFactory(WindowKind::SqlEditor, [] { return new TfrmSQLForm(); });
}

} // namespace tarnwell
