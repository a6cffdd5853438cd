/*
 * Runs one statement behind a busy dialog and reports the outcome. run() goes from checks(), which
 * may refuse or rewrite the request, to executeAndRecord(), then to the owner and the succeeded()
 * hook. Each return after a refusal or an error leaves the dialog finished with a status text.
 */
#include "editors/TfrmCompileObject.h"

#include "editors/TfrmObjectEditor.h"
#include "sqledit/TfrmCompileSQL.h"

namespace tarnwell {

TfrmCompileObject::TfrmCompileObject(TfrmObjectEditor* owner, StatusArea area,
                                     CompileRequest request)
    : TfrmBusyDialog(owner, QStringLiteral("Compiling..."), area), m_owner(owner),
      m_request(std::move(request)) {}

bool TfrmCompileObject::checks(CompileRequest&) {
    return true;
}

void TfrmCompileObject::succeeded(const CompileRequest&) {}

void TfrmCompileObject::run() {
    setStatus(QStringLiteral("Compiling..."));
    startAnimation();
    // Without a status label, the error message goes into the closing status text and not to the
    // owner.
    const bool listsErrors = lblStatus != nullptr;
    if (m_owner)
        m_owner->clearCompileErrors(listsErrors);

    // A failing check leaves a visible outcome instead of a dialog that still
    // says "Compiling...".
    try {
        if (!checks(m_request)) {
            // A refusing check may already have finished with its own text, which must stand.
            if (!finished())
                finish(false, statusText());
            return;
        }
    } catch (const std::exception& e) {
        finish(false, QStringLiteral("Compile Aborted\r\n") + messageOf(e));
        return;
    }

    QString note;
    try {
        note = executeAndRecord(m_owner ? m_owner->database() : nullptr, m_request.statement,
                                m_request.recorded);
    } catch (const std::exception& e) {
        const QString message = messageOf(e);
        if (listsErrors) {
            if (m_owner)
                m_owner->showCompileError(message);
            finish(false, QStringLiteral("Compile Completed - There Were Errors"));
        } else {
            finish(false, QStringLiteral("Compile Completed - There Were Errors\r\n") + message);
        }
        return;
    }
    // The owner is told before the hook, and both get the request as checks() left it.
    if (m_owner)
        m_owner->compiled(m_request);
    succeeded(m_request);
    QString status = QStringLiteral("Compile Completed - No Errors");
    if (!note.isEmpty())
        status += QStringLiteral("\r\n") + note;
    finish(true, status);
}

} // namespace tarnwell
