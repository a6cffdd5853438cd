#pragma once

namespace tarnwell {

// Registers the exception, generator and UDF editors and the domain dialog
// with the explorer's openers (open and new).
void installSimpleEditorOpeners();

} // namespace tarnwell
