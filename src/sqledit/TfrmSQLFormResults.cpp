// The SQL editor's files, search, bookmarks, drops, row export and blob viewer.
#include "projects/BusyCursor.h"
#include "projects/IBDataSet.h"
#include "projects/IBError.h"
#include "projects/ResultSetModel.h"
#include "shell/Workspace.h"
#include "sqledit/DropText.h"
#include "sqledit/EditorFiles.h"
#include "sqledit/ResultExport.h"
#include "sqledit/ResultStatus.h"
#include "sqledit/SyntaxMemoWithStuff.h"
#include "sqledit/TfrmBlobViewer.h"
#include "sqledit/TfrmSQLForm.h"
#include "sqledit/TfrmSaveFileFormat.h"

#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QTableView>
#include <QTreeWidget>

namespace tarnwell {

namespace {

void information(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, QStringLiteral("Information"), text);
}

} // namespace

void TfrmSQLForm::saveTextToFile() {
    const QString file = chooseTextFileToSave(this);
    if (!file.isEmpty() && saveEditorText(this, edSQLStatement, file))
        keepText(file);
}

void TfrmSQLForm::openTextFromFile() {
    if (edSQLStatement->length() > 0 &&
        QMessageBox::question(this, QStringLiteral("Confirm"),
                              QStringLiteral("Opening from a text file will clear the current "
                                             "contents of the editor. Are you sure you want to "
                                             "do this?"),
                              QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) != QMessageBox::Yes)
        return;
    const QString file = chooseTextFileToOpen(this);
    if (!file.isEmpty() && openEditorText(this, edSQLStatement, file))
        keepText(file);
}

void TfrmSQLForm::keepText(const QString& fileName) {
    m_keptText = edSQLStatement->text();
    if (!fileName.isEmpty())
        m_fileName = fileName;
}

bool TfrmSQLForm::hasUnsavedText() const {
    return edSQLStatement->text() != m_keptText;
}

bool TfrmSQLForm::mayClose() {
    if (!hasUnsavedText())
        return true;
    const QString name = m_fileName.isEmpty() ? windowTitle() : QFileInfo(m_fileName).fileName();
    switch (askSaveChanges(name)) {
    case QMessageBox::Yes: {
        pgSQLStatement->setCurrentIndex(0);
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

void TfrmSQLForm::setBookmark() {
    for (int i = 0; i < TSyntaxMemoWithStuff::kBookmarkCount; ++i) {
        if (!edSQLStatement->isBookmarkSet(i)) {
            const QPoint caret = edSQLStatement->caretXY();
            edSQLStatement->setBookmark(i, caret.y(), caret.x());
            return;
        }
    }
    information(this, QStringLiteral("There are no unassigned Bookmarks."));
}

void TfrmSQLForm::dropAt(const QMimeData* data, const QPoint& viewportPoint) {
    const QPoint at = edSQLStatement->dropPosition(viewportPoint);
    if (at.y() > 0)
        edSQLStatement->setCaretXY(at.x(), at.y());
    QString text;
    {
        BusyCursor busy;
        text = dropText(data, qrySQLStatement->database());
    }
    if (!text.isEmpty())
        edSQLStatement->insertAtCaret(text);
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
    const int rows = mdlSQLStatement->rowCount();
    lblFetched->setText(fetchedRowsText(rows, ds->allFetched() && ds->fetchedRows() <= rows));
}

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
    if (last < 0)
        return;
    const int column = qMax(0, grdSQLStatement->currentIndex().column());
    const QModelIndex target = mdlSQLStatement->index(last, column);
    grdSQLStatement->setCurrentIndex(target);
    grdSQLStatement->scrollTo(target);
    fitGridColumns(true);
}

void TfrmSQLForm::grdSQLStatementDblClick() {
    const QModelIndex index = grdSQLStatement->currentIndex();
    IBDataSet* ds = mdlSQLStatement->dataSet();
    if (!index.isValid() || !ds || !ds->isOpen())
        return;
    const FieldKind kind = ds->fieldInfo(index.column()).kind;
    if (kind == FieldKind::Blob) {
        information(
            this, QStringLiteral("Blob Viewers for these subtypes have not yet been implemented."));
        return;
    }
    if (kind != FieldKind::Memo)
        return;
    const bool editable = ds->canModify();
    TfrmBlobViewer viewer(mdlSQLStatement->data(index, Qt::EditRole).toString(), editable, this);
    if (viewer.exec() == QDialog::Accepted && editable)
        mdlSQLStatement->setData(index, viewer.text(), Qt::EditRole);
}

void TfrmSQLForm::saveResultRows() {
    IBDataSet* ds = mdlSQLStatement->dataSet();
    if (!ds || !ds->isOpen())
        return;
    QStringList columns;
    for (int c = 0; c < ds->fieldCount(); ++c)
        columns << ds->fieldName(c);
    TfrmSaveFileFormat format(columns, this);
    if (format.exec() != QDialog::Accepted)
        return;
    const TExportType type = format.exportType();
    const QStringList chosen = format.checkedColumns();
    const QString file = chooseTextFileToSave(this);
    if (file.isEmpty())
        return;
    ExportResult result;
    QString error;
    {
        BusyCursor busy;
        // Every row goes to the file, not only those the grid has shown so far.
        if (!chosen.isEmpty() && type.format == 0) {
            while (mdlSQLStatement->canFetchMore({}))
                mdlSQLStatement->fetchMore({});
        }
        result = exportRows(mdlSQLStatement, type, chosen, file, &error);
    }
    grdSQLStatement->scrollToTop();
    switch (result) {
    case ExportResult::NoColumns:
        information(this, QStringLiteral("There are no Columns to Export."));
        break;
    case ExportResult::NoRows:
        information(this, QStringLiteral("There are no Rows to Export."));
        break;
    case ExportResult::NotImplemented:
        information(this,
                    QStringLiteral("This Export Type will be implemented in another release."));
        break;
    case ExportResult::FileError:
        QMessageBox::critical(this, QStringLiteral("Error"), error);
        break;
    default:
        break;
    }
}

} // namespace tarnwell
