/*
 * Runs one compile from its first status line to its final one. The derived kind's checks come
 * first and may rewrite the request; only then is the list of steps built from it and executed,
 * alone or as a group. A failure ends in the owner's error list or in the status text, while a
 * success is told to the owner first and then to the derived class.
 */
#include "editors/CompileObjectDialog.h"

#include "editors/ObjectEditor.h"
#include "sqledit/TfrmCompileSQL.h"

#include <algorithm>

namespace tarnwell {

CompileObjectDialog::CompileObjectDialog(ObjectEditor* owner, StatusArea area,
                                         CompileRequest request)
    : BusyDialog(owner, QStringLiteral("Compiling..."), area), m_owner(owner),
      m_request(std::move(request)) {}

bool CompileObjectDialog::checks(CompileRequest&) {
    return true;
}

void CompileObjectDialog::succeeded(const CompileRequest&) {}

void CompileObjectDialog::run() {
    setStatus(QStringLiteral("Compiling..."));
    startAnimation();
    // Decides where a server error goes: to the owner's error list, or into the closing status
    // when there is no status line.
    const bool listsErrors = lblStatus != nullptr;
    if (m_owner)
        m_owner->clearCompileErrors(listsErrors);

    // A failing check leaves a visible outcome instead of a dialog that still
    // says "Compiling...".
    try {
        if (!checks(m_request)) {
            // The check may have finished the dialog itself with its own status, which must not be
            // replaced.
            if (!finished())
                finish(false, statusText());
            return;
        }
    } catch (const std::exception& e) {
        finish(false, QStringLiteral("Compile Aborted\r\n") + messageOf(e));
        return;
    }

    // Step 0 is the request's own statement, listed under source page 0; the steps in then follow
    // from 1.
    std::vector<CompileStep> steps{{m_request.statement, m_request.recordAs, 0}};
    steps.insert(steps.end(), m_request.then.begin(), m_request.then.end());
    IBDatabase* db = m_owner ? m_owner->database() : nullptr;
    QString note;
    int refused = 0;
    try {
        if (steps.size() == 1) {
            // An empty recordAs means the executed text itself is recorded.
            note = executeAndRecord(db, steps.front().statement,
                                    steps.front().recordAs.isEmpty()
                                        ? QStringList{steps.front().statement}
                                        : steps.front().recordAs);
        } else {
            // The steps stand or fall together: a body the server refuses must not
            // leave the header it belongs to changed.
            std::vector<RecordedStatement> run;
            run.reserve(steps.size());
            for (const CompileStep& step : steps)
                run.push_back({step.statement, step.recordAs});
            note = executeAllAndRecord(db, run, &refused);
        }
    } catch (const std::exception& e) {
        const QString message = messageOf(e);
        if (listsErrors) {
            // The index of the refused step picks the source page: 1 gives the page of the first
            // follow-up step. It stays 0 for a single statement, and a negative value counts as 0.
            if (m_owner)
                m_owner->showCompileError(message, true, steps.at(std::max(refused, 0)).sourcePage);
            finish(false, QStringLiteral("Compile Completed - There Were Errors"));
        } else {
            finish(false, QStringLiteral("Compile Completed - There Were Errors\r\n") + message);
        }
        return;
    }
    // The pointer turns null when the editor is destroyed, so it is tested before each use.
    if (m_owner)
        m_owner->compiled(m_request);
    succeeded(m_request);
    QString status = QStringLiteral("Compile Completed - No Errors");
    if (!note.isEmpty())
        status += QStringLiteral("\r\n") + note;
    finish(true, status);
}

} // namespace tarnwell
