/*
 * Loads the rest of a partly fetched result set into the model, then passes it to exportRows,
 * which writes only what the model holds.
 */
#include "sqledit/EveryRowExport.h"

#include "db/IBDataSet.h"
#include "db/ResultSetModel.h"

namespace tarnwell {

ExportResult exportEveryRow(ResultSetModel& model, const TExportType& type,
                            const QStringList& columns, const QString& fileName, QString* error) {
    // Only rows are fetched that will be written.
    if (!columns.isEmpty() && type.format == 0) {
        // The check below takes any error text as a failed fetch, so one left by an earlier
        // operation must go first.
        model.clearError();
        while (model.canFetchMore({}))
            model.fetchMore({});
        const IBDataSet* ds = model.dataSet();
        // The end of the loop alone does not prove that the last row arrived.
        if (!model.lastError().isEmpty() || (ds && (ds->rowsCut() || !ds->allFetched()))) {
            if (error)
                *error =
                    QStringLiteral("Only %1 rows could be read (%2), so the file was not "
                                   "written.")
                        .arg(model.rowCount())
                        .arg(model.lastError().isEmpty() ? QStringLiteral("the connection was lost")
                                                         : model.lastError());
            return ExportResult::RowsMissing;
        }
    }
    return exportRows(&model, type, columns, fileName, error);
}

} // namespace tarnwell
