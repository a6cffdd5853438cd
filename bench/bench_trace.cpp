// tarnwell-bench trace: feeds items through a statement monitor into the SQL trace
// window, in bursts as a busy program would send them, and reports the total time,
// the longest single event-loop turn (how long the window stays unresponsive at
// worst) and the peak memory of the process.
#include "BenchRegistry.h"
#include "db/IBDatabase.h"
#include "db/IBMonitor.h"
#include "textedit/Highlighters.h"
#include "textedit/SyntaxMemoWithStuff.h"
#include "trace/TfrmSQLTrace.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>

using namespace tarnwell;

namespace {

int runTrace(const QStringList& args) {
    QTextStream out(stdout);
    const int items = benchOption(args, "--items", "100000").toInt();
    const int burst = qMax(1, benchOption(args, "--burst", "1000").toInt());
    // For comparison: one editor update per item instead of one per turn.
    const bool perItem = benchFlag(args, "--per-item");

    Highlighters highlighters;
    IBDatabase db;
    auto* window = new TfrmSQLTrace(db.monitor());
    window->setMonitorActive(true);
    window->show();
    QApplication::processEvents();

    const QString statement =
        QStringLiteral("[Prepare] select rdb$relation_name, rdb$description from rdb$relations "
                       "where rdb$relation_name = ? order by 1 -- item ");
    QElapsedTimer total;
    total.start();
    double longestTurnMs = 0;
    for (int sent = 0; sent < items;) {
        QElapsedTimer turn;
        turn.start();
        const int end = qMin(items, sent + burst);
        for (; sent < end; ++sent) {
            db.monitor()->report(statement + QString::number(sent));
            if (perItem)
                window->flushPendingItems();
        }
        // The window's share of the turn: the queued lines go into the log.
        QApplication::processEvents();
        longestTurnMs = qMax(longestTurnMs, double(turn.nsecsElapsed()) / 1e6);
    }
    // The last batch lands once its gap has passed.
    while (window->edTrace->lines() < items + 1 && total.elapsed() < 600000) {
        QElapsedTimer turn;
        turn.start();
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        longestTurnMs = qMax(longestTurnMs, double(turn.nsecsElapsed()) / 1e6);
    }
    const double seconds = double(total.nsecsElapsed()) / 1e9;
    const int lines = window->edTrace->lines();
    // What scrolling the finished log costs: one full repaint at its end.
    QElapsedTimer paint;
    paint.start();
    window->edTrace->viewport()->repaint();
    const double repaintMs = double(paint.nsecsElapsed()) / 1e6;
    delete window;

    out << "items: " << items << "\n";
    out << "burst: " << burst << (perItem ? " (one update per item)" : "") << "\n";
    out << "log_lines: " << lines << "\n";
    out << "seconds: " << QString::number(seconds, 'f', 3) << "\n";
    out << "longest_turn_ms: " << QString::number(longestTurnMs, 'f', 1) << "\n";
    out << "repaint_ms: " << QString::number(repaintMs, 'f', 1) << "\n";
    out << "peak_rss_kb: " << peakRssKb() << "\n";
    return lines == items + 1 ? 0 : 1;
}

const BenchRegistrar
    registrar("trace", "[--items N] [--burst ITEMS_PER_EVENT_LOOP_TURN] [--per-item]", runTrace);

} // namespace
