/*
 * Drops one database object while a busy dialog shows the progress and the outcome. run() gets the
 * statement from prepare(), refuses a domain still in use, executes the drop, and only then
 * announces it to the catalogue events and closes the editor if asked. Paths that stop early call
 * finish() with false, so a new early return needs that call too.
 */
#include "editors/TfrmDropObject.h"
#include "db/CatalogueEvents.h"

#include "catalog/ObjectCatalogue.h"
#include "core/Workspace.h"
#include "db/IBDatabase.h"
#include "editors/ObjectDdl.h"
#include "shell/TarnwellWindow.h"
#include "shell/WindowOperations.h"
#include "sqledit/TfrmCompileSQL.h"

#include <QApplication>
#include <QMessageBox>

namespace tarnwell {

namespace {
constexpr int kGenerator = int(ObjectKind::Generator);
constexpr int kDomain = int(ObjectKind::Domain);

// Kinds with an editor window of their own (not the parts of a table).
bool closesEditor(int kind) {
    return editorWindowKind(ObjectKind(kind)) != WindowKind::Other;
}
} // namespace

TfrmDropObject::TfrmDropObject(QWidget* owner, int kind, const QString& table, const QString& name)
    : BusyDialog(owner, QStringLiteral("Dropping..."), StatusArea::Box), m_kind(kind),
      m_table(table), m_name(name), m_closeEditor(false), m_database(workspace().database) {}

TfrmDropObject::TfrmDropObject(QWidget* owner, bool closeEditor, int kind, const QString& name)
    : TfrmDropObject(owner, kind, QString(), name) {
    m_closeEditor = closeEditor;
}

// An empty result means finish() was already called here, so run() must return without calling it
// again.
QString TfrmDropObject::prepare() {
    const QString sql = dropStatement(m_kind, m_table, m_name);
    if (sql.isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Error"), QStringLiteral("Invalid Drop Type"));
        finish(false, statusText());
        return QString();
    }
    // Any answer but Yes, closing the box included, cancels the drop.
    if (m_kind == kGenerator &&
        QMessageBox::warning(this, QStringLiteral("Warning"), generatorDropWarning(m_name),
                             QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        finish(false, QStringLiteral("Drop Action Cancelled."));
        return QString();
    }
    return sql;
}

void TfrmDropObject::run() {
    setStatus(QStringLiteral("Dropping..."));
    startAnimation();
    const QString sql = prepare();
    if (sql.isEmpty())
        return;
    QString note;
    try {
        if (!m_database)
            throw std::runtime_error("Not connected to a database.");
        if (m_kind == kDomain) {
            // Refused with a clearer message than the server's.
            if (const auto use = domainUsage(m_database->catalogue(), m_name)) {
                finish(false, notDroppedText(m_name, domainInUseText(m_name, use->ownerWord,
                                                                     use->owner, use->item)));
                return;
            }
        }
        // A package goes body first, then its header.
        if (m_kind == int(ObjectKind::Package) && packageHasBody(m_database->catalogue(), m_name))
            note = executeAndRecord(m_database, packageBodyDropStatement(m_name));
        // If the body's drop throws, this line is not reached and the header stays. For a package
        // the body's note takes precedence; the header's is used only when the first is empty.
        const QString headerNote = executeAndRecord(m_database, sql);
        if (note.isEmpty())
            note = headerNote;
    } catch (const std::exception& e) {
        finish(false, notDroppedText(m_name, messageOf(e)));
        return;
    }
    // Runs only after the drop went through, as the handler above returns; otherwise an object
    // that still exists would be announced as gone.
    m_database->catalogueEvents().dropped(ObjectKind(m_kind), m_name);
    if (m_closeEditor && closesEditor(m_kind))
        closeDroppedObjectEditor(m_name, ObjectKind(m_kind));
    QString status = droppedText(m_name);
    if (!note.isEmpty())
        status += QStringLiteral("\r\n") + note;
    finish(true, status);
}

void runDropDialog(ObjectKind kind, const QString& name, bool closeEditor) {
    TfrmDropObject dialog(QApplication::activeWindow(), closeEditor, int(kind), name);
    dialog.exec();
}

} // namespace tarnwell
