/*
 * Ties the Metadata Extract command to its dialog; the workspace's database is looked up at each
 * call.
 */
#include "extract/ExtractFeature.h"
#include "core/Workspace.h"
#include "extract/MetaExtractDialog.h"
#include "shell/Commands.h"

namespace tarnwell {

void installExtractFeatures() {
    setCommandHandler(Command::MetadataExtract,
                      [](QWidget* sender) { ShowMetaExtract(workspace().database, sender); });
}

} // namespace tarnwell
