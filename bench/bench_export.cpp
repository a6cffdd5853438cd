// tarnwell-bench export: opens a select, fetches it through the grid model and
// writes every row with the export routine, as "Save To File" does.
#include "BenchRegistry.h"
#include "db/IBDataSet.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"
#include "db/ResultSetModel.h"
#include "sqledit/ResultExport.h"

#include <QElapsedTimer>
#include <QTextStream>

using namespace tarnwell;

namespace {

int runExport(const QStringList& args) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString database = benchOption(args, "--database");
    const QString sql = benchOption(args, "--sql");
    const QString file = benchOption(args, "--out");
    if (database.isEmpty() || sql.isEmpty() || file.isEmpty()) {
        err << "export needs --database PATH --sql \"SELECT ...\" --out FILE\n";
        return 2;
    }
    try {
        IBDatabase db;
        setBenchLogin(db, database, args);
        db.setConnected(true);

        QElapsedTimer timer;
        timer.start();
        IBDataSet ds(&db);
        ds.setSQL(sql);
        ds.open();
        ResultSetModel model;
        model.setChunkSize(benchOption(args, "--chunk", "5000").toInt());
        model.setDataSet(&ds);
        while (model.canFetchMore({}))
            model.fetchMore({});
        QStringList columns;
        for (int c = 0; c < model.columnCount(); ++c)
            columns << model.headerData(c, Qt::Horizontal).toString();
        QString error;
        const ExportResult result = exportRows(&model, TExportType{}, columns, file, &error);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        if (result != ExportResult::Written && result != ExportResult::NoRows) {
            err << "export failed: " << error << "\n";
            return 1;
        }
        out << "rows: " << model.rowCount() << "\n";
        out << "seconds: " << QString::number(seconds, 'f', 3) << "\n";
        out << "peak_rss_kb: " << peakRssKb() << "\n";
        return 0;
    } catch (const EIBError& e) {
        err << e.message() << "\n";
        return 1;
    }
}

const BenchRegistrar registrar("export",
                               "--database PATH [--user U] [--charset CS] "
                               "[--chunk N] --sql \"SELECT ...\" --out FILE",
                               runExport);

} // namespace
