#include "shell/Application.h"

#include "shell/AllocatorTuning.h"
#include "shell/Commands.h"
#include "shell/TerminationSignals.h"
#include "shell/TfrmRecoveredTexts.h"
#include "shell/TfrmSplash.h"
#include "shell/TfrmTarnwellMain.h"

#include <QMessageBox>
#include <exception>

namespace tarnwell {

namespace {

std::function<void(const QString&)>& errorLogger() {
    static std::function<void(const QString&)> logger;
    return logger;
}

} // namespace

TarnwellApplication::TarnwellApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TarnwellApplication::notify(QObject* receiver, QEvent* event) {
    // Qt cannot pass exceptions through its event loop; this is the last place
    // to catch one before it would end the process with the user's work.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        reportUnhandledError(QString::fromUtf8(e.what()));
    } catch (...) {
        reportUnhandledError(QStringLiteral("An unknown error occurred."));
    }
    return false;
}

void reportUnhandledError(const QString& message) {
    qWarning("Tarnwell: %s", qUtf8Printable(message));
    if (errorLogger())
        errorLogger()(message);
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    QMessageBox::critical(parent, QStringLiteral("Error"), message);
}

void setErrorLogger(std::function<void(const QString& message)> logger) {
    errorLogger() = std::move(logger);
}

int runApplication(int argc, char* argv[]) {
    tuneAllocator();
    TarnwellApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tarnwell"));
    QApplication::setApplicationName(QStringLiteral("Tarnwell"));
    // Before the client library is loaded, so that it chains to these handlers.
    installTerminationSignals();

    {
        TfrmSplash splash(3500);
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
    strip->showTipOfTheDayIfWanted();
    startCrashRecovery(strip);
    const int result = app.exec();
    endCrashRecovery();
    return result;
}

} // namespace tarnwell
