#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

namespace tarnwell {

class IBDatabase;

// What long work sees of the job it runs in: where it says how far it is, and
// whether it should stop. Safe to use from the thread the work runs on.
class JobControl {
public:
    virtual ~JobControl() = default;
    // Shown by the job's owner (a status line, a progress bar); percent -1
    // when the work cannot tell.
    virtual void report(const QString& text, int percent = -1) = 0;
    virtual bool cancelled() const = 0;
    // The same answer for code that polls a flag (a search, a spooler).
    virtual const std::atomic_bool& cancelFlag() const = 0;
    // Runs fn on the owner's thread, in order with the reports and before the
    // end; dropped when the job is gone by then. For results the owner shows.
    virtual void deliver(std::function<void()> fn) = 0;
};

// Long work done off the GUI thread: on a thread of its own (work with a
// connection of its own, such as a metadata search, or with none, such as a print
// spooler), or on a connection's worker, holding the connection (a script run, an
// extract). The owner hears of progress and of the end through queued signals and
// asks the work to stop with cancel(); nothing pumps events.
class Job : public QObject {
    Q_OBJECT
public:
    using Work = std::function<void(JobControl& control)>;

    // Starts work at once. What it throws ends it; error() then says why.
    static Job* start(Work work, QObject* parent = nullptr);
    // Starts work on db's worker thread, where every call the work makes on db runs
    // at once; until the job ends, db refuses work from other threads as it does
    // while a statement runs (isRunning), and its Stop cancels the job. The work
    // touches no window: what it shows goes through report() and deliver(). Throws
    // EIBError, starting nothing, when db is not connected or already running.
    static Job* startOnConnection(IBDatabase& db, Work work, QObject* parent = nullptr);
    // Asks the work to stop and waits for it: for teardown only, where the
    // work may still use what its owner is about to free.
    ~Job() override;

    void cancel();
    bool cancelRequested() const;
    // True once finished() was delivered.
    bool isFinished() const { return m_finished; }
    // What the work threw; empty when it returned.
    QString error() const;
    // Blocks until the work has ended (its finished() may still be queued).
    void wait();

Q_SIGNALS:
    void progress(const QString& text, int percent);
    void finished();

private Q_SLOTS:
    // Runs, on the owner's thread, what the work queued for it.
    void drain();

private:
    struct State;
    explicit Job(QObject* parent);

    // Hands the connection back (a job started on one).
    void release();

    std::shared_ptr<State> m_state;
    bool m_finished = false;
    QPointer<QObject> m_db; // an IBDatabase
};

} // namespace tarnwell
