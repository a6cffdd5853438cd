#include "db/ScriptRunJob.h"

#include "core/TextHelpers.h"
#include "db/IBDatabase.h"
#include "db/Job.h"
#include "db/ScriptFile.h"
#include "db/ScriptRecorder.h"

#include <QElapsedTimer>
#include <memory>

namespace tarnwell {

namespace {
constexpr qint64 kProgressEveryMs = 100;
}

Job* startScriptRunJob(IBDatabase& db, IBDataSet& first, IBDataSet& second, ScriptRunJobSetup setup,
                       ScriptRunJobHandlers handlers, QObject* parent) {
    // Kept by the work and by the end's handler, whichever goes last.
    struct Shared {
        ScriptRunJobHandlers on;
        ScriptRunJobResult result;
    };
    auto shared = std::make_shared<Shared>(Shared{std::move(handlers), {}});
    Job* job = Job::startOnConnection(
        db,
        [&db, &first, &second, setup = std::move(setup), shared](JobControl& control) {
            // Recording touches the script windows: it happens on the owner's
            // thread, and what fails there is a note in the list, as it is for a
            // single statement.
            StatementRunner::Recorder recorder;
            if (setup.recorder)
                recorder = [&control, record = setup.recorder, shared](const QString& sql) {
                    control.deliver([record, shared, sql] {
                        try {
                            record(sql);
                        } catch (const EScriptRecordError& e) {
                            if (shared->on.message)
                                shared->on.message(
                                    {ResultMessage::Info, FlattenWhitespace(e.message())});
                        }
                    });
                };
            ScriptRun run(db, first, second, recorder);
            run.setContinueAfterErrors(setup.continueAfterErrors);
            run.setInfoLimit(setup.infoLimit);
            QElapsedTimer shown;
            run.setProgressHandler([&](const ScriptProgress& p) {
                if (control.cancelled())
                    run.requestStop();
                const bool last = p.total > 0 && p.index == p.total;
                if (!last && shown.isValid() && shown.elapsed() < kProgressEveryMs)
                    return;
                shown.start();
                if (shared->on.progress)
                    control.deliver([shared, p] { shared->on.progress(p); });
            });
            if (shared->on.message)
                run.setMessageHandler([&control, shared](const ScriptMessage& m) {
                    control.deliver([shared, m] { shared->on.message(m); });
                });
            ScriptRunJobResult result;
            try {
                run.setTotal(setup.count ? setup.count(control) : setup.total);
                if (control.cancelled())
                    result.summary.stoppedByUser = true;
                else
                    result.summary = run.run(setup.source);
            } catch (const EScriptFileError& e) {
                result.readError = e.message();
            }
            result.unlistedInfo = run.unlistedInfo();
            // Read on the owner's thread after the end (the job's hand-over orders it).
            shared->result = std::move(result);
        },
        parent);
    // At the end, once the connection takes work again: the owner may read more
    // rows of the last select at once.
    QObject::connect(job, &Job::finished, job, [shared] {
        if (shared->on.done)
            shared->on.done(shared->result);
    });
    return job;
}

} // namespace tarnwell
