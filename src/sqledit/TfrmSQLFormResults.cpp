// The SQL editor's files, search, bookmarks, drops, row export and blob viewer.
#include "core/PrintHooks.h"
#include "core/Workspace.h"
#include "db/IBDataSet.h"
#include "db/IBError.h"
#include "db/ResultSetModel.h"
#include "sqledit/EditorDropTarget.h"
#include "sqledit/EditorMenus.h"
#include "sqledit/ResultRowActions.h"
#include "sqledit/ResultStatus.h"
#include "sqledit/TfrmSQLForm.h"
#include "textedit/EditorFiles.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QTableView>
#include <QTreeWidget>

namespace tarnwell {

// An empty name means that nothing was saved. keepText() is then skipped, so the text still counts
// as unsaved.
void TfrmSQLForm::saveTextToFile() {
    const QString file = saveEditorToFile(edSQLStatement, this);
    if (!file.isEmpty())
        keepText(file);
}

void TfrmSQLForm::openTextFromFile() {
    const QString file = openEditorFromFile(edSQLStatement, this);
    if (!file.isEmpty())
        keepText(file);
}

// Without a file name only the comparison text is renewed and the window keeps the file it had.
void TfrmSQLForm::keepText(const QString& fileName) {
    m_keptText = edSQLStatement->text();
    if (!fileName.isEmpty())
        m_fileName = fileName;
}

// Compares the whole text and not a change flag, so typing a character and deleting it again
// leaves nothing to save.
bool TfrmSQLForm::hasUnsavedText() const {
    return edSQLStatement->text() != m_keptText;
}

// The questions come in a fixed order: running statement, open transaction, unsaved text. A
// refusal at any of them keeps the window open, but a transaction ended in the second step stays
// ended even if the user then cancels the third.
bool TfrmSQLForm::mayClose() {
    if (!mayStopRunning() || !mayEndTransaction())
        return false;
    if (!hasUnsavedText())
        return true;
    const QString name = m_fileName.isEmpty() ? windowTitle() : QFileInfo(m_fileName).fileName();
    switch (askSaveChanges(name)) {
    case QMessageBox::Yes: {
        pgSQLStatement->setCurrentIndex(0);
        // A known file is overwritten without asking for a name. An empty choice or a failed save
        // returns false, so the window does not close over text that was not written.
        const QString file = m_fileName.isEmpty() ? chooseTextFileToSave(this) : m_fileName;
        if (file.isEmpty() || !saveEditorText(this, edSQLStatement, file))
            return false;
        keepText(file);
        return true;
    }
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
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

void TfrmSQLForm::dropAt(const QMimeData* mime, const QPoint& viewportPoint) {
    m_dropTarget->dropAt(mime, viewportPoint);
}

void TfrmSQLForm::onGridError(const QString& message) {
    // A refused edit: the message joins the list, the cell keeps the user's text.
    addResultRow({ResultMessage::Error, message.simplified()});
    lstResults->setCurrentItem(lstResults->topLevelItem(lstResults->topLevelItemCount() - 1));
}

void TfrmSQLForm::updateFetchedRows() {
    IBDataSet* ds = mdlSQLStatement->dataSet();
    if (!ds || !ds->isOpen()) {
        lblFetched->clear();
        return;
    }
    // The count shown is the grid's, which can lag behind the dataset: with 500 rows fetched and
    // 200 in the grid, the rows do not count as all, even if the server has no more.
    const int rows = mdlSQLStatement->rowCount();
    // Rows kept from a lost connection are not all there are.
    const bool all = ds->allFetched() && ds->database()->connected() && ds->fetchedRows() <= rows;
    lblFetched->setText(fetchedRowsText(rows, all));
}

// Works in two stages: the dataset fetches everything from the server, then the model takes those
// rows over in its own steps. After a server error the message is listed and the rows that did
// arrive are still shown.
void TfrmSQLForm::fetchToLastRow() {
    IBDataSet* ds = mdlSQLStatement->dataSet();
    if (!ds || !ds->isOpen())
        return;
    try {
        ds->fetchAll(); // with the busy cursor
    } catch (const EIBError& e) {
        onGridError(e.message());
    }
    while (mdlSQLStatement->canFetchMore({}))
        mdlSQLStatement->fetchMore({});
    updateFetchedRows();
    const int last = mdlSQLStatement->rowCount() - 1;
    // An empty result gives -1 here and has no row to go to.
    if (last < 0)
        return;
    // Without a current cell the column is -1, which becomes the first column.
    const int column = qMax(0, grdSQLStatement->currentIndex().column());
    const QModelIndex target = mdlSQLStatement->index(last, column);
    grdSQLStatement->setCurrentIndex(target);
    grdSQLStatement->scrollTo(target);
    fitGridColumns(true);
}

void TfrmSQLForm::grdSQLStatementDblClick() {
    showResultCell(this, mdlSQLStatement, grdSQLStatement->currentIndex());
}

void TfrmSQLForm::saveResultRows() {
    saveResultRowsToFile(this, mdlSQLStatement, grdSQLStatement);
}

} // namespace tarnwell
