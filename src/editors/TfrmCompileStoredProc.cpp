/*
 * Prepares the text of a stored procedure or PSQL function before the dialog runs it. checks()
 * takes the routine's kind from the owning editor, parses the first words of the text, asks the
 * user about a changed or default name, and then looks in the catalogue to settle create or alter.
 * It hands the result back by rewriting the request in place. A false return goes with a call to
 * finish(), which has then set the outcome.
 */
#include "editors/TfrmCompileStoredProc.h"

#include "catalog/RoutineCatalogue.h"
#include "catalog/SimpleObjectCatalogue.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"
#include "editors/ObjectEditor.h"
#include "editors/ProcedureText.h"

#include <QMessageBox>

namespace tarnwell {

TfrmCompileStoredProc::TfrmCompileStoredProc(ObjectEditor* owner, CompileRequest request)
    : CompileObjectDialog(owner, StatusArea::Line, std::move(request)) {}

bool TfrmCompileStoredProc::confirm(const QString& question) {
    return QMessageBox::question(this, QStringLiteral("Confirm"), question,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool TfrmCompileStoredProc::checks(CompileRequest& request) {
    const RoutineKind routine = owner() && owner()->objectKind() == ObjectKind::PsqlFunction
                                    ? RoutineKind::Function
                                    : RoutineKind::Procedure;
    const ProcedureTextHead head = procedureTextHead(request.statement, routine);
    if (!head.valid) {
        // The error box names the fault; the status keeps "Compiling...".
        QMessageBox::critical(this, QStringLiteral("Error"), QStringLiteral("Syntax Error"));
        finish(false, statusText());
        return false;
    }
    const QString current = owner() ? owner()->ObjectName : QString();
    // Case is ignored, so MyProc against MYPROC asks nothing. Without an owner the current name is
    // empty and a named routine does ask.
    if (head.storedName.toUpper() != current.toUpper()) {
        if (!confirm(procedureRenameQuestion(head.typedName, routine))) {
            finish(false, QStringLiteral("Compile Aborted by User"));
            return false;
        }
        // Reached only after the first question was accepted; a refusal here leaves the status
        // text as it was.
        if (head.storedName.toUpper() == newRoutineName(routine).toUpper() &&
            !confirm(defaultNameQuestion(routine))) {
            finish(false, statusText());
            return false;
        }
    }
    // Create or alter follows the catalogue, so an error in a new routine's
    // body is reported as such and not as a failed alter.
    IBDatabase* db = owner() ? owner()->database() : nullptr;
    if (!db)
        throw EIBError(QStringLiteral("Not connected to a database."));
    const bool exists = routine == RoutineKind::Function
                            ? functionExists(db->catalogue(), head.storedName)
                            : procedureExists(db->catalogue(), head.storedName);
    request.statement = procedureCompileStatement(request.statement, exists, routine);
    // Built from the rewritten statement, so it must follow the line above.
    request.recordAs = {recordedProcedureCompile(request.statement)};
    request.objectName = head.storedName;
    request.creates = !exists;
    return true;
}

} // namespace tarnwell
