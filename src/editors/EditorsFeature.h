#pragma once

namespace tarnwell {

// Registers what the object editors offer the other subsystems: the drop
// object dialog behind the explorer's Drop, the editors behind its Open and New.
void installObjectEditorFeatures();

} // namespace tarnwell
