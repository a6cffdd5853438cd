#pragma once

// Private to the access layer: the thread that makes every client call of one
// attachment.

#include <QtGlobal>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <pthread.h>
#include <thread>

namespace tarnwell::detail {

// One thread per connection runs every prepare, execute, fetch and commit of it, one at
// a time as the client library requires. Its stack is large because the embedded
// engine parses and compiles a statement on the calling thread, recursing once per
// nesting level: deeply nested statements would overflow an ordinary thread's stack
// and take the program down. A plain POSIX thread: its stack size is set at creation
// and its end is a join that ThreadSanitizer understands.
class ConnectionWorker {
public:
    static constexpr uint StackBytes = 256u * 1024 * 1024;

    ConnectionWorker();
    // Finishes the queued jobs and ends the thread.
    ~ConnectionWorker();
    ConnectionWorker(const ConnectionWorker&) = delete;
    ConnectionWorker& operator=(const ConnectionWorker&) = delete;

    // Runs fn on the worker and waits for it; what fn throws is thrown here. On the
    // worker itself fn runs at once.
    void call(const std::function<void()>& fn);
    // As call, but when the worker is idle (nothing queued or running) fn runs on the
    // calling thread, and the worker takes no job until it returns: two thread switches
    // fewer. Only for client calls that need no large stack (catalogue queries, commits,
    // blob reads, freeing handles, short statements).
    void callHere(const std::function<void()>& fn);
    // Queues fn and returns at once; fn must catch what it throws.
    void post(std::function<void()> fn);
    // As post, but when the worker is idle fn runs at once on the calling thread (the
    // same restriction as callHere).
    void postHere(std::function<void()> fn);
    // Waits until every queued job has finished.
    void waitIdle();
    bool onWorker() const;
    // On the worker, or in a job that runs in its place on this thread.
    bool ownsAttachment() const {
        return onWorker() || m_here.load() == std::this_thread::get_id();
    }

    // Claims the attachment for the calling thread when the worker is idle; leaveHere
    // hands it back.
    bool enterHere();
    void leaveHere();

private:
    void run();

    pthread_t m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake; // a job was queued, or the worker should stop
    std::condition_variable m_done; // a job finished
    std::deque<std::function<void()>> m_jobs;
    quint64 m_queued = 0;
    quint64 m_finished = 0;
    bool m_stop = false;
    // The thread running a job in place of the worker (callHere, postHere), if any.
    std::atomic<std::thread::id> m_here{};
};

} // namespace tarnwell::detail
