/*
 * Pulls items from a source one at a time and runs them on one connection, with commits held so
 * that the run decides when work ends. run() counts and reports an item, then hands it to runItem,
 * which handles script commands itself and passes SQL to runSql; false from either ends the loop.
 * Errors go through fail, which fills the summary and decides whether to go on, and other rows
 * through info, which applies the limit. m_uncommitted links these steps: it grows with each
 * statement run and is cleared by a commit, a rollback or a lost connection.
 */
#include "db/ScriptRun.h"

#include "core/ErrorPosition.h"
#include "core/TextHelpers.h"
#include "db/IBDataSet.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"
#include "db/StatementText.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QStringBuilder>

namespace tarnwell {

namespace {

// Built in one go (no arg() chains): a row of the list for every statement of a script.
QString rowsText(qint64 rows, const char* verb) {
    // A count of 1 gives "1 row inserted"; 0 and 2 both take "rows".
    return QString::number(rows) % (rows == 1 ? QLatin1String(" row ") : QLatin1String(" rows ")) %
           QLatin1String(verb);
}

// What a statement that ran did, for its row in the list.
QString doneText(int type, qint64 rowsAffected) {
    switch (StatementType(type)) {
    case StatementType::Select:
    case StatementType::SelectForUpdate:
        return QStringLiteral("query opened");
    case StatementType::Insert:
        return rowsText(rowsAffected, "inserted");
    case StatementType::Update:
        return rowsText(rowsAffected, "updated");
    case StatementType::Delete:
        return rowsText(rowsAffected, "deleted");
    case StatementType::DDL:
        return QStringLiteral("DDL done");
    case StatementType::SetGenerator:
        return QStringLiteral("generator set");
    default:
        return QStringLiteral("executed");
    }
}

// Statements that may change the catalogue: with AUTODDL on, the work before
// them is committed first, so a DDL refused at its commit takes nothing with it.
bool mayBeDdl(const QString& text) {
    // Only the text up to the first space is compared, so the statement has to begin with its
    // keyword. A hit that turns out not to be DDL merely commits the earlier work sooner.
    static constexpr const char* words[] = {"CREATE",  "ALTER", "DROP",   "RECREATE",
                                            "COMMENT", "GRANT", "REVOKE", "DECLARE"};
    qsizetype end = 0;
    while (end < text.size() && !text[end].isSpace())
        ++end;
    return isOneOfWords(QStringView(text).first(end), words);
}

bool sameDatabase(const QString& a, const QString& b) {
    if (a.compare(b, Qt::CaseInsensitive) == 0)
        return true;
    const QFileInfo fa(a), fb(b);
    // canonicalFilePath() resolves links and relative parts but is empty for a missing file.
    // Without the exists() test two missing files would count as the same database.
    return fa.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}

// Commits what the run held when it ends, however it ends.
class HeldWork {
public:
    explicit HeldWork(IBDatabase& db) : m_db(db) { m_db.setHoldCommits(true); }
    ~HeldWork() { m_db.setHoldCommits(false); }
    // Not copyable: the first copy destroyed would end the holding while the run still needs it.
    HeldWork(const HeldWork&) = delete;
    HeldWork& operator=(const HeldWork&) = delete;

private:
    IBDatabase& m_db;
};

} // namespace

bool countsAsScriptStatement(const ScriptItem& item) {
    return item.kind != ScriptItemKind::SetTerm;
}

QString scriptProgressText(const ScriptProgress& p) {
    if (p.total > 0)
        return QStringLiteral("Statement %1 of %2, line %3").arg(p.index).arg(p.total).arg(p.line);
    return QStringLiteral("Statement %1, line %2").arg(p.index).arg(p.line);
}

ScriptRun::ScriptRun(IBDatabase& db, IBDataSet& first, IBDataSet& second,
                     StatementRunner::Recorder recorder)
    : m_db(db), m_work(&first), m_spare(&second), m_recorder(std::move(recorder)) {}

// Also false without a message handler, so runSql then asks for no row counts. With a limit of 2,
// rows pass while m_infoListed is 0 or 1.
bool ScriptRun::infoWanted() const {
    return m_onMessage && (m_infoLimit < 0 || m_infoListed < m_infoLimit);
}

void ScriptRun::info(const ScriptItem& item, const QString& text) {
    if (!m_onMessage)
        return;
    if (!infoWanted()) {
        ++m_infoUnlisted;
        return;
    }
    ++m_infoListed;
    m_onMessage({ResultMessage::Info,
                 QLatin1String("Line ") % QString::number(item.line) % QLatin1String(": ") % text,
                 item.line, item.byteColumn});
}

// The counters move only after commitWork returns; if it throws, the statements still count as
// uncommitted.
void ScriptRun::commit(ScriptRunSummary& summary) {
    m_db.commitWork();
    summary.committed += m_uncommitted;
    m_uncommitted = 0;
}

// Returns true only when the run was told to continue and the connection is still there.
bool ScriptRun::fail(const ScriptItem& item, qint64 index, const QString& message,
                     ScriptRunSummary& summary) {
    // The server counts lines and columns from the statement's first character.
    ScriptMessage m{ResultMessage::Error, QString(), item.line, item.byteColumn};
    if (const std::optional<ErrorPosition> pos = findErrorPosition(message)) {
        m.line = item.line + pos->line - 1;
        m.column = pos->line <= 1 ? item.byteColumn + pos->column - 1 : pos->column;
    }
    // The script's position comes last, so the editor's error parser finds it.
    m.text = QStringLiteral("Statement %1: %2 - at line %3, column %4")
                 .arg(index)
                 .arg(FlattenWhitespace(message))
                 .arg(m.line)
                 .arg(m.column);
    ++summary.errors;
    if (summary.errors == 1)
        summary.firstError = m;
    if (m_onMessage)
        m_onMessage(m);
    // Testing the flag first keeps a later call from overwriting rolledBack with the zero left in
    // m_uncommitted. The block stands before the m_continue test because a lost connection ends
    // the run in that mode too.
    if (!summary.connectionLost && (!m_db.connected() || m_db.connectionLost())) {
        // Nothing more can run, in either mode; what was not committed is gone.
        summary.connectionLost = true;
        summary.rolledBack = m_uncommitted;
        m_uncommitted = 0;
        if (m_onMessage)
            m_onMessage({ResultMessage::Error,
                         QStringLiteral("The connection was lost: %1 statements were committed; "
                                        "the %2 run since the last commit were rolled back.")
                             .arg(summary.committed)
                             .arg(summary.rolledBack),
                         m.line, m.column});
        summary.stoppedByError = true;
        return false;
    }
    if (m_continue)
        return true;
    summary.stoppedByError = true;
    return false;
}

bool ScriptRun::runSql(const ScriptItem& item, qint64 index, ScriptRunSummary& summary) {
    try {
        // When this commit fails, the error is listed under the DDL's number and the DDL itself is
        // not run.
        if (m_autoDdl && mayBeDdl(item.text))
            commit(summary);
    } catch (const EIBError& e) {
        return fail(item, index, e.message(), summary);
    }
    // A row that goes unlisted needs no count of the rows affected.
    const bool listed = infoWanted();
    m_work->setAskRowsAffected(listed);
    const ExecuteOutcome out = StatementRunner(m_recorder).run(*m_work, item.text, false);
    if (!out.succeeded)
        return fail(item, index, out.errorMessage, summary);
    // Read before the swap below, after which m_work points to the other dataset.
    const qint64 affected = m_work->rowsAffected();
    if (out.showRows) {
        // The following statements run in the other dataset and leave these rows open. This one is
        // used again only after a later select has put its rows in the other.
        summary.rows = m_work;
        std::swap(m_work, m_spare);
    }
    // Counted before the commit below, so a DDL statement is among the committed ones.
    ++m_uncommitted;
    // Here the type reported by the run decides, not the first word as in mayBeDdl. If the commit
    // fails, the statement counts as an error and not as succeeded.
    if (out.statementType == int(StatementType::DDL) && m_autoDdl) {
        try {
            commit(summary);
        } catch (const EIBError& e) {
            return fail(item, index, e.message(), summary);
        }
    }
    ++summary.succeeded;
    // The statement's own row comes before the recorder's notes, and both count against the info
    // limit. The "Rows Processed" message is left out since doneText already gives the number.
    info(item, listed ? doneText(out.statementType, affected) : QString()); // unlisted: counted
    // Notes of the recorder (the statement ran, its recording failed).
    for (const ResultMessage& m : out.messages)
        if (!m.text.startsWith(QLatin1String("Rows Processed : ")))
            info(item, m.text);
    return true;
}

bool ScriptRun::runItem(const ScriptItem& item, qint64 index, ScriptRunSummary& summary) {
    // Commits and rollbacks in the cases below may throw EIBError; the catch turns that into an
    // ordinary error row for this item.
    try {
        switch (item.kind) {
        case ScriptItemKind::Sql:
            return runSql(item, index, summary);
        // Neither needs anything from the connection, but SET NAMES still counts as a statement in
        // the progress while SET TERM does not.
        case ScriptItemKind::SetTerm:
        case ScriptItemKind::SetNames:
            return true;
        case ScriptItemKind::SetSqlDialect:
            if (item.argument != QString::number(m_db.dialect()))
                info(item, QStringLiteral("SET SQL DIALECT %1 ignored: statements run in the "
                                          "database's dialect %2")
                               .arg(item.argument)
                               .arg(m_db.dialect()));
            return true;
        case ScriptItemKind::SetAutoDdl:
            // Any argument other than exactly "ON" switches it off.
            m_autoDdl = item.argument == QLatin1String("ON");
            return true;
        case ScriptItemKind::Commit:
            commit(summary);
            info(item, QStringLiteral("committed"));
            return true;
        case ScriptItemKind::Rollback:
            m_db.rollbackWork();
            // Not added to summary.rolledBack, which counts only what a lost connection took.
            m_uncommitted = 0;
            info(item, QStringLiteral("rolled back"));
            return true;
        case ScriptItemKind::Connect:
            // Both outcomes are info rows, so summary.errors stays as it is and runScriptOrThrow
            // does not throw for them.
            info(item, sameDatabase(item.argument, m_db.databaseName())
                           ? QStringLiteral("CONNECT skipped: the script runs on the open "
                                            "database")
                           : QStringLiteral("CONNECT refused: the script runs on the open "
                                            "database %1, not on %2")
                                 .arg(m_db.databaseName(), item.argument));
            return true;
        case ScriptItemKind::CreateDatabase:
            info(item, QStringLiteral("CREATE DATABASE refused: the script runs on the open "
                                      "database %1")
                           .arg(m_db.databaseName()));
            return true;
        case ScriptItemKind::Exit:
            // QUIT drops the held work, any other argument commits it. Either way m_uncommitted is
            // 0 afterwards, so the closing commit in run() adds nothing to the summary.
            if (item.argument == QLatin1String("QUIT")) {
                m_db.rollbackWork();
                m_uncommitted = 0;
            } else {
                commit(summary);
            }
            info(item, item.argument + QStringLiteral(": the script ends here"));
            return false;
        case ScriptItemKind::Input:
            // Goes through fail, so it stops the run unless errors are to be passed over.
            return fail(item, index, QStringLiteral("INPUT is not supported in a script run"),
                        summary);
        case ScriptItemKind::IsqlCommand:
            info(item, QStringLiteral("isql command skipped: ") + item.text.simplified());
            return true;
        case ScriptItemKind::Unterminated:
            return fail(item, index, QStringLiteral("Expected end of statement, encountered EOF"),
                        summary);
        }
    } catch (const EIBError& e) {
        return fail(item, index, e.message(), summary);
    }
    return true;
}

ScriptRunSummary ScriptRun::run(const Source& source) {
    ScriptRunSummary summary;
    m_infoListed = m_infoUnlisted = 0;
    m_uncommitted = 0;
    // If source throws, as ScriptFileReader does on a read error, the closing commit below is
    // skipped and this object's destructor ends the holding.
    HeldWork held(m_db);
    // The datasets may be an editor's, whose statements report their rows.
    const auto askAgain = qScopeGuard([this] {
        // Both are reset, since runSql swaps the two and either may have been told not to ask.
        m_work->setAskRowsAffected(true);
        m_spare->setAskRowsAffected(true);
    });
    ScriptItem item;
    bool goOn = true;
    while (goOn && source(item)) {
        // Looked at after an item is fetched: that item is neither counted nor run. A stop
        // requested by the progress handler takes effect after the statement it announced.
        if (m_stopRequested) {
            summary.stoppedByUser = true;
            break;
        }
        if (!countsAsScriptStatement(item)) {
            runItem(item, summary.statements, summary);
            continue;
        }
        ++summary.statements;
        if (m_onProgress)
            m_onProgress({summary.statements, m_total, item.line});
        goOn = runItem(item, summary.statements, summary);
    }
    // Catches a request made during the last item, when the loop ended before looking again.
    if (m_stopRequested)
        summary.stoppedByUser = true;
    // Every statement that succeeded ends committed, as single executions do.
    try {
        // Runs after a stop or an error as well, so what succeeded before it is kept.
        if (!summary.connectionLost && m_db.connected() && !m_db.connectionLost())
            commit(summary);
    } catch (const EIBError& e) {
        // This failure belongs to no single statement, so it is listed at the position left in
        // item, under the last statement's number. The loop is over, so fail's result is not
        // needed.
        ScriptItem end;
        end.line = item.line;
        end.byteColumn = item.byteColumn;
        fail(end, summary.statements, e.message(), summary);
    }
    return summary;
}

// The error is thrown after run() has made its closing commit, so statements before the failing
// one stay in the database. The datasets are local, so summary.rows must not leave this function.
void runScriptOrThrow(IBDatabase& db, const QString& script) {
    ScriptSplitter splitter;
    splitter.addText(script);
    splitter.finish();
    IBDataSet first(&db);
    IBDataSet second(&db);
    ScriptRun run(db, first, second, {});
    const ScriptRunSummary summary =
        run.run([&splitter](ScriptItem& item) { return splitter.next(item); });
    if (summary.errors > 0)
        throw EIBError(summary.firstError.text);
}

} // namespace tarnwell
