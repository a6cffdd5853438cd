#pragma once

#include "db/IBDatabase.h"
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

namespace Firebird {
class ITransaction;
}

namespace tarnwell {

class IBDataSet;
namespace detail {
struct StatementState;
struct RunState;
} // namespace detail

// Statement type codes as the server reports them.
enum class StatementType {
    Unknown = 0,
    Select = 1,
    Insert = 2,
    Update = 3,
    Delete = 4,
    DDL = 5,
    GetSegment = 6,
    PutSegment = 7,
    ExecProcedure = 8,
    StartTrans = 9,
    Commit = 10,
    Rollback = 11,
    SelectForUpdate = 12,
    SetGenerator = 13,
    SavePoint = 14,
};

// What a result column holds, for grids, export and the blob viewer.
enum class FieldKind {
    String,  // char / varchar
    Integer, // smallint, integer, bigint without scale
    Numeric, // scaled smallint / integer / bigint
    Float,   // float, double precision
    Date,
    Time,
    DateTime, // timestamp
    Boolean,
    Memo,  // text blob (sub_type 1)
    Blob,  // any other blob
    Other, // arrays and anything unknown
};

struct FieldInfo {
    QString name;     // alias as the statement names the column
    QString relation; // table the column comes from ("" for expressions)
    QString origin;   // column name in that table
    FieldKind kind = FieldKind::Other;
    int sqlType = 0; // SQL_* code without the null bit
    int subType = 0;
    int length = 0; // bytes
    int scale = 0;
    int charSet = 0;
    bool nullable = true;
};

// A light accessor of one column of the current row (or a given buffered row).
class IBField {
    // Read through the dataset; valid while the dataset stays open.
public:
    IBField(const IBDataSet* ds, int column, qint64 row) : m_ds(ds), m_column(column), m_row(row) {}

    // Text as a grid shows it: CHAR without trailing blanks, numbers with their scale
    // ("12.50"), dates "2024-01-31", times "13:45:00.0000", timestamps "2024-01-31
    // 13:45:00.0000", booleans "TRUE"/"FALSE", blobs read whole (text blobs decoded),
    // NULL as "".
    QString asString() const;
    // Integer value; NULL gives 0; text that is not a number throws EIBError.
    qint64 asInteger() const;
    double asDouble() const;
    bool isNull() const;
    // NULL as an invalid QVariant; numbers, dates, booleans typed; text and blobs as
    // QString (binary blobs as QByteArray).
    QVariant value() const;
    const FieldInfo& info() const;
    QString fieldName() const;

private:
    const IBDataSet* m_ds;
    int m_column;
    qint64 m_row;
};

// A statement on a connection: prepare, execute, open a cursor and fetch
// incrementally into a compact row buffer, live editing of a single-table select.
// Parameters are positional ("?"), 0-based.
class IBDataSet : public QObject {
    Q_OBJECT
public:
    explicit IBDataSet(IBDatabase* db, QObject* parent = nullptr);
    ~IBDataSet() override;

    IBDatabase* database() const { return m_db; }

    // Statement text; changing it closes the dataset and unprepares.
    // One line (what most callers set) is shared, not joined into a copy.
    QString SQL() const {
        return m_sql.size() == 1 ? m_sql.front() : m_sql.join(QLatin1Char('\n'));
    }
    QStringList SQLLines() const { return m_sql; }
    void setSQL(const QString& text);
    void clearSQL();
    void addSQLLine(const QString& line);

    void prepare();
    bool isPrepared() const;
    void unprepare();
    // Prepares if needed.
    StatementType statementType();
    // Plan text without the leading line break; "" when the server gives none.
    QString plan();

    // Parameters of the next open / execute. QVariant() or a null variant is NULL.
    int paramCount();
    void setParam(int index, const QVariant& value);
    void setParams(const QVariantList& values);
    void clearParams();

    // Runs a statement that returns no cursor (DDL, DML, execute procedure, set
    // generator). Committed as soon as it returns. An execute procedure's output row,
    // if any, becomes the dataset's one row (readable by fieldByName).
    void execute();
    // Runs the statement on the connection's worker and returns at once: prepare (unless
    // prepared), then a cursor and its first firstRows rows, or an execute committed as
    // execute() commits it. finished comes later on this object's thread with nullptr,
    // or the error (EIBError::isCancel() after Stop); the dataset is then as open() or
    // execute() leaves it. While it runs, the connection refuses other work. Throws
    // EIBError at once when a statement already runs or the text is refused.
    void startRun(int firstRows, std::function<void(const EIBError* error)> finished);
    bool isRunning() const;
    // Waits for a running statement to end (cancel it first to make that quick); its
    // finished callback has run when this returns.
    void waitForRun();

    // Auto Commit (on by default): every statement is committed as it returns. Off,
    // the dataset's statements run in a transaction of its own, started by the first
    // of them and ended only by commit() / rollback(); its cursors read in it too, so
    // they see its uncommitted work. Closing the dataset or the connection rolls back
    // what is left. Switching rolls back as well: commit first.
    void setAutoCommit(bool on);
    bool autoCommit() const;
    // Auto Commit off: a statement has changed data since the last commit / rollback.
    bool inTransaction() const;
    // Commit / roll back the dataset's own transaction (retaining: open rows stay).
    void commit();
    void rollback();

    // Rows inserted, updated or deleted by the last execute (-1 when unknown or not
    // asked for).
    qint64 rowsAffected() const { return m_rowsAffected; }
    // Whether executes ask the server for rowsAffected (on by default): the question
    // costs a short insert about 2 per cent of its run.
    void setAskRowsAffected(bool on) { m_askRowsAffected = on; }

    // Opens a cursor and fetches the first row only. Statements without a cursor are
    // executed (and committed) and show their output row, if any.
    void open();
    void close();
    bool isOpen() const;
    // Internal: the transaction the rows shown were read in (their blobs are read
    // in it too); null when closed.
    Firebird::ITransaction* rowsTransaction() const;
    // Moves to the next row, fetching it from the server if needed; at the end eof()
    // becomes true and the current row stays the last one.
    void next();
    void first();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    qint64 currentRow() const { return m_current; }

    // Columns of the open (or prepared) statement.
    int fieldCount() const;
    QString fieldName(int column) const;
    const FieldInfo& fieldInfo(int column) const;
    // -1 when no column has that name (case-insensitive).
    int fieldIndex(const QString& name) const;
    // Throws EIBError when no column has that name.
    IBField fieldByName(const QString& name) const;
    IBField field(int column) const { return IBField(this, column, m_current); }
    IBField field(qint64 row, int column) const { return IBField(this, column, row); }

    // Buffered rows and fetching more of them.
    qint64 fetchedRows() const;
    bool allFetched() const;
    // The rows are those kept from a lost connection: the rest never came.
    bool rowsCut() const;
    // Fetches up to count more rows into the buffer; returns how many arrived.
    qint64 fetchMore(qint64 count);
    void fetchAll();
    // Called with the number of rows fetched so far every `every` rows.
    void setFetchCallback(int every, std::function<void(qint64)> callback);

    // Live editing of a single-table select; post sends
    // "update <table> set <col> = ?, ... where rdb$db_key = ?" for the changed columns.
    void setRequestLive(bool live);
    bool requestLive() const { return m_requestLive; }
    // True when the open dataset is live and its rows come from one table.
    bool canModify() const;
    void edit();
    bool isEditing() const;
    void setFieldText(const QString& name, const QString& text);
    void setFieldText(int column, const QString& text);
    void setFieldNull(int column);
    void post();
    void cancel();
    // Edits a buffered row directly (used by the grid model): edit + set + post.
    void setRowValue(qint64 row, int column, const QVariant& value);
    // Inserts a row into the live table: the given columns (by index; an
    // invalid variant is NULL), the others take their defaults. Committed; the
    // buffer is not changed (reopen to see the row).
    void insertRow(const QMap<int, QVariant>& values);
    // Deletes the table row behind a buffered row. Committed; the buffer keeps
    // the row (reopen to see it gone).
    void deleteRow(qint64 row);

Q_SIGNALS:
    // After rows were appended to the buffer (first..last, 0-based).
    void rowsFetched(qint64 first, qint64 last);
    // After a posted edit changed a buffered row.
    void rowChanged(qint64 row);
    void closed();

private Q_SLOTS:
    // Queued by the worker when startRun's statement has ended.
    void runDone();

private:
    friend class IBField;
    friend class IBDatabase;
    void invalidate(bool lost);
    void keepFetchedRows();
    void requireOpen() const;
    void requireIdle() const;
    void releaseServerState(bool lost, bool cursorOnly);
    void runAndWait();
    std::shared_ptr<detail::RunState> beginRun(std::function<void(const EIBError*)> finished);
    std::function<void()> runJob(const std::shared_ptr<detail::RunState>& run, int firstRows);
    void finishExecute(bool ownTransaction);
    void endTransaction(bool lost);
    void endWork(bool commit);
    void finishRun(const std::shared_ptr<detail::RunState>& run);
    QByteArray rowKey(qint64 row) const;

    QPointer<IBDatabase> m_db;
    QStringList m_sql;
    std::unique_ptr<detail::StatementState> m_state;
    std::shared_ptr<detail::RunState> m_run; // set while startRun's statement runs
    bool m_requestLive = false;
    bool m_askRowsAffected = true;
    bool m_eof = true;
    bool m_bof = true;
    qint64 m_current = -1;
    qint64 m_rowsAffected = -1;
};

} // namespace tarnwell
