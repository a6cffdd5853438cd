/*
 * Passes a text on to connected slots only while monitoring is enabled.
 */
#include "db/IBMonitor.h"

namespace tarnwell {

IBMonitor::IBMonitor(QObject* parent) : QObject(parent) {}

void IBMonitor::report(const QString& text) {
    if (m_enabled)
        Q_EMIT monitorOutputItem(text);
}

} // namespace tarnwell
