#include "shell/Application.h"

#include "core/SettingsStore.h"

#include <QMessageBox>
#include <QTimer>
#include <exception>

namespace tarnwell {

namespace {

std::function<void(const QString&)>& errorLogger() {
    static std::function<void(const QString&)> logger;
    return logger;
}

} // namespace

TarnwellApplication::TarnwellApplication(int& argc, char** argv) : QApplication(argc, argv) {
    installSettingsProblemBox();
}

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

void installSettingsProblemBox() {
    setDefaultSettingsProblemReporter([](const QString& message) {
        // Not inside whatever was saving: the box opens once the event loop runs.
        QTimer::singleShot(0, qApp, [message] {
            QMessageBox::warning(QApplication::activeWindow(), QStringLiteral("Warning"), message);
        });
    });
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

} // namespace tarnwell
