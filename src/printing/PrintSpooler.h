#pragma once

#include "printing/TTarnwellPrinter.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class QPrinter;

namespace tarnwell {

// Prints finished documents as one job, in the order they are given, on a
// thread of its own while the caller draws the next ones: Qt's PDF writer takes
// about as long as the catalogue reads and the layout of the pages it writes.
// Documents are made, drawn, added and in the end freed on the caller's thread.
class PrintSpooler {
public:
    // From here until finish() or abort() returns, only the spooler's thread
    // uses the printer.
    explicit PrintSpooler(QPrinter& printer);
    ~PrintSpooler(); // abandons a job not finished
    PrintSpooler(const PrintSpooler&) = delete;
    PrintSpooler& operator=(const PrintSpooler&) = delete;

    // An empty document laid out for the printer's page, as read when the
    // spooler was made.
    std::unique_ptr<TTarnwellPrinter> newDocument() const;
    // Queues a drawn document; the job starts with the first. Waits while two
    // documents wait already, so memory holds a few documents at most. False
    // (and the document dropped) once the job has failed or been abandoned.
    bool add(std::unique_ptr<TTarnwellPrinter> document);
    // Prints what is queued and ends the job. False when nothing was printed,
    // the job could not start, a page failed or the job was abandoned.
    bool finish();
    // Stops after the page being printed and abandons the job.
    void abort();

    // The time the spooler's thread spent printing, in nanoseconds.
    qint64 printNanoseconds() const;

private:
    void run();
    void freePrinted();

    QPrinter& m_printer;
    TTarnwellPrinter::PageGeometry m_geometry;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::unique_ptr<TTarnwellPrinter>> m_queue;
    TTarnwellPrinter* m_printing = nullptr;                   // taken from the queue
    std::vector<std::unique_ptr<TTarnwellPrinter>> m_printed; // freed by the caller
    bool m_closing = false;
    bool m_abandoned = false;
    bool m_failed = false;
    bool m_started = false;
    qint64 m_printNs = 0;
    std::thread m_thread;
};

} // namespace tarnwell
