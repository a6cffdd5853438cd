#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace tarnwell {

// Progress counters and the progress event of an extraction run.
class TMetaExtract : public QObject {
    Q_OBJECT
public:
    explicit TMetaExtract(QObject* owner = nullptr) : QObject(owner) {}

    int ObjectTotal = 0;
    int ObjectCount = 0;
    // Called with (sender, message, percentage 0-100); may be empty.
    std::function<void(QObject* sender, const QString& message, int percent)> OnProgress;

    // ObjectCount / ObjectTotal * 100 truncated, or 1 while nothing is counted.
    int percentage() const;
    // Calls OnProgress; after requestCancel the run stops here.
    void reportProgress(const QString& message);
    // Asks the run to stop at its next progress report (each object, and every few
    // hundred data rows); OnProgress may call it.
    void requestCancel() { m_cancelRequested = true; }
    bool cancelRequested() const { return m_cancelRequested; }

protected:
    // Thrown by reportProgress once a cancel was requested; the run catches it.
    struct Cancelled {};

    bool m_cancelRequested = false;
    QString m_lastMessage; // repeated by the reports between objects
};

} // namespace tarnwell
