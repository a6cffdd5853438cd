#include "db/IBDataSet.h"

#include "core/SqlQuoting.h"
#include "db/BusyCursor.h"
#include "db/ConnectionWorker.h"
#include "db/FbValues.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"
#include "db/IBMonitor.h"
#include "db/LiveSql.h"
#include "db/RowCodec.h"
#include "db/RowReader.h"
#include "db/RowWriter.h"
#include "db/StatementText.h"

#include <QHash>
#include <QRegularExpression>
#include <atomic>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <utility>

using namespace Firebird;

namespace tarnwell {
namespace detail {

struct StatementState {
    IStatement* stmt = nullptr;
    IMessageMetadata* outMeta = nullptr;
    std::vector<unsigned char> outBuf;
    std::vector<ColumnDesc> cols; // includes the hidden db_key column when keyed
    std::vector<FieldInfo> fields;
    int hidden = 0; // 1 when column 0 is the row's rdb$db_key
    unsigned type = 0;
    bool hasCursor = false;
    QString liveTable; // the table a live dataset posts to
    IResultSet* rs = nullptr;
    ITransaction* rowsTra = nullptr; // where fetched blob ids are valid
    bool autoCommit = true;
    ITransaction* tra = nullptr; // Auto Commit off: the dataset's own, started on demand
    bool uncommitted = false;    // tra holds work not yet committed
    bool open = false;
    bool allFetched = true;
    bool rowsCut = false; // rows kept from a lost connection: the rest never came
    RowStore store;
    RowWriter writer;
    RowReader reader;
    QVariantList params;
    int callbackEvery = 0;
    std::function<void(qint64)> callback;
    bool editing = false;
    qint64 editRow = -1;
    QHash<int, QVariant> pending; // visible column -> new value (invalid = NULL)

    // Frees the cursor (and the statement unless cursorOnly) here when the worker is
    // idle, else hands them to it: the caller does not wait, as the worker may be busy
    // with another statement.
    void release(ConnectionWorker& worker, Connection* c, bool cursorOnly) {
        IResultSet* r = std::exchange(rs, nullptr);
        IStatement* st = cursorOnly ? nullptr : std::exchange(stmt, nullptr);
        IMessageMetadata* meta = cursorOnly ? nullptr : std::exchange(outMeta, nullptr);
        if (!cursorOnly) {
            cols.clear();
            fields.clear();
            hidden = 0;
            liveTable.clear();
        }
        if (r || st || meta)
            worker.postHere([r, st, meta, c] { freeInterfaces(c, r, st, meta); });
    }

    // On the worker: frees what the server holds for them, or (c null: the
    // connection is gone) only the client's side.
    static void freeInterfaces(Connection* c, IResultSet* r, IStatement* st,
                               IMessageMetadata* meta) {
        if (r) {
            try {
                if (!c)
                    throw std::logic_error("connection gone");
                r->close(&c->status);
            } catch (...) {
                r->release();
            }
        }
        if (meta)
            meta->release();
        if (st) {
            try {
                if (!c)
                    throw std::logic_error("connection gone");
                st->free(&c->status);
            } catch (...) {
                st->release();
            }
        }
    }
};

// A run started by startRun: what the worker found, read on the dataset's thread once
// the worker has finished with it.
struct RunState {
    std::function<void(const EIBError*)> finished;
    std::optional<EIBError> error;
    qint64 rowsAffected = -1;
    qint64 fetched = 0;
    bool ownCommitted = false;
    std::atomic<bool> done = false; // set by the worker when the rest is written
};

namespace {

const QRegularExpression& withLock() {
    static const QRegularExpression re(QStringLiteral("\\bwith\\s+lock\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

} // namespace
} // namespace detail

using detail::Connection;

// ---------------------------------------------------------------- IBField

namespace {

bool pendingValue(const IBDataSet* ds, const detail::StatementState& s, qint64 row, int col,
                  QVariant& out) {
    Q_UNUSED(ds);
    if (!s.editing || row != s.editRow || !s.pending.contains(col))
        return false;
    out = s.pending.value(col);
    return true;
}

} // namespace

bool IBField::isNull() const {
    const detail::StatementState& s = *m_ds->m_state;
    QVariant pending;
    if (pendingValue(m_ds, s, m_row, m_column, pending))
        return !pending.isValid();
    if (m_row < 0 || m_row >= s.store.rowCount())
        return true;
    return s.reader.isNull(s.store, s.cols, m_row, m_column + s.hidden);
}

namespace {

// A stored cell converted by convert(connection, column, bytes, length, transaction);
// an empty R for NULL or a row out of range. Blobs are read on the connection's
// worker; other values need no client call.
template <class R, class Convert>
R storedCell(const detail::StatementState& s, IBDatabase* db, qint64 row, int column,
             Convert convert) {
    if (row < 0 || row >= s.store.rowCount())
        return {};
    int len = 0;
    const int c = column + s.hidden;
    const char* p = s.reader.cell(s.store, s.cols, row, c, len);
    if (!p)
        return {};
    Connection& conn = db->rowsConnection();
    const detail::ColumnDesc& d = s.cols[size_t(c)];
    if (d.type != SQL_BLOB)
        return convert(conn, d, p, len, s.rowsTra);
    R value;
    try {
        db->call([&] { value = convert(conn, d, p, len, s.rowsTra); }, IBDatabase::Stack::Small);
    } catch (const EIBError& e) {
        db->raise(e);
    }
    return value;
}

} // namespace

QString IBField::asString() const {
    const detail::StatementState& s = *m_ds->m_state;
    QVariant pending;
    if (pendingValue(m_ds, s, m_row, m_column, pending))
        return pending.toString();
    return storedCell<QString>(s, m_ds->database(), m_row, m_column,
                               [](auto&&... a) { return detail::toText(a...); });
}

QVariant IBField::value() const {
    const detail::StatementState& s = *m_ds->m_state;
    QVariant pending;
    if (pendingValue(m_ds, s, m_row, m_column, pending))
        return pending;
    return storedCell<QVariant>(s, m_ds->database(), m_row, m_column,
                                [](auto&&... a) { return detail::toVariant(a...); });
}

qint64 IBField::asInteger() const {
    if (isNull())
        return 0;
    const QVariant v = value();
    bool ok = false;
    qint64 n = v.toLongLong(&ok);
    if (!ok) {
        const double d = v.toString().trimmed().toDouble(&ok);
        n = qint64(d);
    }
    if (!ok)
        throw EIBError(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
    return n;
}

double IBField::asDouble() const {
    if (isNull())
        return 0;
    bool ok = false;
    const double d = value().toDouble(&ok);
    if (!ok)
        throw EIBError(QStringLiteral("'%1' is not a valid floating point value").arg(asString()));
    return d;
}

const FieldInfo& IBField::info() const {
    return m_ds->fieldInfo(m_column);
}
QString IBField::fieldName() const {
    return info().name;
}

// ---------------------------------------------------------------- IBDataSet

namespace {

// Statements that never hand back a row nor open a cursor. The engine describes a statement without
// output columns afresh when asked (into a large info buffer it clears first), which
// costs about as much as the prepare: a script of inserts is spared that.
bool hasNoOutput(unsigned type, const QString& sql) {
    switch (type) {
    case isc_info_sql_stmt_ddl:
    case isc_info_sql_stmt_set_generator:
    case isc_info_sql_stmt_start_trans:
    case isc_info_sql_stmt_commit:
    case isc_info_sql_stmt_rollback:
    case isc_info_sql_stmt_savepoint:
    case isc_info_sql_stmt_get_segment:
    case isc_info_sql_stmt_put_segment:
        return true;
    case isc_info_sql_stmt_insert:
    case isc_info_sql_stmt_update:
    case isc_info_sql_stmt_delete:
        // With RETURNING the server reports an execute procedure; the word is checked
        // as well, so that a row is never lost to a server that reports otherwise.
        return !containsIgnoringCase(sql, QLatin1String("returning"));
    default:
        return false;
    }
}

// Fills s from a prepared statement's description.
void describeStatement(Connection& c, detail::StatementState& s, const QString& sql) {
    const QByteArray text = c.encode(sql);
    s.stmt = c.att->prepare(&c.status, c.writeTra, 0, text.constData(), unsigned(c.dialect),
                            IStatement::PREPARE_PREFETCH_METADATA);
    s.type = s.stmt->getType(&c.status);
    s.fields.clear();
    if (hasNoOutput(s.type, sql)) {
        s.hasCursor = false;
        s.cols.clear();
        s.outBuf.clear();
        return;
    }
    s.hasCursor = (s.stmt->getFlags(&c.status) & IStatement::FLAG_HAS_CURSOR) != 0;
    s.outMeta = s.stmt->getOutputMetadata(&c.status);
    s.cols = detail::describe(c, s.outMeta);
    for (unsigned i = 0; i < s.cols.size(); ++i)
        s.fields.push_back(detail::fieldInfo(c, s.outMeta, i, s.cols[i]));
    s.outBuf.assign(s.outMeta->getMessageLength(&c.status), 0);
}

// On the worker: one prepare. A live select over one table is prepared with the row's
// rdb$db_key as a hidden first column (what post addresses the row by); only when the
// server refuses that text (an aggregate, say) is the text as written prepared too.
void prepareWork(Connection& c, detail::StatementState& s, const QString& sql, bool live) {
    // Rows kept from a lost connection may still describe the old statement.
    s.hidden = 0;
    s.liveTable.clear();
    const QString keyed = live ? detail::sqlWithDbKey(sql) : QString();
    if (!keyed.isEmpty()) {
        try {
            describeStatement(c, s, keyed);
        } catch (const FbException&) {
            detail::StatementState::freeInterfaces(&c, nullptr, std::exchange(s.stmt, nullptr),
                                                   std::exchange(s.outMeta, nullptr));
        }
        if (s.stmt && s.type == isc_info_sql_stmt_select && !s.fields.empty() &&
            s.fields.front().sqlType == SQL_TEXT && s.fields.front().charSet == 1) {
            s.fields.erase(s.fields.begin());
            s.hidden = 1;
            QString relation;
            for (const FieldInfo& f : s.fields) {
                if (f.relation.isEmpty() || f.origin.isEmpty() ||
                    (!relation.isEmpty() && f.relation != relation)) {
                    relation.clear();
                    break;
                }
                relation = f.relation;
            }
            s.liveTable = relation; // "" leaves the rows read-only
            return;
        }
        if (s.stmt)
            detail::StatementState::freeInterfaces(&c, nullptr, std::exchange(s.stmt, nullptr),
                                                   std::exchange(s.outMeta, nullptr));
        s.cols.clear();
        s.fields.clear();
    }
    try {
        describeStatement(c, s, sql);
    } catch (...) {
        detail::StatementState::freeInterfaces(&c, nullptr, std::exchange(s.stmt, nullptr),
                                               std::exchange(s.outMeta, nullptr));
        s.cols.clear();
        s.fields.clear();
        throw;
    }
}

// On the worker: where the dataset's statements change data: the connection's work
// transaction, or with Auto Commit off the dataset's own.
ITransaction* workTransaction(Connection& c, detail::StatementState& s) {
    if (s.autoCommit)
        return c.writeTra;
    if (!s.tra)
        s.tra = c.startWriteTransaction();
    return s.tra;
}

// On the worker: executes a statement without a cursor in the work transaction, or in
// own, which is committed here; an output row becomes the one stored row.
qint64 executeWork(Connection& c, detail::StatementState& s, ITransaction* own, bool askRows) {
    ITransaction* tra = own ? own : workTransaction(c, s);
    try {
        detail::InputMessage in;
        detail::buildInput(c, s.stmt, tra, s.params, in);
        const bool hasOutput = !s.cols.empty();
        s.stmt->execute(&c.status, tra, in.meta, in.data(), hasOutput ? s.outMeta : nullptr,
                        hasOutput ? s.outBuf.data() : nullptr);
        const qint64 affected = askRows ? qint64(s.stmt->getAffectedRecords(&c.status)) : -1;
        s.store.clear();
        if (hasOutput)
            s.writer.append(s.store, s.cols, s.outBuf.data());
        if (own)
            own->commit(&c.status);
        return affected;
    } catch (...) {
        c.dropTransaction(own);
        throw;
    }
}

// On the worker: fetches up to count rows into the store; got counts them as they
// arrive. At the end of the rows the cursor is closed.
void fetchWork(Connection& c, detail::StatementState& s, qint64 count, qint64& got) {
    while (got < count) {
        if (s.rs->fetchNext(&c.status, s.outBuf.data()) != IStatus::RESULT_OK) {
            s.allFetched = true;
            IResultSet* rs = std::exchange(s.rs, nullptr);
            detail::StatementState::freeInterfaces(&c, rs, nullptr, nullptr);
            return;
        }
        s.writer.append(s.store, s.cols, s.outBuf.data());
        ++got;
    }
}

// On the worker: cursors read in the read-only transaction, which is never committed
// while connected; cursors that lock rows need the work transaction, and with Auto
// Commit off every cursor reads in the dataset's own, to see its uncommitted work.
ITransaction* cursorTransaction(Connection& c, detail::StatementState& s, bool withLock) {
    if (!s.autoCommit || withLock || s.type == isc_info_sql_stmt_select_for_upd)
        return workTransaction(c, s);
    return c.readTra;
}

// The message refusing a statement text before it is sent; "" when it may go.
QString textError(const QString& sql) {
    QString refused = sizeError(sql);
    if (refused.isEmpty())
        refused = nulCharacterError(sql);
    return refused.isEmpty() ? nestingError(sql) : refused;
}

} // namespace

IBDataSet::IBDataSet(IBDatabase* db, QObject* parent)
    : QObject(parent), m_db(db), m_state(std::make_unique<detail::StatementState>()) {
    m_db->registerDataSet(this);
}

IBDataSet::~IBDataSet() {
    if (m_db) {
        if (m_run)
            m_db->stopRunning();
        m_db->unregisterDataSet(this);
        invalidate(!m_db->connected());
    }
}

void IBDataSet::setSQL(const QString& text) {
    unprepare();
    m_sql = text.isEmpty() ? QStringList() : QStringList{text};
}

void IBDataSet::clearSQL() {
    unprepare();
    m_sql.clear();
}

void IBDataSet::addSQLLine(const QString& line) {
    unprepare();
    m_sql.append(line);
}

bool IBDataSet::isPrepared() const {
    return m_state->stmt != nullptr;
}

void IBDataSet::requireIdle() const {
    if (m_run)
        throw EIBError(QStringLiteral("The statement is still running"));
}

void IBDataSet::releaseServerState(bool lost, bool cursorOnly) {
    Connection* c = (!lost && m_db && m_db->connected()) ? &m_db->connection() : nullptr;
    if (m_db)
        m_state->release(m_db->worker(), c, cursorOnly);
}

void IBDataSet::unprepare() {
    requireIdle();
    close();
    if (m_state->stmt)
        releaseServerState(false, false);
}

void IBDataSet::invalidate(bool lost) {
    if (m_run)
        waitForRun();
    const bool wasOpen = m_state->open;
    if (lost && wasOpen) {
        keepFetchedRows();
        endTransaction(lost);
        return;
    }
    releaseServerState(lost, false);
    endTransaction(lost);
    m_state->store.clear();
    m_state->rowsCut = false;
    m_state->open = false;
    m_state->allFetched = true;
    m_state->editing = false;
    m_state->pending.clear();
    m_eof = m_bof = true;
    m_current = -1;
    if (wasOpen)
        Q_EMIT closed();
}

// Work the user neither committed nor rolled back is rolled back.
void IBDataSet::endTransaction(bool lost) {
    ITransaction* tra = std::exchange(m_state->tra, nullptr);
    m_state->uncommitted = false;
    if (!tra || !m_db)
        return;
    Connection* c = (!lost && m_db->connected()) ? &m_db->connection() : nullptr;
    m_db->worker().postHere([tra, c] {
        if (c)
            c->dropTransaction(tra);
        else
            tra->release();
    });
}

void IBDataSet::setAutoCommit(bool on) {
    if (on == m_state->autoCommit)
        return;
    requireIdle();
    close();
    endTransaction(false);
    m_state->autoCommit = on;
}

bool IBDataSet::autoCommit() const {
    return m_state->autoCommit;
}

bool IBDataSet::inTransaction() const {
    return m_state->uncommitted;
}

void IBDataSet::commit() {
    endWork(true);
}

void IBDataSet::rollback() {
    endWork(false);
}

// Commit / rollback retaining: the transaction and the cursors in it stay.
void IBDataSet::endWork(bool commit) {
    requireIdle();
    detail::StatementState& s = *m_state;
    if (!s.tra)
        return;
    Connection& c = m_db->connection();
    try {
        m_db->call([&] {
            if (commit)
                s.tra->commitRetaining(&c.status);
            else
                s.tra->rollbackRetaining(&c.status);
        });
    } catch (const EIBError& e) {
        m_db->raise(e);
    }
    s.uncommitted = false;
    m_db->monitor()->report(commit ? QStringLiteral("[Commit (Retaining)]")
                                   : QStringLiteral("[Rollback (Retaining)]"));
}

// The connection dropped under an open dataset: the rows already shown stay
// readable, but nothing more is fetched, edited or read from blobs.
void IBDataSet::keepFetchedRows() {
    detail::StatementState& s = *m_state;
    // The connection is gone: only the client's side of the handles is freed.
    IResultSet* r = std::exchange(s.rs, nullptr);
    IStatement* st = std::exchange(s.stmt, nullptr);
    IMessageMetadata* meta = std::exchange(s.outMeta, nullptr);
    if (r || st || meta)
        m_db->worker().postHere(
            [r, st, meta] { detail::StatementState::freeInterfaces(nullptr, r, st, meta); });
    s.liveTable.clear();
    s.rowsTra = nullptr;
    s.allFetched = true;
    s.rowsCut = true;
    s.editing = false;
    s.pending.clear();
}

void IBDataSet::prepare() {
    if (isPrepared())
        return;
    requireIdle();
    const QString sql = SQL();
    Connection& c = m_db->connection();
    const QString refused = textError(sql);
    if (!refused.isEmpty())
        m_db->raise(EIBError(refused));
    BusyCursor busy;
    if (m_db->monitor()->enabled())
        m_db->monitor()->report(QStringLiteral("[Prepare] ") + maskPasswords(sql));
    try {
        m_db->call([&] { prepareWork(c, *m_state, sql, m_requestLive); });
    } catch (const EIBError& e) {
        m_db->raise(e);
    }
}

StatementType IBDataSet::statementType() {
    prepare();
    return StatementType(m_state->type);
}

QString IBDataSet::plan() {
    prepare();
    Connection& c = m_db->connection();
    QString text;
    try {
        m_db->call(
            [&] {
                const char* p = m_state->stmt->getPlan(&c.status, false);
                text = p ? QString::fromUtf8(p) : QString();
            },
            IBDatabase::Stack::Small);
    } catch (const EIBError& e) {
        m_db->raise(e);
    }
    while (text.startsWith(QLatin1Char('\n')) || text.startsWith(QLatin1Char('\r')))
        text.remove(0, 1);
    return text;
}

int IBDataSet::paramCount() {
    prepare();
    Connection& c = m_db->connection();
    int n = 0;
    try {
        m_db->call(
            [&] {
                IMessageMetadata* in = m_state->stmt->getInputMetadata(&c.status);
                n = int(in->getCount(&c.status));
                in->release();
            },
            IBDatabase::Stack::Small);
    } catch (const EIBError& e) {
        m_db->raise(e);
    }
    return n;
}

void IBDataSet::setParam(int index, const QVariant& value) {
    while (m_state->params.size() <= index)
        m_state->params.append(QVariant());
    m_state->params[index] = value;
}

void IBDataSet::setParams(const QVariantList& values) {
    m_state->params = values;
}
void IBDataSet::clearParams() {
    m_state->params.clear();
}

void IBDataSet::execute() {
    runAndWait();
}

// After an execute without a cursor: commit as you go, and the output row.
void IBDataSet::finishExecute(bool ownTransaction) {
    detail::StatementState& s = *m_state;
    if (ownTransaction)
        m_db->monitor()->report(QStringLiteral("[Commit]"));
    else if (!s.autoCommit)
        s.uncommitted = true;
    else if (!m_db->holdsCommits())
        m_db->commitWork();
    s.rowsTra = s.autoCommit ? m_db->connection().writeTra : s.tra;
    s.allFetched = true;
    if (s.store.rowCount() > 0) {
        s.open = true;
        m_current = 0;
        m_bof = true;
        m_eof = false;
        Q_EMIT rowsFetched(0, 0);
    }
}

void IBDataSet::open() {
    runAndWait();
}

// open() and execute(): a run as startRun makes, waited for here, so that prepare,
// execute and the first row cost one hand-over to the worker.
void IBDataSet::runAndWait() {
    requireIdle();
    try {
        m_db->requireIdle();
    } catch (const EIBError& e) {
        m_db->raise(e);
    }
    BusyCursor busy;
    std::optional<EIBError> failed;
    const std::shared_ptr<detail::RunState> run = beginRun([&failed](const EIBError* error) {
        if (error)
            failed = *error;
    });
    try {
        m_db->call(runJob(run, 1), IBDatabase::stackFor(SQL()));
    } catch (const EIBError& e) {
        m_run.reset(); // refused: another statement runs
        m_db->raise(e);
    }
    finishRun(run);
    if (failed)
        throw *failed;
}

void IBDataSet::startRun(int firstRows, std::function<void(const EIBError*)> finished) {
    if (m_db->isRunning())
        throw EIBError(QStringLiteral(
            "A statement is already running on this connection: stop it or wait until it ends"));
    const std::shared_ptr<detail::RunState> run = beginRun(std::move(finished));
    m_db->setRunning(this);
    m_db->worker().post([this, run, job = runJob(run, firstRows)] {
        job();
        run->done.store(true, std::memory_order_release);
        // By name: the call is then made wholly inside Qt, and what the worker found
        // reaches this thread through done alone.
        QMetaObject::invokeMethod(this, "runDone", Qt::QueuedConnection);
    });
}

void IBDataSet::runDone() {
    // A run already finished by waitForRun, or one after it still running, waits.
    if (m_run && m_run->done.load(std::memory_order_acquire))
        finishRun(std::shared_ptr<detail::RunState>(m_run));
}

// What open(), execute() and startRun do before the worker takes over.
std::shared_ptr<detail::RunState>
IBDataSet::beginRun(std::function<void(const EIBError*)> finished) {
    close();
    const QString sql = SQL();
    m_db->connection(); // throws when not connected
    const QString refused = textError(sql);
    if (!refused.isEmpty())
        m_db->raise(EIBError(refused));
    if (m_db->monitor()->enabled()) {
        if (!isPrepared())
            m_db->monitor()->report(QStringLiteral("[Prepare] ") + maskPasswords(sql));
        m_db->monitor()->report(QStringLiteral("[Execute] ") + maskPasswords(sql));
    }
    m_rowsAffected = -1;
    auto run = std::make_shared<detail::RunState>();
    run->finished = std::move(finished);
    m_run = run;
    return run;
}

// The worker's part of a run: prepare (unless prepared), then the execute (committed as
// execute() commits it) or the cursor and its first firstRows rows. What fails is kept
// in run for finishRun.
std::function<void()> IBDataSet::runJob(const std::shared_ptr<detail::RunState>& run,
                                        int firstRows) {
    const QString sql = SQL();
    Connection& c = m_db->connection();
    const bool live = m_requestLive;
    const bool commitFirst = m_db->holdsCommits();
    const bool ownTransaction = needsFullCommit(sql);
    // The plain search spares most statements the expression.
    const bool locking = containsIgnoringCase(sql, QLatin1String("lock")) &&
                         detail::withLock().match(sql).hasMatch();
    // DDL on a table read in the read-only transaction would find the table in use.
    const bool mayRenewRead = !m_db->readTransactionHeld();
    detail::StatementState& s = *m_state;
    const bool askRows = m_askRowsAffected;
    return [&c, &s, run, sql, live, commitFirst, ownTransaction, locking, mayRenewRead, askRows,
            firstRows] {
        try {
            if (!s.stmt)
                prepareWork(c, s, sql, live);
            if (s.type == isc_info_sql_stmt_ddl && mayRenewRead)
                c.renewReadTransaction();
            if (!s.hasCursor) {
                run->ownCommitted = ownTransaction;
                run->rowsAffected = executeWork(
                    c, s, ownTransaction ? c.startWriteTransaction() : nullptr, askRows);
            } else {
                if (commitFirst)
                    c.commitWork();
                ITransaction* tra = cursorTransaction(c, s, locking);
                detail::InputMessage in;
                detail::buildInput(c, s.stmt, tra, s.params, in);
                s.store.clear();
                s.rowsTra = tra;
                s.allFetched = false;
                s.rs = s.stmt->openCursor(&c.status, tra, in.meta, in.data(), s.outMeta, 0);
                fetchWork(c, s, firstRows, run->fetched);
            }
        } catch (const FbException& e) {
            run->error = detail::toError(e.getStatus());
        } catch (const EIBError& e) {
            run->error = e;
        } catch (const std::exception& e) {
            run->error = EIBError(QString::fromLocal8Bit(e.what()));
        }
    };
}

bool IBDataSet::isRunning() const {
    return m_run != nullptr;
}

void IBDataSet::waitForRun() {
    if (!m_run)
        return;
    m_db->worker().waitIdle();
    const std::shared_ptr<detail::RunState> run = m_run; // finishRun lets go of m_run
    finishRun(run);
}

// Back on the dataset's thread once the worker has finished the run: the rest of what
// open() and execute() do, then the caller's callback.
void IBDataSet::finishRun(const std::shared_ptr<detail::RunState>& run) {
    if (run != m_run)
        return; // already finished by waitForRun
    m_run.reset();
    m_db->setRunning(nullptr);
    detail::StatementState& s = *m_state;
    std::optional<EIBError> error = run->error;
    if (!error) {
        try {
            if (!s.hasCursor) {
                m_rowsAffected = run->rowsAffected;
                finishExecute(run->ownCommitted);
            } else {
                s.open = true;
                m_bof = true;
                m_current = s.store.rowCount() > 0 ? 0 : -1;
                m_eof = m_current < 0;
                if (s.allFetched)
                    m_db->monitor()->report(QStringLiteral("[Fetch] %1 row(s) fetched, end of data")
                                                .arg(s.store.rowCount()));
                if (run->fetched > 0)
                    Q_EMIT rowsFetched(0, run->fetched - 1);
            }
        } catch (const EIBError& e) {
            error = e;
        }
    } else {
        if (s.rs)
            releaseServerState(false, true);
        s.store.clear();
        s.allFetched = true;
        if (error->isCancel())
            m_db->monitor()->report(QStringLiteral("[Cancelled] ") + maskPasswords(SQL()));
        else
            m_db->handleError(*error);
    }
    if (run->finished)
        run->finished(error ? &*error : nullptr);
}

void IBDataSet::close() {
    detail::StatementState& s = *m_state;
    if (!s.open)
        return;
    requireIdle();
    if (s.rs)
        m_db->monitor()->report(
            QStringLiteral("[Fetch] %1 row(s) fetched, cursor closed").arg(s.store.rowCount()));
    releaseServerState(!m_db->connected(), true);
    s.store.clear();
    s.rowsCut = false;
    s.open = false;
    s.allFetched = true;
    s.editing = false;
    s.pending.clear();
    m_eof = m_bof = true;
    m_current = -1;
    Q_EMIT closed();
}

bool IBDataSet::isOpen() const {
    return m_state->open;
}

ITransaction* IBDataSet::rowsTransaction() const {
    return m_state->open ? m_state->rowsTra : nullptr;
}

void IBDataSet::next() {
    requireOpen();
    if (m_state->editing)
        post();
    if (m_current + 1 < m_state->store.rowCount()) {
        ++m_current;
        m_bof = false;
        return;
    }
    if (!m_state->allFetched && fetchMore(1) == 1) {
        ++m_current;
        m_bof = false;
        return;
    }
    // The end of rows kept from a lost connection is not the end of the data.
    if (m_state->rowsCut)
        throw EIBError(QStringLiteral("Database not connected"));
    m_eof = true;
}

void IBDataSet::first() {
    requireOpen();
    m_current = m_state->store.rowCount() > 0 ? 0 : -1;
    m_bof = true;
    m_eof = m_current < 0;
}

void IBDataSet::requireOpen() const {
    if (!m_state->open)
        throw EIBError(QStringLiteral("Dataset not open"));
}

int IBDataSet::fieldCount() const {
    return int(m_state->fields.size());
}
QString IBDataSet::fieldName(int column) const {
    return fieldInfo(column).name;
}
const FieldInfo& IBDataSet::fieldInfo(int column) const {
    return m_state->fields.at(size_t(column));
}

int IBDataSet::fieldIndex(const QString& name) const {
    for (size_t i = 0; i < m_state->fields.size(); ++i)
        if (m_state->fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

IBField IBDataSet::fieldByName(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0)
        throw EIBError(QStringLiteral("Field '%1' not found").arg(name));
    return IBField(this, i, m_current);
}

qint64 IBDataSet::fetchedRows() const {
    return m_state->store.rowCount();
}
bool IBDataSet::allFetched() const {
    return m_state->allFetched;
}

bool IBDataSet::rowsCut() const {
    return m_state->rowsCut;
}

qint64 IBDataSet::fetchMore(qint64 count) {
    detail::StatementState& s = *m_state;
    if (!s.open || s.allFetched || !s.rs || m_run)
        return 0;
    Connection& c = m_db->connection();
    const qint64 first = s.store.rowCount();
    qint64 got = 0;
    std::optional<EIBError> error;
    // With a callback the rows come in steps that end where it is due, so that it
    // runs here and not on the worker.
    const int every = s.callback ? s.callbackEvery : 0;
    while (got < count && !s.allFetched && !error) {
        const qint64 step = every > 0 ? qMin(count, got + every - (first + got) % every) : count;
        try {
            m_db->call([&] { fetchWork(c, s, step, got); });
        } catch (const EIBError& e) {
            error = e;
        }
        if (every > 0 && got > 0 && (first + got) % every == 0)
            s.callback(first + got);
    }
    if (s.allFetched && !error)
        m_db->monitor()->report(
            QStringLiteral("[Fetch] %1 row(s) fetched, end of data").arg(first + got));
    if (got > 0)
        Q_EMIT rowsFetched(first, first + got - 1);
    if (error)
        m_db->raise(*error);
    return got;
}

void IBDataSet::fetchAll() {
    BusyCursor busy;
    while (!allFetched())
        fetchMore(4096);
}

void IBDataSet::setFetchCallback(int every, std::function<void(qint64)> callback) {
    m_state->callbackEvery = every;
    m_state->callback = std::move(callback);
}

// A select prepared without its row key gets prepared again with it.
void IBDataSet::setRequestLive(bool live) {
    if (live == m_requestLive)
        return;
    close();
    m_requestLive = live;
    const detail::StatementState& s = *m_state;
    if (live && s.stmt && s.type == isc_info_sql_stmt_select && s.hidden == 0 &&
        !detail::sqlWithDbKey(SQL()).isEmpty()) {
        releaseServerState(false, false);
        prepare();
    }
}

bool IBDataSet::canModify() const {
    return m_requestLive && m_state->open && m_state->hidden == 1 && !m_state->liveTable.isEmpty();
}

void IBDataSet::edit() {
    requireOpen();
    if (!canModify())
        throw EIBError(QStringLiteral("Cannot modify a read-only dataset"));
    if (m_current < 0)
        throw EIBError(QStringLiteral("No current row"));
    if (m_state->editing)
        return;
    m_state->editing = true;
    m_state->editRow = m_current;
    m_state->pending.clear();
}

bool IBDataSet::isEditing() const {
    return m_state->editing;
}

void IBDataSet::setFieldText(const QString& name, const QString& text) {
    const int i = fieldIndex(name);
    if (i < 0)
        throw EIBError(QStringLiteral("Field '%1' not found").arg(name));
    setFieldText(i, text);
}

void IBDataSet::setFieldText(int column, const QString& text) {
    if (!m_state->editing)
        throw EIBError(QStringLiteral("Dataset not in edit mode"));
    m_state->pending.insert(column, text);
}

void IBDataSet::setFieldNull(int column) {
    if (!m_state->editing)
        throw EIBError(QStringLiteral("Dataset not in edit mode"));
    m_state->pending.insert(column, QVariant());
}

void IBDataSet::cancel() {
    m_state->editing = false;
    m_state->pending.clear();
}

void IBDataSet::post() {
    detail::StatementState& s = *m_state;
    if (!s.editing)
        return;
    if (s.pending.isEmpty()) {
        cancel();
        return;
    }
    QStringList changed;
    QVariantList values;
    QList<int> columns = s.pending.keys();
    std::sort(columns.begin(), columns.end());
    for (int col : columns) {
        changed << s.fields[size_t(col)].origin;
        values << s.pending.value(col);
    }
    const QByteArray dbKey = rowKey(s.editRow);
    values << dbKey;
    const QString table = QuoteIdentifier(s.liveTable);
    const QString update = detail::liveUpdateSql(s.liveTable, changed);
    IBDataSet upd(m_db);
    upd.setSQL(update);
    upd.setParams(values);
    upd.execute(); // commits
    if (upd.rowsAffected() != 1)
        throw EIBError(QStringLiteral("The row to update was not found; another user may have "
                                      "changed or deleted it"));
    // Read the row back so the buffer shows what the server stored (triggers, rounding).
    QStringList names;
    for (const FieldInfo& f : s.fields)
        names << QuoteIdentifier(f.origin);
    IBDataSet reread(m_db);
    reread.setSQL(QStringLiteral("select %1 from %2 where rdb$db_key = ?")
                      .arg(names.join(QStringLiteral(", ")), table));
    reread.setParams({dbKey});
    reread.open();
    const qint64 row = s.editRow;
    s.editing = false;
    s.pending.clear();
    const detail::StatementState& r = *reread.m_state;
    bool same = !reread.eof() && r.cols.size() + 1 == s.cols.size();
    for (size_t i = 0; same && i < r.cols.size(); ++i)
        same = r.cols[i].type == s.cols[i + 1].type && r.cols[i].length == s.cols[i + 1].length;
    if (!same)
        return;
    std::vector<char> bytes;
    detail::appendTextCell(bytes, dbKey.constData(), quint16(dbKey.size()));
    const char* newRow = detail::storedRow(r.store, r.cols, 0);
    bytes.insert(bytes.end(), newRow, newRow + detail::rowLength(r.cols, newRow));
    s.store.replaceRow(row, bytes);
    Q_EMIT rowChanged(row);
}

void IBDataSet::setRowValue(qint64 row, int column, const QVariant& value) {
    requireOpen();
    if (row < 0 || row >= m_state->store.rowCount())
        throw EIBError(QStringLiteral("No such row"));
    cancel();
    m_current = row;
    edit();
    if (value.isValid() && !value.isNull())
        setFieldText(column, value.toString());
    else
        setFieldNull(column);
    try {
        post();
    } catch (...) {
        cancel();
        throw;
    }
}

QByteArray IBDataSet::rowKey(qint64 row) const {
    const detail::StatementState& s = *m_state;
    int keyLen = 0;
    const char* key = s.reader.cell(s.store, s.cols, row, 0, keyLen);
    return key ? QByteArray(key, keyLen) : QByteArray();
}

void IBDataSet::insertRow(const QMap<int, QVariant>& values) {
    requireOpen();
    if (!canModify())
        throw EIBError(QStringLiteral("Cannot modify a read-only dataset"));
    const detail::StatementState& s = *m_state;
    QStringList names;
    QVariantList params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        names << s.fields[size_t(it.key())].origin;
        params << it.value();
    }
    IBDataSet ins(m_db);
    ins.setSQL(detail::liveInsertSql(s.liveTable, names));
    ins.setParams(params);
    ins.execute(); // commits
}

void IBDataSet::deleteRow(qint64 row) {
    requireOpen();
    if (!canModify())
        throw EIBError(QStringLiteral("Cannot modify a read-only dataset"));
    if (row < 0 || row >= m_state->store.rowCount())
        throw EIBError(QStringLiteral("No such row"));
    IBDataSet del(m_db);
    del.setSQL(detail::liveDeleteSql(m_state->liveTable));
    del.setParams({rowKey(row)});
    del.execute(); // commits
    if (del.rowsAffected() != 1)
        throw EIBError(QStringLiteral("The row to delete was not found; another user may have "
                                      "changed or deleted it"));
}

} // namespace tarnwell
