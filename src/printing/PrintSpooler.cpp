#include "printing/PrintSpooler.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QPrinter>

namespace tarnwell {

namespace {
constexpr std::size_t kWaiting = 2;
}

PrintSpooler::PrintSpooler(QPrinter& printer)
    : m_printer(printer), m_geometry(TTarnwellPrinter::geometryOf(printer)),
      m_thread([this] { run(); }) {}

PrintSpooler::~PrintSpooler() {
    if (m_thread.joinable())
        abort();
}

std::unique_ptr<TTarnwellPrinter> PrintSpooler::newDocument() const {
    return std::make_unique<TTarnwellPrinter>(&m_printer, &m_geometry);
}

bool PrintSpooler::add(std::unique_ptr<TTarnwellPrinter> document) {
    freePrinted();
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_queue.size() < kWaiting || m_failed || m_abandoned; });
    if (m_failed || m_abandoned || m_closing)
        return false;
    document->FinishDocument();
    m_queue.push_back(std::move(document));
    m_changed.notify_all();
    return true;
}

bool PrintSpooler::finish() {
    if (!m_thread.joinable())
        return false;
    {
        std::lock_guard lock(m_mutex);
        m_closing = true;
        m_changed.notify_all();
    }
    m_thread.join();
    freePrinted();
    std::lock_guard lock(m_mutex);
    return m_started && !m_failed && !m_abandoned;
}

void PrintSpooler::abort() {
    {
        std::lock_guard lock(m_mutex);
        m_abandoned = true;
        m_closing = true;
        if (m_printing)
            m_printing->abortPrinting();
        m_changed.notify_all();
    }
    if (m_thread.joinable())
        m_thread.join();
    freePrinted();
    std::lock_guard lock(m_mutex);
    m_queue.clear();
}

qint64 PrintSpooler::printNanoseconds() const {
    std::lock_guard lock(m_mutex);
    return m_printNs;
}

void PrintSpooler::freePrinted() {
    std::vector<std::unique_ptr<TTarnwellPrinter>> printed;
    {
        std::lock_guard lock(m_mutex);
        printed.swap(m_printed);
    }
    // Out of the lock: freeing pages takes a while, and their fonts belong to
    // this thread.
}

void PrintSpooler::run() {
    QPainter out;
    for (;;) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return !m_queue.empty() || m_closing; });
        if (m_abandoned || m_failed || m_queue.empty())
            break;
        std::unique_ptr<TTarnwellPrinter> document = std::move(m_queue.front());
        m_queue.pop_front();
        m_printing = document.get();
        const bool first = !m_started;
        m_started = true;
        m_changed.notify_all();
        lock.unlock();

        QElapsedTimer timer;
        timer.start();
        bool ok = first ? out.begin(&m_printer) : true;
        if (ok)
            ok = document->printPages(out, !first);
        const qint64 ns = timer.nsecsElapsed();

        lock.lock();
        m_printNs += ns;
        m_printing = nullptr;
        if (!ok)
            m_failed = true;
        m_printed.push_back(std::move(document));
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
        std::lock_guard lock(m_mutex);
        if (!ended)
            m_failed = true;
    }
    std::lock_guard lock(m_mutex);
    m_changed.notify_all();
}

} // namespace tarnwell
