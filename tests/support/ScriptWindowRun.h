#pragma once

#include "scripts/ScriptRunWindow.h"

#include <QTest>

namespace tarnwell::test {

// Run in a Run Script window, then the events until the run has ended (a job on
// the connection's worker).
inline void runAndWait(ScriptRunWindow* w, int timeoutMs = 300000) {
    w->btnRunClick();
    QVERIFY2(QTest::qWaitFor([w] { return !w->isRunning(); }, timeoutMs), "the script still runs");
}

} // namespace tarnwell::test
