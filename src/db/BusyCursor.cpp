#include "db/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QThread>

namespace tarnwell {

namespace {
int g_depth = 0;
}

BusyCursor::BusyCursor() {
    // Work running on another thread (a job on the connection's worker) leaves the
    // cursor to its owner, which shows its own progress.
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread())
        return;
    m_counted = true;
    // Only the outermost sets the cursor: a script run prepares and executes
    // thousands of statements inside one busy span.
    if (++g_depth == 1 && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_active = true;
    }
}

BusyCursor::~BusyCursor() {
    if (m_counted)
        --g_depth;
    if (m_active)
        QGuiApplication::restoreOverrideCursor();
}

bool BusyCursor::isBusy() {
    return g_depth > 0;
}

} // namespace tarnwell
