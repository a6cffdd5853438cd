#pragma once

#include "sqledit/ResultExport.h"

namespace tarnwell {

class ResultSetModel;

// Fetches every row of the result set first, then writes them as exportRows does;
// when not every row can be read (the connection was lost) nothing is written and
// the result is RowsMissing.
ExportResult exportEveryRow(ResultSetModel& model, const TExportType& type,
                            const QStringList& columns, const QString& fileName,
                            QString* error = nullptr);

} // namespace tarnwell
