// tarnwell-bench search: the whole metadata search (its own connection, every
// source read and scanned) without windows. tarnwell-bench search-window runs
// it in the results window and also reports the longest turn of the GUI
// thread's event loop while the worker searches.
#include "BenchRegistry.h"

#include "catalog/MetadataSearch.h"
#include "db/IBDatabase.h"
#include "explorer/TfrmSearchMetaData.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QTreeWidget>

using namespace tarnwell;

namespace {

// Runs one metadata search and prints its row count, time and peak memory; both registered
// commands end up here. The login and sources come from the options, then the search runs either
// in a results window, with this thread pumping events until the window reports the end, or
// directly with a callback that counts hits. A missing database path returns 2, a search error 1,
// and neither prints figures.
int runSearch(const QStringList& args) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString path = benchOption(args, QStringLiteral("--database"));
    const QString text = benchOption(args, QStringLiteral("--text"), QStringLiteral("begin"));
    if (path.isEmpty()) {
        err << "search: --database PATH is required\n";
        return 2;
    }
    // Only holds the login values that setBenchLogin fills in; this function never opens it.
    IBDatabase loginOnly;
    setBenchLogin(loginOnly, path, args);
    const SearchLogin login{loginOnly.databaseName(), loginOnly.username(), loginOnly.password()};
    const SearchSources sources{true, true, !benchFlag(args, QStringLiteral("--sources-only"))};

    // Starts before the window is built, so in a window run the seconds include creating and
    // showing it.
    QElapsedTimer timer;
    timer.start();
    qsizetype rows = 0;
    // Negative means no window was used, which leaves the turn line out of the report.
    double longestTurnMs = -1;
    if (benchFlag(args, QStringLiteral("--window"))) {
        TfrmSearchMetaData window(login);
        window.show();
        bool done = false;
        // Connected before the search starts, so the signal that ends the loop below cannot be
        // missed.
        QObject::connect(&window, &TfrmSearchMetaData::searchFinished, [&done] { done = true; });
        window.SearchMetadata(text, sources);
        longestTurnMs = 0;
        while (!done) {
            QElapsedTimer turn;
            turn.start();
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            longestTurnMs = qMax(longestTurnMs, double(turn.nsecsElapsed()) / 1e6);
        }
        rows = window.lvFind->topLevelItemCount();
        // A failed search is recognised by a single row with [ERROR] in column 1 and the message
        // in column 0.
        if (rows == 1 && window.lvFind->topLevelItem(0)->text(1) == QLatin1String("[ERROR]")) {
            err << "search: " << window.lvFind->topLevelItem(0)->text(0) << "\n";
            return 1;
        }
    } else {
        std::atomic_bool stop{false};
        QString error;
        // The totals are read right after this call, so the callback must have finished by then.
        // If several hits are errors, the last message is kept.
        runMetadataSearch(login, text, sources, stop, [&](QList<SearchHit> batch) {
            for (const SearchHit& hit : batch)
                if (hit.isError())
                    error = hit.name;
            rows += batch.size();
        });
        if (!error.isEmpty()) {
            err << "search: " << error << "\n";
            return 1;
        }
    }
    out << "rows: " << rows << "\n";
    out << "seconds: " << QString::number(timer.nsecsElapsed() / 1e9, 'f', 3) << "\n";
    if (longestTurnMs >= 0)
        out << "longest_gui_turn_ms: " << QString::number(longestTurnMs, 'f', 1) << "\n";
    out << "peak_rss_kb: " << peakRssKb() << "\n";
    return 0;
}

const BenchRegistrar registrar(QStringLiteral("search"),
                               QStringLiteral("--database PATH [--text T] [--user U] "
                                              "[--sources-only]"),
                               runSearch, false);
const BenchRegistrar windowRegistrar(QStringLiteral("search-window"),
                                     QStringLiteral("the same options as search"),
                                     [](const QStringList& args) {
                                         // The added flag is what selects the window branch in
                                         // runSearch.
                                         return runSearch(args + QStringList{"--window"});
                                     });

} // namespace
