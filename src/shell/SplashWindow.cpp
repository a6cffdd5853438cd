/*
 * Fills a frameless dialog with the drawn splash picture and accepts it when the time is up.
 */
#include "shell/SplashWindow.h"
#include "shell/StripPictures.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace tarnwell {

SplashWindow::SplashWindow(int milliseconds, QWidget* parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    auto* picture = new QLabel(this);
    picture->setPixmap(splashPicture());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture);
    // Matches the pixmap size in splashPicture(), and comes before move(), which needs the final
    // rect().
    setFixedSize(490, 280);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    // With this as context, nothing fires if the window is destroyed earlier.
    QTimer::singleShot(milliseconds, this, &QDialog::accept);
}

} // namespace tarnwell
