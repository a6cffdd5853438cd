/*
 * Runs database jobs in order on one thread, or directly on the caller's thread when the worker is
 * idle. m_queued counts the jobs accepted and m_finished those done, so a job's ticket is the
 * value of m_queued after it was added, and it is done once m_finished reaches that. While m_here
 * is set, a calling thread has the worker's place and the worker starts no job. The mutex guards
 * the queue, both counters, m_here and m_stop.
 */
#include "ConnectionWorker.h"

namespace tarnwell::detail {

ConnectionWorker::ConnectionWorker() {
    setObjectName(QStringLiteral("Connection worker"));
    setStackSize(StackBytes);
    start();
}

ConnectionWorker::~ConnectionWorker() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    wait();
}

void ConnectionWorker::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        // A stop does not discard jobs: the thread returns only once the queue is empty.
        m_wake.wait(lock, [this] { return !m_here && (m_stop || !m_jobs.empty()); });
        if (m_jobs.empty())
            return;
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        job();
        job = nullptr; // what the job holds is released before it counts as done
        lock.lock();
        ++m_finished;
        m_done.notify_all();
    }
}

// Nothing catches an exception from a posted job on the worker thread, so fn must not let one
// escape.
void ConnectionWorker::post(std::function<void()> fn) {
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(fn));
        ++m_queued;
    }
    m_wake.notify_one();
}

void ConnectionWorker::call(const std::function<void()>& fn) {
    if (ownsAttachment()) {
        fn();
        return;
    }
    std::exception_ptr error;
    quint64 ticket = 0;
    {
        std::lock_guard lock(m_mutex);
        // Capturing by reference works because call does not return before this job has finished.
        m_jobs.push_back([&fn, &error] {
            try {
                fn();
            } catch (...) {
                error = std::current_exception();
            }
        });
        ticket = ++m_queued;
    }
    m_wake.notify_one();
    {
        std::unique_lock lock(m_mutex);
        // With 5 jobs queued before it, the ticket is 6, and the wait ends when m_finished is 6 or
        // more.
        m_done.wait(lock, [&] { return m_finished >= ticket; });
    }
    if (error)
        std::rethrow_exception(error);
}

bool ConnectionWorker::enterHere() {
    std::lock_guard lock(m_mutex);
    // A job being run has left the queue but is not yet counted in m_finished, so comparing the
    // counters catches it where an empty queue would not.
    if (m_here || m_finished != m_queued)
        return false;
    m_here = QThread::currentThread();
    return true;
}

void ConnectionWorker::leaveHere() {
    bool waiting = false;
    {
        std::lock_guard lock(m_mutex);
        m_here = nullptr;
        waiting = m_stop || !m_jobs.empty();
    }
    // Only jobs queued (or a stop asked) meanwhile need the worker woken: a wake
    // for nothing costs two thread switches on every call made here.
    if (waiting)
        m_wake.notify_one();
}

namespace {

struct Leave {
    ConnectionWorker* w;
    // Gives the place back even when fn throws; otherwise the worker would wait forever.
    ~Leave() { w->leaveHere(); }
};

} // namespace

void ConnectionWorker::callHere(const std::function<void()>& fn) {
    if (ownsAttachment()) {
        fn();
        return;
    }
    if (!enterHere()) {
        call(fn);
        return;
    }
    const Leave leave{this};
    fn();
}

void ConnectionWorker::postHere(std::function<void()> fn) {
    if (ownsAttachment()) {
        fn();
        return;
    }
    if (!enterHere()) {
        post(std::move(fn));
        return;
    }
    const Leave leave{this};
    fn();
}

void ConnectionWorker::waitIdle() {
    if (ownsAttachment())
        return;
    std::unique_lock lock(m_mutex);
    // Jobs queued after this point are not waited for.
    const quint64 ticket = m_queued;
    m_done.wait(lock, [&] { return m_finished >= ticket; });
}

} // namespace tarnwell::detail
