// tarnwell-bench script: runs a script file as File > Run Script File does (a
// counting pass, then the run, both reading the file a block at a time) and
// reports how many statements ran, how long it took and the peak memory.
#include "BenchRegistry.h"
#include "db/IBDataSet.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"
#include "db/ScriptFile.h"
#include "db/ScriptFileReader.h"
#include "db/ScriptRun.h"

#include <QElapsedTimer>
#include <QTextStream>

using namespace tarnwell;

namespace {

int runScript(const QStringList& args) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString database = benchOption(args, "--database");
    const QString file = benchOption(args, "--file");
    if (database.isEmpty() || file.isEmpty()) {
        err << "script needs --database PATH and --file SCRIPT\n";
        return 2;
    }
    try {
        IBDatabase db;
        setBenchLogin(db, database, args, QStringLiteral("UTF8"));
        db.setConnected(true);
        QElapsedTimer timer;
        timer.start();
        const qint64 total = countScriptStatements(file);
        const double countSeconds = double(timer.nsecsElapsed()) / 1e9;
        IBDataSet first(&db);
        IBDataSet second(&db);
        ScriptRun run(db, first, second, {});
        run.setTotal(total);
        run.setContinueAfterErrors(benchFlag(args, "--continue"));
        qint64 errors = 0;
        run.setMessageHandler([&](const ScriptMessage& m) {
            if (m.kind == ResultMessage::Error && ++errors <= 5)
                err << m.text << "\n";
        });
        // The rows the window would list are built, as there.
        run.setInfoLimit(kListedScriptInfoRows);
        ScriptFileReader reader(file);
        const ScriptRunSummary summary =
            run.run([&reader](ScriptItem& item) { return reader.next(item); });
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        out << "statements: " << summary.statements << "\n";
        out << "errors: " << summary.errors << "\n";
        out << "count_seconds: " << QString::number(countSeconds, 'f', 3) << "\n";
        out << "seconds: " << QString::number(seconds, 'f', 3) << "\n";
        out << "peak_rss_kb: " << peakRssKb() << "\n";
        return summary.errors > 0 ? 1 : 0;
    } catch (const EIBError& e) {
        err << e.message() << "\n";
        return 1;
    } catch (const EScriptFileError& e) {
        err << e.message() << "\n";
        return 1;
    }
}

const BenchRegistrar
    registrar("script", "--database PATH [--user U] [--charset CS] [--continue] --file SCRIPT",
              runScript, false);

} // namespace
