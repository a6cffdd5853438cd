#pragma once

#include "db/Job.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace tarnwell {

class EIBError;
class IBDataSet;
class IBMonitor;
class CatalogueEvents;
class CatalogueReader;
namespace detail {
struct Connection;
class ConnectionWorker;
} // namespace detail

// The connection (one attachment). A plain file path opens through the embedded
// engine, "host:/path" through a server.
//
// Transactions (callers never commit or roll back): every statement executed through
// an IBDataSet runs in one read-write read-committed transaction that is committed
// (commit retaining) as soon as the statement returns, so its effects, DDL included,
// are visible everywhere at once. Select cursors and catalogue reads run in a separate
// read-only read-committed transaction that is never committed while connected, so an
// open cursor stays readable while other statements run and commit.
//
// Threads: every client call of the connection runs on a worker thread of its own
// with a large stack (ConnectionWorker); the calling thread waits for it, except for
// IBDataSet::startRun, which returns at once and reports when the statement has ended.
//
// Character set: CharSet, when set, is the connection character set (isc_dpb_lc_ctype)
// and text is decoded by it. Empty or NONE attaches with NONE and decodes each column
// by its own character set, UTF-8 where the column is NONE or unknown.
class IBDatabase : public QObject {
    Q_OBJECT
public:
    explicit IBDatabase(QObject* parent = nullptr);
    ~IBDatabase() override;

    QString databaseName() const { return m_databaseName; }
    void setDatabaseName(const QString& name) { m_databaseName = name; }
    QString username() const { return m_username; }
    void setUsername(const QString& user) { m_username = user; }
    QString password() const { return m_password; }
    void setPassword(const QString& password) { m_password = password; }
    QString charSet() const { return m_charSet; }
    void setCharSet(const QString& charSet) { m_charSet = charSet; }
    // Page size used by createDatabase(); after connecting, pageSize() reads the
    // database's own.
    void setPageSize(int pageSize) { m_pageSize = pageSize; }
    // SQL dialect for createDatabase() (3 unless set).
    void setCreateDialect(int dialect) { m_createDialect = dialect; }

    bool connected() const;
    // The connection went while a job held it (its end closes it), or is closed.
    bool connectionLost() const { return !m_conn || m_lostInJob; }
    // true connects, false disconnects; a failed connect throws EIBError.
    void setConnected(bool on);
    void connect() { setConnected(true); }
    void disconnect() { setConnected(false); }

    // Creates the database from DatabaseName, Username, Password, PageSize and CharSet
    // and leaves it connected. Throws EIBError with the server's text.
    void createDatabase();

    // Connection characteristics; each throws EIBError when not connected.
    QString serverVersion() const;   // isc_info_version, "LI-V6.3.11.33637 Firebird 3.0"
    QString firebirdVersion() const; // isc_info_firebird_version, "LI-V3.0.11.33637 ..."
    int dialect() const;             // isc_info_db_sql_dialect
    int pageSize() const;            // isc_info_page_size when connected, else the setting

    // A script run holds the commits of the statements it executes and ends the work
    // itself (at its COMMIT lines, after DDL, at the end): a commit per statement
    // costs a forced write each. Queries still read in their own transaction, so the
    // run commits before one.
    void setHoldCommits(bool hold) { m_holdCommits = hold; }
    bool holdsCommits() const { return m_holdCommits; }
    // Commit (retaining) / roll back (retaining) the work of executed statements;
    // throw EIBError. A failed commit starts the work afresh.
    void commitWork();
    void rollbackWork();
    // Runs the checks the server defers to commit (a NOT NULL made on a column
    // holding NULLs, ...) on the held work without keeping it: the work is
    // prepared (two-phase) and rolled back, whatever the outcome. Throws EIBError
    // with the refusal.
    void probeWork();

    // A statement started by IBDataSet::startRun, or a job started by
    // Job::startOnConnection, is running: other work on the connection is refused
    // until it ends, and Stop cancels it.
    bool isRunning() const { return m_running != nullptr || m_job != nullptr; }
    // Stop: asks the server to cancel the running statement (fb_cancel_raise); the
    // statement then ends with the server's cancel error. Does nothing when idle.
    void cancelOperation();
    // Cancels the running statement or job, if any, and waits until it has ended.
    void stopRunning();

    IBMonitor* monitor() const { return m_monitor; }
    // The one catalogue reader of this connection.
    CatalogueReader& catalogue();
    // Objects the program's own DDL created, altered or dropped on this connection.
    CatalogueEvents& catalogueEvents();

    // Internal: the live attachment (throws EIBError when not connected).
    detail::Connection& connection() const;
    // Internal: where a client call may run. The embedded engine parses, compiles and
    // evaluates a statement on the calling thread, recursing once per nesting level, so
    // the user's statements need the worker's large stack (Large); internal calls with
    // small known statements, commits and blob reads (Small) run on the calling thread
    // when the worker is idle, sparing two thread switches each.
    enum class Stack { Large, Small };
    // Where a statement waited for (open, execute) runs: a short one cannot nest deep
    // enough to need the large stack (the engine takes about 1 KB a level, and 4,096
    // characters nest 2,048 levels at the most), so it is Small; a script of short
    // statements then pays no thread switch per statement.
    static Stack stackFor(const QString& sql);
    // Internal: runs fn, which makes client calls, on the connection's worker thread
    // (or here, for Small, see above) and waits for it; a client error (FbException)
    // comes back as EIBError, still to be passed to raise(). Refused with EIBError while
    // a statement is running.
    void call(const std::function<void()>& fn, Stack stack = Stack::Large);
    // Internal: throws call's refusal while a statement is running.
    void requireIdle() const;
    // Internal: the thread every client call of this connection runs on.
    detail::ConnectionWorker& worker() { return *m_worker; }
    // Internal: the dataset whose statement runs on the worker (null when none).
    void setRunning(IBDataSet* ds);
    // Internal: a job holds the connection from beginJob until endJob, both called
    // on this object's thread; a lost connection seen by the job is handled at its end.
    void beginJob(Job* job);
    void endJob(const Job* job);
    // Internal: what decodes buffered rows: the live attachment, or after a lost
    // connection the one the kept rows came from (text only, no blobs).
    detail::Connection& rowsConnection() const;
    // Internal: datasets register so a disconnect closes them.
    void registerDataSet(IBDataSet* ds);
    void unregisterDataSet(IBDataSet* ds);
    // Internal: a dataset still shows rows read in the read-only transaction, which
    // must then not be renewed (see detail::Connection::renewReadTransaction).
    bool readTransactionHeld() const;
    // Internal: every error from the client passes here before it is thrown: it is
    // reported to the monitor, and when it says the connection is gone (network error,
    // shutdown, attachment killed) the connection is marked closed so that
    // setConnected(true) can connect again; open datasets keep the rows they fetched
    // (readable, no longer fetching or editable), every other dataset is closed.
    [[noreturn]] void raise(const EIBError& error);
    // Internal: what raise does, without the throw.
    void handleError(const EIBError& error);

Q_SIGNALS:
    // After a successful connect / create.
    void databaseConnected();
    // After a disconnect; lost is true when the connection dropped under us.
    void databaseDisconnected(bool lost);
    // A statement started by IBDataSet::startRun has ended: the connection takes other
    // work again.
    void runEnded();

private:
    void closeAll(bool lost);
    void attach(bool create);

    QString m_databaseName;
    QString m_username;
    QString m_password;
    QString m_charSet;
    int m_pageSize = 0;
    int m_createDialect = 3;
    bool m_holdCommits = false;
    IBMonitor* m_monitor;
    // Declared first of the three so that it ends last.
    std::unique_ptr<detail::ConnectionWorker> m_worker;
    IBDataSet* m_running = nullptr;
    QPointer<Job> m_job;
    // Set on the worker when a job's statement finds the connection gone.
    std::atomic_bool m_lostInJob{false};
    std::unique_ptr<detail::Connection> m_conn;
    std::unique_ptr<detail::Connection> m_lostConn;
    std::unique_ptr<CatalogueReader> m_catalogue;
    CatalogueEvents* m_events = nullptr; // child of this
    // A list: readTransactionHeld walks it before every statement, and a hash walks
    // its empty buckets too.
    QList<IBDataSet*> m_dataSets;
    // A job on the worker makes datasets of its own while windows make theirs.
    mutable std::mutex m_dataSetsMutex;
};

// True when the server's version text (isc_info_version, e.g. "LI-V6.3.11.33637
// Firebird 3.0") has a major number of at least 5. Throws EIBError when the fifth
// character does not start a number.
bool ServerVersionAtLeast5(const IBDatabase& db);

// The text codec name (for QStringEncoder) of a Firebird character set; "" for NONE
// and sets without one.
QByteArray CodecForCharSet(const QString& firebirdName);

} // namespace tarnwell
