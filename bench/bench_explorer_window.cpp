// tarnwell-bench explorer-window: what a user waits for after Connect, the
// database explorer window built offscreen and loaded (tree, relation list,
// name caches, progress texts), timed from attach to the loaded window.
#include "BenchRegistry.h"

#include "core/Workspace.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"
#include "explorer/TfrmDatabaseExplorer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

namespace {

// With TARNWELL_BENCH_QUERIES set, the phases go to stderr with the queries.
void phase(const QElapsedTimer& timer, const char* what) {
    if (qEnvironmentVariableIsSet("TARNWELL_BENCH_QUERIES"))
        QTextStream(stderr) << QString::number(timer.nsecsElapsed() / 1e6, 'f', 1) << " ms " << what
                            << "\n";
}

int runExplorerWindow(const QStringList& args) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString path = benchOption(args, QStringLiteral("--database"));
    if (path.isEmpty()) {
        err << "explorer-window: --database PATH is required\n";
        return 2;
    }
    // A password on the command line is visible to every user of the machine.
    if (args.contains(QStringLiteral("--password"))) {
        err << "explorer-window: the password is read from ISC_PASSWORD\n";
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    tarnwell::IBDatabase db;
    setBenchLogin(db, path, args, QStringLiteral("UTF8"));
    db.setPassword(qEnvironmentVariable("ISC_PASSWORD"));
    traceBenchQueries(db, timer);
    int objects = 0;
    try {
        db.connect();
        tarnwell::workspace().database = &db;
        tarnwell::workspace().connected = true;
        {
            tarnwell::TfrmDatabaseExplorer window;
            window.setShowSystem(benchFlag(args, QStringLiteral("--system")));
            window.show();
            phase(timer, "shown");
            window.LoadCatalogue();
            phase(timer, "loaded");
            QApplication::processEvents();
            phase(timer, "painted");
            objects = window.objectCount();
        }
        phase(timer, "closed");
        tarnwell::workspace().database = nullptr;
        tarnwell::workspace().connected = false;
        db.disconnect();
    } catch (const tarnwell::EIBError& e) {
        tarnwell::workspace().database = nullptr;
        err << "explorer-window: " << e.message() << "\n";
        return 1;
    }
    out << "objects: " << objects << "\n";
    out << "seconds: " << QString::number(timer.nsecsElapsed() / 1e9, 'f', 3) << "\n";
    out << "peak_rss_kb: " << peakRssKb() << "\n";
    return 0;
}

const BenchRegistrar registrar(QStringLiteral("explorer-window"),
                               QStringLiteral("--database PATH [--user U] [--system] "
                                              "(password from ISC_PASSWORD)"),
                               runExplorerWindow);

} // namespace
