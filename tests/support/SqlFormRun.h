#pragma once

#include "sqledit/TfrmSQLForm.h"

#include <QTest>
#include <QTreeWidget>

namespace tarnwell::test {

// The texts of the Error/Info list, top to bottom.
inline QStringList rowTexts(const TfrmSQLForm* w) {
    QStringList out;
    for (int i = 0; i < w->lstResults->topLevelItemCount(); ++i)
        out << w->lstResults->topLevelItem(i)->text(0);
    return out;
}

// How many rows of the Error/Info list are errors.
inline int errorRows(const TfrmSQLForm* w) {
    int n = 0;
    for (int i = 0; i < w->lstResults->topLevelItemCount(); ++i)
        n += w->lstResults->topLevelItem(i)->data(0, Qt::UserRole).toInt() == 0;
    return n;
}

// A shown SQL editor whose recorded statements are appended to recorded.
inline TfrmSQLForm* openRecordingForm(QStringList* recorded) {
    auto* w = new TfrmSQLForm();
    w->setRecorder([recorded](const QString& s) { *recorded << s; });
    w->show();
    return w;
}

// Execute in an SQL editor, then the events until the statement has ended (it runs
// on the connection's worker; the window learns the outcome from its event loop).
inline void executeAndWait(TfrmSQLForm* w, int timeoutMs = 60000) {
    w->Execute1Click();
    QVERIFY2(QTest::qWaitFor([w] { return !w->isRunning(); }, timeoutMs),
             "the statement still runs");
}

// Execute Script in an SQL editor, then the events until the run has ended (a job
// on the connection's worker).
inline void executeScriptAndWait(TfrmSQLForm* w, int timeoutMs = 120000) {
    w->ExecuteScript1Click();
    QVERIFY2(QTest::qWaitFor([w] { return !w->isRunning(); }, timeoutMs), "the script still runs");
}

} // namespace tarnwell::test
