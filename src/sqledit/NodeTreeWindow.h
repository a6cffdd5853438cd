#pragma once

#include "shell/TarnwellWindow.h"
#include "sqledit/NodeTree.h"

class QAction;
class QMenu;
class QPlainTextEdit;
class QSplitter;

namespace tarnwell {

// The geometry the snippet and syntax help windows share under
// Settings\SynHelp. Missing values are written first with the defaults.
struct SynHelpGeometry {
    int Left = 0;
    int Top = 0;
    int Width = 238;
    int Height = 370;
    bool OnTop = true;
    int SplitterPos = 0;

    // splitterShare: the default tree height as a part of the window height.
    static SynHelpGeometry load(double splitterShare);
    void save() const;
};

// Base of the Code Snippets and Syntax Help tool windows: a tree above a
// read-only text, the shared geometry and the Stay On Top toggle.
class NodeTreeWindow : public TarnwellWindow {
    Q_OBJECT
public:
    NodeTreeWindow(WindowKind kind, double splitterShare, QWidget* parent = nullptr);

    NodeTree* tree() const { return m_tree; }
    QPlainTextEdit* memo() const { return m_memo; }
    QAction* stayOnTopAction() const { return m_onTop; }
    void setStayOnTop(bool on);

protected:
    void closeEvent(QCloseEvent* e) override;
    // Adds "Stay On Top" (first) to the pop-up; the window adds its own items
    // and "Close".
    QMenu* createPopup();

private:
    NodeTree* m_tree;
    QPlainTextEdit* m_memo;
    QSplitter* m_splitter;
    QAction* m_onTop = nullptr;
};

} // namespace tarnwell
