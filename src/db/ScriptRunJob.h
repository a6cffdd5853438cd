#pragma once

#include "db/ScriptRun.h"

#include <QString>
#include <functional>

class QObject;

namespace tarnwell {

class Job;
class JobControl;

// What a script run started as a job needs besides the connection and datasets.
// source and count run on the connection's worker and must touch no window.
struct ScriptRunJobSetup {
    ScriptRun::Source source;
    // Counts the statements before the run, for the progress total; may be empty.
    std::function<qint64(JobControl&)> count;
    qint64 total = 0; // used when count is empty
    bool continueAfterErrors = false;
    qint64 infoLimit = -1;
    // Called on the owner's thread with each executed statement, in order.
    StatementRunner::Recorder recorder;
};

// How the run came out, handed to the owner's thread before the job's finished().
struct ScriptRunJobResult {
    ScriptRunSummary summary;
    qint64 unlistedInfo = 0;
    // Why the script could not be read (the run then stopped there); empty when it was.
    QString readError;
};

struct ScriptRunJobHandlers {
    // On the owner's thread: the progress at most every 100 ms and for the last
    // statement, each message in order, and the result once the connection is
    // free again (before the job's finished() reaches other receivers).
    std::function<void(const ScriptProgress&)> progress;
    std::function<void(const ScriptMessage&)> message;
    std::function<void(const ScriptRunJobResult&)> done;
};

// Runs a script on db's worker as a job (see Job::startOnConnection): the windows
// stay live, other work on the connection is refused until the run ends, and
// cancelling the job stops the run between statements. first and second must
// outlive the job. Throws EIBError, starting nothing, when db is busy or not
// connected.
Job* startScriptRunJob(IBDatabase& db, IBDataSet& first, IBDataSet& second, ScriptRunJobSetup setup,
                       ScriptRunJobHandlers handlers, QObject* parent = nullptr);

} // namespace tarnwell
