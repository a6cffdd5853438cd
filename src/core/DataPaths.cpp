/*
 * Chooses the folder for the data files once per run and builds paths inside it. The environment
 * variable comes first, then the folder beside the executable, then a per-user folder. The first
 * call fixes the choice, so later changes to the environment or to permissions do not move it. The
 * check that explains a folder's problem is separate and looks at the disk anew on each call.
 */
#include "core/DataPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

namespace tarnwell {

namespace {

void seedFrom(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // The relative path is kept, so help/a.txt below from becomes help/a.txt below to. An
        // existing target is left alone, which preserves the user's edits on later starts.
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        if (QFileInfo::exists(target))
            continue;
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(source, target);
        // QFile::copy() carries the source's permissions over, so a copy of a read-only installed
        // file could not be edited without this.
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
}

QString resolveDataDir() {
    const QByteArray env = qgetenv("TARNWELL_DATA_DIR");
    if (!env.isEmpty())
        return QDir(QString::fromLocal8Bit(env)).absolutePath();
    QString beside = QDir(QCoreApplication::applicationDirPath()).filePath("data");
    const QFileInfo info(beside);
    if (info.isDir() && info.isWritable())
        return beside;
    QString perUser = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(perUser);
    if (info.isDir())
        seedFrom(beside, perUser);
    return perUser;
}

} // namespace

QString dataDir() {
    static const QString dir = resolveDataDir();
    return dir;
}

QString dataFile(const QString& relativePath) {
    return QDir(dataDir()).filePath(relativePath);
}

QString dataFolderProblem(const QString& folder) {
    const QFileInfo info(folder);
    QString reason;
    // The order matters: a missing folder would also fail isDir(), and the first match names the
    // reason.
    if (!info.exists())
        reason = QStringLiteral("does not exist");
    else if (!info.isDir())
        reason = QStringLiteral("is not a folder");
    else if (!info.isReadable() || !info.isExecutable())
        reason = QStringLiteral("cannot be read");
    else if (!info.isWritable())
        reason = QStringLiteral("cannot be written");
    if (reason.isEmpty())
        return {};
    return QStringLiteral("The data folder \"%1\" %2: code templates, snippets, syntax help "
                          "and the keyword list are missing or not saved until it can be used "
                          "(TARNWELL_DATA_DIR names another).")
        .arg(QDir::toNativeSeparators(folder), reason);
}

QString userDocumentsDir() {
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

} // namespace tarnwell
