// The SQL editor's files, search, bookmarks, drops, row export and blob viewer.
#include "projects/BusyCursor.h"
#include "projects/IBDataSet.h"
#include "projects/ResultSetModel.h"
#include "shell/PrintHooks.h"
#include "shell/Workspace.h"
#include "sqledit/EditorDropTarget.h"
#include "sqledit/EditorFiles.h"
#include "sqledit/EditorMenus.h"
#include "sqledit/ResultExport.h"
#include "sqledit/SyntaxMemoWithStuff.h"
#include "sqledit/TfrmBlobViewer.h"
#include "sqledit/TfrmSQLForm.h"
#include "sqledit/TfrmSaveFileFormat.h"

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
    const QString file = chooseSaveFile(this);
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
