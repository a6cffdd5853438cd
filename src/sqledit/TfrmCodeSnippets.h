#pragma once

#include "sqledit/NodeTreeWindow.h"

namespace tarnwell {

class SnippetStore;

// The Code Snippets tool window: the snippet folder tree, the chosen
// snippet's text, and the pop-up that manages folders and snippets.
class TfrmCodeSnippets : public NodeTreeWindow {
    Q_OBJECT
public:
    explicit TfrmCodeSnippets(QWidget* parent = nullptr);

    int helpContext() const override { return 57; }
    // Rebuilds the tree from the snippet folder.
    void reloadCatalogue() override;

    void NewFolder1Click();
    void DeleteFolder1Click();
    void DeleteSnippet1Click();
    void Rename1Click();

    QMenu* mnuPopup = nullptr;
    QAction* actNewFolder = nullptr;
    QAction* actDeleteFolder = nullptr;
    QAction* actDeleteSnippet = nullptr;
    QAction* actRename = nullptr;
    QAction* actClose = nullptr;

private:
    void popupOpening();
    bool isFolder(const QTreeWidgetItem* item) const;
    bool isRoot(const QTreeWidgetItem* item) const;
    bool confirm(const QString& question);
    // Runs a store operation; a refusal or failure is shown, and false returned.
    bool attempt(const std::function<void(const SnippetStore&)>& operation);
};

} // namespace tarnwell
