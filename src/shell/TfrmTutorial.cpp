/*
 * Builds a frameless, read-only text panel in tooltip colours, parks it near a corner of the
 * primary screen and lets setText swap its contents.
 */
#include "shell/TfrmTutorial.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolTip>
#include <QVBoxLayout>

namespace tarnwell {

TfrmTutorial::TfrmTutorial(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_memo = new QPlainTextEdit(this);
    m_memo->setReadOnly(true);
    m_memo->setFrameShape(QFrame::Box);
    QPalette pal = m_memo->palette();
    pal.setColor(QPalette::Base, QToolTip::palette().color(QPalette::ToolTipBase));
    pal.setColor(QPalette::Text, QToolTip::palette().color(QPalette::ToolTipText));
    m_memo->setPalette(pal);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(13);
    font.setBold(true);
    m_memo->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_memo);
    resize(320, 130);

    // Needs the size set above. right() is the last pixel inside the area, hence the + 1: with an
    // area 1920 wide starting at 0, x is 1919 - 320 - 10 + 1 = 1590, which leaves 10 pixels free.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.right() - width() - 10 + 1, area.bottom() - height() - 10 + 1);
    }
}

void TfrmTutorial::setText(const QString& text) {
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_memo->setPlainText(plain);
    // Paints at once, without waiting for the event loop, so the text shows even if the caller
    // keeps working.
    m_memo->repaint();
}

QString TfrmTutorial::text() const {
    return m_memo->toPlainText();
}

} // namespace tarnwell
