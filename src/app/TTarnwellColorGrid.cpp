/*
 * Draws the 16 colours as cells and turns mouse and keyboard input into three separate indexes:
 * foreground, background and the focus mark. All cell arithmetic is left to ColorGridLogic; this
 * widget adds pixels, painting and signals. Input and colour values both end in the index setters,
 * which reject bad cells, repaint and emit changed() only for a real change of foreground or
 * background. The widget trims its own size so that the cells always divide it evenly.
 */
#include "app/TTarnwellColorGrid.h"

#include "core/WinColor.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

namespace tarnwell {

namespace {

constexpr int kDefaultSize = 100;

// Also turns away the -1 that indexOfColor returns for an unknown colour.
bool validCell(int index) {
    return index >= 0 && index < ColorGridLogic::kCellCount;
}

} // namespace

TTarnwellColorGrid::TTarnwellColorGrid(QWidget* parent) : QWidget(parent) {
    // Strong focus lets both Tab and a click reach the grid, which the keys need.
    setFocusPolicy(Qt::StrongFocus);
    // A fixed policy keeps layouts at sizeHint() instead of stretching the grid to sizes that are
    // not whole cells.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    resize(kDefaultSize, kDefaultSize);
}

void TTarnwellColorGrid::setGridOrdering(GridOrdering ordering) {
    if (ordering == m_logic.ordering())
        return;
    m_logic.setOrdering(ordering);
    // sizeHint() depends on the ordering, so the layout has to ask again. The size is then trimmed
    // for the new column and row counts.
    updateGeometry();
    keepSizeMultiple();
    update();
}

// Setting the current index again emits nothing, so a drag within one cell signals once at most.
void TTarnwellColorGrid::setForegroundIndex(int index) {
    if (!validCell(index) || index == m_foreground)
        return;
    m_foreground = index;
    update();
    Q_EMIT changed();
}

void TTarnwellColorGrid::setBackgroundIndex(int index) {
    if (!validCell(index) || index == m_background)
        return;
    m_background = index;
    update();
    Q_EMIT changed();
}

// Moves only the focus mark and emits nothing; no colour changes until F, B or a click picks the
// cell.
void TTarnwellColorGrid::setSelection(int index) {
    if (!validCell(index) || index == m_selection)
        return;
    m_selection = index;
    update();
}

void TTarnwellColorGrid::setForegroundEnabled(bool enabled) {
    m_foregroundEnabled = enabled;
    update();
}

void TTarnwellColorGrid::setBackgroundEnabled(bool enabled) {
    m_backgroundEnabled = enabled;
    update();
}

int TTarnwellColorGrid::foregroundColor() const {
    return ColorGridLogic::palette()[m_foreground];
}

int TTarnwellColorGrid::backgroundColor() const {
    return ColorGridLogic::palette()[m_background];
}

void TTarnwellColorGrid::setForegroundColor(int storedColor) {
    setForegroundIndex(ColorGridLogic::indexOfColor(storedColor));
    update();
}

void TTarnwellColorGrid::setBackgroundColor(int storedColor) {
    setBackgroundIndex(ColorGridLogic::indexOfColor(storedColor));
    update();
}

// With 16 columns and one row this gives 96 x 100, since 100 % 16 is 4.
QSize TTarnwellColorGrid::sizeHint() const {
    // The default size rounded down to whole cells.
    return QSize(kDefaultSize - kDefaultSize % m_logic.columns(),
                 kDefaultSize - kDefaultSize % m_logic.rows());
}

QRect TTarnwellColorGrid::cellRect(int cell) const {
    const int w = width() / m_logic.columns();
    const int h = height() / m_logic.rows();
    return QRect(m_logic.columnOf(cell) * w, m_logic.rowOf(cell) * h, w, h);
}

// Uses the same cell size as cellRect(), so a click hits the cell drawn there. At 100 pixels and
// four columns a cell is 25 wide, and x = 26 falls in column 1. The checks for zero size come
// first to prevent a division by zero.
int TTarnwellColorGrid::cellAt(const QPoint& point) const {
    const int w = width() / m_logic.columns();
    const int h = height() / m_logic.rows();
    if (w <= 0 || h <= 0 || point.x() < 0 || point.y() < 0)
        return -1;
    const int column = point.x() / w;
    const int row = point.y() / h;
    if (column >= m_logic.columns() || row >= m_logic.rows())
        return -1;
    return row * m_logic.columns() + column;
}

void TTarnwellColorGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QFont f = font();
    for (int cell = 0; cell < ColorGridLogic::kCellCount; ++cell) {
        const QRect r = cellRect(cell);
        const int color = ColorGridLogic::palette()[cell];
        qDrawShadePanel(&p, r, palette(), true, 1, nullptr);
        // Inset by one pixel on each side to leave the sunken frame visible.
        p.fillRect(r.adjusted(1, 1, -1, -1), colorFromStored(color));

        const bool fg = m_foregroundEnabled && cell == m_foreground;
        const bool bg = m_backgroundEnabled && cell == m_background;
        if (fg || bg) {
            const QString mark = fg && bg ? QStringLiteral("FB")
                                 : fg     ? QStringLiteral("FG")
                                          : QStringLiteral("BG");
            p.setPen(colorFromStored(ColorGridLogic::contrastColor(color)));
            p.drawText(r, Qt::AlignCenter, mark);
        }
        // The mark shows only with the focus, which is why both focus events below repaint.
        if (cell == m_selection && hasFocus()) {
            QStyleOptionFocusRect option;
            option.initFrom(this);
            option.rect = r.adjusted(3, 3, -3, -3);
            option.backgroundColor = colorFromStored(color);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
        }
    }
}

// Handles a press and a drag alike. With both buttons held the left one wins. Enabling comes
// before the pick, so the click that switches a colour on also sets it; if the colour stays
// disabled, only the focus mark moves.
void TTarnwellColorGrid::pickAt(const QPoint& point, Qt::MouseButtons buttons) {
    const int cell = cellAt(point);
    if (cell < 0)
        return;
    if (buttons & Qt::LeftButton) {
        if (m_clickEnablesColor)
            setForegroundEnabled(true);
        if (m_foregroundEnabled)
            setForegroundIndex(cell);
        setSelection(cell);
    } else if (buttons & Qt::RightButton) {
        if (m_clickEnablesColor)
            setBackgroundEnabled(true);
        if (m_backgroundEnabled)
            setBackgroundIndex(cell);
        setSelection(cell);
    }
}

void TTarnwellColorGrid::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    // A press passes the one button that went down, a move all buttons held. Moving with no button
    // held therefore picks nothing.
    pickAt(event->position().toPoint(), event->button());
}

void TTarnwellColorGrid::mouseMoveEvent(QMouseEvent* event) {
    pickAt(event->position().toPoint(), event->buttons());
}

void TTarnwellColorGrid::keyPressEvent(QKeyEvent* event) {
    const int cell = m_selection;
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Space:
        setSelection(ColorGridLogic::next(cell));
        break;
    case Qt::Key_Left:
        setSelection(ColorGridLogic::previous(cell));
        break;
    case Qt::Key_Up:
        setSelection(m_logic.up(cell));
        break;
    case Qt::Key_Down:
        setSelection(m_logic.down(cell));
        break;
    case Qt::Key_Home:
        setSelection(0);
        break;
    case Qt::Key_End:
        setSelection(ColorGridLogic::kCellCount - 1);
        break;
    case Qt::Key_F:
        if (m_foregroundEnabled)
            setForegroundIndex(cell);
        break;
    case Qt::Key_B:
        if (m_backgroundEnabled)
            setBackgroundIndex(cell);
        break;
    default:
        // The base class ignores the event, so keys such as Enter and Escape still reach the
        // dialog.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TTarnwellColorGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    keepSizeMultiple();
}

// Rounds down to whole cells but never below one pixel per cell: 103 wide with four columns
// becomes 100, and 3 becomes 4. The resize leads back here through resizeEvent, where the size is
// already a multiple and the test below ends the loop.
void TTarnwellColorGrid::keepSizeMultiple() {
    const int columns = m_logic.columns();
    const int rows = m_logic.rows();
    const int w = qMax(columns, width() - width() % columns);
    const int h = qMax(rows, height() - height() % rows);
    if (w != width() || h != height())
        resize(w, h);
}

void TTarnwellColorGrid::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void TTarnwellColorGrid::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

} // namespace tarnwell
