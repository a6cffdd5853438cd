#pragma once

namespace tarnwell {

// Registers Tools > Metadata Extract... with the strip.
void installExtractFeatures();

} // namespace tarnwell
