/*
 * Runs one statement on a dataset, either waiting for it or through the dataset's startRun, and
 * turns its end into an ExecuteOutcome. Both ways prepare the dataset alike and meet in outcome,
 * which deals with cancelling first, then failure, then success. After a success it reads rows,
 * edit state and plan from the dataset, so the dataset must still hold the statement that was run.
 * Statements other than selects are handed to the recorder there.
 */
#include "db/StatementRunner.h"

#include "core/TextHelpers.h"
#include "core/Workspace.h"
#include "db/IBDataSet.h"
#include "db/IBError.h"
#include "db/ScriptRecorder.h"

namespace tarnwell {

namespace {

bool isQuery(int type) {
    return type == int(StatementType::Select) || type == int(StatementType::SelectForUpdate);
}

bool hasPlan(int type) {
    return isQuery(type) || type == int(StatementType::Update) ||
           type == int(StatementType::Delete);
}

} // namespace

namespace {

// A select is prepared with its row key at once: one prepare per execution.
void setStatement(IBDataSet& ds, const QString& text) {
    // The callers run this inside their try blocks, so an EIBError raised here also ends as an
    // outcome.
    ds.close();
    ds.clearSQL();
    ds.setSQL(text);
    ds.setRequestLive(true);
}

} // namespace

ExecuteOutcome StatementRunner::run(IBDataSet& ds, const QString& text, bool showPlan) const {
    try {
        setStatement(ds, text);
        ds.open(); // executes (and commits) statements without a cursor
    } catch (const EIBError& e) {
        return outcome(ds, e.message(), true, e.isCancel(), showPlan);
    } catch (const std::exception& e) {
        // Anything else the client library lets through is still this statement's failure.
        return outcome(ds, QString::fromLocal8Bit(e.what()), true, false, showPlan);
    }
    return outcome(ds, {}, false, false, showPlan);
}

void StatementRunner::start(IBDataSet& ds, const QString& text, bool showPlan,
                            std::function<void(const ExecuteOutcome&)> done) const {
    // The callback gets its own copy of the runner, recorder included, and so does not depend on
    // this object still existing. The dataset is held by reference and has to live until done has
    // been called.
    StatementRunner self = *this;
    try {
        setStatement(ds, text);
        ds.startRun(FirstRows, [self, &ds, showPlan, done](const EIBError* error) {
            done(error ? self.outcome(ds, error->message(), true, error->isCancel(), showPlan)
                       : self.outcome(ds, {}, false, false, showPlan));
        });
    } catch (const EIBError& e) {
        // A statement refused here calls done before start returns, so the caller must be ready
        // for that.
        done(outcome(ds, e.message(), true, e.isCancel(), showPlan));
    }
}

ExecuteOutcome StatementRunner::outcome(IBDataSet& ds, const QString& error, bool failed,
                                        bool cancelled, bool showPlan) const {
    ExecuteOutcome out;
    // A statement that failed before it was prepared has no type and reports 0.
    out.statementType = ds.isPrepared() ? int(ds.statementType()) : 0;
    // Comes before the failure test because run passes a cancelled statement as failed too; it
    // must not show as an error.
    if (cancelled) {
        out.cancelled = true;
        out.messages.append({ResultMessage::Info, QStringLiteral("Statement cancelled")});
        return out;
    }
    if (failed) {
        out.errorMessage = error;
        // The message list gets the flattened text, while errorMessage keeps its line breaks.
        out.messages.append({ResultMessage::Error, FlattenWhitespace(error)});
        return out;
    }
    const int type = out.statementType;
    QString recordNote;
    try {
        if (isQuery(type)) {
            out.showRows = true;
        } else {
            // A statement with "returning" hands back a row: show it instead of
            // dropping it.
            out.showRows =
                type == int(StatementType::ExecProcedure) && ds.fieldCount() > 0 && ds.isOpen();
            // The statement has already run, so a recorder failure must not turn it into a failed
            // one. The text is kept and added as an Info message after the row count and the plan.
            try {
                if (m_recorder)
                    m_recorder(ds.SQL());
            } catch (const EScriptRecordError& e) {
                recordNote = e.message();
            }
            if (type == int(StatementType::Update) || type == int(StatementType::Delete))
                out.messages.append({ResultMessage::Info, QStringLiteral("Rows Processed : ") +
                                                              QString::number(ds.rowsAffected())});
        }
        out.succeeded = true;
        out.live = ds.isOpen() && ds.canModify();
        // A select over no table (an execute block) has no plan: no empty row.
        if (showPlan && hasPlan(type)) {
            const QString plan = ds.plan();
            if (!plan.isEmpty())
                out.messages.append({ResultMessage::Info, plan});
        }
        if (!recordNote.isEmpty())
            out.messages.append({ResultMessage::Info, FlattenWhitespace(recordNote)});
    } catch (const EIBError& e) {
        out.succeeded = false;
        out.showRows = false;
        out.errorMessage = e.message();
        out.messages.append({ResultMessage::Error, FlattenWhitespace(e.message())});
    }
    return out;
}

StatementRunner::Recorder defaultRecorder() {
    return [](const QString& statement) {
        // Looked up at each recorded statement, not when the recorder is made, so the user name is
        // that of the database set at that time, or empty without one.
        const IBDatabase* db = workspace().database;
        RecordStatement(statement, db ? db->username() : QString());
    };
}

} // namespace tarnwell
