#include "extract/ExtractFeature.h"
#include "extract/MetaExtractDialog.h"
#include "shell/Commands.h"
#include "shell/Workspace.h"

namespace tarnwell {

void installExtractFeatures() {
    setCommandHandler(Command::MetadataExtract,
                      [](QWidget* sender) { ShowMetaExtract(workspace().database, sender); });
}

} // namespace tarnwell
