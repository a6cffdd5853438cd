#pragma once

#include <QObject>
#include <QString>
#include <atomic>

namespace tarnwell {

// The statement monitor: while enabled, the connection reports one text item per
// connect, disconnect, prepare, execute, fetch summary, commit and server error.
// Items name the statement text, the database and the user; never a password.
class IBMonitor : public QObject {
    Q_OBJECT
public:
    explicit IBMonitor(QObject* parent = nullptr);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }

    // Emits monitorOutputItem(text) when enabled.
    void report(const QString& text);

Q_SIGNALS:
    void monitorOutputItem(const QString& text);

private:
    // Read by the connection's worker while a job runs there.
    std::atomic_bool m_enabled{false};
};

} // namespace tarnwell
