#include "db/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace tarnwell {

namespace {
int g_depth = 0;
}

BusyCursor::BusyCursor() {
    // Only the outermost sets the cursor: a script run prepares and executes
    // thousands of statements inside one busy span.
    if (++g_depth == 1 && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_active = true;
    }
}

BusyCursor::~BusyCursor() {
    --g_depth;
    if (m_active)
        QGuiApplication::restoreOverrideCursor();
}

bool BusyCursor::isBusy() {
    return g_depth > 0;
}

} // namespace tarnwell
