/*
 * Lays report elements down a page from a running position, m_y, which each element moves on by
 * the room it takes. A report starts with startDocument(), since the other calls draw on the page
 * it opens. Text blocks, empty lines and table rows ask breakIfNeeded() first; headings and titles
 * draw where they stand. A new page resets the document's font and pen, so the header and the page
 * break set their own again.
 */
#include "printing/ReportCanvas.h"

#include "catalog/ScriptWriter.h"
#include "printing/TTarnwellPrinter.h"

#include <QLocale>
#include <QPen>

namespace tarnwell {

namespace {
QString headerDate(const QDateTime& time) {
    // "dd-mmm-yyyy hh:mm" with English month names, whatever the locale.
    return QLocale::c().toString(time, QStringLiteral("dd-MMM-yyyy hh:mm"));
}
} // namespace

ReportCanvas::ReportCanvas(TTarnwellPrinter& document, ReportContext context, StatusFn status,
                           CancelFn cancelled)
    : m_doc(document), m_context(std::move(context)), m_status(std::move(status)),
      m_cancelled(std::move(cancelled)) {}

int ReportCanvas::right() const {
    return m_doc.pageWidth();
}

void ReportCanvas::startDocument(const QString& title) {
    m_doc.Title = title;
    m_doc.StartDocument();
    header();
}

void ReportCanvas::newPage() {
    // Asked before the next page is made. Page 1 does not come through here, so a report of one
    // page is never stopped by this check.
    if (m_cancelled && m_cancelled())
        throw ReportCancelled();
    m_doc.NewPage();
    header();
}

// Draws no footer itself: the report calls footer() for its last page before this.
void ReportCanvas::finish() {
    m_doc.FinishDocument();
    if (m_status)
        m_status(QString());
}

void ReportCanvas::header() {
    if (m_status)
        m_status(QStringLiteral("Printing Page ") + QString::number(m_doc.currentPage()));
    m_doc.setFont(m_doc.printerFont(QStringLiteral("Arial"), 9));
    m_doc.setPen(QPen(Qt::black));
    // Every page starts from the same height, whatever the position reached on the page before.
    m_y = 200;
    const QStringList lines = {QStringLiteral("Date: ") + headerDate(m_context.time),
                               QStringLiteral("Database: ") + m_context.database,
                               QStringLiteral("User: ") + (m_context.user.isEmpty()
                                                               ? QStringLiteral("UNKNOWN")
                                                               : m_context.user)};
    for (const QString& line : lines) {
        // A height of 0 is enough, because DrawText clips only when asked to and returns the
        // height it used.
        QRect r(Left, m_y, right() - Left, 0);
        m_y += m_doc.DrawText(line, r, Qt::AlignLeft | Qt::AlignTop) + 3;
    }
    m_y += 10;
    m_doc.setPen(QPen(Qt::black, 6, Qt::SolidLine, Qt::FlatCap));
    m_doc.Line({Left, m_y}, {right(), m_y});
    m_doc.setPen(QPen(Qt::black));
    m_y += 15;
}

void ReportCanvas::footer() {
    const int height = m_doc.pageHeight();
    m_doc.setPen(QPen(Qt::black));
    // The rule lies 200 units above the page's bottom; breakIfNeeded() keeps what it checks a text
    // line clear of it.
    m_doc.Line({Left, height - 200}, {right(), height - 200});
    QRect r(Left, height - 180, right() - Left, 0);
    m_doc.DrawText(QStringLiteral("Page : ") + QString::number(m_doc.currentPage()), r,
                   Qt::AlignRight | Qt::AlignTop);
}

void ReportCanvas::setBodyFont(double points) {
    // Remembered so that a bold heading or a page break can return to the size the report chose.
    m_bodyPoints = points;
    m_doc.setFont(m_doc.printerFont(m_context.bodyFont, points));
    m_doc.setPen(QPen(Qt::black));
}

void ReportCanvas::sectionTitle(const QString& title) {
    m_y += 20;
    QFont font = m_doc.Font();
    font.setPixelSize(m_doc.printerFont(font.family(), 11).pixelSize());
    font.setBold(true);
    m_doc.setFont(font);
    QRect r(Left, m_y, right() - Left, 0);
    m_doc.DrawText(title, r, Qt::AlignLeft | Qt::AlignTop);
    // Returns to the default 9 points, which becomes the remembered size too; subHeading() keeps
    // the size in use. It must come before TextHeight(), which measures the font now set.
    setBodyFont();
    m_y += 2 * m_doc.TextHeight();
}

void ReportCanvas::subHeading(const QString& text, bool rule) {
    QFont font = m_doc.Font();
    font.setBold(true);
    m_doc.setFont(font);
    QRect r(Left, m_y, right() - Left, 0);
    const int used = m_doc.DrawText(text, r, Qt::AlignLeft | Qt::AlignTop);
    setBodyFont(m_bodyPoints);
    m_y += used + 2;
    if (rule) {
        m_doc.Line({Left, m_y}, {right(), m_y});
        m_y += 6;
    }
}

void ReportCanvas::breakIfNeeded(int height) {
    // With a page height of 6600 and a text height of 60 the limit is 6340: at 6300 a block of 40
    // still fits and one of 50 opens a new page. A block taller than a page gets one break and is
    // then drawn whole, not split.
    if (m_y + height <= m_doc.pageHeight() - m_doc.TextHeight() - 200)
        return;
    footer();
    newPage();
    m_y += m_doc.TextHeight();
    setBodyFont(m_bodyPoints);
}

void ReportCanvas::textBlock(const QString& text) {
    const QString body = text.isEmpty() ? QStringLiteral("(none)") : text;
    const QStringList lines = script::normaliseLineBreaks(body).split(QStringLiteral("\r\n"));
    const int flags = Qt::AlignLeft | Qt::AlignTop | TTarnwellPrinter::WordBreak;
    for (const QString& line : lines) {
        // An empty line still takes a line's height.
        const QString shown = line.isEmpty() ? QStringLiteral(" ") : line;
        QRect r(Left, m_y, right() - Left, 0);
        // Measured without drawing, as the page must be chosen before anything is recorded on it.
        // The rectangle is then built again, because a break changes m_y.
        const int height = m_doc.DrawText(shown, r, flags | TTarnwellPrinter::CalcRect);
        breakIfNeeded(height);
        r = QRect(Left, m_y, right() - Left, height);
        m_y += m_doc.DrawText(shown, r, flags);
    }
}

void ReportCanvas::emptyLine() {
    breakIfNeeded(m_doc.TextHeight());
    m_y += m_doc.TextHeight();
}

int ReportCanvas::columnX(const TableColumn& column) const {
    // With the right edge at 4800, a start of 0.5 gives 230 + 2285 = 2515, and the column before
    // it ends 20 units earlier, at 2495.
    return Left + int(column.start * (right() - Left));
}

int ReportCanvas::columnRight(const std::vector<TableColumn>& columns, std::size_t i) const {
    return i + 1 < columns.size() ? columnX(columns[i + 1]) - 20 : right();
}

void ReportCanvas::tableHeading(const std::vector<TableColumn>& columns) {
    QFont font = m_doc.Font();
    font.setBold(true);
    m_doc.setFont(font);
    int height = m_doc.TextHeight();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        QRect r(columnX(columns[i]), m_y, columnRight(columns, i) - columnX(columns[i]), 0);
        // The tallest wrapped title decides where the rule goes, so no title runs through it.
        height = std::max(
            height, m_doc.DrawText(columns[i].title, r,
                                   Qt::AlignLeft | Qt::AlignTop | TTarnwellPrinter::WordBreak));
    }
    m_y += height + 4;
    m_doc.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::FlatCap));
    m_doc.Line({Left, m_y}, {right(), m_y});
    setBodyFont(m_bodyPoints);
    m_y += 8;
}

void ReportCanvas::tableRow(const std::vector<TableColumn>& columns, const QStringList& cells) {
    const int flags = Qt::AlignLeft | Qt::AlignTop | TTarnwellPrinter::WordBreak;
    auto rowHeight = [&] {
        int height = m_doc.TextHeight();
        // Stops at the shorter list: missing cells stay blank and surplus cells are not printed.
        for (std::size_t i = 0; i < columns.size() && int(i) < cells.size(); ++i) {
            QRect r(columnX(columns[i]), m_y, columnRight(columns, i) - columnX(columns[i]), 0);
            height = std::max(height,
                              m_doc.DrawText(cells[int(i)], r, flags | TTarnwellPrinter::CalcRect));
        }
        return height;
    };
    breakIfNeeded(rowHeight());
    // Measured again because a break sets the body font anew, and the height must be that of the
    // font the cells are drawn in.
    const int height = rowHeight();
    for (std::size_t i = 0; i < columns.size() && int(i) < cells.size(); ++i) {
        QRect r(columnX(columns[i]), m_y, columnRight(columns, i) - columnX(columns[i]), height);
        m_doc.DrawText(cells[int(i)], r, flags);
    }
    m_y += height;
}

} // namespace tarnwell
