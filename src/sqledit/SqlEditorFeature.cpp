/*
 * Registers one factory per window kind, for the SQL editor, syntax help and code snippets; no
 * window is built until its factory is called.
 */
#include "sqledit/SqlEditorFeature.h"

#include "shell/Commands.h"
#include "sqledit/TfrmCodeSnippets.h"
#include "sqledit/TfrmSQLForm.h"
#include "sqledit/TfrmSyntaxHelp.h"

namespace tarnwell {

void installSqlEditorFeatures() {
    setWindowFactory(WindowKind::SqlEditor, [] { return new TfrmSQLForm(); });
    setWindowFactory(WindowKind::SyntaxHelp, [] { return new TfrmSyntaxHelp(); });
    setWindowFactory(WindowKind::CodeSnippets, [] { return new TfrmCodeSnippets(); });
}

} // namespace tarnwell
