#include "db/Job.h"

#include "db/ConnectionWorker.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"

#include <QMetaObject>
#include <QPointer>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace tarnwell {

struct Job::State : JobControl {
    std::mutex mutex;
    std::condition_variable endedChanged;
    Job* job = nullptr; // null once the Job is gone: nothing more is posted to it
    std::atomic_bool cancel{false};
    bool ended = false;
    QString error;
    // What waits for the owner's thread, in order; taken by Job::drain().
    std::deque<std::function<void(Job*)>> pending;
    std::thread thread;

    // Queues fn for the owner's thread, unless the Job is gone. The hand-over is
    // this mutex and a call by name, made wholly inside Qt, so what the work
    // passes on is seen to be handed over (also by ThreadSanitizer, which cannot
    // see Qt's own locking).
    void post(std::function<void(Job*)> fn) {
        std::lock_guard lock(mutex);
        if (!job)
            return;
        pending.push_back(std::move(fn));
        if (pending.size() == 1)
            QMetaObject::invokeMethod(job, "drain", Qt::QueuedConnection);
    }

    void report(const QString& text, int percent) override {
        post([text, percent](Job* j) { Q_EMIT j->progress(text, percent); });
    }
    void deliver(std::function<void()> fn) override {
        post([fn = std::move(fn)](Job*) { fn(); });
    }
    bool cancelled() const override { return cancel.load(); }
    const std::atomic_bool& cancelFlag() const override { return cancel; }

    void run(const Work& work) {
        QString failure;
        try {
            work(*this);
        } catch (const EIBError& e) {
            failure = e.message();
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        } catch (...) {
            failure = QStringLiteral("An unknown error occurred.");
        }
        {
            std::lock_guard lock(mutex);
            ended = true;
            error = failure;
        }
        endedChanged.notify_all();
        post([](Job* j) {
            j->m_finished = true;
            j->release();
            Q_EMIT j->finished();
        });
    }
};

void Job::drain() {
    QPointer<Job> self(this);
    for (;;) {
        std::function<void(Job*)> next;
        {
            std::lock_guard lock(m_state->mutex);
            if (m_state->pending.empty())
                return;
            next = std::move(m_state->pending.front());
            m_state->pending.pop_front();
        }
        next(this);
        if (!self)
            return;
    }
}

Job::Job(QObject* parent) : QObject(parent), m_state(std::make_shared<State>()) {
    m_state->job = this;
}

Job* Job::start(Work work, QObject* parent) {
    auto* job = new Job(parent);
    // The thread keeps the state alive: it may end after the Job.
    std::shared_ptr<State> state = job->m_state;
    state->thread = std::thread([state, work = std::move(work)] { state->run(work); });
    return job;
}

Job* Job::startOnConnection(IBDatabase& db, Work work, QObject* parent) {
    db.connection(); // throws when not connected
    db.requireIdle();
    auto* job = new Job(parent);
    job->m_db = &db;
    db.beginJob(job);
    std::shared_ptr<State> state = job->m_state;
    db.worker().post([state, work = std::move(work)] { state->run(work); });
    return job;
}

void Job::release() {
    if (auto* db = static_cast<IBDatabase*>(m_db.data()))
        db->endJob(this);
    m_db = nullptr;
}

Job::~Job() {
    {
        std::lock_guard lock(m_state->mutex);
        m_state->job = nullptr;
    }
    cancel();
    wait();
    if (m_state->thread.joinable())
        m_state->thread.join();
    release();
}

void Job::cancel() {
    m_state->cancel = true;
}

bool Job::cancelRequested() const {
    return m_state->cancel.load();
}

QString Job::error() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->error;
}

void Job::wait() {
    std::unique_lock lock(m_state->mutex);
    m_state->endedChanged.wait(lock, [this] { return m_state->ended; });
}

} // namespace tarnwell
