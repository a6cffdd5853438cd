/*
 * Creates three labels inside the main window's status bar and hands them to the caller through
 * its array.
 */
#include "textedit/EditorStatusBar.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace tarnwell {

QStatusBar* addEditorStatusPanels(QMainWindow* window, QLabel* (&panels)[3], PanelFrames frames) {
    // QMainWindow creates the bar on the first call, and the bar then owns the labels as their
    // parent.
    QStatusBar* bar = window->statusBar();
    const int widths[3] = {65, 90, 50};
    for (int i = 0; i < 3; ++i) {
        panels[i] = new QLabel(bar);
        panels[i]->setMinimumWidth(widths[i]);
        const bool boxed = frames == PanelFrames::Boxed;
        if (boxed)
            panels[i]->setFrameShape(QFrame::StyledPanel);
        bar->addWidget(panels[i], boxed && i == 2 ? 1 : 0);
    }
    return bar;
}

} // namespace tarnwell
