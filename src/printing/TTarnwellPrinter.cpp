#include "printing/TTarnwellPrinter.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QPaintEngine>
#include <QPainter>
#include <QPrinter>
#include <QRawFont>
#include <QTextLayout>
#include <QThread>
#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <optional>

namespace tarnwell {

namespace {

// What Qt's own text layout draws for a text given a rectangle (word breaking,
// alignment, clipping): each piece of a line with its baseline and clip, in the
// font the painter was given.
class LayoutCapture : public QPaintDevice, public QPaintEngine {
public:
    struct Piece {
        QPointF baseline;
        QString text;
        QRectF clip; // null when not clipped
    };

    explicit LayoutCapture(const QPaintDevice& reference)
        : QPaintEngine(QPaintEngine::AllFeatures), m_reference(reference) {}

    std::vector<Piece> pieces;

    QPaintEngine* paintEngine() const override { return const_cast<LayoutCapture*>(this); }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QPainter* painter = this->painter();
        pieces.push_back(
            {p, item.text(),
             painter && painter->hasClipping() ? painter->clipBoundingRect() : QRectF()});
    }
    Type type() const override { return QPaintEngine::User; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
        case PdmWidthMM:
        case PdmHeightMM:
            return 1 << 24;
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return m_reference.logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return m_reference.logicalDpiY();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const QPaintDevice& m_reference;
};

} // namespace

// Shaped lines of one font. Reports print the same headers, headings and values
// document after document, so the caches outlive the documents; each is
// bounded, and the GUI thread's go before the application's fonts do.
class TTarnwellPrinter::LineCache {
public:
    explicit LineCache(const QFont& font)
        : m_font(font), m_xHeight(QFontMetrics(font).boundingRect(QStringLiteral("X")).height()) {
        if (QFontInfo(font).fixedPitch()) {
            m_raw = QRawFont::fromFont(font);
            m_direct = m_raw.isValid() && directMatchesLayout();
        }
    }

    // The height of "X", asked for at every line (and costly to measure anew for
    // each document's copy of the font).
    int xHeight() const { return m_xHeight; }

    // The cache of a font on the calling thread: glyph runs hold the thread's own
    // font engines, which Qt does not share between threads.
    static std::shared_ptr<LineCache> forFont(const QString& fontName) {
        auto& caches = ofThisThread();
        thread_local bool dropAtExit = false; // the GUI thread's, once per application
        if (!dropAtExit && QCoreApplication::instance() &&
            QThread::currentThread() == QCoreApplication::instance()->thread()) {
            dropAtExit = true;
            qAddPostRoutine([] {
                ofThisThread().clear();
                dropAtExit = false;
            });
        }
        if (caches.size() > 64)
            caches.clear();
        std::shared_ptr<LineCache>& cache = caches[fontName];
        if (!cache) {
            QFont font;
            font.fromString(fontName);
            cache = std::make_shared<LineCache>(font);
        }
        return cache;
    }

    static QHash<QString, std::shared_ptr<LineCache>>& ofThisThread() {
        thread_local QHash<QString, std::shared_ptr<LineCache>> caches;
        return caches;
    }

    const ShapedLine& line(const QString& text) {
        if (const auto found = m_lines.constFind(text); found != m_lines.cend())
            return *found;
        // Two generations: a line still in use when the cache is full (a page
        // header, a heading, a type) moves on to the new one instead of being
        // shaped again, while names seen once age out.
        if (const auto old = m_older.constFind(text); old != m_older.cend())
            return *m_lines.insert(text, *old);
        if (m_lines.size() >= kGeneration) {
            m_older = std::move(m_lines);
            m_lines = {};
        }
        std::optional<ShapedLine> shaped;
        if (m_direct)
            shaped = direct(text);
        return *m_lines.insert(text, shaped ? std::move(*shaped) : laidOut(text));
    }

private:
    // The layout QPainter::drawText gives a text at a point: one unbroken line.
    ShapedLine laidOut(const QString& text) const {
        QTextLayout layout(text, m_font);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.setCacheEnabled(true);
        layout.beginLayout();
        QTextLine textLine = layout.createLine();
        textLine.setLineWidth(1 << 24);
        layout.endLayout();
        ShapedLine shaped;
        shaped.width = qRound(textLine.horizontalAdvance());
        shaped.glyphs = layout.glyphRuns();
        const qreal baseline = textLine.ascent();
        for (QGlyphRun& run : shaped.glyphs) {
            QList<QPointF> positions = run.positions();
            for (QPointF& p : positions)
                p.ry() -= baseline;
            run.setPositions(positions);
        }
        return shaped;
    }

    // Printable ASCII glyph by glyph, as a fixed-pitch font without ligatures or
    // kerning lays it out, at a small part of the layout's cost (reports repeat
    // few lines but print many names once); nothing when a glyph is missing.
    std::optional<ShapedLine> direct(const QString& text) const {
        for (const QChar ch : text)
            if (ch.unicode() < 0x20 || ch.unicode() > 0x7e)
                return std::nullopt;
        const QList<quint32> glyphs = m_raw.glyphIndexesForString(text);
        if (glyphs.size() != text.size() || glyphs.contains(0))
            return std::nullopt;
        const QList<QPointF> advances = m_raw.advancesForGlyphIndexes(glyphs);
        QList<QPointF> positions;
        positions.reserve(glyphs.size());
        qreal x = 0;
        for (const QPointF& advance : advances) {
            positions.append(QPointF(x, 0));
            x += advance.x();
        }
        ShapedLine shaped;
        shaped.width = qRound(x);
        if (!glyphs.isEmpty()) {
            QGlyphRun run;
            run.setRawFont(m_raw);
            run.setGlyphIndexes(glyphs);
            run.setPositions(positions);
            shaped.glyphs.append(run);
        }
        return shaped;
    }

    // Whether the direct shaping gives this font's layout, glyph for glyph, on
    // every printable character and on the pairs that fonts most often join
    // or kern.
    bool directMatchesLayout() const {
        QString every;
        for (char16_t c = 0x20; c <= 0x7e; ++c)
            every.append(QChar(c));
        const QStringList probes = {every,
                                    QStringLiteral("-> => == != <= >= ff fi fl ffi www :: // /* "
                                                   "*/ && || ++ -- <!-- AV To Ta Wa LT 11 ..  "),
                                    QStringLiteral("T0001_C01 RDB$123 VARCHAR(40) (none) True ")};
        for (const QString& probe : probes) {
            const std::optional<ShapedLine> ours = direct(probe);
            const ShapedLine theirs = laidOut(probe);
            if (!ours || ours->width != theirs.width || theirs.glyphs.size() != 1 ||
                ours->glyphs.front().glyphIndexes() != theirs.glyphs.front().glyphIndexes() ||
                ours->glyphs.front().positions() != theirs.glyphs.front().positions())
                return false;
        }
        return true;
    }

    static constexpr qsizetype kGeneration = 4096;
    QFont m_font;
    int m_xHeight;
    QRawFont m_raw;
    bool m_direct = false;
    QHash<QString, ShapedLine> m_lines;
    QHash<QString, ShapedLine> m_older;
};

void TTarnwellPrinter::releaseThreadFonts() {
    LineCache::ofThisThread().clear();
}

QString TTarnwellPrinter::jobName(const QString& title) {
    return QCoreApplication::applicationName() + QStringLiteral(" - ") + title;
}

TTarnwellPrinter::PageGeometry TTarnwellPrinter::geometryOf(const QPrinter& printer) {
    PageGeometry g;
    g.dpi = printer.resolution();
    g.paint = printer.pageLayout().paintRectPixels(g.dpi);
    g.physical = printer.pageLayout().fullRectPixels(g.dpi).size();
    return g;
}

TTarnwellPrinter::TTarnwellPrinter(QPrinter* printer, const PageGeometry* geometry)
    : m_printer(printer) {
    if (geometry)
        m_geometry = *geometry;
}

TTarnwellPrinter::~TTarnwellPrinter() {
    if (m_printing)
        m_printer->abort();
}

void TTarnwellPrinter::StartDocument() {
    m_pages.clear();
    m_laidOut.clear();
    m_current = 0;
    m_finished = false;
    const PageGeometry g = m_geometry ? *m_geometry : geometryOf(*m_printer);
    m_dpiX = g.dpi;
    m_dpiY = g.dpi;
    m_pageWidth = g.paint.width();
    m_pageHeight = g.paint.height();
    m_physical = g.physical;
    m_offset = g.paint.topLeft();
    NewPage();
}

int TTarnwellPrinter::NewPage() {
    if (m_finished)
        return PageCount();
    spoolLastPage();
    m_pages.emplace_back();
    m_current = PageCount();
    m_pen = QPen();
    m_pagePen = -1;
    m_font = fontIndex(printerFont(QStringLiteral("Arial"), 10));
    return m_current;
}

void TTarnwellPrinter::FinishDocument() {
    if (!m_finished)
        spoolLastPage();
    m_finished = true;
}

void TTarnwellPrinter::spoolPagesTo(std::function<void(SpooledPage&&)> sink) {
    m_sink = std::move(sink);
}

std::vector<QString> TTarnwellPrinter::fontNames() const {
    std::vector<QString> names;
    names.reserve(m_fonts.size());
    for (const FontEntry& f : m_fonts)
        names.push_back(f.fontName);
    return names;
}

void TTarnwellPrinter::spoolLastPage() {
    if (!m_sink || m_pages.empty())
        return;
    // The fonts and pens are copied as they are now: later pages may add more.
    m_sink({Title,
            std::move(m_pages.back().record),
            fontNames(),
            m_pens,
            {m_pageWidth, m_pageHeight}});
    m_pages.back().record = {};
}

const QPicture* TTarnwellPrinter::Page(int n) const {
    if (!m_finished || m_sink || n < 1 || n > PageCount())
        return nullptr;
    const RecordedPage& page = m_pages[std::size_t(n - 1)];
    if (!page.picture)
        recordPicture(page);
    return page.picture.get();
}

int TTarnwellPrinter::fontIndex(const QFont& font) {
    // A handful of fonts per document: header, body, bold, titles.
    const QFont resolved(font, &m_reference);
    for (std::size_t i = 0; i < m_fonts.size(); ++i)
        if (m_fonts[i].font == resolved)
            return int(i);
    const QString fontName = resolved.toString();
    const QFontMetrics metrics(resolved);
    m_fonts.push_back({resolved, metrics, metrics.height(), metrics.ascent(), fontName,
                       LineCache::forFont(fontName)});
    return int(m_fonts.size() - 1);
}

QFont TTarnwellPrinter::Font() const {
    return recording() ? font().font : QFont();
}

void TTarnwellPrinter::setFont(const QFont& font) {
    if (recording())
        m_font = fontIndex(font);
}

QPen TTarnwellPrinter::Pen() const {
    return recording() ? m_pen : QPen();
}

void TTarnwellPrinter::setPen(const QPen& pen) {
    if (recording())
        m_pen = pen;
}

QFont TTarnwellPrinter::printerFont(const QString& family, double points, bool bold) const {
    QFont font(family);
    // Sized in device pixels, so measuring and drawing agree on every device the
    // picture is played on.
    font.setPixelSize(std::max(1, int(std::lround(points * m_dpiY / 72.0))));
    font.setBold(bold);
    return font;
}

int TTarnwellPrinter::TextWidth(const QString& text) const {
    if (!recording())
        return -1;
    return font().metrics.horizontalAdvance(text);
}

int TTarnwellPrinter::TextHeight() const {
    if (!recording())
        return -1;
    return font().lines->xHeight();
}

const TTarnwellPrinter::ShapedLine& TTarnwellPrinter::shaped(const QString& text) const {
    return font().lines->line(text);
}

TTarnwellPrinter::Measure TTarnwellPrinter::measure(const QString& text, const QRect& rect,
                                                    int qtFlags) const {
    const QFontMetrics& metrics = font().metrics;
    Measure result;
    constexpr int simpleAlign = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignTop;
    const bool plain =
        !(qtFlags & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask) & ~simpleAlign) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')) &&
        !text.contains(QLatin1Char('\t')) && !text.isEmpty();
    if (plain) {
        // The advance of the line as laid out equals QFontMetrics::horizontalAdvance.
        const int width = shaped(text).width;
        if (width <= rect.width()) { // wider text is wrapped or clipped by the layout
            result.width = width;
            result.height = font().height;
            result.ascent = font().ascent;
            return result;
        }
    }
    if (m_laidOut.size() > 4096)
        m_laidOut.clear();
    const QString key = QString::number(m_font) + QLatin1Char(':') + QString::number(rect.width()) +
                        QLatin1Char(':') + QString::number(qtFlags) + QLatin1Char(':') + text;
    if (const auto found = m_laidOut.constFind(key); found != m_laidOut.cend()) {
        result.height = *found;
        return result;
    }
    result.height =
        metrics.boundingRect(QRect(rect.left(), rect.top(), rect.width(), 1 << 24), qtFlags, text)
            .height();
    m_laidOut.insert(key, result.height);
    return result;
}

void TTarnwellPrinter::usePen() {
    if (m_pagePen >= 0 && m_pens[std::size_t(m_pagePen)] == m_pen)
        return;
    auto same = std::find(m_pens.begin(), m_pens.end(), m_pen);
    if (same == m_pens.end())
        same = m_pens.insert(m_pens.end(), m_pen);
    m_pagePen = int(same - m_pens.begin());
    m_pages.back().record.steps.push_back({Step::Pen, m_pagePen, -1, {}, {}, {}});
}

void TTarnwellPrinter::addText(const QPointF& baseline, const QString& text, int clip) {
    usePen();
    m_pages.back().record.steps.push_back({Step::Text, m_font, clip, baseline, {}, text});
}

int TTarnwellPrinter::DrawText(const QString& text, QRect& rect, int flags) {
    if (!recording())
        return 0;
    const int qtFlags = flags & ~(CalcRect | Clip);
    const Measure needed = measure(text, rect, qtFlags);
    if (flags & CalcRect) {
        rect.setBottom(rect.top() + needed.height - 1);
        return needed.height;
    }
    if (needed.width >= 0) {
        int x = rect.left();
        if (qtFlags & Qt::AlignRight)
            x = rect.left() + rect.width() - needed.width;
        else if (qtFlags & Qt::AlignHCenter)
            x = rect.left() + (rect.width() - needed.width) / 2;
        addText(QPointF(x, rect.top() + needed.ascent), text, -1);
        return needed.height;
    }
    // Qt's layout breaks the text into lines; what it draws is kept line by line.
    // Like the printer canvas, the text is not clipped to a rectangle too low for
    // it, unless Clip asks for that (Qt's layout clips to the rectangle it is given).
    const bool clipped = (flags & Clip) && needed.height > rect.height();
    LayoutCapture capture(m_reference);
    {
        QPainter painter(&capture);
        painter.setFont(font().font);
        painter.drawText(clipped ? rect
                                 : QRect(rect.left(), rect.top(), rect.width(),
                                         std::max(rect.height(), needed.height)),
                         qtFlags, text);
    }
    PageRecord& page = m_pages.back().record;
    for (const LayoutCapture::Piece& piece : capture.pieces) {
        int clip = -1;
        if (!piece.clip.isNull()) {
            page.clips.push_back(piece.clip);
            clip = int(page.clips.size() - 1);
        }
        addText(piece.baseline, piece.text, clip);
    }
    return clipped ? rect.height() : needed.height;
}

void TTarnwellPrinter::Line(const QPoint& from, const QPoint& to) {
    if (!recording())
        return;
    usePen();
    m_pages.back().record.steps.push_back({Step::Line, 0, -1, from, to, {}});
}

void TTarnwellPrinter::replay(QPainter& out, const PageRecord& page, const std::vector<QPen>& pens,
                              const std::function<void(const Step&)>& text) {
    for (const Step& step : page.steps) {
        switch (step.kind) {
        case Step::Pen:
            out.setPen(pens[std::size_t(step.index)]);
            break;
        case Step::Line:
            out.drawLine(QLineF(step.from, step.to));
            break;
        case Step::Text:
            if (step.clip >= 0) {
                out.save();
                out.setClipRect(page.clips[std::size_t(step.clip)], Qt::IntersectClip);
            }
            text(step);
            if (step.clip >= 0)
                out.restore();
            break;
        }
    }
}

void TTarnwellPrinter::printRecord(QPainter& out, const QPrinter& printer, const PageRecord& page,
                                   const std::vector<QString>& fonts, const std::vector<QPen>& pens,
                                   QSize drawnFor) {
    const QRect paint = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRect target(0, 0, std::min(paint.width(), paint.height()),
                       std::max(paint.width(), paint.height()));
    out.save();
    // Pages were recorded for pageWidth() x pageHeight(); a printer set up
    // differently since gets them stretched over its own page.
    out.scale(double(target.width()) / std::max(1, drawnFor.width()),
              double(target.height()) / std::max(1, drawnFor.height()));
    out.setBrush(Qt::NoBrush);
    // Each line as shaped when it was measured (a cache hit on the drawing thread,
    // the same glyphs shaped again on a spooler's): no layout on the way out.
    std::vector<std::shared_ptr<LineCache>> caches(fonts.size());
    replay(out, page, pens, [&](const Step& step) {
        std::shared_ptr<LineCache>& cache = caches[std::size_t(step.index)];
        if (!cache)
            cache = LineCache::forFont(fonts[std::size_t(step.index)]);
        for (const QGlyphRun& glyphRun : cache->line(step.text).glyphs)
            out.drawGlyphRun(step.from, glyphRun);
    });
    out.restore();
}

bool TTarnwellPrinter::printSpooledPage(QPainter& out, QPrinter& printer, const SpooledPage& page,
                                        bool newPageFirst) {
    if (newPageFirst && !printer.newPage())
        return false;
    printRecord(out, printer, page.record, page.fonts, page.pens, page.size);
    return true;
}

void TTarnwellPrinter::recordPicture(const RecordedPage& page) const {
    page.picture = std::make_unique<QPicture>();
    QPainter p(page.picture.get());
    p.setBrush(Qt::NoBrush);
    int font = -1;
    replay(p, page.record, m_pens, [&](const Step& step) {
        if (step.index != font) {
            font = step.index;
            p.setFont(m_fonts[std::size_t(font)].font);
        }
        p.drawText(step.from, step.text);
    });
}

void TTarnwellPrinter::playPage(QPainter& painter, const QPicture& page) {
    const QPaintDevice* device = painter.device();
    painter.save();
    painter.scale(double(page.logicalDpiX()) / device->logicalDpiX(),
                  double(page.logicalDpiY()) / device->logicalDpiY());
    painter.drawPicture(0, 0, page);
    painter.restore();
}

bool TTarnwellPrinter::Print() {
    if (!m_finished)
        FinishDocument();
    if (m_pages.empty() || m_printing || m_sink)
        return false;
    m_printer->setDocName(jobName(Title));
    m_abort = false;
    QPainter out;
    if (!out.begin(m_printer))
        return false;
    m_printing = true;
    bool ok = printPages(out, false);
    if (!ok) {
        m_printer->abort();
        out.end();
    } else {
        ok = out.end();
    }
    m_printing = false;
    return ok;
}

bool TTarnwellPrinter::printPages(QPainter& out, bool newPageFirst) {
    if (!m_finished)
        FinishDocument();
    if (m_sink)
        return false;
    const std::vector<QString> fonts = fontNames();
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        if ((i > 0 || newPageFirst) && !m_printer->newPage())
            return false;
        printRecord(out, *m_printer, m_pages[i].record, fonts, m_pens, {m_pageWidth, m_pageHeight});
        // Lets a window stop the job between pages.
        QCoreApplication::processEvents();
        if (m_abort)
            return false;
    }
    return true;
}

} // namespace tarnwell
