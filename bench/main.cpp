#include "BenchRegistry.h"
#include "core/AllocatorTuning.h"
#include "db/IBDatabase.h"
#include "db/IBMonitor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>
#include <memory>

QMap<QString, BenchEntry>& benchRegistry() {
    static QMap<QString, BenchEntry> registry;
    return registry;
}

QString benchOption(const QStringList& args, const QString& name, const QString& fallback) {
    const int at = args.indexOf(name);
    if (at < 0 || at + 1 >= args.size())
        return fallback;
    return args.at(at + 1);
}

bool benchFlag(const QStringList& args, const QString& name) {
    return args.contains(name);
}

void setBenchLogin(tarnwell::IBDatabase& db, const QString& database, const QStringList& args,
                   const QString& charsetFallback) {
    // A password on the command line is readable by every user of the machine:
    // it comes from ISC_PASSWORD only, as for isql.
    if (args.contains(QStringLiteral("--password"))) {
        std::fprintf(stderr, "--password is not accepted: set ISC_PASSWORD instead\n");
        std::exit(2);
    }
    db.setDatabaseName(database);
    const QString user = qEnvironmentVariable("ISC_USER", QStringLiteral("SYSDBA"));
    db.setUsername(benchOption(args, QStringLiteral("--user"), user));
    db.setPassword(qEnvironmentVariable("ISC_PASSWORD"));
    db.setCharSet(benchOption(args, QStringLiteral("--charset"), charsetFallback));
}

void traceBenchQueries(tarnwell::IBDatabase& db, const QElapsedTimer& timer) {
    if (!qEnvironmentVariableIsSet("TARNWELL_BENCH_QUERIES"))
        return;
    db.monitor()->setEnabled(true);
    QObject::connect(db.monitor(), &tarnwell::IBMonitor::monitorOutputItem,
                     [&timer](const QString& t) {
                         QTextStream err(stderr);
                         err << QString::number(timer.nsecsElapsed() / 1e6, 'f', 1) << " ms "
                             << t.left(100).simplified() << "\n";
                     });
}

long peakRssKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

int main(int argc, char* argv[]) {
    // As the program does, so that figures are the program's.
    tarnwell::tuneAllocator();
    // Some subcommands drive windows; without a display they run offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A process without windows does not pay for the platform plugin and fonts, so a
    // whole-process figure compares with a command-line tool's.
    auto& registry = benchRegistry();
    const QString command = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    std::unique_ptr<QCoreApplication> app;
    if (registry.value(command).windows)
        app = std::make_unique<QApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    const QStringList args = app->arguments().mid(1);
    if (!registry.contains(command)) {
        QTextStream err(stderr);
        err << "usage: tarnwell-bench COMMAND [options]\n";
        for (auto it = registry.cbegin(); it != registry.cend(); ++it)
            err << "  " << it.key() << " " << it.value().usage << "\n";
        return 2;
    }
    return registry.value(command).run(args.mid(1));
}
