#pragma once

#include <QStringList>

namespace tarnwell {

// Makes Tahoma and Lucida Console available to the program: where a family is
// not installed, the font files of the data folder ("tahoma.ttf",
// "tahomabd.ttf", "lucon.ttf") are registered for this process only; where
// those are missing too, an installed family stands in. Failures are ignored.
// Returns the file names it registered.
QStringList installProgramFonts();

} // namespace tarnwell
