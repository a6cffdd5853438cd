#pragma once

namespace tarnwell {

// The entry sequence: application set-up, settings, the main window, the event loop.
int runApplication(int argc, char* argv[]);

} // namespace tarnwell
