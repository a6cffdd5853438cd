// tarnwell-bench print: the whole-object report of every object of a kind, each
// drawn as its own page document and printed into one PDF, as the explorer's
// Print would do object by object.
#include "BenchRegistry.h"

#include "db/CatalogueReader.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"
#include "printing/ObjectReports.h"
#include "printing/PrintSpooler.h"
#include "printing/ReportCanvas.h"
#include "printing/TTarnwellPrinter.h"

#include <QElapsedTimer>
#include <QPrinter>
#include <QTextStream>

using namespace tarnwell;

namespace {

struct KindQuery {
    const char* word;
    ObjectKind kind;
    const char* names;
};

const KindQuery kKinds[] = {
    {"table", ObjectKind::Table,
     "select rdb$relation_name from rdb$relations where rdb$view_blr is null and "
     "(rdb$system_flag = 0 or rdb$system_flag is null) order by 1"},
    {"view", ObjectKind::View,
     "select rdb$relation_name from rdb$relations where rdb$view_blr is not null and "
     "(rdb$system_flag = 0 or rdb$system_flag is null) order by 1"},
    {"procedure", ObjectKind::Procedure,
     "select rdb$procedure_name from rdb$procedures where "
     "(rdb$system_flag = 0 or rdb$system_flag is null) order by 1"},
};

int runPrint(const QStringList& args) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString path = benchOption(args, QStringLiteral("--database"));
    const QString file = benchOption(args, QStringLiteral("--out"));
    const QString kindWord = benchOption(args, QStringLiteral("--kind"), QStringLiteral("table"));
    const KindQuery* kind = nullptr;
    for (const KindQuery& k : kKinds)
        if (kindWord == QLatin1String(k.word))
            kind = &k;
    if (path.isEmpty() || file.isEmpty() || !kind || !benchFlag(args, QStringLiteral("--all"))) {
        err << "print needs --database PATH --kind table|view|procedure --all --out FILE\n";
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    IBDatabase db;
    setBenchLogin(db, path, args, QStringLiteral("UTF8"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setResolution(600);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    int pages = 0;
    try {
        db.connect();
        traceBenchQueries(db, timer);
        const QStringList names = db.catalogue().column(QString::fromLatin1(kind->names));
        ReportContext context;
        context.time = QDateTime::currentDateTime();
        context.database = path;
        context.user = db.username();
        context.bodyFont = QStringLiteral("Courier New");
        // Drawing (the catalogue reads and the recording of the pages) on this
        // thread while the spooler prints the pages before (Qt's PDF writer).
        PrintSpooler spooler(printer);
        qint64 drawNs = 0;
        QElapsedTimer phase;
        for (const QString& name : names) {
            std::unique_ptr<TTarnwellPrinter> document = spooler.newDocument();
            ReportCanvas canvas(*document, context);
            phase.start();
            drawObjectReport(canvas, db.catalogue(), kind->kind, name, ReportSection::Whole);
            drawNs += phase.nsecsElapsed();
            pages += document->PageCount();
            if (spooler.failed())
                break;
        }
        if (!spooler.finish()) {
            err << "printing " << file << " failed\n";
            return 1;
        }
        db.disconnect();
        out << "objects: " << names.size() << "\n";
        out << "draw_seconds: " << QString::number(drawNs / 1e9, 'f', 3) << "\n";
        out << "print_seconds: " << QString::number(spooler.printNanoseconds() / 1e9, 'f', 3)
            << "\n";
    } catch (const EIBError& e) {
        err << e.message() << "\n";
        return 1;
    }
    out << "pages: " << pages << "\n";
    out << "seconds: " << QString::number(timer.nsecsElapsed() / 1e9, 'f', 3) << "\n";
    out << "peak_rss_kb: " << peakRssKb() << "\n";
    return 0;
}

const BenchRegistrar registrar(QStringLiteral("print"),
                               QStringLiteral("--database PATH [--user U] "
                                              "--kind table|view|procedure --all --out FILE"),
                               runPrint);

} // namespace
