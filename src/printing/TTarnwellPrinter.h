#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QPen>
#include <QPicture>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPrinter;

namespace tarnwell {

// A document recorded page by page as vector pictures, in the device units of
// the printer it was started for, then printed or shown in the preview.
// Coordinates: the printable area starts at (0, 0); pageWidth() x pageHeight().
//
// A page is recorded as the list of what was drawn on it: lines, pens, and text
// already broken into single lines at their baselines, each line shaped once
// (and kept for the next documents in the same font). Printing replays that
// list onto the printer as glyph runs; Page() makes the page's QPicture from it
// when first asked. Its pages may instead go to a printer on another thread as
// they are finished (PrintSpooler), which shapes their lines again in that
// thread's own fonts.
class TTarnwellPrinter {
public:
    // Word breaking and measuring flags of DrawText, besides Qt's alignment flags.
    static constexpr int WordBreak = Qt::TextWordWrap;
    static constexpr int CalcRect = 0x01000000;
    // Text that needs more room than rect has is cut at rect's edges instead of
    // running over what lies below it.
    static constexpr int Clip = 0x02000000;

    // The page a document is laid out for, in the printer's device units.
    struct PageGeometry {
        int dpi = 600;
        QRect paint;    // the printable area on the paper
        QSize physical; // the paper
    };
    static PageGeometry geometryOf(const QPrinter& printer);

    // The printer must outlive the document (normally the session's printer).
    // Without a geometry, StartDocument reads the printer's page.
    explicit TTarnwellPrinter(QPrinter* printer, const PageGeometry* geometry = nullptr);
    ~TTarnwellPrinter(); // a print job still running is aborted
    TTarnwellPrinter(const TTarnwellPrinter&) = delete;
    TTarnwellPrinter& operator=(const TTarnwellPrinter&) = delete;

    QString Title;

    // Discards any pages, reads the printer's resolution and page and opens page 1.
    void StartDocument();
    // Opens the next page: transparent brush, "Arial" 10 point. Returns its
    // number; does nothing (returns the count) once finished.
    int NewPage();
    // Closes every drawing surface; the pages become read-only pictures.
    void FinishDocument();
    bool finished() const { return m_finished; }

    int PageCount() const { return int(m_pages.size()); }
    int currentPage() const { return m_current; }
    // Page n (1-based) once finished, else null. Made on the first call and
    // kept with the document.
    const QPicture* Page(int n) const;

    // The current page's font and pen (no effect without an open page).
    QFont Font() const;
    void setFont(const QFont& font);
    QPen Pen() const;
    void setPen(const QPen& pen);
    // A font of the given size in points at the printer's vertical resolution.
    QFont printerFont(const QString& family, double points, bool bold = false) const;

    // Measured in the current font; -1 without an open page or once finished.
    int TextWidth(const QString& text) const;
    int TextHeight() const; // the height of "X"
    // Draws text into rect on the current page and returns the height used; with
    // CalcRect only sets rect's bottom to the height the text needs.
    int DrawText(const QString& text, QRect& rect, int flags);
    void Line(const QPoint& from, const QPoint& to);

    // The printable width (the page width less 10) and height, and the physical
    // paper size, in device units; read when the document starts.
    int pageWidth() const { return m_pageWidth - 10; }
    int pageHeight() const { return m_pageHeight; }
    QSize physicalSize() const { return m_physical; }
    // Where the printable area starts on the paper.
    QPoint printableOffset() const { return m_offset; }
    int dpiX() const { return m_dpiX; }
    int dpiY() const { return m_dpiY; }

    // Finishes the document if needed and prints every page as one job named
    // application title + " - " + Title. Returns false when there was nothing
    // to print, the job could not start, or it was aborted.
    bool Print();
    static QString jobName(const QString& title);
    bool printing() const { return m_printing; }
    // The pages onto a job already begun on the document's printer (out is
    // painting on it), starting a new printer page first when asked; several
    // documents can so make one job. False when a page failed or printing was
    // aborted.
    bool printPages(QPainter& out, bool newPageFirst);
    // Stops a running Print() after the page it is on.
    void abortPrinting() { m_abort = true; }

    // Draws a page at the painter's current coordinates, one picture unit to one
    // unit: QPainter::drawPicture would scale it by the ratio of the devices'
    // resolutions.
    static void playPage(QPainter& painter, const QPicture& page);

    // One step of a recorded page.
    struct Step {
        enum Kind : quint8 { Text, Line, Pen };
        Kind kind;
        int index = 0; // Text: the font; Pen: the pen
        int clip = -1; // Text: the clip rectangle it was drawn under, -1 for none
        QPointF from;  // Text: where its baseline starts
        QPointF to;
        QString text;
    };
    // What was drawn on a page: pens, lines, and text already broken into single
    // lines at their baselines.
    struct PageRecord {
        std::vector<Step> steps;
        std::vector<QRectF> clips;
    };
    // A finished page on its way to a printer away from its document: what was
    // drawn on it, with the fonts (QFont::toString) and pens its steps name.
    struct SpooledPage {
        QString title; // the document's, which names the job it starts
        PageRecord record;
        std::vector<QString> fonts;
        std::vector<QPen> pens;
        QSize size; // the pageWidth() x pageHeight() it was drawn for
    };
    // Once set, each page goes to sink as soon as it is finished instead of
    // staying with the document, which then has nothing to show or print itself
    // (Page() is null, Print() false).
    void spoolPagesTo(std::function<void(SpooledPage&&)> sink);
    // Prints a spooled page onto a job begun on printer (out is painting on it),
    // starting a new printer page first when asked. False when that failed.
    static bool printSpooledPage(QPainter& out, QPrinter& printer, const SpooledPage& page,
                                 bool newPageFirst);
    // Frees the lines and fonts the calling thread has shaped: a printing thread
    // calls it before it ends, while Qt's own font data of the thread is there.
    static void releaseThreadFonts();

private:
    // A single line of text shaped in one font: its advance and its glyphs, laid
    // out with the baseline at y = 0.
    struct ShapedLine {
        int width = 0;
        QList<QGlyphRun> glyphs;
    };
    class LineCache;
    struct RecordedPage {
        PageRecord record;
        mutable std::unique_ptr<QPicture> picture;
    };
    struct FontEntry {
        QFont font;
        QFontMetrics metrics;
        int height = 0; // of metrics, asked for at every line
        int ascent = 0;
        QString fontName; // QFont::toString(): the same font made again on another thread
        std::shared_ptr<LineCache> lines; // shared by every document in this font
    };

    bool recording() const { return m_current > 0 && !m_finished; }
    int fontIndex(const QFont& font);
    const FontEntry& font() const { return m_fonts[std::size_t(m_font)]; }
    const ShapedLine& shaped(const QString& text) const;
    void addText(const QPointF& baseline, const QString& text, int clip);
    void usePen();
    // Plays the page's pens, lines and clips onto out; text() draws each text.
    static void replay(QPainter& out, const PageRecord& page, const std::vector<QPen>& pens,
                       const std::function<void(const Step&)>& text);
    // The page onto a printer page: stretched over it when the printer was set up
    // for another page since, the glyphs of each text drawn straight on.
    static void printRecord(QPainter& out, const QPrinter& printer, const PageRecord& page,
                            const std::vector<QString>& fonts, const std::vector<QPen>& pens,
                            QSize drawnFor);
    std::vector<QString> fontNames() const;
    void spoolLastPage();
    void recordPicture(const RecordedPage& page) const;
    // The height text needs in the current font, and whether it is one line
    // that fits (drawn at its baseline, without a layout on record or replay).
    struct Measure {
        int height = 0;
        int width = -1; // the advance of a single fitting line, else -1
        int ascent = 0;
    };
    Measure measure(const QString& text, const QRect& rect, int qtFlags) const;

    // Texts that need Qt's layout (wrapped or broken lines), as measured.
    mutable QHash<QString, int> m_laidOut;

    QPrinter* m_printer;
    QPicture m_reference; // fonts are resolved for it, as a picture's painter would
    std::vector<RecordedPage> m_pages;
    std::vector<FontEntry> m_fonts;
    std::vector<QPen> m_pens;
    int m_font = 0;
    QPen m_pen;
    int m_pagePen = -1; // the pen last set on the open page
    int m_current = 0;
    bool m_finished = false;
    int m_dpiX = 600;
    int m_dpiY = 600;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    QSize m_physical;
    QPoint m_offset;
    std::optional<PageGeometry> m_geometry; // given at construction
    std::function<void(SpooledPage&&)> m_sink;
    bool m_printing = false;
    bool m_abort = false;
};

} // namespace tarnwell
