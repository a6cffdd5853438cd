#pragma once

class QLabel;
class QMainWindow;
class QStatusBar;

namespace tarnwell {

// Boxed: each panel framed, the last one taking the rest of the bar.
enum class PanelFrames { None, Boxed };

// The three panels of an editor window's status bar (caret position,
// "Modified", "Insert"/"Overwrite"), 65, 90 and 50 pixels wide at least, in
// the window's status bar. The window fills them in.
QStatusBar* addEditorStatusPanels(QMainWindow* window, QLabel* (&panels)[3],
                                  PanelFrames frames = PanelFrames::None);

} // namespace tarnwell
