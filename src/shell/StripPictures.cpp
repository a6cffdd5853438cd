/*
 * Paints the program's pictures in code instead of loading image files. Small helpers each draw
 * one shape, and drawGlyph() combines them into the picture for a command. glyphIcon() and
 * programPicture() scale the painter first, so the shapes use 32 x 32 coordinates at any pixmap
 * size. The helpers leave their pen and brush set, so each later step must choose its own, and
 * what is drawn later covers what came before.
 */
#include "shell/StripPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace tarnwell {

namespace {

void drawCylinder(QPainter& p, const QRectF& r, const QColor& colour) {
    // Height of the lid's ellipse. A cylinder at top 3 and 26 high has a cap of 5.2, so its
    // straight sides run from 5.6 to 26.4.
    const qreal cap = r.height() / 5;
    // Runs from left to right, light to dark, which makes the flat shape look round.
    QLinearGradient body(r.topLeft(), r.topRight());
    body.setColorAt(0, colour.lighter(140));
    body.setColorAt(0.5, colour);
    body.setColorAt(1, colour.darker(140));
    p.setPen(QPen(colour.darker(180), 1));
    p.setBrush(body);
    QPainterPath path;
    path.moveTo(r.left(), r.top() + cap / 2);
    path.lineTo(r.left(), r.bottom() - cap / 2);
    // arcTo() takes degrees, counter-clockwise from three o'clock: from 180 over another 180 goes
    // from the left side through the bottom to the right side.
    path.arcTo(QRectF(r.left(), r.bottom() - cap, r.width(), cap), 180, 180);
    path.lineTo(r.right(), r.top() + cap / 2);
    path.closeSubpath();
    p.drawPath(path);
    // The lid comes last, to hide the straight line that closes the body's path.
    p.setBrush(colour.lighter(160));
    p.drawEllipse(QRectF(r.left(), r.top(), r.width(), cap));
}

void drawPage(QPainter& p, const QRectF& r) {
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    QPainterPath path;
    path.moveTo(r.topLeft());
    // The top right corner is cut off by 6 units.
    path.lineTo(r.right() - 6, r.top());
    path.lineTo(r.right(), r.top() + 6);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.drawPath(path);
    p.setPen(QPen(QColor(170, 170, 170), 1));
    // The ruled lines start below the cut corner and stop short of the bottom edge: a page at top
    // 3 and 26 high gets lines at 11, 15, 19 and 23.
    for (qreal y = r.top() + 8; y < r.bottom() - 3; y += 4)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 3, y));
}

void drawFolder(QPainter& p, const QRectF& r) {
    p.setPen(QPen(QColor(150, 110, 0), 1));
    p.setBrush(QColor(255, 205, 70));
    QPainterPath path;
    path.moveTo(r.left(), r.top() + 3);
    // The tab takes up 40 percent of the width, then slopes down 3 units to the folder's edge.
    path.lineTo(r.left() + r.width() * 0.4, r.top() + 3);
    path.lineTo(r.left() + r.width() * 0.5, r.top() + 6);
    path.lineTo(r.right(), r.top() + 6);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.drawPath(path);
}

// The point is the middle of the plug's height, not of its width: the body reaches from 6 left of
// it to 4 right, and the prongs to 8 right. At x = 9 they end at 17, just where the cylinder of
// the connect glyph begins.
void drawPlug(QPainter& p, const QPointF& at, const QColor& colour, bool broken) {
    p.setPen(QPen(colour.darker(150), 1.5));
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(at.x() - 6, at.y() - 5, 10, 10), 2, 2);
    p.drawLine(QPointF(at.x() + 4, at.y() - 3), QPointF(at.x() + 8, at.y() - 3));
    p.drawLine(QPointF(at.x() + 4, at.y() + 3), QPointF(at.x() + 8, at.y() + 3));
    p.drawLine(QPointF(at.x() - 6, at.y()), QPointF(at.x() - 11, at.y()));
    if (broken) {
        p.setPen(QPen(QColor(200, 0, 0), 2.5));
        p.drawLine(QPointF(at.x() - 4, at.y() - 10), QPointF(at.x() + 10, at.y() + 10));
    }
}

// The size is half the cross's width: 5 gives arms across 10 units.
void drawCross(QPainter& p, const QPointF& c, qreal size) {
    p.setPen(QPen(QColor(200, 20, 20), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-size, -size), c + QPointF(size, size));
    p.drawLine(c + QPointF(-size, size), c + QPointF(size, -size));
}

void drawRecordDot(QPainter& p, const QPointF& c, qreal radius) {
    p.setPen(QPen(QColor(120, 0, 0), 1));
    p.setBrush(QColor(220, 30, 30));
    p.drawEllipse(c, radius, radius);
}

// Every glyph is drawn on a 32 x 32 grid and scaled.
void drawGlyph(QPainter& p, Glyph glyph) {
    // There is no default case: a value not listed draws nothing and leaves the icon transparent.
    switch (glyph) {
    case Glyph::NewProject:
        drawPage(p, QRectF(6, 3, 19, 26));
        // The plus is centred on (24, 23), over the page's lower right corner.
        p.setPen(QPen(QColor(20, 130, 20), 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(24, 17), QPointF(24, 29));
        p.drawLine(QPointF(18, 23), QPointF(30, 23));
        break;
    case Glyph::OpenProject:
        drawFolder(p, QRectF(3, 7, 26, 20));
        break;
    case Glyph::CloseProject:
        drawFolder(p, QRectF(3, 7, 26, 20));
        drawCross(p, QPointF(23, 22), 5);
        break;
    case Glyph::Connect:
        drawCylinder(p, QRectF(17, 6, 12, 20), QColor(40, 110, 200));
        drawPlug(p, QPointF(9, 16), QColor(40, 170, 40), false);
        break;
    // Same positions as Connect, so the two differ only in the plug's colour and the red stroke.
    case Glyph::Disconnect:
        drawCylinder(p, QRectF(17, 6, 12, 20), QColor(40, 110, 200));
        drawPlug(p, QPointF(9, 16), QColor(150, 150, 150), true);
        break;
    case Glyph::DatabaseManager:
        drawCylinder(p, QRectF(3, 4, 14, 22), QColor(40, 110, 200));
        p.setPen(QPen(QColor(60, 60, 60), 1.5));
        p.drawLine(QPointF(20, 8), QPointF(20, 26));
        for (qreal y : {10.0, 17.0, 24.0}) {
            p.drawLine(QPointF(20, y), QPointF(24, y));
            p.fillRect(QRectF(24, y - 2, 5, 4), QColor(31, 111, 181));
        }
        break;
    case Glyph::SqlEditor: {
        drawPage(p, QRectF(4, 3, 24, 26));
        QFont f(QStringLiteral("DejaVu Sans"));
        // Font sizes are in grid units as well, because the painter is scaled.
        f.setPixelSize(10);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(20, 60, 160));
        // Wipes out the page's ruled lines behind the letters, so it must come after drawPage()
        // and before the text.
        p.fillRect(QRectF(6, 12, 20, 11), Qt::white);
        p.drawText(QRectF(4, 11, 24, 13), Qt::AlignCenter, QStringLiteral("SQL"));
        break;
    }
    case Glyph::RecordScript:
        drawPage(p, QRectF(4, 3, 20, 26));
        drawRecordDot(p, QPointF(22, 22), 7);
        break;
    case Glyph::AppendScript:
        drawPage(p, QRectF(4, 3, 20, 26));
        drawRecordDot(p, QPointF(22, 22), 7);
        // Arms of 4 units stay inside the dot's radius of 7, so the white plus shows on red.
        p.setPen(QPen(Qt::white, 2.5));
        p.drawLine(QPointF(22, 18), QPointF(22, 26));
        p.drawLine(QPointF(18, 22), QPointF(26, 22));
        break;
    case Glyph::MetaSearch:
        p.setPen(QPen(QColor(60, 60, 60), 3));
        p.setBrush(QColor(200, 230, 255));
        p.drawEllipse(QPointF(13, 13), 8, 8);
        p.setPen(QPen(QColor(120, 70, 20), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(19, 19), QPointF(28, 28));
        break;
    case Glyph::CodeSnippets: {
        QFont f(QStringLiteral("DejaVu Sans Mono"));
        // On the 20 pixel icon this comes to 22 * 20 / 32 = 13.75 pixels.
        f.setPixelSize(22);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(130, 60, 160));
        p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("{}"));
        break;
    }
    case Glyph::SqlTrace:
        p.fillRect(QRectF(3, 5, 26, 22), QColor(20, 30, 20));
        p.setPen(QPen(QColor(60, 230, 60), 2));
        p.drawPolyline(QPolygonF({QPointF(4, 18), QPointF(10, 18), QPointF(13, 9), QPointF(17, 24),
                                  QPointF(20, 14), QPointF(22, 18), QPointF(28, 18)}));
        break;
    }
}

} // namespace

QPixmap programPicture(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // At size 128 the factor is 4, so the 20 unit wide cylinder becomes 80 pixels wide.
    p.scale(size / 32.0, size / 32.0);
    drawCylinder(p, QRectF(6, 3, 20, 26), QColor(30, 100, 170));
    p.setPen(QPen(QColor(190, 225, 255), 1.5));
    p.setBrush(Qt::NoBrush);
    // drawArc() counts in sixteenths of a degree, unlike arcTo(). Start and span of 180 degrees
    // give the lower half of the ellipse, a band parallel to the cylinder's bottom.
    p.drawArc(QRectF(9, 14, 14, 5), 180 * 16, 180 * 16);
    p.drawArc(QRectF(9, 20, 14, 5), 180 * 16, 180 * 16);
    return pixmap;
}

QPixmap splashPicture() {
    QPixmap pixmap(490, 280);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 280);
    sky.setColorAt(0, QColor(18, 52, 96));
    sky.setColorAt(1, QColor(40, 120, 170));
    // A new QPixmap has undefined contents, so the gradient has to cover all of it.
    p.fillRect(pixmap.rect(), sky);
    p.drawPixmap(36, 70, programPicture(128));
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(44);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(190, 80, 290, 60), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Tarnwell"));
    QFont sub(QStringLiteral("DejaVu Sans"));
    sub.setPixelSize(17);
    p.setFont(sub);
    p.setPen(QColor(210, 230, 250));
    p.drawText(QRect(192, 140, 290, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("The Interbase SQL Tool"));
    sub.setPixelSize(12);
    p.setFont(sub);
    p.drawText(QRect(192, 236, 280, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Version 1.00b(IB-OBJ)"));
    p.setPen(QPen(QColor(255, 255, 255, 90), 1));
    // A one pixel outline reaches one pixel beyond the rectangle's width and height; without the
    // shrinking, the right and bottom lines would fall outside the picture.
    p.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return pixmap;
}

QIcon glyphIcon(Glyph glyph) {
    QIcon icon;
    // Each size is drawn on its own instead of scaling one bitmap, which keeps the thin lines
    // clear at 20 pixels.
    for (int size : {20, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 32.0, size / 32.0);
        drawGlyph(p, glyph);
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace tarnwell
