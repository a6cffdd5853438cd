#pragma once

#include <functional>

class QWidget;

namespace tarnwell {

// Shows the window make returns (none: nothing); a failed catalogue read is
// shown in an error box, not thrown into the explorer's event handler.
void showEditor(const std::function<QWidget*()>& make);

// Registers the exception, generator and UDF editors and the domain dialog
// with the explorer's openers (open and new).
void installSimpleEditorOpeners();

} // namespace tarnwell
