#include "shell/Application.h"
#include "shell/SettingsStore.h"

#include <QApplication>
#include <QMainWindow>

namespace tarnwell {

int runApplication(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tarnwell"));
    QApplication::setApplicationName(QStringLiteral("Tarnwell"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tarnwell - The Interbase SQL Tool"));
    loadSettings();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tarnwell - The Interbase SQL Tool"));
    window.resize(800, 120);
    window.show();
    return app.exec();
}

} // namespace tarnwell
