// tarnwell-bench extract: one whole extraction of a database into a script file,
// without a window, as a user's run would do it.
#include "BenchRegistry.h"

#include "extract/MetaExtract.h"
#include "projects/IBDatabase.h"
#include "projects/IBError.h"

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
    db.setDatabaseName(path);
    db.setUsername(benchOption(args, QStringLiteral("--user"), QStringLiteral("SYSDBA")));
    db.setPassword(benchOption(args, QStringLiteral("--password")));
    db.setCharSet(QStringLiteral("UTF8"));
    try {
        db.connect();
        TIBMetaExtract extract;
        extract.setDatabase(&db);
        extract.Domains = extract.Tables = extract.Views = extract.StoredProcedures =
            extract.Triggers = extract.Generators = extract.Exceptions = extract.UDFs = true;
        extract.IncludeData = benchFlag(args, QStringLiteral("--data"));
        extract.FileName = file;
        if (!extract.Extract()) {
            err << extract.resultMessage() << "\n";
            return 1;
        }
        db.disconnect();
        out << "objects: " << extract.ObjectTotal << "\n";
    } catch (const EIBError& e) {
        err << e.message() << "\n";
        return 1;
    }
    out << "seconds: " << QString::number(timer.nsecsElapsed() / 1e9, 'f', 3) << "\n";
    out << "peak_rss_kb: " << peakRssKb() << "\n";
    return 0;
}

const BenchRegistrar registrar(QStringLiteral("extract"),
                               QStringLiteral("--database PATH [--user U] [--password P] "
                                              "--out FILE [--data]"),
                               runExtract, false);

} // namespace
