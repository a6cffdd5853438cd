/*
 * Builds a tree with one root per data file and one child per syntax entry, the entry's text being
 * kept in the child's node data. Both files are read once, in the constructor, after the window
 * and its popup menu are set up.
 */
#include "sqledit/TfrmSyntaxHelp.h"

#include "core/DataPaths.h"
#include "sqledit/NodeTree.h"
#include "sqledit/SyntaxHelpFile.h"

#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>

namespace tarnwell {

TfrmSyntaxHelp::TfrmSyntaxHelp(QWidget* parent)
    : NodeTreeWindow(WindowKind::SyntaxHelp, 0.5, parent) {
    setWindowTitle(QStringLiteral("Syntax Help"));
    setObjectName(QStringLiteral("frmSyntaxHelp"));
    tree()->setObjectName(QStringLiteral("tvSyntaxHelp"));
    memo()->setObjectName(QStringLiteral("memSyntaxHelp"));
    mnuPopup = createPopup();
    mnuPopup->addSeparator();
    mnuPopup->addAction(QStringLiteral("Close"), this, &QWidget::close);
    // A file that cannot be opened is reported inside loadFile() and does not stop the next one.
    // An exception does: if the first load throws, the second is skipped, but the window still
    // opens.
    try {
        loadFile(QStringLiteral("sqlref.dta"), QStringLiteral("SQL Syntax"));
        loadFile(QStringLiteral("fnref.dta"), QStringLiteral("Function Syntax"));
    } catch (const std::exception& e) {
        QMessageBox::critical(this, QStringLiteral("Error"),
                              QStringLiteral("Unexpexcted Error: ") + QString::fromUtf8(e.what()));
    }
}

void TfrmSyntaxHelp::loadFile(const QString& fileName, const QString& rootTitle) {
    QList<SyntaxEntry> entries;
    int lines = 0;
    if (!readSyntaxFile(dataFile(fileName), entries, &lines)) {
        QMessageBox::critical(this, QStringLiteral("Error"),
                              QStringLiteral("Unable to open the SQL Reference data file."));
        return;
    }
    // An empty file adds no root at all, while a file with lines but no entries still gets a bare
    // root.
    if (lines == 0)
        return;
    auto* root = new QTreeWidgetItem(tree(), {rootTitle});
    setNodeData(root, {kFolderImage, rootTitle, {}});
    for (const SyntaxEntry& e : entries) {
        auto* item = new QTreeWidgetItem(root, {e.title});
        setNodeData(item, {kEntryImage, e.title, e.text});
    }
}

} // namespace tarnwell
