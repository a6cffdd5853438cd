/*
 * Sets up the demo project and its local database, doing only what is still missing. ensure()
 * stops at once when the project is registered. Otherwise it makes the folder, has build() run the
 * script into a new database unless a file already lies at the path, and writes the project entry
 * last, so a build that throws registers nothing and the next call tries again.
 */
#include "scripts/DemoProject.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"
#include "db/ScriptRun.h"
#include "projects/ProjectStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace tarnwell::DemoProject {

namespace {

void build(const QString& path, const QString& scriptPath) {
    QFile script(scriptPath);
    if (!script.open(QIODevice::ReadOnly | QIODevice::Text))
        throw EIBError(QStringLiteral("Cannot read the demo script ") + scriptPath);
    const QString text = QString::fromUtf8(script.readAll());

    // Built under another name and renamed at the end, so a failed run leaves
    // nothing that a later run would mistake for a finished database.
    const QString partial = path + QStringLiteral(".part");
    // Clears what a run left behind if it ended before its own cleanup.
    QFile::remove(partial);
    try {
        IBDatabase db;
        db.setDatabaseName(partial);
        db.setUsername(QStringLiteral("SYSDBA"));
        db.setCharSet(QStringLiteral("UTF8"));
        db.setPageSize(8192);
        db.createDatabase();
        runScriptOrThrow(db, text);
        // Detaches before the rename, so the file is moved only after this connection has let go
        // of it.
        db.disconnect();
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    // QFile::rename does not overwrite, so a file that appeared at path meanwhile makes this fail
    // instead of being replaced.
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        throw EIBError(QStringLiteral("Cannot move the demo database to ") + path);
    }
}

} // namespace

QString defaultDatabasePath() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(base).filePath(QStringLiteral("Tarnwell/demo.fdb"));
}

QString ensure(const QString& databasePath, const QString& scriptPath) {
    const QString name = QString::fromLatin1(kProjectName);
    if (ProjectStore::exists(name))
        return QStringLiteral("The project \"Demo\" exists.\n");
    QString report;
    QDir().mkpath(QFileInfo(databasePath).absolutePath());
    if (QFileInfo::exists(databasePath)) {
        report += QStringLiteral("Using the demo database ") + databasePath + '\n';
    } else {
        build(databasePath, scriptPath);
        report += QStringLiteral("Created the demo database ") + databasePath + '\n';
    }
    ProjectStore::writeNew(name, databasePath, QStringLiteral("UTF8"));
    ProjectStore::writeLastLogin(name, QStringLiteral("SYSDBA"));
    report += QStringLiteral("Created the project \"Demo\".\n");
    return report;
}

} // namespace tarnwell::DemoProject
