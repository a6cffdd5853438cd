#pragma once

namespace tarnwell {

struct Settings;

// Writes what the options dialog edits, in three groups: the general values and
// colours (only while \Settings exists), the completion switches, then the editing
// options and the delay. Other members of values (the tutorial and query-plan
// switches, the highlighting styles, the templates) are not written here.
void writeOptions(const Settings& values);

} // namespace tarnwell
