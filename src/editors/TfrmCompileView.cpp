#include "editors/TfrmCompileView.h"

#include "catalog/ObjectCatalogue.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"
#include "editors/ObjectEditor.h"
#include "editors/ViewText.h"

namespace tarnwell {

TfrmCompileView::TfrmCompileView(ObjectEditor* owner, CompileRequest request)
    : CompileObjectDialog(owner, StatusArea::Line, std::move(request)) {}

bool TfrmCompileView::checks(CompileRequest& request) {
    IBDatabase* db = owner() ? owner()->database() : nullptr;
    if (!db)
        throw EIBError(QStringLiteral("Not connected to a database."));
    const QString stored = viewStoredName(request.statement);
    const bool exists = !stored.isEmpty() && viewExists(db->catalogue(), stored);
    // Only the open view is altered; a new window never changes a view that
    // is already there.
    request.statement =
        viewCompileStatement(request.statement, request.objectName, !request.creates && exists);
    request.creates = !exists;
    if (!stored.isEmpty())
        request.objectName = stored;
    return true;
}

} // namespace tarnwell
