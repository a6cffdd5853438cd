/*
 * Runs catalogue queries through prepared statements that are cached by their SQL text. forEachRow
 * does the work: it finds or prepares the statement, reads all rows through the database's call,
 * then passes them to the callback. rows, column, value and exists are thin layers over it. The
 * Firebird handles in the cache are released by hand, through dropStatement for a single statement
 * or clear for all of them. The destructor calls clear, which uses m_db, so the database object
 * must outlive the reader.
 */
#include "db/CatalogueReader.h"

#include "db/BusyCursor.h"
#include "db/ConnectionWorker.h"
#include "db/FbValues.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"
#include "db/IBMonitor.h"

#include <cstring>

using namespace Firebird;

namespace tarnwell {

namespace detail {

// Prepared catalogue statements by text, with their output layout.
struct CachedStatement {
    // Owned references without a destructor behind them: dropping the shared_ptr alone does not
    // release stmt and meta.
    IStatement* stmt = nullptr;
    IMessageMetadata* meta = nullptr;
    std::vector<ColumnDesc> cols;
    QStringList names; // upper-cased aliases
    // Room for one row, overwritten by each fetch.
    std::vector<unsigned char> buffer;
};

struct CatalogueCache {
    QHash<QString, std::shared_ptr<CachedStatement>> statements;
    void release(bool lost, Connection* c) {
        for (const auto& s : std::as_const(statements)) {
            if (s->meta)
                s->meta->release();
            if (!s->stmt)
                continue;
            // Without a usable connection the server cannot be asked to free the statement, so
            // only the client's handle is let go.
            if (lost || !c) {
                s->stmt->release();
                continue;
            }
            try {
                // A successful free also gives up the interface; when it throws, the reference is
                // still held and the handler releases it.
                s->stmt->free(&c->status);
            } catch (const FbException&) {
                s->stmt->release();
            }
        }
        statements.clear();
    }
};

} // namespace detail

CatalogueReader::CatalogueReader(IBDatabase* db)
    : m_db(db), m_cache(std::make_unique<detail::CatalogueCache>()) {}
CatalogueReader::~CatalogueReader() {
    clear();
}

namespace {

bool isSystemName(const char* name) {
    return std::strncmp(name, "RDB$", 4) == 0 || std::strncmp(name, "MON$", 4) == 0 ||
           std::strncmp(name, "SEC$", 4) == 0;
}

// The system tables store their names as UNICODE_FSS, which is UTF-8. On a UTF8
// connection such columns are fetched as charset NONE, the stored bytes as they
// are, and decoded as UTF-8 all the same: the server then copies every name of a
// large catalogue instead of converting it.
IMessageMetadata* storedNamesOutput(detail::Connection& c, IMessageMetadata* meta) {
    constexpr unsigned kUtf8 = 4;
    constexpr unsigned kNone = 0;
    // With another connection character set the server's conversion is still needed, so the layout
    // stays as described.
    if (c.charSet.compare(QLatin1String("UTF8"), Qt::CaseInsensitive) != 0)
        return meta;
    const unsigned n = meta->getCount(&c.status);
    IMetadataBuilder* builder = nullptr;
    try {
        for (unsigned i = 0; i < n; ++i) {
            // The lowest bit of an SQL type code marks a nullable column; without it 448 and 449
            // both compare equal to SQL_VARYING.
            const unsigned type = meta->getType(&c.status, i) & ~1u;
            if ((type != SQL_TEXT && type != SQL_VARYING) ||
                meta->getCharSet(&c.status, i) != kUtf8 ||
                !isSystemName(meta->getRelation(&c.status, i)) ||
                !isSystemName(meta->getField(&c.status, i)))
                continue;
            // The builder is made at the first matching column, so a query without one gets its
            // own metadata back below.
            if (!builder)
                builder = meta->getBuilder(&c.status);
            builder->setCharSet(&c.status, i, kNone);
        }
        if (!builder)
            return meta;
        // The new metadata replaces the old for the caller, who releases just the one returned;
        // the builder and the old layout are given up here.
        IMessageMetadata* stored = builder->getMetadata(&c.status);
        builder->release();
        meta->release();
        return stored;
    } catch (...) {
        if (builder)
            builder->release();
        meta->release();
        throw;
    }
}

std::shared_ptr<detail::CachedStatement> prepareCatalogue(detail::Connection& c,
                                                          const QString& sql) {
    auto st = std::make_shared<detail::CachedStatement>();
    const QByteArray text = c.encode(sql);
    st->stmt = c.att->prepare(&c.status, c.readTra, 0, text.constData(), unsigned(c.dialect),
                              IStatement::PREPARE_PREFETCH_METADATA);
    // The layout is swapped before anything is derived from it: the columns, the buffer size and
    // the later openCursor must all agree on the same metadata, or values would be read from wrong
    // offsets.
    st->meta = storedNamesOutput(c, st->stmt->getOutputMetadata(&c.status));
    st->cols = detail::describe(c, st->meta);
    for (unsigned i = 0; i < st->cols.size(); ++i)
        st->names << QString::fromUtf8(st->meta->getAlias(&c.status, i)).toUpper();
    st->buffer.assign(st->meta->getMessageLength(&c.status), 0);
    return st;
}

// Clearing the pointers makes a second call do nothing.
void dropStatement(detail::CachedStatement& st) {
    if (st.meta)
        st.meta->release();
    if (st.stmt)
        st.stmt->release();
    st.meta = nullptr;
    st.stmt = nullptr;
}

} // namespace

// The rows are read first (on the connection's worker, or here when it is idle: the
// catalogue's statements are small) and handed to fn afterwards, so fn may touch windows
// and run further catalogue queries.
void CatalogueReader::forEachRow(const QString& sql, const QVariantList& params, const RowFn& fn) {
    detail::Connection& c = m_db->connection();
    // Before the cache: a job on the worker may be using it.
    try {
        m_db->requireIdle();
    } catch (const EIBError& e) {
        m_db->raise(e);
    }
    // Lives to the end of the function, so on the application's thread the wait cursor also covers
    // the callbacks.
    BusyCursor busy;
    // The key is the exact SQL text: queries that differ only in params share a statement, while
    // values written into the text would each add an entry.
    std::shared_ptr<detail::CachedStatement> st = m_cache->statements.value(sql);
    // Noted now because the job below fills st, after which a new statement looks the same as a
    // cached one.
    const bool prepared = bool(st);
    if (!prepared)
        m_db->monitor()->report(QStringLiteral("[Prepare] ") + sql);
    std::vector<CatalogueRow> rows;
    try {
        m_db->call(
            [&] {
                IResultSet* rs = nullptr;
                try {
                    if (!st)
                        st = prepareCatalogue(c, sql);
                    detail::InputMessage in;
                    detail::buildInput(c, st->stmt, c.readTra, params, in);
                    rs =
                        st->stmt->openCursor(&c.status, c.readTra, in.meta, in.data(), st->meta, 0);
                    while (rs->fetchNext(&c.status, st->buffer.data()) == IStatus::RESULT_OK) {
                        // Values are taken out of the buffer before the next fetch overwrites it.
                        std::vector<QVariant> values;
                        values.reserve(st->cols.size());
                        for (const detail::ColumnDesc& d : st->cols)
                            values.push_back(
                                detail::messageValue(c, d, st->buffer.data(), c.readTra));
                        rows.emplace_back(st->names, std::move(values));
                    }
                    // A successful close also gives up the result set, so no release follows it;
                    // the handler releases only a cursor that was opened and not closed.
                    rs->close(&c.status);
                } catch (...) {
                    if (rs)
                        rs->release();
                    throw;
                }
            },
            IBDatabase::Stack::Small);
    } catch (const EIBError& err) {
        // A cached statement that fails on a live connection leaves the cache and is dropped. On a
        // lost connection it stays there until clear releases it. A new one was never cached, so
        // it only needs dropping, and st is still null when preparing itself failed.
        if (prepared && !detail::isConnectionLost(err.gdsCode())) {
            // Perhaps prepared against a catalogue that changed: prepare afresh next time.
            m_cache->statements.remove(sql);
            m_db->worker().callHere([&] { dropStatement(*st); });
        } else if (st && !prepared) {
            m_db->worker().callHere([&] { dropStatement(*st); });
        }
        m_db->raise(err);
    }
    // Stored before the callbacks run, so a nested query with the same text finds it.
    if (!prepared)
        m_cache->statements.insert(sql, st);
    m_db->monitor()->report(QStringLiteral("[Execute] ") + sql);
    m_db->monitor()->report(QStringLiteral("[Fetch] %1 row(s) fetched").arg(rows.size()));
    // The cursor is closed and the rows are local by now, so even a nested run of the same
    // statement cannot disturb them.
    for (const CatalogueRow& row : rows)
        fn(row);
}

std::vector<CatalogueRow> CatalogueReader::rows(const QString& sql, const QVariantList& params) {
    std::vector<CatalogueRow> out;
    forEachRow(sql, params, [&](const CatalogueRow& r) { out.push_back(r); });
    return out;
}
QStringList CatalogueReader::column(const QString& sql, const QVariantList& params) {
    QStringList out;
    forEachRow(sql, params, [&](const CatalogueRow& r) { out.append(r.text(0)); });
    return out;
}
QString CatalogueReader::value(const QString& sql, const QVariantList& params) {
    const QStringList all = column(sql, params);
    // Gives an empty string when there is no row, which looks the same as an empty first column;
    // exists tells the two apart.
    return all.value(0);
}
bool CatalogueReader::exists(const QString& sql, const QVariantList& params) {
    // Reads the full result to answer, so the SQL should keep it small.
    return !rows(sql, params).empty();
}
void CatalogueReader::clear() {
    // Offline, release gets a null connection and lost set, and so makes no server call.
    const bool up = m_db->connected();
    m_db->worker().callHere([&] { m_cache->release(!up, up ? &m_db->connection() : nullptr); });
}

} // namespace tarnwell
