#pragma once

namespace tarnwell {

// Registers every subsystem's command handlers, window factories, editor
// openers and print hooks: the one place that knows them all.
void installFeatures();

} // namespace tarnwell
