/*
 * Carries out two actions on a result grid: viewing or editing one memo cell, and saving the rows
 * to a file. Both return without a message when there is no open data set. Saving asks for format
 * and columns, then for a file name, and hands the choices to exportEveryRow, whose result selects
 * the message shown. Cancelling either dialog ends the action before any row is fetched for it.
 */
#include "sqledit/ResultRowActions.h"

#include "db/BusyCursor.h"
#include "db/IBDataSet.h"
#include "db/ResultSetModel.h"
#include "sqledit/EveryRowExport.h"
#include "sqledit/ResultExport.h"
#include "sqledit/TfrmBlobViewer.h"
#include "sqledit/TfrmSaveFileFormat.h"
#include "textedit/EditorFiles.h"

#include <QMessageBox>
#include <QTableView>

namespace tarnwell {

namespace {

void information(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, QStringLiteral("Information"), text);
}

} // namespace

void showResultCell(QWidget* parent, ResultSetModel* model, const QModelIndex& index) {
    IBDataSet* ds = model ? model->dataSet() : nullptr;
    if (!index.isValid() || !ds || !ds->isOpen())
        return;
    // The kind comes from the data set and not from the cell text. Binary blobs get a message,
    // memos open the viewer, and other kinds do nothing.
    const FieldKind kind = ds->fieldInfo(index.column()).kind;
    if (kind == FieldKind::Blob) {
        information(parent, QStringLiteral(
                                "Blob Viewers for these subtypes have not yet been implemented."));
        return;
    }
    if (kind != FieldKind::Memo)
        return;
    const bool editable = ds->canModify();
    TfrmBlobViewer viewer(model->data(index, Qt::EditRole).toString(), editable, parent);
    // The text goes back through the model only if the viewer was accepted and the data set could
    // be modified when it opened.
    if (viewer.exec() == QDialog::Accepted && editable)
        model->setData(index, viewer.text(), Qt::EditRole);
}

void saveResultRowsToFile(QWidget* parent, ResultSetModel* model, QTableView* grid) {
    IBDataSet* ds = model ? model->dataSet() : nullptr;
    if (!ds || !ds->isOpen())
        return;
    QStringList columns;
    // The names are collected in field order; exportRows later matches the chosen ones against the
    // model's headers, with case.
    for (int c = 0; c < ds->fieldCount(); ++c)
        columns << ds->fieldName(c);
    TfrmSaveFileFormat format(columns, parent);
    if (format.exec() != QDialog::Accepted)
        return;
    const TExportType type = format.exportType();
    const QStringList chosen = format.checkedColumns();
    const QString file = chooseTextFileToSave(parent);
    if (file.isEmpty())
        return;
    // Declared outside the block because the switch needs it after the busy cursor's scope has
    // ended, so no message box opens inside that scope.
    ExportResult result;
    QString error;
    {
        BusyCursor busy;
        // Every row goes to the file, not only those the grid has shown so far.
        result = exportEveryRow(*model, type, chosen, file, &error);
    }
    grid->scrollToTop();
    switch (result) {
    case ExportResult::NoColumns:
        information(parent, QStringLiteral("There are no Columns to Export."));
        break;
    case ExportResult::NoRows:
        information(parent, QStringLiteral("There are no Rows to Export."));
        break;
    case ExportResult::NotImplemented:
        information(parent,
                    QStringLiteral("This Export Type will be implemented in another release."));
        break;
    case ExportResult::FileError:
    case ExportResult::RowsMissing:
        // Both results come with a text in error, from the file or from the fetch, and that text
        // is shown as it is.
        QMessageBox::critical(parent, QStringLiteral("Error"), error);
        break;
    default:
        break;
    }
}

} // namespace tarnwell
