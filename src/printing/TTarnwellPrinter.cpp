#include "printing/TTarnwellPrinter.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <cmath>

namespace tarnwell {

TTarnwellPrinter::TTarnwellPrinter(QPrinter* printer) : m_printer(printer) {}

TTarnwellPrinter::~TTarnwellPrinter() {
    m_painter.reset();
    if (m_printing)
        m_printer->abort();
}

void TTarnwellPrinter::StartDocument() {
    m_painter.reset();
    m_pages.clear();
    m_current = 0;
    m_finished = false;
    m_dpiX = m_printer->resolution();
    m_dpiY = m_printer->resolution();
    const QRect paint = m_printer->pageLayout().paintRectPixels(m_dpiX);
    m_pageWidth = paint.width();
    m_pageHeight = paint.height();
    m_physical = m_printer->pageLayout().fullRectPixels(m_dpiX).size();
    m_offset = paint.topLeft();
    NewPage();
}

int TTarnwellPrinter::NewPage() {
    if (m_finished)
        return PageCount();
    m_painter.reset(); // closes the previous page's surface
    m_pages.push_back(std::make_unique<QPicture>());
    m_painter = std::make_unique<QPainter>(m_pages.back().get());
    m_painter->setBrush(Qt::NoBrush);
    m_painter->setFont(printerFont(QStringLiteral("Arial"), 10));
    m_current = PageCount();
    return m_current;
}

void TTarnwellPrinter::closeSurfaces() {
    m_painter.reset();
}

void TTarnwellPrinter::FinishDocument() {
    closeSurfaces();
    m_finished = true;
}

const QPicture* TTarnwellPrinter::Page(int n) const {
    if (!m_finished || n < 1 || n > PageCount())
        return nullptr;
    return m_pages[n - 1].get();
}

QPainter* TTarnwellPrinter::painter() const {
    return m_finished ? nullptr : m_painter.get();
}

QFont TTarnwellPrinter::Font() const {
    return painter() ? painter()->font() : QFont();
}

void TTarnwellPrinter::setFont(const QFont& font) {
    if (painter())
        painter()->setFont(font);
}

QPen TTarnwellPrinter::Pen() const {
    return painter() ? painter()->pen() : QPen();
}

void TTarnwellPrinter::setPen(const QPen& pen) {
    if (painter())
        painter()->setPen(pen);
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
    if (!painter())
        return -1;
    return QFontMetrics(painter()->font()).horizontalAdvance(text);
}

int TTarnwellPrinter::TextHeight() const {
    if (!painter())
        return -1;
    return QFontMetrics(painter()->font()).boundingRect(QStringLiteral("X")).height();
}

TTarnwellPrinter::Measure TTarnwellPrinter::measure(const QString& text, const QRect& rect,
                                                    int qtFlags) const {
    const QFont& font = painter()->font();
    if (!(font == m_measuredFont) || m_measured.size() > 4096) {
        m_measured.clear();
        m_measuredFont = font;
    }
    const QString key = QString::number(rect.width()) + QLatin1Char(':') +
                        QString::number(qtFlags) + QLatin1Char(':') + text;
    if (const auto found = m_measured.constFind(key); found != m_measured.cend())
        return *found;
    const QFontMetrics metrics(font);
    Measure result;
    constexpr int simpleAlign = Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignTop;
    const bool plain =
        !(qtFlags & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask) & ~simpleAlign) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')) &&
        !text.contains(QLatin1Char('\t')) && !text.isEmpty();
    if (plain) {
        const int width = metrics.horizontalAdvance(text);
        if (width <= rect.width()) { // wider text is wrapped or clipped by the layout
            result.width = width;
            result.height = metrics.height();
            result.ascent = metrics.ascent();
        }
    }
    if (result.width < 0)
        result.height =
            metrics
                .boundingRect(QRect(rect.left(), rect.top(), rect.width(), 1 << 24), qtFlags, text)
                .height();
    m_measured.insert(key, result);
    return result;
}

int TTarnwellPrinter::DrawText(const QString& text, QRect& rect, int flags) {
    if (!painter())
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
        painter()->drawText(QPoint(x, rect.top() + needed.ascent), text);
        return needed.height;
    }
    if ((flags & Clip) && needed.height > rect.height()) {
        painter()->save();
        painter()->setClipRect(rect, Qt::IntersectClip);
        painter()->drawText(rect, qtFlags, text);
        painter()->restore();
        return rect.height();
    }
    // Like the printer canvas, the text is not clipped to a rectangle too low for it.
    painter()->drawText(
        QRect(rect.left(), rect.top(), rect.width(), std::max(rect.height(), needed.height)),
        qtFlags, text);
    return needed.height;
}

void TTarnwellPrinter::Line(const QPoint& from, const QPoint& to) {
    if (painter())
        painter()->drawLine(from, to);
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
    if (m_pages.empty() || m_printing)
        return false;
    m_printer->setDocName(QCoreApplication::applicationName() + QStringLiteral(" - ") + Title);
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
    const QRect paint = m_printer->pageLayout().paintRectPixels(m_printer->resolution());
    const QRect target(0, 0, std::min(paint.width(), paint.height()),
                       std::max(paint.width(), paint.height()));
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        if ((i > 0 || newPageFirst) && !m_printer->newPage())
            return false;
        out.save();
        // Pages were recorded for pageWidth() x pageHeight(); a printer set up
        // differently since gets them stretched over its own page.
        out.scale(double(target.width()) / std::max(1, m_pageWidth),
                  double(target.height()) / std::max(1, m_pageHeight));
        playPage(out, *m_pages[i]);
        out.restore();
        // Lets a window stop the job between pages.
        QCoreApplication::processEvents();
        if (m_abort)
            return false;
    }
    return true;
}

} // namespace tarnwell
