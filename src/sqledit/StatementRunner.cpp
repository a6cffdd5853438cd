/*
 * Runs one statement on a dataset and reports the result as an ExecuteOutcome, turning exceptions
 * derived from std::exception into error messages. The text is set and its type read first, since
 * the type picks the path: queries are opened with live rows requested, other statements are
 * executed, then passed to the recorder. Row counts, the plan and a recording problem follow as
 * messages, in that order.
 */
#include "sqledit/StatementRunner.h"

#include "projects/IBDataSet.h"
#include "projects/IBError.h"
#include "scripts/ScriptRecorder.h"
#include "shell/TextHelpers.h"
#include "shell/Workspace.h"

namespace tarnwell {

namespace {

bool isQuery(int type) {
    return type == int(StatementType::Select) || type == int(StatementType::SelectForUpdate);
}

// Inserts, procedures and other statement types are left out, so run() asks for no plan on them
// even when showPlan is set.
bool hasPlan(int type) {
    return isQuery(type) || type == int(StatementType::Update) ||
           type == int(StatementType::Delete);
}

} // namespace

ExecuteOutcome TStatementRunner::run(IBDataSet& ds, const QString& text, bool showPlan) const {
    ExecuteOutcome out;
    try {
        ds.close();
        ds.clearSQL();
        ds.setSQL(text);
        // A prepare error is this statement's error: the server's first word on it
        // (a dropped connection says why only once).
        out.statementType = int(ds.statementType());
        const int type = out.statementType;
        QString recordNote;
        if (isQuery(type)) {
            // Live rows are requested before open(); whether they were granted is read afterwards
            // through canModify().
            ds.setRequestLive(true);
            ds.open();
            out.showRows = true;
        } else {
            ds.setRequestLive(false);
            // A statement with "returning" hands back a row: show it instead of
            // dropping it. open() executes and commits such statements too.
            const bool returnsRow =
                type == int(StatementType::ExecProcedure) && ds.isPrepared() && ds.fieldCount() > 0;
            if (returnsRow) {
                ds.open();
                out.showRows = true;
            } else {
                ds.execute();
            }
            // The statement has already run here, so a recording failure must not turn it into an
            // error. Its text is kept and added later as an Info message. Queries never reach this
            // point and are not recorded.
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
        if (showPlan && hasPlan(type))
            out.messages.append({ResultMessage::Info, ds.plan()});
        if (!recordNote.isEmpty())
            out.messages.append({ResultMessage::Info, FlattenWhitespace(recordNote)});
    } catch (const EIBError& e) {
        // The success flags may already be set if a later step such as reading the plan throws, so
        // they are reset here.
        out.succeeded = false;
        out.showRows = false;
        // errorMessage keeps the server's text as received, while the message list gets it with
        // white space flattened.
        out.errorMessage = e.message();
        out.messages.append({ResultMessage::Error, FlattenWhitespace(e.message())});
    } catch (const std::exception& e) {
        // Anything else the client library lets through is still this statement's failure.
        out.succeeded = false;
        out.showRows = false;
        out.errorMessage = QString::fromLocal8Bit(e.what());
        out.messages.append({ResultMessage::Error, FlattenWhitespace(out.errorMessage)});
    }
    return out;
}

TStatementRunner::Recorder defaultRecorder() {
    // The database is looked up at each call, not when the recorder is made, so the user name
    // belongs to the connection current at that moment; without one it is empty.
    return [](const QString& statement) {
        const IBDatabase* db = workspace().database;
        RecordStatement(statement, db ? db->username() : QString());
    };
}

} // namespace tarnwell
