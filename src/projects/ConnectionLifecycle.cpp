/*
 * Holds one project and one database connection and moves them through open, connect, disconnect
 * and close. openProject must succeed before connectAs does anything, because connectAs takes the
 * file name and character set from the loaded project. m_connected follows the outcome of these
 * calls and is also cleared by the connection's own disconnect signal. createDatabaseFile stands
 * apart and uses a connection of its own.
 */
#include "projects/ConnectionLifecycle.h"
#include "core/CharacterSets.h"
#include "core/Workspace.h"
#include "projects/ProjectStore.h"

namespace tarnwell {

ConnectionLifecycle::ConnectionLifecycle(QObject* parent) : QObject(parent) {
    m_database.setObjectName(QStringLiteral("IBObjDatabase"));
    workspace().database = &m_database;
    // A connection that drops under us leaves the program not connected.
    QObject::connect(&m_database, &IBDatabase::databaseDisconnected, this,
                     [this](bool) { m_connected = false; });
}

ConnectionLifecycle::~ConnectionLifecycle() {
    // Another object may have put its own connection here since, and that one must stay.
    if (workspace().database == &m_database)
        workspace().database = nullptr;
}

bool ConnectionLifecycle::openProject(const QString& name) {
    auto loaded = ProjectStore::loadForOpening(name, characterSetNames());
    if (!loaded)
        return false;
    m_project = *loaded;
    return true;
}

void ConnectionLifecycle::connectAs(const QString& userName, const QString& password) {
    if (!isProjectOpen())
        return;
    m_project.UserName = userName;
    m_project.Password = password;
    // The old connection ends before the new name and credentials are set, so they apply from the
    // next connect.
    if (m_database.connected())
        m_database.disconnect();
    m_database.setDatabaseName(m_project.DatabaseFilename);
    m_database.setUsername(userName);
    m_database.setPassword(password);
    m_database.setCharSet(m_project.LangDriver);
    m_database.setConnected(true);
    // Not reached when the connect throws.
    m_connected = true;
}

void ConnectionLifecycle::disconnect() {
    if (m_database.connected())
        m_database.setConnected(false);
    m_connected = false;
}

void ConnectionLifecycle::closeProject() {
    disconnect();
    // isProjectOpen tests this name, so clearing it is what marks the project as closed.
    m_project.ProjectName.clear();
    m_project.DatabaseFilename.clear();
    m_project.UserName.clear();
    m_project.Password.clear();
    // The connection holds its own password setting, which clearing the project does not touch.
    m_database.setPassword(QString());
}

int createDatabaseFile(const QString& name, const QString& userName, const QString& password,
                       int pageSize, const QString& charSet) {
    IBDatabase db;
    db.setDatabaseName(name);
    db.setUsername(userName);
    db.setPassword(password);
    db.setPageSize(pageSize);
    db.setCharSet(charSet);
    db.createDatabase();
    // Read while still connected, since the server may have chosen another size than the one asked
    // for.
    const int used = db.pageSize();
    db.disconnect();
    return used;
}

QString databaseCreatedText(const QString& name, int chosenPageSize, int usedPageSize) {
    QString text =
        QStringLiteral("Database \"") + name + QStringLiteral("\" created successfully.");
    // With 4096 chosen and 8192 used, the sentence about the page size is added; with equal sizes
    // it is left out.
    if (usedPageSize != chosenPageSize)
        text += QStringLiteral(" The server gave it a page size of %1 instead of %2.")
                    .arg(usedPageSize)
                    .arg(chosenPageSize);
    return text;
}

} // namespace tarnwell
