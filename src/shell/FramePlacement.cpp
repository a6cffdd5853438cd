/*
 * Places windows by their outer frame although Qt sizes them by their client area. placeByFrame()
 * applies the rectangle at once with the best margins known and, while the window has no frame,
 * leaves an event filter on it that applies the rectangle again when the real frame appears.
 * Dialogs take another path: an application-wide filter sees their Show event and centres them.
 * Both paths take their margins from frameMarginsOf().
 */
#include "shell/FramePlacement.h"
#include "shell/TarnwellWindow.h"
#include "shell/TfrmTarnwellMain.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace tarnwell {

namespace {

// Equal rectangles mean no frame has been reported yet; a borderless window reads the same way.
bool hasFrame(const QWidget* w) {
    return w->isVisible() && w->frameGeometry() != w->geometry();
}

QMargins marginsOf(const QWidget* w) {
    const QRect f = w->frameGeometry();
    const QRect g = w->geometry();
    // right() and bottom() of a QRect lie one pixel inside the true edge, but in both rectangles,
    // so the differences are exact.
    return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()};
}

void apply(QWidget* window, const QRect& frame) {
    const QMargins m = frameMarginsOf(window);
    // resize() takes the client size. With margins of 30 at the top and 4 on the other sides, an
    // 800 x 600 frame gives a client of 792 x 566.
    window->resize(frame.width() - m.left() - m.right(), frame.height() - m.top() - m.bottom());
    // For a top-level window move() places the frame.
    window->move(frame.topLeft());
}

// Places the window again once the window manager has framed it, if the
// estimated frame was wrong; then goes.
class FrameCorrector : public QObject {
public:
    FrameCorrector(QWidget* window, const QRect& frame) : QObject(window), frame_(frame) {
        setObjectName(name());
        window->installEventFilter(this);
    }
    static QString name() { return QStringLiteral("tarnwellFrameCorrector"); }
    void setFrame(const QRect& frame) { frame_ = frame; }

    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* w = static_cast<QWidget*>(watched);
        const auto type = e->type();
        if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show) &&
            hasFrame(w)) {
            // The filter goes before apply(), whose own move and resize would otherwise come back
            // in here. deleteLater() is needed because this object is still running.
            w->removeEventFilter(this);
            deleteLater();
            if (w->frameGeometry() != frame_ && !w->isMaximized())
                apply(w, frame_);
        }
        return false;
    }

private:
    QRect frame_;
};

QRect workArea(const QWidget* w) {
    QScreen* screen = w && w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

class DialogCentring : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            // move() sets WA_Moved, so a dialog its creator has placed is left alone, and one
            // centred here keeps its place when shown again.
            if (w->windowType() == Qt::Dialog && w->isWindow() && !w->testAttribute(Qt::WA_Moved))
                centreDialog(w, w->parentWidget() ? w->parentWidget()->window() : nullptr);
        }
        return false;
    }
};

} // namespace

void installDialogCentring(QObject* owner) {
    qApp->installEventFilter(new DialogCentring(owner));
}

QMargins frameMarginsOf(const QWidget* window) {
    if (hasFrame(window))
        return marginsOf(window);
    if (const TfrmTarnwellMain* strip = mainWindow(); strip && strip != window && hasFrame(strip))
        return marginsOf(strip);
    return {};
}

void placeByFrame(QWidget* window, const QRect& frame) {
    apply(window, frame);
    if (hasFrame(window))
        return;
    // (No meta-object of its own: found by name, not by type.)
    if (QObject* pending =
            window->findChild<QObject*>(FrameCorrector::name(), Qt::FindDirectChildrenOnly))
        static_cast<FrameCorrector*>(pending)->setFrame(frame);
    else
        new FrameCorrector(window, frame);
}

QRect areaBelowStrip() {
    const TfrmTarnwellMain* strip = mainWindow();
    QRect area = workArea(strip);
    if (strip && strip->isVisible())
        area.setTop(strip->frameGeometry().bottom() + 1);
    return area;
}

void centreDialog(QWidget* dialog, QWidget* owner) {
    TfrmTarnwellMain* strip = mainWindow();
    QRect over;
    if (owner && owner != strip && owner->isVisible()) {
        over = owner->frameGeometry();
    } else {
        // The strip's commands come from the window the user works in.
        auto* active = qobject_cast<TarnwellWindow*>(QApplication::activeWindow());
        over = active && active->isVisible() ? active->frameGeometry() : areaBelowStrip();
    }
    const QMargins m = frameMarginsOf(dialog);
    QRect frame(QPoint(), dialog->size().grownBy(m));
    frame.moveCenter(over.center());
    const QRect area = workArea(dialog->isVisible() ? dialog : owner);
    // The upper limit never drops below the left edge, as qBound() needs. In an area from 0 to
    // 1023 a 1200 wide frame gives -177, raised to 0, so its left side stays visible.
    frame.moveLeft(
        qBound(area.left(), frame.left(), qMax(area.left(), area.right() - frame.width())));
    frame.moveTop(
        qBound(area.top(), frame.top(), qMax(area.top(), area.bottom() - frame.height())));
    dialog->move(frame.topLeft());
}

} // namespace tarnwell
