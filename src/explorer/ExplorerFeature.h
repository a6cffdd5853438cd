#pragma once

namespace tarnwell {

// Registers the database explorer's window factory with the strip.
void installExplorerFeatures();

} // namespace tarnwell
