#include "app/FeatureSetup.h"
#include "core/AllocatorTuning.h"
#include "core/DataPaths.h"
#include "core/TerminationSignals.h"
#include "shell/Application.h"
#include "shell/RecoveredTextsDialog.h"
#include "shell/SplashWindow.h"
#include "shell/TfrmTarnwellMain.h"

#include <QMessageBox>

namespace tarnwell {
namespace {

int runApplication(int argc, char* argv[]) {
    tuneAllocator();
    TarnwellApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tarnwell"));
    QApplication::setApplicationName(QStringLiteral("Tarnwell"));
    // Before the client library is loaded, so that it chains to these handlers.
    installTerminationSignals();

    {
        SplashWindow splash(3500);
        splash.exec();
    }
    // No application display name: Qt would append it to every window title,
    // and each window's caption is its own.
    installFeatures();

    auto* strip = new TfrmTarnwellMain;
    strip->setAttribute(Qt::WA_DeleteOnClose);
    // The program ends with the strip, whatever other windows are still open.
    QObject::connect(strip, &QObject::destroyed, &app, &QCoreApplication::quit);
    strip->placeAsStrip();
    strip->show();
    if (const QString problem = dataFolderProblem(dataDir()); !problem.isEmpty())
        QMessageBox::warning(strip, QStringLiteral("Warning"), problem);
    // What a crash left is offered before anything else.
    startCrashRecovery(strip);
    strip->showTipOfTheDayIfWanted();
    const int result = app.exec();
    endCrashRecovery();
    return result;
}

} // namespace
} // namespace tarnwell

int main(int argc, char* argv[]) {
    return tarnwell::runApplication(argc, argv);
}
