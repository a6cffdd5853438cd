#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarnwell {

struct SnippetNode;

// Fills a tree with a snippet folder tree: the root node and its folders
// (and snippets, when the node holds them), each node's TNodeData set.
QTreeWidgetItem* addSnippetNodes(QTreeWidget* tree, QTreeWidgetItem* parent,
                                 const SnippetNode& node);
// The names from below the root down to the node ({} for the root).
QStringList snippetNodePath(const QTreeWidgetItem* item);

// Capture Code Snippet: the folder to save in and the snippet's name.
class TfrmSaveSnippetAs : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSaveSnippetAs(QWidget* parent = nullptr);

    QStringList folder() const { return m_folder; }
    QString snippetName() const;

    QTreeWidget* tvFolder;
    QLineEdit* edSnippetName;

public Q_SLOTS:
    void accept() override;

private:
    QStringList m_folder;
};

// Asks where to save text as a snippet, writes it and refreshes an open Code
// Snippets window. Returns whether a snippet was written.
bool captureCodeSnippet(QWidget* parent, const QString& text);

} // namespace tarnwell
