#pragma once

#include <QApplication>
#include <functional>

namespace tarnwell {

// The program's application object. An exception that escapes an event
// handler or a slot does not end the program: it is shown in the error box,
// logged, and the event loop goes on.
class TarnwellApplication : public QApplication {
public:
    TarnwellApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// A settings file that cannot be saved is reported in a warning box.
void installSettingsProblemBox();

// Shows message in the application's error box (over the active window) and
// logs it (standard error and the error logger).
void reportUnhandledError(const QString& message);

// Where unhandled errors are logged besides standard error (the SQL trace sets
// one); an empty function removes it.
void setErrorLogger(std::function<void(const QString& message)> logger);

} // namespace tarnwell
