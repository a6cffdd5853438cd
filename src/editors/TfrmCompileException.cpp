/*
 * Turns a request to compile an exception into the statement to run. checks() first puts its
 * questions to the user, then looks in the catalogue and fills in creates and statement. It
 * returns true to go on, or false once it has finished the dialog itself.
 */
#include "editors/TfrmCompileException.h"

#include "catalog/SimpleObjectCatalogue.h"
#include "db/IBDatabase.h"
#include "editors/SimpleObjectDdl.h"
#include "editors/TfrmExceptions.h"

#include <QMessageBox>

namespace tarnwell {

TfrmCompileException::TfrmCompileException(ObjectEditor* owner, const CompileRequest& request,
                                           QString message)
    : CompileObjectDialog(owner, StatusArea::Box, request), m_message(std::move(message)) {}

bool TfrmCompileException::checks(CompileRequest& request) {
    const QString current = owner() ? owner()->ObjectName : QString();
    // Without an owner the current name is empty, so any non-empty name is asked about.
    if (request.objectName != current) {
        auto ask = [this](const QString& question) {
            return QMessageBox::question(this, QStringLiteral("Confirm"), question,
                                         QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
        };
        // The default name is asked about only after a yes to the first question, so it takes two
        // confirmations and another new name one.
        if (!ask(exceptionNameChangedQuestion(request.objectName)) ||
            (request.objectName.compare(QLatin1String(TfrmExceptions::kDefaultName),
                                        Qt::CaseInsensitive) == 0 &&
             !ask(exceptionDefaultNameQuestion()))) {
            finish(false, QStringLiteral("Compile Aborted by User"));
            return false;
        }
    }
    IBDatabase* db = owner() ? owner()->database() : nullptr;
    // With no database the exception counts as missing and a create statement is built.
    const bool exists = db && exceptionExists(db->catalogue(), request.objectName);
    request.creates = !exists;
    request.statement = exists ? alterExceptionStatement(request.objectName, m_message)
                               : createExceptionStatement(request.objectName, m_message);
    return true;
}

} // namespace tarnwell
