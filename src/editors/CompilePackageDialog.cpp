/*
 * Prepares a package compile: the header is the request's statement and the body comes in its
 * follow-up steps. The checks run from the cheapest to the last needed: the form of the texts,
 * then the user's consent to a new name, then the connection and catalogue. Only when all have
 * passed is the request rewritten into the statements that the base class runs and records, so a
 * refused check leaves it unchanged.
 */
#include "editors/CompilePackageDialog.h"

#include "catalog/ObjectCatalogue.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"
#include "editors/ObjectEditor.h"
#include "editors/PackageText.h"
#include "editors/ProcedureText.h"

#include <QMessageBox>

namespace tarnwell {

CompilePackageDialog::CompilePackageDialog(ObjectEditor* owner, CompileRequest request)
    : CompileObjectDialog(owner, StatusArea::Line, std::move(request)) {}

bool CompilePackageDialog::confirm(const QString& question) {
    return QMessageBox::question(this, QStringLiteral("Confirm"), question,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// Finishes the dialog and returns false, so that a check can return its result directly and the
// base class does not finish again.
bool CompilePackageDialog::refuse(const QString& message) {
    // The error box names the fault; the status keeps "Compiling...".
    QMessageBox::critical(this, QStringLiteral("Error"), message);
    finish(false, statusText());
    return false;
}

bool CompilePackageDialog::checks(CompileRequest& request) {
    const PackageTextHead header = packageTextHead(request.statement);
    // The first page must parse as a header; a body typed there is refused as well.
    if (!header.valid || header.body)
        return refuse(QStringLiteral("Syntax Error"));
    for (const CompileStep& step : request.then) {
        const PackageTextHead body = packageTextHead(step.statement);
        if (!body.valid || !body.body)
            return refuse(QStringLiteral("Syntax Error"));
        // Compared exactly, unlike the rename test below, because stored names that differ in case
        // name different packages.
        if (body.storedName != header.storedName)
            return refuse(QStringLiteral("The Body must be the body of the package of the "
                                         "Header."));
    }
    // Without an owner the name is empty, so a valid header name counts as a rename and is asked
    // about.
    const QString current = owner() ? owner()->ObjectName : QString();
    if (header.storedName.toUpper() != current.toUpper()) {
        if (!confirm(packageRenameQuestion(header.typedName))) {
            finish(false, QStringLiteral("Compile Aborted by User"));
            return false;
        }
        // Asked only after the rename was confirmed: an editor already on the default name gets
        // neither question.
        if (header.storedName.toUpper() == QLatin1String("NEW_PACKAGE") &&
            !confirm(QStringLiteral("The Package name is still the default. Are you sure you "
                                    "wish to use the default name?"))) {
            finish(false, statusText());
            return false;
        }
    }
    IBDatabase* db = owner() ? owner()->database() : nullptr;
    if (!db)
        throw EIBError(QStringLiteral("Not connected to a database."));
    // Looked up by the name in the header, not the editor's: renaming to a package that exists is
    // no create.
    const bool exists = tarnwell::packageExists(db->catalogue(), header.storedName);
    request.statement = packageCompileStatement(request.statement);
    // Derived from the rewritten statement, so this must follow the line above.
    request.recordAs = {recordedProcedureCompile(request.statement)};
    for (CompileStep& step : request.then) {
        step.statement = packageCompileStatement(step.statement);
        step.recordAs = {recordedProcedureCompile(step.statement)};
    }
    request.objectName = header.storedName;
    request.creates = !exists;
    return true;
}

} // namespace tarnwell
