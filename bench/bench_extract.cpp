// tarnwell-bench extract: one whole extraction of a database into a script file,
// without a window, as a user's run would do it.
#include "BenchRegistry.h"

#include "db/IBDatabase.h"
#include "db/IBError.h"
#include "extract/TIBMetaExtract.h"

#include <QElapsedTimer>
#include <QTextStream>

using namespace tarnwell;

namespace {

int runExtract(const QStringList& args) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString path = benchOption(args, QStringLiteral("--database"));
    const QString file = benchOption(args, QStringLiteral("--out"));
    if (path.isEmpty() || file.isEmpty()) {
        err << "extract needs --database PATH and --out FILE\n";
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    IBDatabase db;
    setBenchLogin(db, path, args, QStringLiteral("UTF8"));
    // Phase marks: connected, catalogue read (the first object is written), file done.
    qint64 connected = 0, read = 0, written = 0, disconnected = 0;
    try {
        db.connect();
        connected = timer.nsecsElapsed();
        traceBenchQueries(db, timer);
        TIBMetaExtract extract;
        extract.OnProgress = [&](QObject*, const QString& message, int) {
            if (!read && message.startsWith(QLatin1String("Extracting")))
                read = timer.nsecsElapsed();
        };
        extract.setDatabase(&db);
        extract.Domains = extract.Tables = extract.Views = extract.StoredProcedures =
            extract.Triggers = extract.Generators = extract.Exceptions = extract.UDFs = true;
        extract.IncludeData = benchFlag(args, QStringLiteral("--data"));
        extract.FileName = file;
        // --target: a create database statement for that file instead of a connect.
        extract.TargetDatabaseName = benchOption(args, QStringLiteral("--target"));
        extract.CreateDatabase = !extract.TargetDatabaseName.isEmpty();
        extract.CharSet = benchOption(args, QStringLiteral("--charset"));
        if (!extract.Extract()) {
            err << extract.resultMessage() << "\n";
            return 1;
        }
        written = timer.nsecsElapsed();
        db.disconnect();
        disconnected = timer.nsecsElapsed();
        out << "objects: " << extract.ObjectTotal << "\n";
    } catch (const EIBError& e) {
        err << e.message() << "\n";
        return 1;
    }
    auto seconds = [](qint64 ns) { return QString::number(ns / 1e9, 'f', 3); };
    out << "connect_seconds: " << seconds(connected) << "\n";
    out << "read_seconds: " << seconds(read ? read - connected : 0) << "\n";
    out << "write_seconds: " << seconds(written - (read ? read : connected)) << "\n";
    out << "disconnect_seconds: " << seconds(disconnected - written) << "\n";
    out << "seconds: " << seconds(timer.nsecsElapsed()) << "\n";
    out << "peak_rss_kb: " << peakRssKb() << "\n";
    return 0;
}

const BenchRegistrar registrar(QStringLiteral("extract"),
                               QStringLiteral("--database PATH [--user U] "
                                              "--out FILE [--data] [--target PATH] [--charset CS]"),
                               runExtract, false);

} // namespace
