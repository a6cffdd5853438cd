/*
 * Keeps one connection to a Firebird server: attaches or creates, passes work to a worker, and
 * tears everything down on request or on loss. attach builds a Connection and installs it as
 * m_conn only once its transactions have started; other methods mostly reach it through
 * connection(), which throws when there is none. Work sent through call() is refused while a
 * statement runs, and an FbException comes out of it as EIBError. raise and handleError log such
 * an error and, when it means a lost connection, lead to closeAll(true). A running statement
 * (m_running) or job (m_job) is stopped before closeAll takes the connection apart.
 */
#include "db/IBDatabase.h"

#include "core/FieldTypes.h"
#include "db/BusyCursor.h"
#include "db/CatalogueEvents.h"
#include "db/CatalogueReader.h"
#include "db/CatalogueRow.h"
#include "db/ConnectionWorker.h"
#include "db/FbGlue.h"
#include "db/IBDataSet.h"
#include "db/IBError.h"
#include "db/IBMonitor.h"

#include <optional>
#include <stdexcept>

using namespace Firebird;

namespace tarnwell {

namespace {

// Reads one info item of the attachment and returns its data bytes.
QByteArray infoItem(detail::Connection& c, unsigned char item) {
    unsigned char buffer[1024];
    const unsigned char items[] = {item, isc_info_end};
    c.att->getInfo(&c.status, sizeof items, items, sizeof buffer, buffer);
    const unsigned char* p = buffer;
    // The reply is a run of items: one code byte, a two-byte length, then the data. An item with
    // code, 4, 0 and four data bytes gives len 4, and p moves on 7 bytes in total to the next
    // code. A truncated or error item ends the search with an empty result.
    while (p < buffer + sizeof buffer && *p != isc_info_end) {
        const unsigned char code = *p++;
        const int len = isc_portable_integer(p, 2);
        p += 2;
        if (code == item)
            return QByteArray(reinterpret_cast<const char*>(p), len);
        if (code == isc_info_truncated || code == isc_info_error)
            break;
        p += len;
    }
    return {};
}

// A missing item arrives here as empty data and gives 0, which attach relies on when it picks a
// default dialect.
int infoInt(detail::Connection& c, unsigned char item) {
    const QByteArray data = infoItem(c, item);
    return int(isc_portable_integer(reinterpret_cast<const unsigned char*>(data.constData()),
                                    short(data.size())));
}

// Version items hold a count and then length-prefixed texts; the first is the one.
QString infoVersion(detail::Connection& c, unsigned char item) {
    const QByteArray data = infoItem(c, item);
    if (data.size() < 2)
        return {};
    // Byte 0 is the count, byte 1 the length of the first text, and the text starts at byte 2: the
    // bytes 1, 3, 'a', 'b', 'c' give "abc".
    const int len = static_cast<unsigned char>(data.at(1));
    return QString::fromLatin1(data.mid(2, len));
}

} // namespace

IBDatabase::IBDatabase(QObject* parent)
    : QObject(parent), m_monitor(new IBMonitor(this)),
      m_worker(std::make_unique<detail::ConnectionWorker>()) {}

IBDatabase::~IBDatabase() {
    // Closing talks to the server and can throw; an exception leaving a destructor would end the
    // program.
    try {
        closeAll(false);
    } catch (...) {
    }
}

void IBDatabase::requireIdle() const {
    // Calls made on the worker itself pass, since they belong to the work that is running and
    // would otherwise refuse themselves.
    if (!m_worker->onWorker() && isRunning())
        throw EIBError(QStringLiteral(
            "A statement is running on this connection: stop it or wait until it ends"));
}

IBDatabase::Stack IBDatabase::stackFor(const QString& sql) {
    // The limit is inclusive: a text of 4096 characters still gets Small, one of 4097 gets Large.
    constexpr qsizetype kShortStatementChars = 4096;
    return sql.size() <= kShortStatementChars ? Stack::Small : Stack::Large;
}

// Only FbException is translated here. An EIBError thrown inside fn passes through unchanged,
// which commitWork uses to hand out its own error.
void IBDatabase::call(const std::function<void()>& fn, Stack stack) {
    requireIdle();
    try {
        if (stack == Stack::Small)
            m_worker->callHere(fn);
        else
            m_worker->call(fn);
    } catch (const FbException& e) {
        throw detail::toError(e.getStatus());
    }
}

void IBDatabase::setRunning(IBDataSet* ds) {
    // runEnded is sent only on the step from a running dataset to none; clearing twice sends
    // nothing the second time. m_running is updated before the signal, so a slot already sees the
    // new state.
    const bool ended = m_running && !ds;
    m_running = ds;
    if (ended)
        Q_EMIT runEnded();
}

void IBDatabase::cancelOperation() {
    if (!isRunning() || !m_conn)
        return;
    // Called on this thread while the worker is inside the statement: the client
    // library's cancel is made for exactly that, and needs a status of its own.
    IStatus* status = detail::master()->getStatus();
    // This wrapper records errors without throwing, so a cancel that the server refuses, for
    // example because the statement has just ended, is silently dropped.
    CheckStatusWrapper wrapper(status);
    m_conn->att->cancelOperation(&wrapper, fb_cancel_raise);
    status->dispose();
    m_monitor->report(QStringLiteral("[Cancel]"));
}

void IBDatabase::stopRunning() {
    if (m_job) {
        Job* job = m_job;
        // The job is told to stop before its current server call is cancelled, and only then
        // waited for; waiting first would last as long as the job does.
        job->cancel();
        cancelOperation();
        job->wait();
        // What the job found is moot: the caller is closing the connection or
        // freeing what the job used.
        m_lostInJob = false;
        // With the flag cleared, endJob just forgets the job and emits runEnded. Left set, it
        // would start a second closeAll inside the one that may be calling here.
        endJob(job);
        return;
    }
    if (!m_running)
        return;
    cancelOperation();
    m_running->waitForRun();
}

void IBDatabase::beginJob(Job* job) {
    m_lostInJob = false;
    m_job = job;
}

// A job that is no longer the current one is ignored, so a second call for a job already ended by
// stopRunning does nothing.
void IBDatabase::endJob(const Job* job) {
    if (!m_job || m_job != job)
        return;
    // Must come before closeAll, whose stopRunning would otherwise find this job again and wait
    // for it.
    m_job = nullptr;
    if (m_lostInJob.exchange(false) && m_conn)
        closeAll(true);
    Q_EMIT runEnded();
}

bool IBDatabase::connected() const {
    return bool(m_conn);
}

void IBDatabase::setConnected(bool on) {
    if (on == connected())
        return;
    if (on)
        attach(false);
    else
        closeAll(false);
}

void IBDatabase::createDatabase() {
    if (connected())
        closeAll(false);
    attach(true);
}

void IBDatabase::attach(bool create) {
    BusyCursor busy;
    // Held locally until everything has worked: if any step throws, m_conn stays null and
    // connected() stays false.
    auto conn = std::make_unique<detail::Connection>();
    detail::Connection& c = *conn;
    const QString target = m_databaseName;
    m_monitor->report(
        QStringLiteral("[%1] %2 %3 as user %4")
            .arg(create ? "Create" : "Connect", create ? "database" : "to", target, m_username));
    // Declared outside the lambda so the catch block can dispose of it; it is set back to null
    // after the normal dispose so that it is not released twice.
    IXpbBuilder* dpb = nullptr;
    try {
        m_worker->call([&] {
            dpb = detail::util()->getXpbBuilder(&c.status, IXpbBuilder::DPB, nullptr, 0);
            if (!m_username.isEmpty())
                dpb->insertString(&c.status, isc_dpb_user_name, m_username.toUtf8().constData());
            if (!m_password.isEmpty())
                dpb->insertString(&c.status, isc_dpb_password, m_password.toUtf8().constData());
            const QString cs = m_charSet.trimmed().toUpper();
            dpb->insertString(&c.status, isc_dpb_lc_ctype,
                              cs.isEmpty() ? "NONE" : cs.toLatin1().constData());
            // An unreachable host must not freeze the program for minutes.
            dpb->insertInt(&c.status, isc_dpb_connect_timeout, 15);
            if (create) {
                // A page size of 0 is not sent, which leaves the choice to the server.
                if (m_pageSize > 0)
                    dpb->insertInt(&c.status, isc_dpb_page_size, m_pageSize);
                dpb->insertInt(&c.status, isc_dpb_sql_dialect, m_createDialect);
                if (!cs.isEmpty())
                    dpb->insertString(&c.status, isc_dpb_set_db_charset, cs.toLatin1().constData());
            }
            const QByteArray path = target.toUtf8();
            const unsigned len = dpb->getBufferLength(&c.status);
            const unsigned char* buf = dpb->getBuffer(&c.status);
            std::unique_ptr<IProvider, void (*)(IProvider*)> prov(
                detail::master()->getDispatcher(), [](IProvider* p) { p->release(); });
            c.att = create ? prov->createDatabase(&c.status, path.constData(), len, buf)
                           : prov->attachDatabase(&c.status, path.constData(), len, buf);
            dpb->dispose();
            dpb = nullptr;
            // An empty setting and "NONE" both end up as an empty charSet, the mark tested below
            // to load codecs per column.
            c.charSet = cs == "NONE" ? QString() : cs;
            c.dialect = infoInt(c, isc_info_db_sql_dialect);
            if (c.dialect == 0)
                c.dialect = 3;
            c.startTransactions();
        });
    } catch (const FbException& e) {
        if (dpb)
            dpb->dispose();
        const EIBError err = detail::toError(e.getStatus());
        // The attachment can already exist when a later step fails, such as starting the
        // transactions, and then has to be detached here because no m_conn will do it.
        if (c.att) {
            m_worker->call([&] {
                try {
                    c.att->detach(&c.status);
                } catch (...) {
                    c.abandon();
                }
            });
        }
        m_monitor->report(QStringLiteral("[Error] ") + err.message());
        throw err;
    }
    // Installed before the catalogue queries below, which read through this object and store their
    // codecs in m_conn.
    m_conn = std::move(conn);
    if (m_conn->charSet.isEmpty()) {
        // NONE: text columns arrive in their own character set; learn the names.
        catalogue().forEachRow(
            "select rdb$character_set_id, rdb$character_set_name from rdb$character_sets",
            [this](const CatalogueRow& r) {
                m_conn->columnCodecs.insert(r.integer(0), detail::codecForCharset(r.text(1)));
            });
        m_conn->setNoneTextCodec(detail::codecForCharset(
            catalogue().value("select rdb$character_set_name from rdb$database")));
    }
    m_monitor->report(QStringLiteral("[Connected] %1").arg(target));
    Q_EMIT databaseConnected();
}

void IBDatabase::registerDataSet(IBDataSet* ds) {
    std::lock_guard lock(m_dataSetsMutex);
    m_dataSets.append(ds);
}

void IBDatabase::unregisterDataSet(IBDataSet* ds) {
    std::lock_guard lock(m_dataSetsMutex);
    m_dataSets.removeOne(ds);
}

bool IBDatabase::readTransactionHeld() const {
    if (!m_conn)
        return false;
    std::lock_guard lock(m_dataSetsMutex);
    // Only rows read in the shared read transaction count; a dataset reading in a transaction of
    // its own does not hold it.
    for (IBDataSet* ds : std::as_const(m_dataSets))
        if (ds->rowsTransaction() == m_conn->readTra)
            return true;
    return false;
}

void IBDatabase::closeAll(bool lost) {
    if (!m_conn)
        return;
    stopRunning();
    // The lock covers only the copying, so invalidate runs without the mutex and may reach code
    // that takes it.
    QList<IBDataSet*> dataSets;
    {
        std::lock_guard lock(m_dataSetsMutex);
        dataSets = m_dataSets;
    }
    // Datasets are invalidated while m_conn is still set, so they can let go of their server
    // objects before the transactions and the attachment go.
    for (IBDataSet* ds : std::as_const(dataSets))
        ds->invalidate(lost);
    if (m_catalogue)
        m_catalogue->clear();
    // From here on connected() is false, so slots of databaseDisconnected see a closed database
    // and may connect again.
    std::unique_ptr<detail::Connection> conn = std::move(m_conn);
    detail::Connection& c = *conn;
    m_worker->call([&] {
        if (lost) {
            c.abandon();
            return;
        }
        try {
            // A successful commit or detach releases the interface, so each pointer is nulled at
            // once; if a later step throws, abandon does not meet a released one. Both
            // transactions end before the detach, which fails while any is active.
            c.readTra->commit(&c.status);
            c.readTra = nullptr;
            c.writeTra->commit(&c.status);
            c.writeTra = nullptr;
            c.att->detach(&c.status);
            c.att = nullptr;
        } catch (const FbException&) {
            c.abandon();
        }
    });
    // The rows fetched before a lost connection still decode through it.
    if (lost)
        m_lostConn = std::move(conn);
    m_monitor->report(
        QStringLiteral("[%1] %2 as user %3")
            .arg(lost ? "Connection lost" : "Disconnect", m_databaseName, m_username));
    Q_EMIT databaseDisconnected(lost);
}

detail::Connection& IBDatabase::connection() const {
    if (!m_conn)
        throw EIBError(QStringLiteral("Database not connected"));
    return *m_conn;
}

detail::Connection& IBDatabase::rowsConnection() const {
    // A live connection wins; the lost one serves only while there is no other. With neither,
    // connection() throws.
    if (!m_conn && m_lostConn)
        return *m_lostConn;
    return connection();
}

void IBDatabase::raise(const EIBError& error) {
    // Handled before the throw, so off the worker a lost connection is already closed when the
    // caller catches the error.
    handleError(error);
    throw error;
}

void IBDatabase::handleError(const EIBError& error) {
    m_monitor->report(QStringLiteral("[Error] ") + error.message());
    if (!detail::isConnectionLost(error.gdsCode()))
        return;
    // A job on the worker cannot close what the owner's thread uses: it is
    // closed when the job ends.
    if (m_worker->onWorker())
        m_lostInJob = true;
    else if (m_conn)
        closeAll(true);
}

QString IBDatabase::serverVersion() const {
    detail::Connection& c = connection();
    // call and raise are not const, since even a plain query may find the connection lost and
    // close it.
    auto* self = const_cast<IBDatabase*>(this);
    QString version;
    try {
        self->call([&] { version = infoVersion(c, isc_info_version); }, Stack::Small);
    } catch (const EIBError& e) {
        self->raise(e);
    }
    return version;
}

QString IBDatabase::firebirdVersion() const {
    detail::Connection& c = connection();
    auto* self = const_cast<IBDatabase*>(this);
    QString version;
    try {
        self->call([&] { version = infoVersion(c, isc_info_firebird_version); }, Stack::Small);
    } catch (const EIBError& e) {
        self->raise(e);
    }
    return version;
}

int IBDatabase::dialect() const {
    return connection().dialect;
}

int IBDatabase::pageSize() const {
    // Without a connection this is the size set for creating a database; with one, the server is
    // asked for the real size.
    if (!m_conn)
        return m_pageSize;
    auto* self = const_cast<IBDatabase*>(this);
    int size = 0;
    try {
        self->call([&] { size = infoInt(*m_conn, isc_info_page_size); }, Stack::Small);
    } catch (const EIBError& e) {
        self->raise(e);
    }
    return size;
}

void IBDatabase::commitWork() {
    detail::Connection& c = connection();
    try {
        call([&] {
            try {
                c.commitWork();
            } catch (const FbException& e) {
                // A failed commit (DDL refused at commit time) leaves nothing worth
                // keeping.
                const EIBError err = detail::toError(e.getStatus());
                // On a lost connection a reset has nothing to talk to. Otherwise the work is
                // reset, and an error from that is dropped so the caller gets the reason the
                // commit failed.
                if (!detail::isConnectionLost(err.gdsCode())) {
                    try {
                        c.resetWork();
                    } catch (const FbException&) {
                    }
                }
                throw err;
            }
        });
        m_monitor->report(QStringLiteral("[Commit (Retaining)]"));
    } catch (const EIBError& e) {
        raise(e);
    }
}

void IBDatabase::rollbackWork() {
    detail::Connection& c = connection();
    try {
        // Retaining keeps the transaction open, so writeTra stays usable for the next statement.
        call([&] { c.writeTra->rollbackRetaining(&c.status); }, Stack::Small);
        m_monitor->report(QStringLiteral("[Rollback (Retaining)]"));
    } catch (const EIBError& e) {
        raise(e);
    }
}

void IBDatabase::probeWork() {
    detail::Connection& c = connection();
    std::optional<EIBError> refusal;
    try {
        // Prepare is the first phase of a two-phase commit: the server says whether the work could
        // be committed without committing it. The work is then reset whatever the answer.
        c.writeTra->prepare(&c.status, 0, nullptr);
    } catch (const FbException& e) {
        refusal = detail::toError(e.getStatus());
    }
    try {
        c.resetWork();
        m_monitor->report(QStringLiteral("[Rollback]"));
    } catch (const FbException& e) {
        // The refusal from prepare takes precedence; an error from the reset is reported only when
        // prepare succeeded.
        if (!refusal)
            refusal = detail::toError(e.getStatus());
    }
    // Raised last, because raise may close the connection that the reset above still needs.
    if (refusal)
        raise(*refusal);
}

CatalogueEvents& IBDatabase::catalogueEvents() {
    if (!m_events)
        m_events = new CatalogueEvents(this);
    return *m_events;
}

CatalogueReader& IBDatabase::catalogue() {
    // Made on first use. closeAll clears the reader but keeps the object, so it is reused after a
    // reconnect.
    if (!m_catalogue)
        m_catalogue = std::make_unique<CatalogueReader>(this);
    return *m_catalogue;
}

QByteArray CodecForCharSet(const QString& firebirdName) {
    return detail::codecForCharset(firebirdName);
}

bool ServerVersionAtLeast5(const IBDatabase& db) {
    const QString version = db.serverVersion();
    try {
        return ServerVersionAtLeast5(version);
    } catch (const std::invalid_argument& e) {
        // Callers then have one error type to catch, whether the query failed or the version text
        // could not be read.
        throw EIBError(QString::fromStdString(e.what()));
    }
}

} // namespace tarnwell
