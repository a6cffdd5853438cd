#pragma once

#include <functional>

namespace tarnwell {

// SIGTERM, SIGINT and SIGHUP end the program after the editing windows' texts
// are written to the recovery store, so they are offered back at the next
// start. Without this the Firebird client library takes these signals itself:
// it shuts its attachments down and leaves the program running without them.
//
// The handler only writes to a pipe; the rest runs on the GUI thread. end is
// called there with the exit status (128 + the signal); the default ends the
// process at once, as the signal would have. Safe to call again (the latest
// end holds). Unix only; elsewhere nothing is installed.
void installTerminationSignals(std::function<void(int status)> end = {});

} // namespace tarnwell
