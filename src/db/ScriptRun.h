#pragma once

#include "db/ScriptSplitter.h"
#include "db/StatementRunner.h"

#include <functional>

namespace tarnwell {

class IBDatabase;
class IBDataSet;

// One row of a script run's Error/Info list. line and column point into the
// script (the column in UTF-8 bytes, as the server counts); 0 when none.
struct ScriptMessage {
    ResultMessage::Kind kind = ResultMessage::Info;
    QString text;
    int line = 0;
    int column = 0;
    bool operator==(const ScriptMessage&) const = default;
};

struct ScriptProgress {
    qint64 index = 0; // 1-based number of the statement about to run
    qint64 total = 0; // 0 when unknown
    int line = 0;
};

struct ScriptRunSummary {
    qint64 statements = 0; // statements and commands met
    qint64 succeeded = 0;  // statements the server ran without error
    qint64 errors = 0;
    bool stoppedByError = false;
    bool stoppedByUser = false;
    // The connection went during the run, which then stopped in either mode:
    // committed statements stayed, the rolledBack ones after them did not.
    bool connectionLost = false;
    qint64 committed = 0;
    qint64 rolledBack = 0;
    ScriptMessage firstError;
    // The dataset holding the rows of the last select, null when none ran.
    IBDataSet* rows = nullptr;
};

// The info rows (rows affected, DDL done, ...) a script run lists before it only
// counts them; errors are always listed.
constexpr qint64 kListedScriptInfoRows = 10000;

// Whether an item is counted in the progress ("Statement 12 of 340"): every
// statement and command but SET TERM.
bool countsAsScriptStatement(const ScriptItem& item);

// "Statement 12 of 340, line 518" ("Statement 12, line 518" without a total).
QString scriptProgressText(const ScriptProgress& progress);

// Runs a script statement by statement on a connection, as isql would: each
// SQL statement through StatementRunner (recorded like a single execution);
// COMMIT and ROLLBACK end the work; DDL is committed at once while AUTODDL is
// on (the default); every success ends committed, as with single statements.
// CONNECT and CREATE DATABASE are refused (the script runs on the open
// database) and the run goes on; INPUT and text after the last terminator are
// errors. The run stops at the first error unless told to continue.
//
// Logic only: the caller shows messages and progress from the handlers.
class ScriptRun {
public:
    using Source = std::function<bool(ScriptItem&)>;

    // Statements run alternately in the two datasets so that the rows of the
    // last select stay open in one of them.
    ScriptRun(IBDatabase& db, IBDataSet& first, IBDataSet& second,
              StatementRunner::Recorder recorder);

    void setContinueAfterErrors(bool on) { m_continue = on; }
    void setTotal(qint64 total) { m_total = total; }
    void setProgressHandler(std::function<void(const ScriptProgress&)> h) {
        m_onProgress = std::move(h);
    }
    void setMessageHandler(std::function<void(const ScriptMessage&)> h) {
        m_onMessage = std::move(h);
    }
    // Info rows handed to the message handler: the first rows of them, or all (-1, the
    // default). Past them info rows are only counted (unlistedInfo), and statements
    // skip what only their row needs (the server's count of rows affected).
    void setInfoLimit(qint64 rows) { m_infoLimit = rows; }
    // Info rows of the last run that went unlisted.
    qint64 unlistedInfo() const { return m_infoUnlisted; }
    // Checked between statements (a handler may call it).
    void requestStop() { m_stopRequested = true; }

    ScriptRunSummary run(const Source& source);

private:
    // false when the run must stop.
    bool runItem(const ScriptItem& item, qint64 index, ScriptRunSummary& summary);
    bool runSql(const ScriptItem& item, qint64 index, ScriptRunSummary& summary);
    // Whether the next info row goes to the message handler.
    bool infoWanted() const;
    void info(const ScriptItem& item, const QString& text);
    bool fail(const ScriptItem& item, qint64 index, const QString& message,
              ScriptRunSummary& summary);
    // Commits the held work; the statements since the last commit count as committed.
    void commit(ScriptRunSummary& summary);

    IBDatabase& m_db;
    IBDataSet* m_work;
    IBDataSet* m_spare;
    StatementRunner::Recorder m_recorder;
    bool m_continue = false;
    bool m_autoDdl = true;
    bool m_stopRequested = false;
    qint64 m_total = 0;
    qint64 m_infoLimit = -1;
    qint64 m_infoListed = 0;
    qint64 m_infoUnlisted = 0;
    qint64 m_uncommitted = 0; // statements run since the last commit
    std::function<void(const ScriptProgress&)> m_onProgress;
    std::function<void(const ScriptMessage&)> m_onMessage;
};

// Runs a whole script without recording it and stops at the first error,
// thrown as EIBError with the message of its list row.
void runScriptOrThrow(IBDatabase& db, const QString& script);

} // namespace tarnwell
