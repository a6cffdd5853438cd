#include "shell/ObjectIcons.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QVector>

namespace tarnwell {

namespace {

struct IconDesign {
    QColor colour;
    char letter;
};

// A rounded tile in the kind's colour with its initial letter,
// readable at 16 pixels in trees and lists.
QIcon drawIcon(const IconDesign& design) {
    QIcon icon;
    for (int size : {16, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(design.colour.darker(160));
        p.setBrush(design.colour);
        p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 5.0, size / 5.0);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(size * 11 / 16);
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QString(QChar(design.letter)));
        icon.addPixmap(pixmap);
    }
    return icon;
}

const IconDesign kDesigns[kObjectIconCount] = {
    {QColor(0x8e, 0x44, 0xad), 'D'}, // domain
    {QColor(0x1f, 0x6f, 0xb5), 'T'}, // table
    {QColor(0x16, 0x8a, 0x7a), 'V'}, // view
    {QColor(0xc0, 0x6a, 0x10), 'P'}, // stored procedure
    {QColor(0xb8, 0x2e, 0x2e), 'R'}, // trigger
    {QColor(0x3c, 0x8d, 0x2f), 'G'}, // generator
    {QColor(0xd1, 0x3f, 0x6c), 'E'}, // exception
    {QColor(0x59, 0x5f, 0x99), 'F'}, // user defined function
    {QColor(0x6d, 0x4c, 0x2f), 'K'}, // table constraint
    {QColor(0x4a, 0x90, 0xc8), 'C'}, // column
    {QColor(0x7a, 0x7a, 0x20), 'I'}, // index
    {QColor(0x2f, 0x7d, 0x9a), 'F'}, // PSQL function
    {QColor(0x8a, 0x5a, 0x1c), 'K'}, // package
    {QColor(0x55, 0x6b, 0x2f), 'R'}, // role
};

} // namespace

QIcon objectIcon(int index) {
    if (index < 0 || index >= kObjectIconCount)
        return {};
    // Each drawn when first asked for: a window shows only a few kinds.
    static QVector<QIcon> drawn(kObjectIconCount);
    if (drawn[index].isNull())
        drawn[index] = drawIcon(kDesigns[index]);
    return drawn[index];
}

QIcon styleIcon(QStyle::StandardPixmap pixmap) {
    static QPointer<QStyle> madeBy;
    static QHash<int, QIcon> made;
    QStyle* style = QApplication::style();
    if (madeBy != style) {
        made.clear();
        madeBy = style;
    }
    auto it = made.find(int(pixmap));
    if (it == made.end())
        it = made.insert(int(pixmap), style->standardIcon(pixmap));
    return *it;
}

} // namespace tarnwell
