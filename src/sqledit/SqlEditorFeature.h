#pragma once

namespace tarnwell {

// Registers the SQL editor window with the strip's "SQL Editor..." command.
void installSqlEditorFeatures();

} // namespace tarnwell
