/*
 * Asks for a folder and a name, then writes a text as a snippet there. captureCodeSnippet() runs
 * the dialog modally, and accept() checks the input and records the folder path before it lets the
 * dialog close. The path is read back from the tree by snippetNodePath(), which relies on the
 * parent links that addSnippetNodes() builds. The store can still refuse the write after the
 * dialog has closed, so errors are caught in both places.
 */
#include "sqledit/TfrmSaveSnippetAs.h"

#include "shell/Help.h"
#include "shell/WindowOperations.h"
#include "sqledit/NodeTree.h"
#include "sqledit/SnippetStore.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tarnwell {

namespace {

void showError(QWidget* parent, const QString& message) {
    QMessageBox::critical(parent, QStringLiteral("Error"), message);
}

} // namespace

// Recurses depth first, so children keep the order they have in the node. A null parent makes a
// top-level item. A snippet gets ".snp" added in its node data, while the visible text stays the
// bare name.
QTreeWidgetItem* addSnippetNodes(QTreeWidget* tree, QTreeWidgetItem* parent,
                                 const SnippetNode& node) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, node.name);
    setNodeData(item, {node.folder ? kFolderImage : kEntryImage,
                       node.folder ? node.name : node.name + QStringLiteral(".snp"), node.text});
    for (const SnippetNode& child : node.children)
        addSnippetNodes(tree, item, child);
    return item;
}

// Climbs to the item without a parent and leaves that one out: for root > A > B it returns {"A",
// "B"}. A null item also gives an empty list.
QStringList snippetNodePath(const QTreeWidgetItem* item) {
    QStringList names;
    for (; item && item->parent(); item = item->parent())
        names.prepend(item->text(0));
    return names;
}

TfrmSaveSnippetAs::TfrmSaveSnippetAs(QWidget* parent)
    : QDialog(parent), tvFolder(new QTreeWidget(this)), edSnippetName(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Save Snippet As..."));
    setObjectName(QStringLiteral("frmSaveSnippetAs"));
    tvFolder->setObjectName(QStringLiteral("tvFolder"));
    tvFolder->setHeaderHidden(true);
    edSnippetName->setObjectName(QStringLiteral("edSnippetName"));

    QTreeWidgetItem* root =
        addSnippetNodes(tvFolder, nullptr, SnippetStore::inDataFolder().readFolders());
    root->setExpanded(true);
    // With the root preselected, a user who just types a name saves at the top level, with an
    // empty folder path.
    tvFolder->setCurrentItem(root);

    auto* buttons = new QDialogButtonBox(this);
    const DialogButtons row = addOkCancelHelp(this, buttons, 62);
    connect(row.ok, &QPushButton::clicked, this, &TfrmSaveSnippetAs::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("In Folder:"), this));
    layout->addWidget(tvFolder, 1);
    layout->addWidget(new QLabel(QStringLiteral("Snippet Name:"), this));
    layout->addWidget(edSnippetName);
    layout->addWidget(buttons);
    resize(300, 360);
    edSnippetName->setFocus();
}

QString TfrmSaveSnippetAs::snippetName() const {
    return edSnippetName->text();
}

void TfrmSaveSnippetAs::accept() {
    QTreeWidgetItem* chosen = tvFolder->currentItem();
    // An item can stay current after it is deselected, so both conditions are tested.
    if (!chosen || !chosen->isSelected()) {
        showError(this, QStringLiteral("Specify the folder you wish to save the snippet in."));
        return;
    }
    if (edSnippetName->text().isEmpty()) {
        showError(this, QStringLiteral("You must give the snippet a name."));
        return;
    }
    // Checking the name here keeps the dialog open, so the user can correct it.
    try {
        SnippetStore::checkName(edSnippetName->text());
    } catch (const ESnippetError& e) {
        showError(this, e.message());
        return;
    }
    // Set only once all checks have passed; until then folder() is empty.
    m_folder = snippetNodePath(chosen);
    QDialog::accept();
}

bool captureCodeSnippet(QWidget* parent, const QString& text) {
    TfrmSaveSnippetAs dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The dialog is already closed here, so a failed write is reported over the parent and the
    // caller gets false.
    try {
        SnippetStore::inDataFolder().saveSnippet(dialog.folder(), dialog.snippetName(), text);
    } catch (const ESnippetError& e) {
        showError(parent, e.message());
        return false;
    }
    refreshCodeSnippets();
    return true;
}

} // namespace tarnwell
