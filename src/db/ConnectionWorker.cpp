/*
 * Runs jobs one at a time in the order queued, on a dedicated thread or, when that thread is idle,
 * on the caller's own. m_queued and m_finished count the jobs under m_mutex; a job's ticket is
 * m_queued just after it was queued, and the job is done once m_finished reaches that number. A
 * caller that borrows the attachment sets m_here through enterHere, which holds the worker back
 * until leaveHere clears it.
 */
#include "db/ConnectionWorker.h"

#include <system_error>

namespace tarnwell::detail {

namespace {
// The worker whose thread this is, if any.
thread_local const ConnectionWorker* t_worker = nullptr;
} // namespace

ConnectionWorker::ConnectionWorker() {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, StackBytes);
    const int rc = pthread_create(
        &m_thread, &attr,
        [](void* self) -> void* {
            static_cast<ConnectionWorker*>(self)->run();
            return nullptr;
        },
        this);
    pthread_attr_destroy(&attr);
    if (rc != 0)
        throw std::system_error(rc, std::generic_category(), "connection worker thread");
}

ConnectionWorker::~ConnectionWorker() {
    {
        std::lock_guard lock(m_mutex);
        // run returns only once the queue is empty, so jobs already queued still run before the
        // join below returns.
        m_stop = true;
    }
    m_wake.notify_all();
    pthread_join(m_thread, nullptr);
}

bool ConnectionWorker::onWorker() const {
    return t_worker == this;
}

void ConnectionWorker::run() {
    t_worker = this;
    pthread_setname_np(pthread_self(), "Connection");
    std::unique_lock lock(m_mutex);
    for (;;) {
        // Queued jobs wait while m_here names a thread, so a borrowed call and a worker job do not
        // overlap.
        m_wake.wait(lock, [this] {
            return m_here.load() == std::thread::id() && (m_stop || !m_jobs.empty());
        });
        if (m_jobs.empty())
            return;
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // The job runs unlocked, so it or another thread can queue more work meanwhile.
        lock.unlock();
        job();
        job = nullptr; // what the job holds is released before it counts as done
        lock.lock();
        ++m_finished;
        m_done.notify_all();
    }
}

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
        // fn and error can be captured by reference because this frame waits for the ticket below
        // before it returns.
        m_jobs.push_back([&fn, &error] {
            try {
                fn();
            } catch (...) {
                error = std::current_exception();
            }
        });
        // With 5 jobs queued so far the ticket is 6, and the wait ends when m_finished is 6 or
        // more.
        ticket = ++m_queued;
    }
    m_wake.notify_one();
    {
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [&] { return m_finished >= ticket; });
    }
    if (error)
        std::rethrow_exception(error);
}

bool ConnectionWorker::enterHere() {
    std::lock_guard lock(m_mutex);
    // A running job has already left m_jobs, so the counters are compared instead of testing the
    // queue for emptiness.
    if (m_here.load() != std::thread::id() || m_finished != m_queued)
        return false;
    m_here = std::this_thread::get_id();
    return true;
}

void ConnectionWorker::leaveHere() {
    bool waiting = false;
    {
        std::lock_guard lock(m_mutex);
        m_here = std::thread::id();
        waiting = m_stop || !m_jobs.empty();
    }
    // Only jobs queued (or a stop asked) meanwhile need the worker woken: a wake
    // for nothing costs two thread switches on every call made here.
    if (waiting)
        m_wake.notify_one();
}

namespace {

// Hands the attachment back even when fn throws; otherwise the worker would stay blocked on
// m_here.
struct Leave {
    ConnectionWorker* w;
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
