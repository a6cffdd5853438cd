/*
 * Prints a result set as a ruled table over as many pages as its rows need, or a plain text under
 * a title. The columns are measured and chosen once, before the first row, so the table looks the
 * same on every page. Each page then draws its rows, and after them the grid and headings, when
 * the number of slots used is known. Rows are fetched from the model as the pages reach them.
 */
#include "printing/ResultSetReport.h"

#include "db/ResultSetModel.h"
#include "printing/ReportCanvas.h"
#include "printing/TTarnwellPrinter.h"

#include <QAbstractItemModel>
#include <QPen>
#include <algorithm>

namespace tarnwell {

ResultColumnLayout layoutResultColumns(const std::vector<int>& widths, const QStringList& headings,
                                       int pageWidth) {
    ResultColumnLayout layout;
    int x = 0;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        // With widths 40, 80 and 30 on a page of 100, the first goes to 0, the second would end at
        // 120 and is left out, and the third goes to 40. The comparison is strict, so a column
        // ending exactly at the page width is left out too.
        if (x + widths[i] < pageWidth) {
            layout.placed.push_back({int(i), x, widths[i]});
            x += widths[i];
        } else {
            layout.leftOut.append(headings.value(int(i)));
        }
    }
    return layout;
}

namespace {

void drawPageGrid(TTarnwellPrinter& doc, const ResultColumnLayout& layout, int top, int rowHeight,
                  int rows) {
    // front() and back() below need at least one column.
    if (layout.placed.empty())
        return;
    const int left = layout.placed.front().x;
    const int right = layout.placed.back().x + layout.placed.back().width;
    doc.setPen(QPen(Qt::black));
    // The heading's slot counts as a row, and n rows need n + 1 rules.
    for (int r = 0; r <= rows; ++r)
        doc.Line({left, top + r * rowHeight}, {right, top + r * rowHeight});
    const int bottom = top + rows * rowHeight;
    for (const auto& p : layout.placed)
        doc.Line({p.x, top}, {p.x, bottom});
    doc.Line({right, top}, {right, bottom});
}

// The room between a cell's text and its rules: 3 units on a 150 dpi printer,
// more at higher resolutions, where 3 units had neighbouring headings touch.
int sideInset(const TTarnwellPrinter& doc) {
    // At 600 dpi this gives 12 units.
    return std::max(3, doc.dpiX() / 50);
}

void drawCell(TTarnwellPrinter& doc, const ResultColumnLayout::Placed& p, int top, int rowHeight,
              const QString& text) {
    const int inset = sideInset(doc);
    // Takes off what the measuring added, two insets in width and 6 units in height, so the text
    // gets the room it was measured for.
    QRect r(p.x + inset, top + 3, p.width - 2 * inset, rowHeight - 6);
    // A wrapped value would print over the rows below it.
    doc.DrawText(text, r,
                 Qt::AlignLeft | Qt::AlignTop | TTarnwellPrinter::WordBreak |
                     TTarnwellPrinter::Clip);
}

} // namespace

void drawResultSetReport(ReportCanvas& canvas, const QString& title, QAbstractItemModel& model) {
    TTarnwellPrinter& doc = canvas.document();
    canvas.startDocument(title);
    canvas.advance(20);
    // Set before the row height and the widths are taken, as both are measured in the font in use,
    // which after the page header is still the header's.
    canvas.setBodyFont(8);
    const int rowHeight = doc.TextHeight() + 6;

    QStringList headings;
    std::vector<int> widths;
    for (int col = 0; col < model.columnCount(); ++col) {
        const QString heading = model.headerData(col, Qt::Horizontal).toString();
        const QVariant display =
            model.headerData(col, Qt::Horizontal, ResultSetModel::DisplayWidthRole);
        // A model that gives no display width gets 10 characters.
        const int chars = display.isValid() ? display.toInt() : 10;
        headings.append(heading);
        // Measured as a whole: "W" times chars, rounded once, can fall short of a
        // value of that many characters and wrap it.
        widths.push_back(std::max(doc.TextWidth(heading), doc.TextWidth(QString(chars, 'W'))) +
                         2 * sideInset(doc));
    }
    const ResultColumnLayout layout = layoutResultColumns(widths, headings, doc.pageWidth());

    int row = 0;
    auto haveRow = [&](int r) {
        // Fetches only until row r is there, so one call may load several batches or none.
        while (r >= model.rowCount() && model.canFetchMore({}))
            model.fetchMore({});
        return r < model.rowCount();
    };
    bool firstPage = true;
    // The body runs at least once, so an empty result still prints its headings.
    do {
        if (!firstPage) {
            canvas.footer();
            canvas.newPage();
            canvas.advance(doc.TextHeight());
            canvas.setBodyFont(8);
        }
        firstPage = false;
        const int top = canvas.y();
        const int slotCount = std::max(2, (doc.pageHeight() - top - 150) / rowHeight + 1);
        // The last slot's bottom must stay above the footer.
        const int fitting =
            std::max(2, std::min(slotCount, (doc.pageHeight() - 200 - top) / rowHeight));
        // Slot 0 is kept for the headings, which are drawn after the rows.
        int used = 1;
        while (used < fitting && haveRow(row)) {
            for (const auto& p : layout.placed)
                drawCell(doc, p, top + used * rowHeight, rowHeight,
                         model.data(model.index(row, p.column)).toString());
            ++used;
            ++row;
        }
        // Covers just the slots used, so a short last page has no empty ruled rows.
        drawPageGrid(doc, layout, top, rowHeight, used);
        for (const auto& p : layout.placed)
            drawCell(doc, p, top, rowHeight, headings.value(p.column));
        canvas.advance(used * rowHeight);
    } while (haveRow(row));

    if (!layout.leftOut.isEmpty()) {
        // Nothing is dropped without a word: the columns that did not fit are named.
        canvas.advance(doc.TextHeight());
        canvas.breakIfNeeded(doc.TextHeight() * 2);
        // Starts at 0 like the table, not at the canvas's Left.
        QRect r(0, canvas.y(), doc.pageWidth(), 0);
        canvas.advance(doc.DrawText(QStringLiteral("Columns left out (wider than the page): ") +
                                        layout.leftOut.join(QStringLiteral(", ")),
                                    r, Qt::AlignLeft | Qt::AlignTop | TTarnwellPrinter::WordBreak));
    }
    canvas.footer();
    canvas.finish();
}

void drawTextReport(ReportCanvas& canvas, const QString& title, const QString& text) {
    canvas.startDocument(title);
    canvas.sectionTitle(title);
    canvas.textBlock(text);
    canvas.footer();
    canvas.finish();
}

} // namespace tarnwell
