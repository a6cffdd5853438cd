#pragma once

#include <QMargins>
#include <QRect>

class QObject;
class QWidget;

namespace tarnwell {

// Top-level windows are placed by their frame, title bar included, so no
// title bar ends up above the screen or over the strip's status bar. Before
// the window manager has framed a window its frame is estimated from the
// strip's; once the real frame is known the window is placed once more.
void placeByFrame(QWidget* window, const QRect& frame);

// The window manager's frame around window: its own once it has one,
// otherwise the strip's, otherwise none.
QMargins frameMarginsOf(const QWidget* window);

// The work area below the strip's frame: where windows open and where a
// maximised window goes. The whole work area without a strip.
QRect areaBelowStrip();

// Centres a dialog's frame over owner's frame, kept inside the work area.
// A dialog owned by the strip (too short to centre over) is centred over the
// window the user works in, or over the area below the strip.
void centreDialog(QWidget* dialog, QWidget* owner);

// From now on, while owner lives, every dialog and message box the program
// shows without placing it itself is centred by centreDialog() over its
// parent's window.
void installDialogCentring(QObject* owner);

} // namespace tarnwell
