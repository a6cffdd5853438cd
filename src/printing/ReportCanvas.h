#pragma once

#include <QDateTime>
#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <vector>

namespace tarnwell {

class TTarnwellPrinter;

// What every page header of a report shows.
struct ReportContext {
    QDateTime time;   // when the report started
    QString database; // the project's database file
    QString user;     // "" prints "UNKNOWN"
    QString bodyFont; // the editor font's family
};

// Thrown out of a report when its window's Cancel was pressed.
struct ReportCancelled : std::runtime_error {
    ReportCancelled() : std::runtime_error("report cancelled") {}
};

// The page elements every documentation report draws: header, footer, section
// titles, text blocks and ruled tables, with page breaks, on a page document.
class ReportCanvas {
public:
    static constexpr int Left = 230;

    // One column of a table block: its title and where it starts, as a share
    // of the width from Left to the right edge.
    struct TableColumn {
        QString title;
        double start;
    };

    using StatusFn = std::function<void(const QString&)>;
    // Asked at every page break; true stops the report (ReportCancelled).
    using CancelFn = std::function<bool()>;

    ReportCanvas(TTarnwellPrinter& document, ReportContext context, StatusFn status = {},
                 CancelFn cancelled = {});

    // A new document with the title; page 1 and its header.
    void startDocument(const QString& title);
    // A further section: a new page and its header.
    void newPage();
    // The footer of the page in hand, then the document is finished.
    void finish();

    void header();
    void footer();
    void sectionTitle(const QString& title);
    // A bold line, with a rule under it when asked.
    void subHeading(const QString& text, bool rule = false);
    // The text line by line with word breaking; "" prints "(none)".
    void textBlock(const QString& text);
    void emptyLine();

    void tableHeading(const std::vector<TableColumn>& columns);
    void tableRow(const std::vector<TableColumn>& columns, const QStringList& cells);

    // The body font (editor font, 9 point regular) and its measures.
    void setBodyFont(double points = 9);
    int right() const;
    int y() const { return m_y; }
    void advance(int units) { m_y += units; }
    // Opens a new page with its header when height more units do not fit.
    void breakIfNeeded(int height);
    TTarnwellPrinter& document() { return m_doc; }

private:
    int columnX(const TableColumn& column) const;
    int columnRight(const std::vector<TableColumn>& columns, std::size_t i) const;

    TTarnwellPrinter& m_doc;
    ReportContext m_context;
    StatusFn m_status;
    CancelFn m_cancelled;
    double m_bodyPoints = 9;
    int m_y = 0;
};

} // namespace tarnwell
