#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QTimer;

namespace tarnwell {

// One line of the trace log: CR LF, "[dd-mm-yy hh:mm:ss]:" in local time, then
// the item text as reported.
QString traceLogLine(const QDateTime& when, const QString& itemText);

// Items with a run of ten hyphens are separators of the access layer, not news.
bool isIgnoredTraceItem(const QString& itemText);

// Collects monitor items as log lines, time-stamped when they arrive, and hands
// them on in one piece once control is back in the event loop, and no sooner
// than kMinimumGapMs after the previous batch. A burst of thousands of
// statements (a catalogue load, a long script) thus costs one editor update
// instead of one per item, and a steady stream at most a few per second: each
// update of a long log costs the editor time in proportion to its length.
class TraceLogQueue : public QObject {
    Q_OBJECT
public:
    static constexpr int kMinimumGapMs = 200;

    explicit TraceLogQueue(QObject* parent = nullptr);

    // Adds the item's log line (ignored items are dropped) and schedules a flush.
    void addItem(const QString& itemText);
    bool hasPending() const { return !m_pending.isEmpty(); }
    // Emits what is pending now instead of waiting for the event loop.
    void flush();
    // Drops what is pending (the log it was meant for went away).
    void clear();

Q_SIGNALS:
    void linesReady(const QString& text);

private:
    const QString& stampNow();

    QString m_pending;
    QTimer* m_timer;
    QElapsedTimer m_sinceFlush;
    qint64 m_stampSecond = -1;
    QString m_stamp;
};

} // namespace tarnwell
