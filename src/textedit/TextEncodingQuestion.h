#pragma once

#include "core/TextFile.h"

#include <optional>

class QWidget;

namespace tarnwell {

// Save To File of a text read in another encoding than UTF-8: asks whether to
// write it in that encoding again (Yes), as UTF-8 (No) or not at all (Cancel).
// A text the old encoding cannot hold may only go out as UTF-8 (Yes) or not
// at all. UTF-8 texts are written as they are, without a question.
std::optional<TextEncoding> chooseSaveEncoding(QWidget* parent, const QString& fileName,
                                               const QString& text, const TextEncoding& readIn);

} // namespace tarnwell
