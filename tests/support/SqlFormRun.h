#pragma once

#include "sqledit/TfrmSQLForm.h"

#include <QTest>

namespace tarnwell::test {

// Execute in an SQL editor, then the events until the statement has ended (it runs
// on the connection's worker; the window learns the outcome from its event loop).
inline void executeAndWait(TfrmSQLForm* w, int timeoutMs = 60000) {
    w->Execute1Click();
    QVERIFY2(QTest::qWaitFor([w] { return !w->isRunning(); }, timeoutMs),
             "the statement still runs");
}

} // namespace tarnwell::test
