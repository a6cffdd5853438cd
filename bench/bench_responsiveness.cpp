// tarnwell-bench responsiveness: runs a statement that keeps the server busy in an SQL
// editor (offscreen), measures the longest gap between the ticks of a 10 ms timer on
// the GUI thread while it runs, stops it after 2 seconds and reports how long the
// window took to be idle again and whether the connection still answers.
#include "BenchRegistry.h"
#include "core/Workspace.h"
#include "db/IBDataSet.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"
#include "sqledit/TfrmSQLForm.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTimer>
#include <algorithm>

using namespace tarnwell;

namespace {

// A loop that keeps the server busy well past the moment Stop comes.
const char* kBusyStatement =
    "execute block as declare i integer = 0; begin while (i < 2000000000) do i = i + 1; end";

int runResponsiveness(const QStringList& args) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString database = benchOption(args, "--database");
    if (database.isEmpty()) {
        err << "responsiveness needs --database PATH\n";
        return 2;
    }
    const int stopAfterMs = benchOption(args, "--stop-after", "2000").toInt();
    IBDatabase db;
    try {
        setBenchLogin(db, database, args);
        db.setConnected(true);
    } catch (const EIBError& e) {
        err << e.message() << "\n";
        return 1;
    }
    workspace().database = &db;
    workspace().connected = true;
    qint64 maxGap = 0;
    qint64 cancelMs = -1;
    {
        TfrmSQLForm form;
        form.show();
        form.edSQLStatement->setText(QString::fromLatin1(kBusyStatement));

        QElapsedTimer sinceTick;
        QTimer ticker;
        ticker.setInterval(10);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            if (form.isRunning())
                maxGap = std::max(maxGap, sinceTick.elapsed());
            sinceTick.restart();
        });
        // --screenshot FILE: the window as it looks one second into the run.
        const QString shot = benchOption(args, "--screenshot");
        if (!shot.isEmpty()) {
            form.resize(900, 600);
            QTimer::singleShot(1000, [&form, shot] { form.grab().save(shot); });
        }
        QElapsedTimer stopClock;
        QTimer::singleShot(stopAfterMs, [&] {
            stopClock.start();
            form.Stop1Click();
        });
        sinceTick.start();
        ticker.start();
        form.Execute1Click();
        while (form.isRunning())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (stopClock.isValid())
            cancelMs = stopClock.elapsed();
        ticker.stop();
    }
    bool connectionOk = false;
    try {
        IBDataSet check(&db);
        check.setSQL(QStringLiteral("select 1 from rdb$database"));
        check.open();
        connectionOk = check.field(0).asInteger() == 1;
    } catch (const EIBError& e) {
        err << e.message() << "\n";
    }
    workspace().database = nullptr;
    workspace().connected = false;
    out << "max_gui_gap_ms: " << maxGap << "\n";
    out << "cancel_ms: " << cancelMs << "\n";
    out << "connection_ok: " << (connectionOk ? 1 : 0) << "\n";
    return 0;
}

const BenchRegistrar registrar(QStringLiteral("responsiveness"),
                               QStringLiteral("--database PATH [--user U] "
                                              "[--stop-after MS] [--screenshot FILE]"),
                               runResponsiveness);

} // namespace
