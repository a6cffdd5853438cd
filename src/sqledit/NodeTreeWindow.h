#pragma once

#include "shell/TarnwellWindow.h"

#include <QTreeWidget>

class QAction;
class QMenu;
class QPlainTextEdit;
class QSplitter;

namespace tarnwell {

// TNodeData of a tree node: its image (1 folder, 10 snippet or syntax entry),
// title and the text shown and dropped into editors.
struct TNodeData {
    int ImageIndex = 10;
    QString Title;
    QString Text;
};
inline constexpr int kFolderImage = 1;
inline constexpr int kEntryImage = 10;
void setNodeData(QTreeWidgetItem* item, const TNodeData& data);
TNodeData nodeData(const QTreeWidgetItem* item);

// A tree whose nodes drag their text into the editors (as DropText reads it).
class NodeTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit NodeTree(QWidget* parent = nullptr);

protected:
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
};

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
