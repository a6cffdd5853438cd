/*
 * Passes print requests on to functions installed at run time. One shared set of hooks serves all
 * calls, and each request returns false when its own hook is empty.
 */
#include "core/PrintHooks.h"

#include "core/RegistryChanges.h"

namespace tarnwell {

namespace {
PrintHooks& hooks() {
    static PrintHooks registered;
    return registered;
}
} // namespace

void setPrintHooks(PrintHooks h) {
    // The whole set is replaced, so a hook left empty in h removes the one installed before.
    hooks() = std::move(h);
    notifyRegistryChanged();
}

bool printingInstalled() {
    // The report hook alone decides; the other two are tested only when they are used.
    return bool(hooks().objectReport);
}

bool printObjectReport(ObjectKind kind, const QString& name, ReportSection section, bool preview,
                       QWidget* parent) {
    if (!hooks().objectReport)
        return false;
    hooks().objectReport(kind, name, section, preview, parent);
    return true;
}

bool printResultSet(const QString& title, QAbstractItemModel& model, bool preview,
                    QWidget* parent) {
    if (!hooks().resultSet)
        return false;
    hooks().resultSet(title, model, preview, parent);
    return true;
}

bool printText(const QString& title, const QString& text, bool preview, QWidget* parent) {
    if (!hooks().text)
        return false;
    hooks().text(title, text, preview, parent);
    return true;
}

} // namespace tarnwell
