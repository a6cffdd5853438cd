/*
 * Supplies the starting text of a new view, reads the view name out of typed SQL and decides
 * whether a compile creates or alters.
 */
#include "editors/ViewText.h"

#include "editors/ProcedureText.h"

namespace tarnwell {

namespace {
const QString kView = QStringLiteral("VIEW");
} // namespace

QString newViewText() {
    return QStringLiteral("create view new_view ( ) as");
}

QString viewShownName(const QString& text) {
    const ObjectTextHead head = objectTextHead(text, kView);
    if (!head.valid)
        return {};
    return head.quoted ? head.storedName : head.typedName.toLower();
}

QString viewStoredName(const QString& text) {
    const ObjectTextHead head = objectTextHead(text, kView);
    return head.valid ? head.storedName : QString();
}

QString viewCompileStatement(const QString& text, const QString& storedName, bool exists) {
    // With "FOO" open, "create view foo" has the same stored name and may become an alter; "create
    // view bar" stays a create.
    return alterWhenExists(text, kView, exists && viewStoredName(text) == storedName);
}

} // namespace tarnwell
