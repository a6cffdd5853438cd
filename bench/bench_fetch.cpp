// tarnwell-bench fetch: opens a select through IBDataSet and the grid model, fetches
// every row into the model and reports how long the first screenful and the whole
// result took and the peak memory of the process.
#include "BenchRegistry.h"
#include "db/IBDataSet.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"
#include "db/ResultSetModel.h"

#include <QElapsedTimer>
#include <QTextStream>

using namespace tarnwell;

namespace {

int runFetch(const QStringList& args) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString database = benchOption(args, "--database");
    const QString sql = benchOption(args, "--sql");
    if (database.isEmpty() || sql.isEmpty()) {
        err << "fetch needs --database PATH and --sql \"SELECT ...\"\n";
        return 2;
    }
    try {
        QElapsedTimer total;
        total.start();
        IBDatabase db;
        setBenchLogin(db, database, args);
        db.setConnected(true);

        IBDataSet ds(&db);
        ds.setSQL(sql);
        ResultSetModel model;
        model.setChunkSize(benchOption(args, "--chunk", "1000").toInt());
        QElapsedTimer timer;
        timer.start();
        ds.open();
        model.setDataSet(&ds);
        // What a grid does when it first shows: ask for rows until a screenful is in.
        const int firstScreen = 100;
        {
            const int chunk = model.chunkSize();
            model.setChunkSize(firstScreen);
            while (model.rowCount() < firstScreen && model.canFetchMore({}))
                model.fetchMore({});
            model.setChunkSize(chunk);
        }
        const double firstRowsMs = double(timer.nsecsElapsed()) / 1e6;
        while (model.canFetchMore({}))
            model.fetchMore({});
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        // Touch the last row as a grid would when scrolled to the end.
        const QString last = model.rowCount() > 0
                                 ? model.index(model.rowCount() - 1, 0).data().toString()
                                 : QString();
        out << "rows: " << model.rowCount() << "\n";
        out << "first_rows_ms: " << QString::number(firstRowsMs, 'f', 2) << "\n";
        out << "seconds: " << QString::number(seconds, 'f', 3) << "\n";
        out << "process_seconds: " << QString::number(double(total.nsecsElapsed()) / 1e9, 'f', 3)
            << "\n";
        out << "peak_rss_kb: " << peakRssKb() << "\n";
        out << "last_first_column: " << last << "\n";
        return 0;
    } catch (const EIBError& e) {
        err << e.message() << "\n";
        return 1;
    }
}

const BenchRegistrar
    registrar("fetch", "--database PATH [--user U] [--charset CS] [--chunk N] --sql \"SELECT ...\"",
              runFetch);

} // namespace
