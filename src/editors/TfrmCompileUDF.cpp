/*
 * Turns the declaration of a function that is already in the catalogue into a redeclaration: drop,
 * declare and, if there was one, its description again. A request for a new function, or one
 * without a database, passes through unchanged.
 */
#include "editors/TfrmCompileUDF.h"

#include "catalog/ObjectCatalogue.h"
#include "catalog/SimpleObjectCatalogue.h"
#include "db/IBDatabase.h"
#include "editors/ObjectDdl.h"
#include "editors/ObjectEditor.h"
#include "editors/SimpleObjectDdl.h"

namespace tarnwell {

bool TfrmCompileUDF::checks(CompileRequest& request) {
    IBDatabase* db = owner() ? owner()->database() : nullptr;
    if (!db || !functionExists(db->catalogue(), request.objectName))
        return true;
    const QString declare = request.statement;
    const QString drop = dropStatement(int(ObjectKind::Function), QString(), request.objectName);
    request.recordAs = {drop, declare};
    // The drop takes the description with it.
    const QString description =
        readDescription(db->catalogue(), ObjectKind::Function, request.objectName);
    if (!description.isEmpty())
        request.recordAs << commentOnStatement(ObjectKind::Function, request.objectName,
                                               description);
    // Built from recordAs, so the list must be complete and in running order by now.
    request.statement = redeclareUdfStatement(request.recordAs);
    request.creates = false;
    return true;
}

} // namespace tarnwell
