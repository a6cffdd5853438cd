// The SQL editor's files, search, bookmarks, drops, row export and blob viewer.
#include "projects/ResultSetModel.h"
#include "shell/PrintHooks.h"
#include "shell/Workspace.h"
#include "sqledit/EditorDropTarget.h"
#include "sqledit/EditorFiles.h"
#include "sqledit/EditorMenus.h"
#include "sqledit/ResultRowActions.h"
#include "sqledit/SyntaxMemoWithStuff.h"
#include "sqledit/TfrmSQLForm.h"

#include <QTableView>
#include <QTreeWidget>

namespace tarnwell {

void TfrmSQLForm::saveTextToFile() {
    saveEditorToFile(edSQLStatement, this);
}

void TfrmSQLForm::openTextFromFile() {
    openEditorFromFile(edSQLStatement, this);
}

void TfrmSQLForm::saveShownPage() {
    if (onResultsView())
        saveResultRows();
    else
        saveTextToFile();
}

void TfrmSQLForm::printShownPage(bool preview) {
    setStatus(2, QStringLiteral("Preparing to Print..."));
    if (onResultsView()) {
        if (qrySQLStatement->isOpen()) {
            if (!preview)
                setStatus(2, QStringLiteral("Spooling to Printer..."));
            printResultSet(QStringLiteral("SQL Result Set"), *mdlSQLStatement, preview, this);
        }
    } else if (edSQLStatement->length() > 0) {
        printText(QStringLiteral("SQL Statement"), edSQLStatement->text(), preview, this);
    }
    setStatus(2, QString());
}

void TfrmSQLForm::setBookmark() {
    setFreeBookmark(edSQLStatement, this);
}

void TfrmSQLForm::dropAt(const QMimeData* data, const QPoint& viewportPoint) {
    m_dropTarget->dropAt(data, viewportPoint);
}

void TfrmSQLForm::onGridError(const QString& message) {
    // A refused edit: the message joins the list, the cell keeps the user's text.
    addResultRow({ResultMessage::Error, message.simplified()});
    lstResults->setCurrentItem(lstResults->topLevelItem(lstResults->topLevelItemCount() - 1));
}

void TfrmSQLForm::grdSQLStatementDblClick() {
    showResultCell(this, mdlSQLStatement, grdSQLStatement->currentIndex());
}

void TfrmSQLForm::saveResultRows() {
    saveResultRowsToFile(this, mdlSQLStatement, grdSQLStatement);
}

} // namespace tarnwell
