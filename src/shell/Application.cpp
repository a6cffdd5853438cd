#include "shell/Application.h"
#include "shell/Commands.h"
#include "shell/TfrmSplash.h"
#include "shell/TfrmTarnwellMain.h"

#include <QApplication>

namespace tarnwell {

int runApplication(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tarnwell"));
    QApplication::setApplicationName(QStringLiteral("Tarnwell"));

    {
        TfrmSplash splash(3500);
        splash.exec();
    }
    QApplication::setApplicationDisplayName(QStringLiteral("Tarnwell - The Interbase SQL Tool"));
    installFeatures();

    auto* strip = new TfrmTarnwellMain;
    strip->setAttribute(Qt::WA_DeleteOnClose);
    // The program ends with the strip, whatever other windows are still open.
    QObject::connect(strip, &QObject::destroyed, &app, &QCoreApplication::quit);
    strip->placeAsStrip();
    strip->show();
    strip->showTipOfTheDayIfWanted();
    return app.exec();
}

} // namespace tarnwell
