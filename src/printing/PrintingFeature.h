#pragma once

namespace tarnwell {

// Registers File > Print Setup..., the explorer's Print items for every kind of
// object, and the print hooks the editors call.
void installPrintingFeatures();

} // namespace tarnwell
