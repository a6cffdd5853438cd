/*
 * Shows the snippet store as a tree and changes it through a popup menu. Each command takes the
 * current tree item, asks the user for a name or a confirmation, runs the store operation through
 * attempt(), and changes the tree only when that succeeded, so tree and disk stay in step without
 * a reload. The whole tree is read once, at construction, and again whenever reloadCatalogue() is
 * called.
 */
#include "sqledit/TfrmCodeSnippets.h"

#include "sqledit/NodeTree.h"
#include "sqledit/SnippetStore.h"
#include "sqledit/TfrmInputDialog.h"
#include "sqledit/TfrmSaveSnippetAs.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>

namespace tarnwell {

TfrmCodeSnippets::TfrmCodeSnippets(QWidget* parent)
    : NodeTreeWindow(WindowKind::CodeSnippets, 0.75, parent) {
    setWindowTitle(QStringLiteral("Code Snippets"));
    setObjectName(QStringLiteral("frmCodeSnippets"));
    tree()->setObjectName(QStringLiteral("tvCodeSnippets"));
    memo()->setObjectName(QStringLiteral("memCodeSnippets"));
    // Editing a label in place would change the tree without renaming the file, so renaming goes
    // through Rename1Click().
    tree()->setEditTriggers(QAbstractItemView::NoEditTriggers);

    mnuPopup = createPopup();
    actNewFolder = mnuPopup->addAction(QStringLiteral("New Folder..."), this,
                                       &TfrmCodeSnippets::NewFolder1Click);
    actDeleteFolder = mnuPopup->addAction(QStringLiteral("Delete Folder"), this,
                                          &TfrmCodeSnippets::DeleteFolder1Click);
    actDeleteSnippet = mnuPopup->addAction(QStringLiteral("Delete Snippet"), this,
                                           &TfrmCodeSnippets::DeleteSnippet1Click);
    actRename =
        mnuPopup->addAction(QStringLiteral("Rename"), this, &TfrmCodeSnippets::Rename1Click);
    mnuPopup->addSeparator();
    actClose = mnuPopup->addAction(QStringLiteral("Close"), this, &QWidget::close);
    // The enabled states depend on the current item, so they are worked out again each time the
    // menu opens.
    connect(mnuPopup, &QMenu::aboutToShow, this, &TfrmCodeSnippets::popupOpening);
    reloadCatalogue();
}

// Runs one operation on a newly made store, whose constructor also tries to recreate a missing
// root folder. A store error is shown here, so on false the caller just returns without reporting
// anything.
bool TfrmCodeSnippets::attempt(const std::function<void(const SnippetStore&)>& operation) {
    try {
        operation(SnippetStore::inDataFolder());
        return true;
    } catch (const ESnippetError& e) {
        QMessageBox::critical(this, QStringLiteral("Error"), e.message());
        return false;
    }
}

bool TfrmCodeSnippets::confirm(const QString& question) {
    return QMessageBox::question(this, QStringLiteral("Confirm"), question,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void TfrmCodeSnippets::reloadCatalogue() {
    tree()->clear();
    // readTree() finishes before any item is added, so if it throws, the tree stays empty rather
    // than half filled.
    attempt([this](const SnippetStore& store) {
        addSnippetNodes(tree(), nullptr, store.readTree())->setExpanded(true);
    });
}

// Folders are told from snippets by their image index, so a folder item must carry kFolderImage. A
// null item gives false, which lets callers pass currentItem() unchecked.
bool TfrmCodeSnippets::isFolder(const QTreeWidgetItem* item) const {
    return item && nodeData(item).ImageIndex == kFolderImage;
}

// Both tests are needed: a subfolder may also be called "snippets", but it has a parent and is not
// the root.
bool TfrmCodeSnippets::isRoot(const QTreeWidgetItem* item) const {
    return item && !item->parent() && item->text(0).toUpper() == QLatin1String("SNIPPETS");
}

// The click handlers repeat these conditions, so a call that does not come from the menu does
// nothing on an unsuitable item.
void TfrmCodeSnippets::popupOpening() {
    const QTreeWidgetItem* node = tree()->currentItem();
    actNewFolder->setEnabled(isFolder(node));
    actDeleteFolder->setEnabled(isFolder(node) && !isRoot(node));
    actDeleteSnippet->setEnabled(node && !isFolder(node));
    actRename->setEnabled(node && !isRoot(node));
}

void TfrmCodeSnippets::NewFolder1Click() {
    QTreeWidgetItem* parent = tree()->currentItem();
    if (!isFolder(parent))
        return;
    QString name;
    if (!TfrmInputDialog::ask(this, QStringLiteral("New Folder"),
                              QStringLiteral("Enter a name for the new folder"), name))
        return;
    if (!attempt([&](const SnippetStore& s) { s.createFolder(snippetNodePath(parent), name); }))
        return;
    // Adds just the new, empty folder under its parent instead of reading the store again.
    addSnippetNodes(tree(), parent, {name, true, {}, {}});
    parent->setExpanded(true);
}

void TfrmCodeSnippets::DeleteFolder1Click() {
    QTreeWidgetItem* node = tree()->currentItem();
    if (!isFolder(node) || isRoot(node))
        return;
    // The order matters: the store is asked only after a Yes, and the item goes only after the
    // store succeeded. Deleting a QTreeWidgetItem takes it out of the tree together with its
    // children.
    if (confirm(QStringLiteral("Are you sure you wish to delete the folder \"") + node->text(0) +
                QStringLiteral("\" and its contents?")) &&
        attempt([&](const SnippetStore& s) { s.deleteFolder(snippetNodePath(node)); }))
        delete node;
}

void TfrmCodeSnippets::DeleteSnippet1Click() {
    QTreeWidgetItem* node = tree()->currentItem();
    if (!node || isFolder(node))
        return;
    if (confirm(QStringLiteral("Are you sure you wish to delete the snippet \"") + node->text(0) +
                QStringLiteral("\"?")) &&
        attempt([&](const SnippetStore& s) { s.deleteSnippet(snippetNodePath(node)); }))
        delete node;
}

void TfrmCodeSnippets::Rename1Click() {
    QTreeWidgetItem* node = tree()->currentItem();
    if (!node || isRoot(node))
        return;
    QString name = node->text(0);
    // The name starts as the current one. An unchanged name has to stop here, because rename()
    // would find the target already existing and report an error.
    if (!TfrmInputDialog::ask(this, QStringLiteral("Rename Folder/Snippet"),
                              QStringLiteral("Enter a new name for the folder/snippet"), name) ||
        name == node->text(0))
        return;
    // The store needs this flag to choose the path: "left" is the file left.snp as a snippet but
    // plain left as a folder.
    const bool folder = isFolder(node);
    if (!attempt([&](const SnippetStore& s) { s.rename(snippetNodePath(node), folder, name); }))
        return;
    node->setText(0, name);
    TNodeData renamed = nodeData(node);
    // The stored title of a snippet keeps the extension while the label omits it: after renaming
    // to "right" the label is "right" and the title "right.snp". A folder has the same text in
    // both.
    renamed.Title = folder ? name : name + QStringLiteral(".snp");
    setNodeData(node, renamed);
}

} // namespace tarnwell
