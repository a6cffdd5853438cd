#pragma once

class QModelIndex;
class QTableView;
class QWidget;

namespace tarnwell {

class ResultSetModel;

// Double-click on a result cell: text blobs open in the blob viewer
// (editable, and written back, only when the rows are live); other blobs
// get a notice.
void showResultCell(QWidget* parent, ResultSetModel* model, const QModelIndex& index);

// Save To File on a result grid: the format dialog over every column, the
// file dialog, then every row of the chosen columns written out.
void saveResultRowsToFile(QWidget* parent, ResultSetModel* model, QTableView* grid);

} // namespace tarnwell
