#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QAbstractItemModel;

namespace tarnwell {

class ReportCanvas;

// Which of a result set's columns fit across the page, left to right, and how
// wide each is: the larger of its heading's width and its display width in "W"
// widths plus 6. A column that does not fit is left out and the next one tried.
struct ResultColumnLayout {
    struct Placed {
        int column; // model column
        int x;      // from the table's left edge
        int width;
    };
    std::vector<Placed> placed;
    QStringList leftOut; // headings of the columns that did not fit
};
ResultColumnLayout layoutResultColumns(const std::vector<int>& widths, const QStringList& headings,
                                       int pageWidth);

// The rows of the model as a ruled table under the title, fetching the rows the
// model has not fetched yet. The last page names the columns left out.
void drawResultSetReport(ReportCanvas& canvas, const QString& title, QAbstractItemModel& model);

// A plain text (a statement) under the title.
void drawTextReport(ReportCanvas& canvas, const QString& title, const QString& text);

} // namespace tarnwell
