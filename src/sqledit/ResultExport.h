#pragma once

#include <QString>
#include <QStringList>

class QAbstractItemModel;
class QIODevice;

namespace tarnwell {

// What the save dialog chose.
struct TExportType {
    int format = 0; // 0 "Seperated Values", 1 "Insert Statement"
    bool firstRow = true;
    QString separator = QStringLiteral(",");  // item text: ",", "TAB", "^", "~"
    QString qualifier = QStringLiteral("\""); // item text: "\"", "'", "(NONE)"
    // Binary blob values as hexadecimal text; else left out (empty fields).
    bool binaryAsHex = true;
};

enum class ExportResult {
    Written,
    NoColumns,      // "There are no Columns to Export."
    NoRows,         // "There are no Rows to Export."
    NotImplemented, // "This Export Type will be implemented in another release."
    UnknownFormat,
    FileError,   // the file could not be created or written; see error
    RowsMissing, // not every row could be read (see error): nothing was written
};

// The separator and qualifier the item texts stand for: "TAB" is a tab
// character, "(NONE)", "" and " " mean no qualifier.
QString exportSeparator(const TExportType& type);
QString exportQualifier(const TExportType& type);

// Writes the rows the model holds as delimited text (UTF-8, CR LF line ends),
// the columns whose header is in `columns` (exact names) in model order. A
// qualifier inside a value is doubled so the file reads back as the same
// values; NULL is an empty field. Text columns are qualified, numbers are not
// (a double as the shortest text that reads back as the same double), text blobs
// are written whole, binary blobs as qualified hexadecimal text or not at all
// (binaryAsHex). Types come from ResultSetModel::FieldKindRole; a model without
// it is written as text.
// The model must hold every row to be written (fetch them first).
ExportResult exportRows(const QAbstractItemModel* model, const TExportType& type,
                        const QStringList& columns, const QString& fileName,
                        QString* error = nullptr);
// The same onto an open device (no checks for columns, rows or format).
bool writeSeparatedValues(const QAbstractItemModel* model, const TExportType& type,
                          const QStringList& columns, QIODevice& device);

// One line of a delimited file split back into fields (qualifiers removed,
// doubled qualifiers undone); for checking what a file holds.
QStringList splitExportLine(const QString& line, const QString& separator,
                            const QString& qualifier);

} // namespace tarnwell
