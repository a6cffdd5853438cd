#include "projects/ConnectionLifecycle.h"
#include "core/CharacterSets.h"
#include "core/Workspace.h"
#include "projects/ProjectStore.h"

namespace tarnwell {

ConnectionLifecycle::ConnectionLifecycle(QObject* parent) : QObject(parent) {
    database_.setObjectName(QStringLiteral("IBObjDatabase"));
    workspace().database = &database_;
    // A connection that drops under us leaves the program not connected.
    QObject::connect(&database_, &IBDatabase::databaseDisconnected, this,
                     [this](bool) { connected_ = false; });
}

ConnectionLifecycle::~ConnectionLifecycle() {
    if (workspace().database == &database_)
        workspace().database = nullptr;
}

bool ConnectionLifecycle::openProject(const QString& name) {
    auto loaded = ProjectStore::loadForOpening(name, characterSetNames());
    if (!loaded)
        return false;
    project_ = *loaded;
    return true;
}

void ConnectionLifecycle::connectAs(const QString& userName, const QString& password) {
    if (!isProjectOpen())
        return;
    project_.UserName = userName;
    project_.Password = password;
    if (database_.connected())
        database_.disconnect();
    database_.setDatabaseName(project_.DatabaseFilename);
    database_.setUsername(userName);
    database_.setPassword(password);
    database_.setCharSet(project_.LangDriver);
    database_.setConnected(true);
    connected_ = true;
}

void ConnectionLifecycle::disconnect() {
    if (database_.connected())
        database_.setConnected(false);
    connected_ = false;
}

void ConnectionLifecycle::closeProject() {
    disconnect();
    project_.ProjectName.clear();
    project_.DatabaseFilename.clear();
    project_.UserName.clear();
    project_.Password.clear();
    database_.setPassword(QString());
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
    const int used = db.pageSize();
    db.disconnect();
    return used;
}

QString databaseCreatedText(const QString& name, int chosenPageSize, int usedPageSize) {
    QString text =
        QStringLiteral("Database \"") + name + QStringLiteral("\" created successfully.");
    if (usedPageSize != chosenPageSize)
        text += QStringLiteral(" The server gave it a page size of %1 instead of %2.")
                    .arg(usedPageSize)
                    .arg(chosenPageSize);
    return text;
}

} // namespace tarnwell
