#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

class QElapsedTimer;

namespace tarnwell {
class IBDatabase;
}

// A subcommand of tarnwell-bench: gets its own arguments, prints "key: value"
// lines on stdout and returns the process exit code.
using BenchCommand = std::function<int(const QStringList& args)>;

struct BenchEntry {
    QString usage;
    BenchCommand run;
    bool windows = true; // needs a QApplication; otherwise the lighter QCoreApplication
};

QMap<QString, BenchEntry>& benchRegistry();

struct BenchRegistrar {
    BenchRegistrar(const QString& name, const QString& usage, BenchCommand run,
                   bool windows = true) {
        benchRegistry().insert(name, {usage, std::move(run), windows});
    }
};

// Reads "--name value" from args; returns fallback when absent.
QString benchOption(const QStringList& args, const QString& name, const QString& fallback = {});
bool benchFlag(const QStringList& args, const QString& name);
// Points db at database with the login of --user (else ISC_USER, else SYSDBA),
// the password of ISC_PASSWORD and --charset (charsetFallback when absent).
void setBenchLogin(tarnwell::IBDatabase& db, const QString& database, const QStringList& args,
                   const QString& charsetFallback = {});
// With TARNWELL_BENCH_QUERIES set, lists every statement db sends on stderr with
// the time on timer it was reached.
void traceBenchQueries(tarnwell::IBDatabase& db, const QElapsedTimer& timer);
long peakRssKb();
