#pragma once

#include "db/Job.h"
#include "printing/TTarnwellPrinter.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

class QPrinter;

namespace tarnwell {

// Prints pages as one job on a thread of its own while they are drawn: Qt's PDF
// writer takes about as long as the catalogue reads and the layout of the pages
// it writes. The documents it makes send it each page once finished, in order;
// they are made, drawn and freed on the caller's thread.
class PrintSpooler {
public:
    // From here until finish() or abort() returns, only the spooler's thread
    // uses the printer.
    explicit PrintSpooler(QPrinter& printer);
    ~PrintSpooler(); // abandons a job not finished
    PrintSpooler(const PrintSpooler&) = delete;
    PrintSpooler& operator=(const PrintSpooler&) = delete;

    // An empty document laid out for the printer's page (as read when the
    // spooler was made) whose pages come to this job; it is drawn while the
    // spooler lives. Drawing waits while a few pages wait already, so memory
    // holds a few pages at most.
    std::unique_ptr<TTarnwellPrinter> newDocument();
    // Prints what is queued and ends the job. False when nothing was printed,
    // the job could not start, a page failed or the job was abandoned.
    bool finish();
    // Stops after the page being printed and abandons the job; a PDF file it
    // was writing is removed.
    void abort();
    // Whether the job has failed or was abandoned: pages drawn now are dropped.
    bool failed() const;

    int pagesPrinted() const;
    // The time the spooler's thread spent printing, in nanoseconds.
    qint64 printNanoseconds() const;

private:
    void add(TTarnwellPrinter::SpooledPage&& page);
    void run();

    QPrinter& m_printer;
    TTarnwellPrinter::PageGeometry m_geometry;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<TTarnwellPrinter::SpooledPage> m_queue;
    bool m_closing = false;
    bool m_abandoned = false;
    bool m_failed = false;
    int m_printed = 0;
    qint64 m_printNs = 0;
    std::unique_ptr<Job> m_job; // the spooler's thread; last, so it starts with all set
};

} // namespace tarnwell
