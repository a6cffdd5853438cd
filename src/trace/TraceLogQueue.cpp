/*
 * Turns monitor items into stamped log lines and releases them in batches. addItem() collects the
 * lines and starts a single-shot timer, whose timeout calls flush(), and flush() emits the whole
 * batch. m_sinceFlush, restarted with each batch, sets how long the next one waits.
 */
#include "trace/TraceLogQueue.h"

#include <QTimer>

namespace tarnwell {

namespace {

const QString kStampFormat = QStringLiteral("dd-MM-yy HH:mm:ss");

QString stampPrefix(const QDateTime& when) {
    return QStringLiteral("\r\n[") + when.toString(kStampFormat) + QStringLiteral("]:");
}

} // namespace

QString traceLogLine(const QDateTime& when, const QString& itemText) {
    return stampPrefix(when) + itemText;
}

bool isIgnoredTraceItem(const QString& itemText) {
    return itemText.contains(QLatin1String("----------"));
}

TraceLogQueue::TraceLogQueue(QObject* parent) : QObject(parent), m_timer(new QTimer(this)) {
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &TraceLogQueue::flush);
}

void TraceLogQueue::addItem(const QString& itemText) {
    if (isIgnoredTraceItem(itemText))
        return;
    m_pending += stampNow();
    m_pending += itemText;
    // A running timer is not restarted, or a steady stream of items would put the batch off for
    // ever.
    if (m_timer->isActive())
        return;
    // A flush 50 ms ago leaves 150 ms to wait, one 350 ms ago leaves 0. Before the first flush the
    // gap counts as over, so the timer starts with 0.
    const qint64 since = m_sinceFlush.isValid() ? m_sinceFlush.elapsed() : kMinimumGapMs;
    m_timer->start(int(qMax<qint64>(0, kMinimumGapMs - since)));
}

void TraceLogQueue::flush() {
    m_timer->stop();
    if (m_pending.isEmpty())
        return;
    m_sinceFlush.start();
    // Emptied before the signal, so an item added by a receiver starts a new batch and is not lost
    // or sent twice.
    const QString text = std::exchange(m_pending, QString());
    Q_EMIT linesReady(text);
}

void TraceLogQueue::clear() {
    m_timer->stop();
    m_pending.clear();
}

// Formatting a date costs more than the rest of a line; items come many to the
// second, so the prefix is formatted once per second.
const QString& TraceLogQueue::stampNow() {
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 second = now.toSecsSinceEpoch();
    if (second != m_stampSecond) {
        m_stampSecond = second;
        m_stamp = stampPrefix(now);
    }
    return m_stamp;
}

} // namespace tarnwell
