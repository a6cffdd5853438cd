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
        m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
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

void ConnectionWorker::post(std::function<void()> fn) {
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(fn));
        ++m_queued;
    }
    m_wake.notify_one();
}

void ConnectionWorker::call(const std::function<void()>& fn) {
    if (onWorker()) {
        fn();
        return;
    }
    std::exception_ptr error;
    quint64 ticket = 0;
    {
        std::lock_guard lock(m_mutex);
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
        m_done.wait(lock, [&] { return m_finished >= ticket; });
    }
    if (error)
        std::rethrow_exception(error);
}

void ConnectionWorker::waitIdle() {
    if (onWorker())
        return;
    std::unique_lock lock(m_mutex);
    const quint64 ticket = m_queued;
    m_done.wait(lock, [&] { return m_finished >= ticket; });
}

} // namespace tarnwell::detail
