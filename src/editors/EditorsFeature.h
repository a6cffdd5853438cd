#pragma once

namespace tarnwell {

// Registers what the object editors offer the other subsystems: the drop
// object dialog behind the explorer's Drop.
void installObjectEditorFeatures();

} // namespace tarnwell
