/*
 * Runs one SQL statement through the Firebird client interface and keeps its rows as packed bytes
 * in a RowStore. prepare describes the output columns, open starts a cursor, fetchMore encodes
 * each fetched message into the store, and IBField decodes a cell when it is read. Statements
 * without a cursor take runWithoutCursor instead. A live select also carries rdb$db_key in front
 * of each row; post and deleteRow use it to address the row through short-lived datasets of their
 * own. close drops the rows but keeps the statement, and a change of the SQL text drops both.
 */
#include "IBDataSet.h"

#include "BusyCursor.h"
#include "FbValues.h"
#include "IBDatabase.h"
#include "IBError.h"
#include "IBMonitor.h"
#include "LiveSql.h"
#include "RowStore.h"
#include "StatementText.h"
#include "shell/SqlQuoting.h"

#include <QHash>
#include <QRegularExpression>
#include <cstring>

using namespace Firebird;

namespace tarnwell {

namespace detail {

// The statement, its cursor, the stored rows and the edit in progress. cols describes the stored
// bytes and so counts the hidden key, while fields lists just the visible columns: with hidden at
// 1, visible column 2 is fields[2] but cols[3]. Mixing the two up reads the wrong cell.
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
    bool open = false;
    bool allFetched = true;
    bool rowsCut = false; // rows kept from a lost connection: the rest never came
    RowStore store;
    QVariantList params;
    int callbackEvery = 0;
    std::function<void(qint64)> callback;
    bool editing = false;
    qint64 editRow = -1;
    QHash<int, QVariant> pending; // visible column -> new value (invalid = NULL)

    // A successful close also releases the interface, so release is called only when close fails
    // or there is no connection to close it on. Calling both after a success would release it
    // twice.
    void releaseCursor(bool lost, Connection* c) {
        if (rs) {
            if (lost || !c) {
                rs->release();
            } else {
                try {
                    rs->close(&c->status);
                } catch (const FbException&) {
                    rs->release();
                }
            }
            rs = nullptr;
        }
    }
    // The cursor goes before the statement it came from. free, like close, releases the interface
    // when it succeeds. The stored rows and the parameters are left alone, so callers clear the
    // store themselves where needed.
    void releaseStatement(bool lost, Connection* c) {
        releaseCursor(lost, c);
        if (outMeta)
            outMeta->release();
        outMeta = nullptr;
        if (stmt) {
            if (lost || !c) {
                stmt->release();
            } else {
                try {
                    stmt->free(&c->status);
                } catch (const FbException&) {
                    stmt->release();
                }
            }
        }
        stmt = nullptr;
        cols.clear();
        fields.clear();
        hidden = 0;
        liveTable.clear();
    }
};

namespace {

// Appends column d of an output message to a row: a tag byte (0 NULL, 1 value), then
// fixed-size values raw, text as a 16-bit length and its bytes (CHAR without padding).
void encodeColumn(std::vector<char>& out, const ColumnDesc& d, const unsigned char* msg) {
    short nullFlag;
    // Copied with memcpy because nothing here relies on the message offsets being aligned for a
    // short.
    std::memcpy(&nullFlag, msg + d.nullOffset, sizeof nullFlag);
    if (nullFlag || d.type == SQL_NULL) {
        out.push_back(0);
        return;
    }
    out.push_back(1);
    const char* p = reinterpret_cast<const char*>(msg + d.offset);
    if (d.type == SQL_VARYING || d.type == SQL_TEXT) {
        quint16 len;
        if (d.type == SQL_VARYING) {
            std::memcpy(&len, p, 2);
            p += 2;
        } else {
            len = quint16(d.length);
            // A CHAR(5) holding 'ab' and three spaces is stored as tag 1, length 2 and two bytes,
            // 5 bytes in all. Columns of character set 1 keep their trailing spaces.
            if (d.charSet != 1)
                while (len > 0 && p[len - 1] == ' ')
                    --len;
        }
        const char* l = reinterpret_cast<const char*>(&len);
        out.insert(out.end(), l, l + 2);
        out.insert(out.end(), p, p + len);
    } else {
        out.insert(out.end(), p, p + d.length);
    }
}

bool isVariable(const ColumnDesc& d) {
    return d.type == SQL_VARYING || d.type == SQL_TEXT;
}

// Finds column `col` in a stored row; returns nullptr for NULL.
const char* locate(const std::vector<ColumnDesc>& cols, const char* row, int col, int& length) {
    // Values differ in size, so the search walks from the first column. For NULL, a 4-byte integer
    // and the VARCHAR 'ab', the tags sit at offsets 0, 1 and 6, and column 2 gives offset 9 with
    // length 2. col must be a valid index into cols, as the loop has no other end.
    const char* p = row;
    for (int i = 0;; ++i) {
        const ColumnDesc& d = cols[size_t(i)];
        const bool present = *p++ != 0;
        int len = 0;
        if (present) {
            if (isVariable(d)) {
                quint16 l;
                std::memcpy(&l, p, 2);
                p += 2;
                len = l;
            } else {
                len = int(d.length);
            }
        }
        if (i == col) {
            length = len;
            return present ? p : nullptr;
        }
        p += len;
    }
}

// Byte length of a stored row.
size_t rowLength(const std::vector<ColumnDesc>& cols, const char* row) {
    const char* p = row;
    for (const ColumnDesc& d : cols) {
        // A NULL takes up its tag byte and nothing more.
        if (*p++ == 0)
            continue;
        if (isVariable(d)) {
            quint16 l;
            std::memcpy(&l, p, 2);
            p += 2 + l;
        } else {
            p += d.length;
        }
    }
    return size_t(p - row);
}

// Built once and shared, since open tests it for each cursor it starts. The words may be separated
// by several spaces or a line break.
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

// True only for a changed cell of the row being edited. The value in out may then be invalid,
// which means the cell was set to NULL, so callers must test the result and not out.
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
    // An unposted change hides the stored value, here as in asString and value.
    if (pendingValue(m_ds, s, m_row, m_column, pending))
        return !pending.isValid();
    // A dataset without a current row has row -1, so its fields read as NULL instead of failing.
    if (m_row < 0 || m_row >= s.store.rowCount())
        return true;
    int len = 0;
    return detail::locate(s.cols, s.store.row(m_row), m_column + s.hidden, len) == nullptr;
}

namespace {

// A stored cell converted by convert(connection, column, bytes, length, transaction);
// an empty R for NULL or a row out of range.
template <class R, class Convert>
R storedCell(const detail::StatementState& s, IBDatabase* db, qint64 row, int column,
             Convert convert) {
    if (row < 0 || row >= s.store.rowCount())
        return {};
    int len = 0;
    const int c = column + s.hidden;
    const char* p = detail::locate(s.cols, s.store.row(row), c, len);
    if (!p)
        return {};
    // Asked for only once there is a value to convert, so NULL cells and missing rows need no
    // connection. The rows' transaction is passed on because blob ids can be read only there.
    Connection& conn = db->rowsConnection();
    try {
        return convert(conn, s.cols[size_t(c)], p, len, s.rowsTra);
    } catch (const FbException& e) {
        db->raise(detail::toError(e.getStatus()));
    }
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

// NULL gives 0. Text that is not a whole number is tried as a floating point number and cut
// towards zero: '12.7' gives 12 and '-3.9' gives -3. Anything else throws.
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

// NULL gives 0, so a caller that must tell NULL from zero has to ask isNull first.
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

IBDataSet::IBDataSet(IBDatabase* db, QObject* parent)
    : QObject(parent), m_db(db), m_state(std::make_unique<detail::StatementState>()) {
    m_db->registerDataSet(this);
}

IBDataSet::~IBDataSet() {
    if (m_db) {
        m_db->unregisterDataSet(this);
        // With the connection gone the handles are released locally, without a call to the server.
        invalidate(!m_db->connected());
    }
}

// The old statement goes first, so that a prepared statement never belongs to another text. Empty
// text becomes an empty list, not a list with one empty line.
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

// close ends the cursor before its statement is freed, and returns at once when the dataset is not
// open. Without a connection, a null is passed and the statement is only released locally.
void IBDataSet::unprepare() {
    close();
    if (m_state->stmt)
        m_state->releaseStatement(false, m_db->connected() ? &m_db->connection() : nullptr);
}

// Has two outcomes. An open dataset that loses its connection keeps its rows, stays open and emits
// nothing. In the other cases statement, rows and edit are dropped, and closed is emitted if the
// dataset was open.
void IBDataSet::invalidate(bool lost) {
    const bool wasOpen = m_state->open;
    if (lost && wasOpen) {
        keepFetchedRows();
        return;
    }
    Connection* c = (!lost && m_db->connected()) ? &m_db->connection() : nullptr;
    m_state->releaseStatement(lost || !c, c);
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

// The connection dropped under an open dataset: the rows already shown stay
// readable, but nothing more is fetched, edited or read from blobs.
void IBDataSet::keepFetchedRows() {
    detail::StatementState& s = *m_state;
    // cols, fields and hidden are left in place, because the stored rows can be decoded only with
    // the layout they were written in.
    s.releaseCursor(true, nullptr);
    if (s.outMeta)
        s.outMeta->release();
    s.outMeta = nullptr;
    if (s.stmt)
        s.stmt->release();
    s.stmt = nullptr;
    // Without a table name canModify is false, which stops edits, inserts and deletes.
    s.liveTable.clear();
    s.rowsTra = nullptr;
    s.allFetched = true;
    s.rowsCut = true;
    s.editing = false;
    s.pending.clear();
}

// Does nothing when already prepared, so methods that need the statement can call it freely.
void IBDataSet::prepare() {
    if (isPrepared())
        return;
    const QString sql = SQL();
    Connection& c = m_db->connection();
    detail::StatementState& s = *m_state;
    // The text is sent as a null-terminated string, so a NUL inside it would cut the statement
    // short.
    const QString nul = nulCharacterError(sql);
    if (!nul.isEmpty())
        m_db->raise(EIBError(nul));
    BusyCursor busy;
    if (m_db->monitor()->enabled())
        m_db->monitor()->report(QStringLiteral("[Prepare] ") + maskPasswords(sql));
    // Rows kept from a lost connection may still describe the old statement.
    s.hidden = 0;
    s.liveTable.clear();
    try {
        const QByteArray text = c.encode(sql);
        s.stmt = c.att->prepare(&c.status, c.writeTra, 0, text.constData(), unsigned(c.dialect),
                                IStatement::PREPARE_PREFETCH_METADATA);
        s.type = s.stmt->getType(&c.status);
        s.hasCursor = (s.stmt->getFlags(&c.status) & IStatement::FLAG_HAS_CURSOR) != 0;
        s.outMeta = s.stmt->getOutputMetadata(&c.status);
        s.cols = detail::describe(c, s.outMeta);
        // Taken before prepareLive may add the key column, so fields never shows it.
        s.fields.clear();
        for (unsigned i = 0; i < s.cols.size(); ++i)
            s.fields.push_back(detail::fieldInfo(c, s.outMeta, i, s.cols[i]));
        // One message buffer serves all rows; each fetch overwrites it, and encodeColumn copies
        // the values out.
        s.outBuf.assign(s.outMeta->getMessageLength(&c.status), 0);
        if (m_requestLive && s.type == isc_info_sql_stmt_select)
            prepareLive(sql);
    } catch (const FbException& e) {
        // Leaves the dataset unprepared, so the next call starts afresh instead of using a
        // half-described statement.
        s.releaseStatement(false, &c);
        m_db->raise(detail::toError(e.getStatus()));
    }
}

// A live select gets the row's rdb$db_key as a hidden first column so that post can
// address the row; when the select is not over one table, it stays read-only.
void IBDataSet::prepareLive(const QString& sql) {
    Connection& c = m_db->connection();
    detail::StatementState& s = *m_state;
    QString relation;
    for (const FieldInfo& f : s.fields) {
        // Each column needs a source column, and all must share one table. A computed column or a
        // second table ends the attempt and leaves the plain select in place.
        if (f.relation.isEmpty() || f.origin.isEmpty() ||
            (!relation.isEmpty() && f.relation != relation))
            return;
        relation = f.relation;
    }
    const QString keyed = detail::sqlWithDbKey(sql);
    if (relation.isEmpty() || keyed.isEmpty())
        return;
    IStatement* stmt = nullptr;
    try {
        const QByteArray text = c.encode(keyed);
        stmt = c.att->prepare(&c.status, c.writeTra, 0, text.constData(), unsigned(c.dialect),
                              IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata* meta = stmt->getOutputMetadata(&c.status);
        std::vector<detail::ColumnDesc> cols = detail::describe(c, meta);
        // The keyed text must give exactly one column more, so three visible columns become four.
        // Any other count would shift the cells against fields.
        if (cols.size() != s.cols.size() + 1) {
            meta->release();
            stmt->free(&c.status);
            return;
        }
        const unsigned length = meta->getMessageLength(&c.status);
        // The plain statement is given up only now that the keyed one has proved usable; a failure
        // before this point leaves the dataset readable but read-only.
        s.stmt->free(&c.status);
        s.outMeta->release();
        s.stmt = stmt;
        s.outMeta = meta;
        s.cols = std::move(cols);
        s.outBuf.assign(length, 0);
        s.hidden = 1;
        s.liveTable = relation;
    } catch (const FbException&) {
        // The error is not reported, since the select still works without the key.
        if (stmt)
            stmt->release();
    }
}

void IBDataSet::requirePrepared() {
    prepare();
}

StatementType IBDataSet::statementType() {
    prepare();
    return StatementType(m_state->type);
}

// Prepares the statement but does not run it. No plan gives empty text, and leading line breaks
// are removed.
QString IBDataSet::plan() {
    prepare();
    Connection& c = m_db->connection();
    try {
        const char* p = m_state->stmt->getPlan(&c.status, false);
        QString text = p ? QString::fromUtf8(p) : QString();
        while (text.startsWith(QLatin1Char('\n')) || text.startsWith(QLatin1Char('\r')))
            text.remove(0, 1);
        return text;
    } catch (const FbException& e) {
        m_db->raise(detail::toError(e.getStatus()));
    }
}

int IBDataSet::paramCount() {
    prepare();
    Connection& c = m_db->connection();
    try {
        IMessageMetadata* in = m_state->stmt->getInputMetadata(&c.status);
        const int n = int(in->getCount(&c.status));
        // The caller owns the metadata it asked for and has to release it.
        in->release();
        return n;
    } catch (const FbException& e) {
        m_db->raise(detail::toError(e.getStatus()));
    }
}

// Missing places are filled with NULL: setting index 2 on an empty list gives NULL, NULL and the
// value. The index must not be negative. Parameters survive close, unprepare and a new SQL text
// until they are set again or cleared.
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

// A statement with a cursor is handed to open, and open hands one without a cursor to
// runWithoutCursor, so either method works for either kind.
void IBDataSet::execute() {
    prepare();
    detail::StatementState& s = *m_state;
    if (s.hasCursor) {
        open();
        return;
    }
    close();
    if (s.type == isc_info_sql_stmt_ddl)
        m_db->renewReadTransaction();
    runWithoutCursor();
}

// Executes a statement without a cursor in the work transaction and commits it; an
// output row (execute procedure, returning) becomes the dataset's one row. What the
// server applies only at a full commit runs in a transaction of its own that is
// committed in full, so the work transaction, and the cursors in it, stay.
void IBDataSet::runWithoutCursor() {
    detail::StatementState& s = *m_state;
    Connection& c = m_db->connection();
    BusyCursor busy;
    if (m_db->monitor()->enabled())
        m_db->monitor()->report(QStringLiteral("[Execute] ") + maskPasswords(SQL()));
    const bool ownTransaction = needsFullCommit(SQL());
    ITransaction* own = nullptr;
    try {
        if (ownTransaction)
            own = c.startWriteTransaction();
        ITransaction* tra = own ? own : c.writeTra;
        detail::InputMessage in;
        detail::buildInput(c, s.stmt, tra, s.params, in);
        // Without output columns there is no message to fill, so null is passed for both the
        // metadata and the buffer.
        const bool hasOutput = !s.cols.empty();
        s.stmt->execute(&c.status, tra, in.meta, in.data(), hasOutput ? s.outMeta : nullptr,
                        hasOutput ? s.outBuf.data() : nullptr);
        m_rowsAffected = qint64(s.stmt->getAffectedRecords(&c.status));
        s.store.clear();
        if (hasOutput) {
            std::vector<char>& out = s.store.beginRow();
            for (const detail::ColumnDesc& d : s.cols)
                detail::encodeColumn(out, d, s.outBuf.data());
            s.store.commitRow();
        }
        if (own) {
            own->commit(&c.status);
            // The commit has used up the transaction, so the handlers below must not drop it. If
            // the commit throws, own is still set and they do.
            own = nullptr;
            m_db->monitor()->report(QStringLiteral("[Commit]"));
        }
    } catch (const FbException& e) {
        const EIBError err = detail::toError(e.getStatus());
        c.dropTransaction(own);
        m_db->raise(err);
    } catch (const EIBError& e) {
        c.dropTransaction(own);
        m_db->raise(e);
    }
    // When commits are held, the change stays uncommitted in the work transaction; open commits it
    // before starting a cursor.
    if (!ownTransaction && !m_db->holdsCommits())
        m_db->commitWork();
    s.rowsTra = c.writeTra;
    s.allFetched = true;
    // Only a returned row opens the dataset. A plain update leaves it closed, with m_rowsAffected
    // as its result.
    if (s.store.rowCount() > 0) {
        s.open = true;
        m_current = 0;
        m_bof = true;
        m_eof = false;
        Q_EMIT rowsFetched(0, 0);
    }
}

void IBDataSet::open() {
    prepare();
    close();
    detail::StatementState& s = *m_state;
    // A cursor has no affected count, so -1 stands until runWithoutCursor puts a real number here.
    m_rowsAffected = -1;
    if (!s.hasCursor) {
        runWithoutCursor();
        return;
    }
    // Cursors read in their own transaction: held work must be committed to be seen.
    if (m_db->holdsCommits())
        m_db->commitWork();
    Connection& c = m_db->connection();
    BusyCursor busy;
    if (m_db->monitor()->enabled())
        m_db->monitor()->report(QStringLiteral("[Execute] ") + maskPasswords(SQL()));
    // Cursors read in the read-only transaction, which is never committed while
    // connected; cursors that lock rows need the work transaction.
    const bool locking =
        s.type == isc_info_sql_stmt_select_for_upd || detail::withLock().match(SQL()).hasMatch();
    ITransaction* tra = locking ? c.writeTra : c.readTra;
    try {
        detail::InputMessage in;
        detail::buildInput(c, s.stmt, tra, s.params, in);
        s.rs = s.stmt->openCursor(&c.status, tra, in.meta, in.data(), s.outMeta, 0);
    } catch (const FbException& e) {
        m_db->raise(detail::toError(e.getStatus()));
    } catch (const EIBError& e) {
        m_db->raise(e);
    }
    // Set only after the cursor has opened; if that fails, the dataset stays closed but prepared.
    s.rowsTra = tra;
    s.open = true;
    s.allFetched = false;
    s.store.clear();
    m_bof = true;
    m_eof = false;
    m_current = -1;
    // One row is fetched straight away so that the end flag is right from the start: an empty
    // result has m_eof set and no current row.
    if (fetchMore(1) == 1)
        m_current = 0;
    else
        m_eof = true;
}

// The prepared statement stays, so a later open needs no new prepare. An edit in progress is
// thrown away, not posted.
void IBDataSet::close() {
    detail::StatementState& s = *m_state;
    if (!s.open)
        return;
    Connection* c = m_db->connected() ? &m_db->connection() : nullptr;
    // At the end of the data fetchMore has already reported and released the cursor, so this
    // reports only one closed early.
    if (s.rs)
        m_db->monitor()->report(
            QStringLiteral("[Fetch] %1 row(s) fetched, cursor closed").arg(s.store.rowCount()));
    s.releaseCursor(c == nullptr, c);
    s.store.clear();
    s.rowsCut = false;
    s.open = false;
    s.allFetched = true;
    s.editing = false;
    s.pending.clear();
    m_eof = m_bof = true;
    m_current = -1;
    // Emitted last, so that receivers find the dataset fully closed.
    Q_EMIT closed();
}

bool IBDataSet::isOpen() const {
    return m_state->open;
}

// Null when the dataset is closed, and also for rows kept from a lost connection, whose blobs can
// no longer be read.
ITransaction* IBDataSet::rowsTransaction() const {
    return m_state->open ? m_state->rowsTra : nullptr;
}

// Posts an edit first; if that throws, the position does not move. Then it steps to a row already
// stored, or fetches one more.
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
    // m_current stays on the last row, so its fields remain readable after the end is reached.
    m_eof = true;
}

// Goes back within the stored rows without running the statement again.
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

// Case is ignored, and when two columns share a name the leftmost one wins.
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
    // The field is tied to the row that is current now; after next, ask again to read the new row.
    return IBField(this, i, m_current);
}

qint64 IBDataSet::fetchedRows() const {
    return m_state->store.rowCount();
}
bool IBDataSet::allFetched() const {
    return m_state->allFetched;
}

// Adds up to count rows and returns how many came; fewer means the end of the data. It returns 0
// when the dataset is closed, complete, or has no cursor. Rows are added at the end, so row
// numbers already given out stay valid.
qint64 IBDataSet::fetchMore(qint64 count) {
    detail::StatementState& s = *m_state;
    if (!s.open || s.allFetched || !s.rs)
        return 0;
    Connection& c = m_db->connection();
    const qint64 first = s.store.rowCount();
    qint64 got = 0;
    try {
        while (got < count) {
            if (s.rs->fetchNext(&c.status, s.outBuf.data()) != IStatus::RESULT_OK) {
                s.allFetched = true;
                m_db->monitor()->report(
                    QStringLiteral("[Fetch] %1 row(s) fetched, end of data").arg(first + got));
                // Frees the server's cursor as soon as the data ends, while the stored rows stay.
                s.releaseCursor(false, &c);
                break;
            }
            std::vector<char>& out = s.store.beginRow();
            for (const detail::ColumnDesc& d : s.cols)
                detail::encodeColumn(out, d, s.outBuf.data());
            s.store.commitRow();
            ++got;
            // Counts from the first row since open, not from this call: with every at 100 and 250
            // rows already stored, the next callback comes at 300.
            if (s.callback && s.callbackEvery > 0 && (first + got) % s.callbackEvery == 0)
                s.callback(first + got);
        }
    } catch (const FbException& e) {
        const EIBError err = detail::toError(e.getStatus());
        // Rows that arrived before the error stay stored and are announced before it is raised.
        // With 10 rows there before and 5 new ones, the signal carries 10 and 14.
        if (got > 0)
            Q_EMIT rowsFetched(first, first + got - 1);
        m_db->raise(err);
    }
    if (got > 0)
        Q_EMIT rowsFetched(first, first + got - 1);
    return got;
}

void IBDataSet::fetchAll() {
    BusyCursor busy;
    // Working in batches lets rowsFetched go out along the way. A closed dataset counts as fully
    // fetched, so the loop does not start.
    while (!allFetched())
        fetchMore(4096);
}

// An interval of 0 or less turns the callback off.
void IBDataSet::setFetchCallback(int every, std::function<void(qint64)> callback) {
    m_state->callbackEvery = every;
    m_state->callback = std::move(callback);
}

// The prepared statement stays (one prepare per statement text): a select gets its
// row key now; a keyed statement keeps its hidden key column, unused while not live.
void IBDataSet::setRequestLive(bool live) {
    if (live == m_requestLive)
        return;
    // Stored rows follow the present column layout, which prepareLive may change by adding the
    // key, so they have to go first.
    close();
    m_requestLive = live;
    const detail::StatementState& s = *m_state;
    if (live && s.stmt && s.type == isc_info_sql_stmt_select && s.hidden == 0)
        prepareLive(SQL());
}

// Asking for a live dataset is not enough: prepareLive must also have found a single table and
// added the key.
bool IBDataSet::canModify() const {
    return m_requestLive && m_state->open && m_state->hidden == 1 && !m_state->liveTable.isEmpty();
}

void IBDataSet::edit() {
    requireOpen();
    if (!canModify())
        throw EIBError(QStringLiteral("Cannot modify a read-only dataset"));
    if (m_current < 0)
        throw EIBError(QStringLiteral("No current row"));
    // A second call keeps the values already set instead of starting over.
    if (m_state->editing)
        return;
    m_state->editing = true;
    // Remembered separately, so the edit stays with its row even if first moves the position.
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
    // Nothing is sent before post. A second value for the same column replaces the first, and
    // readers of the row see it at once.
    m_state->pending.insert(column, text);
}

void IBDataSet::setFieldNull(int column) {
    if (!m_state->editing)
        throw EIBError(QStringLiteral("Dataset not in edit mode"));
    // An invalid value means set to NULL, whereas a column missing from pending is left unchanged.
    m_state->pending.insert(column, QVariant());
}

void IBDataSet::cancel() {
    m_state->editing = false;
    m_state->pending.clear();
}

// Sends the changed columns in an update addressed by the row's key, then reads that row back and
// replaces the stored bytes. An edit without changes ends with no statement sent.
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
    // A hash has no fixed key order; sorting gives the same update text for the same set of
    // columns.
    std::sort(columns.begin(), columns.end());
    for (int col : columns) {
        // The table's own column name is needed here, since the visible name may be an alias from
        // the select.
        changed << s.fields[size_t(col)].origin;
        values << s.pending.value(col);
    }
    const QByteArray dbKey = rowKey(s.editRow);
    // The key comes after the new values: with columns 0 and 2 changed the parameters are value 0,
    // value 2 and the key.
    values << dbKey;
    const QString table = QuoteIdentifier(s.liveTable);
    const QString update = detail::liveUpdateSql(s.liveTable, changed);
    // A dataset of its own keeps this one's cursor and rows untouched by the update.
    IBDataSet upd(m_db);
    upd.setSQL(update);
    upd.setParams(values);
    upd.execute(); // commits
    // When this throws, the edit is still active with its values, and the caller can cancel it.
    if (upd.rowsAffected() != 1)
        throw EIBError(QStringLiteral("The row to update was not found; another user may have "
                                      "changed or deleted it"));
    // Read the row back so the buffer shows what the server stored (triggers, rounding).
    QStringList names;
    // Read in the order of fields, so column i of the new row lines up with cols[i + 1] here.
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
    // The new bytes will be decoded with this dataset's cols, so types and lengths must agree. If
    // they differ, or the row is gone, the old bytes stay and rowChanged is not emitted.
    bool same = !reread.eof() && r.cols.size() + 1 == s.cols.size();
    for (size_t i = 0; same && i < r.cols.size(); ++i)
        same = r.cols[i].type == s.cols[i + 1].type && r.cols[i].length == s.cols[i + 1].length;
    if (!same)
        return;
    std::vector<char> bytes;
    const char* keyTag = s.store.row(row);
    // Copies the key cell unchanged: its tag, the two length bytes and the key. An 8-byte key
    // makes 11 bytes. The row just read has no key column, so its bytes follow directly.
    bytes.insert(bytes.end(), keyTag, keyTag + 1 + (dbKey.isNull() ? 0 : 2 + dbKey.size()));
    const char* newRow = r.store.row(0);
    bytes.insert(bytes.end(), newRow, newRow + detail::rowLength(r.cols, newRow));
    s.store.replaceRow(row, bytes);
    Q_EMIT rowChanged(row);
}

// Changes one cell and posts it at once. An edit in progress is dropped first, and the given row
// becomes the current one.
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
        // Without this the rejected value would go on hiding the stored one.
        cancel();
        throw;
    }
}

// Column 0 is the key only while hidden is 1, and row must be in range, so callers check both
// beforehand. The bytes are copied and stay valid when the store changes. A NULL key gives a null
// array.
QByteArray IBDataSet::rowKey(qint64 row) const {
    const detail::StatementState& s = *m_state;
    int keyLen = 0;
    const char* key = detail::locate(s.cols, s.store.row(row), 0, keyLen);
    return key ? QByteArray(key, keyLen) : QByteArray();
}

// The new row is not added to the stored rows; it shows up after the dataset is opened again.
void IBDataSet::insertRow(const QMap<int, QVariant>& values) {
    requireOpen();
    if (!canModify())
        throw EIBError(QStringLiteral("Cannot modify a read-only dataset"));
    const detail::StatementState& s = *m_state;
    QStringList names;
    QVariantList params;
    // Names and values are added in the same pass, so each parameter matches its column.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        names << s.fields[size_t(it.key())].origin;
        params << it.value();
    }
    IBDataSet ins(m_db);
    ins.setSQL(detail::liveInsertSql(s.liveTable, names));
    ins.setParams(params);
    ins.execute(); // commits
}

// The stored copy of the row remains in the buffer after the delete, so row numbers do not shift.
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
    // The key addresses one row, so a count of 0 means that it was already gone.
    if (del.rowsAffected() != 1)
        throw EIBError(QStringLiteral("The row to delete was not found; another user may have "
                                      "changed or deleted it"));
}

} // namespace tarnwell
