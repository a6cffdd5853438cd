#pragma once

namespace tarnwell {

// Registers the SQL trace window's factory with the strip.
void installTraceFeatures();

} // namespace tarnwell
