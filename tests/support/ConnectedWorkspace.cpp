/*
 * Connects first and only then publishes the raw pointer in the workspace; the destructor
 * withdraws that pointer in its body, before the member m_db destroys the database object it
 * points to.
 */
#include "ConnectedWorkspace.h"
#include "TempDatabase.h"

#include "core/Workspace.h"
#include "db/IBDatabase.h"
#include "shell/TarnwellWindow.h"

namespace tarnwell::test {

ConnectedWorkspace::ConnectedWorkspace(const TempDatabase& file)
    : m_db(std::make_unique<IBDatabase>()) {
    m_db->setDatabaseName(file.connectPath());
    m_db->setUsername(QStringLiteral("SYSDBA"));
    m_db->setConnected(true);
    workspace().database = m_db.get();
    workspace().connected = true;
}

ConnectedWorkspace::~ConnectedWorkspace() {
    for (TarnwellWindow* w : TarnwellWindow::openWindows())
        delete w;
    workspace().database = nullptr;
    workspace().connected = false;
}

} // namespace tarnwell::test
