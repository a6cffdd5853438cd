#pragma once

#include "db/IBDatabase.h"
#include "projects/TTarnwellProject.h"

#include <QObject>

namespace tarnwell {

// The open project and the single connection, without any window: opening a
// project, connecting with given credentials, disconnecting and closing. The
// strip's project controller adds the dialogs, questions and window handling.
// While it exists, workspace().database is its connection.
class ConnectionLifecycle : public QObject {
    Q_OBJECT
public:
    explicit ConnectionLifecycle(QObject* parent = nullptr);
    ~ConnectionLifecycle() override;

    IBDatabase& IBObjDatabase() { return m_database; }
    const TTarnwellProject& CurrentProject() const { return m_project; }
    bool isProjectOpen() const { return !m_project.ProjectName.isEmpty(); }
    bool Connected() const { return m_connected; }

    // Loads the project (see ProjectStore::loadForOpening); false, and nothing
    // changes, when it does not exist.
    bool openProject(const QString& name);
    // Connects to the open project's database with its character set. The user name
    // and password are kept in memory for the project's lifetime, even when the
    // connect fails. Throws EIBError with the server's text.
    void connectAs(const QString& userName, const QString& password);
    void disconnect();
    // Disconnects and forgets the project, its user name and password. The
    // character set stays: Create Database offers the last project's.
    void closeProject();

private:
    IBDatabase m_database;
    TTarnwellProject m_project;
    bool m_connected = false;
};

// Creates a database on a short-lived connection of its own and closes it again;
// returns the page size the server gave it. Throws EIBError with the server's text.
int createDatabaseFile(const QString& name, const QString& userName, const QString& password,
                       int pageSize, const QString& charSet);

// The message after a successful create; it names the page size the server
// used when that is not the one chosen.
QString databaseCreatedText(const QString& name, int chosenPageSize, int usedPageSize);

} // namespace tarnwell
