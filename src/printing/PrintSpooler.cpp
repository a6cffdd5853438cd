/*
 * Prints pages on a background job while later ones are still being drawn. Documents made by
 * newDocument pass their pages to add, which queues them, and run takes them off in order and
 * paints them. m_mutex guards the queue, flags and counters, and m_changed wakes whichever side is
 * waiting. finish lets the queue drain, abort empties it, and both then wait for the job to end.
 */
#include "printing/PrintSpooler.h"

#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPrinter>

namespace tarnwell {

namespace {
constexpr std::size_t kWaiting = 8; // pages drawn ahead of the printer
}

// run may start at once, so the members it uses must be declared before m_job in the class.
PrintSpooler::PrintSpooler(QPrinter& printer)
    : m_printer(printer), m_geometry(TTarnwellPrinter::geometryOf(printer)),
      m_job(Job::start([this](JobControl&) { run(); })) {}

PrintSpooler::~PrintSpooler() {
    if (m_job)
        abort();
}

std::unique_ptr<TTarnwellPrinter> PrintSpooler::newDocument() {
    auto document = std::make_unique<TTarnwellPrinter>(&m_printer, &m_geometry);
    document->spoolPagesTo([this](TTarnwellPrinter::SpooledPage&& page) { add(std::move(page)); });
    return document;
}

void PrintSpooler::add(TTarnwellPrinter::SpooledPage&& page) {
    std::unique_lock lock(m_mutex);
    // Holds the drawing side back while eight pages wait. The two flags are part of the test so
    // that it cannot wait forever on a job that has stopped.
    m_changed.wait(lock, [&] { return m_queue.size() < kWaiting || m_failed || m_abandoned; });
    if (m_failed || m_abandoned || m_closing)
        return;
    m_queue.push_back(std::move(page));
    m_changed.notify_all();
}

bool PrintSpooler::finish() {
    if (!m_job)
        return false;
    {
        std::lock_guard lock(m_mutex);
        m_closing = true;
        m_changed.notify_all();
    }
    // The lock has to be released by now, because run needs it to finish.
    m_job.reset(); // waits for the last pages
    std::lock_guard lock(m_mutex);
    // A job that printed no page counts as unsuccessful.
    return m_printed > 0 && !m_failed && !m_abandoned;
}

void PrintSpooler::abort() {
    {
        std::lock_guard lock(m_mutex);
        m_abandoned = true;
        m_closing = true;
        m_queue.clear();
        m_changed.notify_all();
    }
    m_job.reset(); // waits for the page being printed
}

bool PrintSpooler::failed() const {
    std::lock_guard lock(m_mutex);
    return m_failed || m_abandoned;
}

int PrintSpooler::pagesPrinted() const {
    std::lock_guard lock(m_mutex);
    return m_printed;
}

qint64 PrintSpooler::printNanoseconds() const {
    std::lock_guard lock(m_mutex);
    return m_printNs;
}

void PrintSpooler::run() {
    QPainter out;
    bool started = false;
    for (;;) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return !m_queue.empty() || m_closing; });
        // An empty queue here means closing; pages still queued at finish are printed first.
        if (m_abandoned || m_failed || m_queue.empty())
            break;
        const TTarnwellPrinter::SpooledPage page = std::move(m_queue.front());
        m_queue.pop_front();
        m_changed.notify_all();
        // Printing runs unlocked so that add can go on queueing.
        lock.unlock();

        QElapsedTimer timer;
        timer.start();
        if (!started)
            m_printer.setDocName(TTarnwellPrinter::jobName(page.title));
        // Begun with the first page, so an empty job never starts the printer.
        bool ok = started || out.begin(&m_printer);
        if (ok)
            ok = TTarnwellPrinter::printSpooledPage(out, m_printer, page, started);
        started = true;
        const qint64 ns = timer.nsecsElapsed();

        lock.lock();
        m_printNs += ns;
        if (ok)
            ++m_printed;
        else
            m_failed = true;
        m_changed.notify_all();
    }
    if (out.isActive()) {
        bool abandoned;
        {
            std::lock_guard lock(m_mutex);
            abandoned = m_abandoned || m_failed;
        }
        if (abandoned)
            m_printer.abort();
        const bool ended = out.end();
        // Qt's PDF writer has no abort of its own: it finishes the file.
        if (abandoned && m_printer.outputFormat() == QPrinter::PdfFormat &&
            !m_printer.outputFileName().isEmpty())
            QFile::remove(m_printer.outputFileName());
        std::lock_guard lock(m_mutex);
        if (!ended)
            m_failed = true;
    }
    TTarnwellPrinter::releaseThreadFonts();
    std::lock_guard lock(m_mutex);
    m_changed.notify_all();
}

} // namespace tarnwell
