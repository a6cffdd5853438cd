// tarnwell-bench catalogue: the explorer's catalogue load (same loader, no
// window) against a database, timed from attach to the last row.
#include "BenchRegistry.h"

#include "catalog/CatalogueLoader.h"
#include "catalog/NameCacheFiller.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"

#include <QElapsedTimer>
#include <QTextStream>

namespace {

int runCatalogue(const QStringList& args) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString path = benchOption(args, QStringLiteral("--database"));
    if (path.isEmpty()) {
        err << "catalogue: --database PATH is required\n";
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    tarnwell::IBDatabase db;
    setBenchLogin(db, path, args, QStringLiteral("UTF8"));
    tarnwell::NameCaches caches;
    tarnwell::NameCacheFiller filler(caches);
    int objects = 0;
    try {
        db.connect();
        objects = tarnwell::loadCatalogue(db.catalogue(), benchFlag(args, "--system"), filler);
        db.disconnect();
    } catch (const tarnwell::EIBError& e) {
        err << "catalogue: " << e.message() << "\n";
        return 1;
    }
    out << "objects: " << objects << "\n";
    out << "field_names: " << caches.FieldNames.size() << "\n";
    out << "seconds: " << QString::number(timer.nsecsElapsed() / 1e9, 'f', 3) << "\n";
    out << "peak_rss_kb: " << peakRssKb() << "\n";
    return 0;
}

const BenchRegistrar registrar(QStringLiteral("catalogue"),
                               QStringLiteral("--database PATH [--user U] "
                                              "[--system]"),
                               runCatalogue);

} // namespace
