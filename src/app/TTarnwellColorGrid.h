#pragma once

#include "app/ColorGridLogic.h"

#include <QColor>
#include <QWidget>

namespace tarnwell {

// A grid of the 16 standard colours. The left button picks the foreground,
// the right button the background; the keyboard moves a focus mark and "F" /
// "B" pick the marked cell. The foreground cell shows "FG", the background
// cell "BG", a cell that is both "FB".
class TTarnwellColorGrid : public QWidget {
    Q_OBJECT
public:
    explicit TTarnwellColorGrid(QWidget* parent = nullptr);

    GridOrdering gridOrdering() const { return m_logic.ordering(); }
    void setGridOrdering(GridOrdering ordering);

    int foregroundIndex() const { return m_foreground; }
    int backgroundIndex() const { return m_background; }
    void setForegroundIndex(int index);
    void setBackgroundIndex(int index);
    int selection() const { return m_selection; }
    void setSelection(int index);

    bool foregroundEnabled() const { return m_foregroundEnabled; }
    bool backgroundEnabled() const { return m_backgroundEnabled; }
    void setForegroundEnabled(bool enabled);
    void setBackgroundEnabled(bool enabled);
    bool clickEnablesColor() const { return m_clickEnablesColor; }
    void setClickEnablesColor(bool enables) { m_clickEnablesColor = enables; }

    // Stored colour values (red in the low byte) of the current indexes.
    int foregroundColor() const;
    int backgroundColor() const;
    // Selects the first cell of exactly this colour; an unknown colour leaves
    // the index as it is.
    void setForegroundColor(int storedColor);
    void setBackgroundColor(int storedColor);

    // The cell under a point of the control, or -1.
    int cellAt(const QPoint& point) const;
    QRect cellRect(int cell) const;

    QSize sizeHint() const override;

Q_SIGNALS:
    // A change of the foreground or background index.
    void changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void pickAt(const QPoint& point, Qt::MouseButtons buttons);
    void keepSizeMultiple();

    ColorGridLogic m_logic;
    int m_foreground = 0;
    int m_background = 0;
    int m_selection = 0;
    bool m_foregroundEnabled = true;
    bool m_backgroundEnabled = true;
    bool m_clickEnablesColor = false;
};

} // namespace tarnwell
