/*
 * Maps lists of node names to folders and ".snp" files below one root and does the file work on
 * them. Callers' names pass through pathOf(), which checks each one before joining it, so an
 * operation fails before it touches the disk if a name could lead elsewhere. Reading is one
 * recursive walk that builds SnippetNode trees, with or without the snippets. Failures are thrown
 * as ESnippetError, and the store keeps no state besides the root path.
 */
#include "sqledit/SnippetStore.h"

#include "core/DataPaths.h"
#include "core/SafeFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace tarnwell {

namespace {

const QString kExtension = QStringLiteral(".snp");

QString refusedName(const QString& name) {
    return QStringLiteral("\"") + name +
           QStringLiteral("\" is not a valid name. Use a plain name without \\, /, : or "
                          "control characters, other than \".\" and \"..\".");
}

// Removes a folder's contents and the folder; links are removed, not followed.
bool removeTree(const QString& path) {
    // The link test comes first because isDir() follows links: a link to a folder must be removed
    // as a link, not emptied.
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isDir())
        return QFile::remove(path);
    const QFileInfoList entries = QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                           QDir::Hidden | QDir::System);
    bool ok = true;
    // The recursive call stands before "&& ok", so one failed entry does not stop the others from
    // being removed; the failure still reaches the result.
    for (const QFileInfo& entry : entries)
        ok = removeTree(entry.filePath()) && ok;
    return QDir().rmdir(path) && ok;
}

} // namespace

SnippetStore::SnippetStore(const QString& root) : m_root(QDir::cleanPath(root)) {
    QDir().mkpath(m_root);
}

SnippetStore SnippetStore::inDataFolder() {
    return SnippetStore(dataFile(QStringLiteral("Snippets")));
}

// Besides the characters listed in the error text, a name with leading or trailing white space is
// refused, since it must equal its trimmed form.
void SnippetStore::checkName(const QString& name) {
    bool plain = !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
                 name.trimmed() == name;
    for (QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
            c.category() == QChar::Other_Control)
            plain = false;
    if (!plain)
        throw ESnippetError(refusedName(name));
}

// Joins checked names below the root: {"Joins", "left"} gives root/Joins/left.snp for a snippet
// and root/Joins/left for a folder. An empty list gives the root itself, whatever the flag says.
QString SnippetStore::pathOf(const QStringList& node, bool folder) const {
    QString path = m_root;
    for (const QString& name : node) {
        checkName(name);
        path += QLatin1Char('/') + name;
    }
    if (!folder && !node.isEmpty())
        path += kExtension;
    return path;
}

SnippetNode SnippetStore::readFolder(const QString& path, const QString& name,
                                     bool foldersOnly) const {
    SnippetNode node{name, true, {}, {}};
    // Names starting with "." are the user's too: the store lets them be saved.
    const QFileInfoList entries =
        QDir(path).entryInfoList(QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                                 QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            // A linked folder is not descended into: it may lie outside the store.
            if (!entry.isSymLink())
                node.children.append(readFolder(entry.filePath(), entry.fileName(), foldersOnly));
            continue;
        }
        if (foldersOnly || !entry.fileName().endsWith(kExtension, Qt::CaseInsensitive))
            continue;
        // One unreadable snippet ends the whole walk: the exception leaves all recursion levels,
        // and no partial tree is returned.
        QFile file(entry.filePath());
        if (!file.open(QIODevice::ReadOnly))
            throw ESnippetError(QStringLiteral("Cannot read the snippet ") + entry.filePath() +
                                QStringLiteral(": ") + file.errorString());
        QString text = QString::fromUtf8(file.readAll());
        // Line ends are reduced to LF in memory; the file itself is not changed by reading.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        const QString baseName = entry.fileName().chopped(kExtension.size());
        node.children.append({baseName, false, text, {}});
    }
    return node;
}

SnippetNode SnippetStore::readTree() const {
    return readFolder(m_root, QStringLiteral("Snippets"), false);
}

// This walk skips files before opening them, so an unreadable snippet cannot make it fail.
SnippetNode SnippetStore::readFolders() const {
    return readFolder(m_root, QStringLiteral("Snippets"), true);
}

void SnippetStore::createFolder(const QStringList& parent, const QString& name) const {
    checkName(name);
    const QString path = pathOf(parent + QStringList{name}, true);
    // mkpath() also creates missing parent folders, and it succeeds when the folder already
    // exists.
    if (!QDir().mkpath(path))
        throw ESnippetError(QStringLiteral("Cannot create the folder ") + path);
}

void SnippetStore::deleteFolder(const QStringList& folder) const {
    // An empty list would resolve to the root, and removeTree() would then wipe the whole store.
    if (folder.isEmpty())
        throw ESnippetError(QStringLiteral("The Snippets folder itself cannot be deleted."));
    const QString path = pathOf(folder, true);
    if (!removeTree(path))
        throw ESnippetError(QStringLiteral("Cannot delete the folder ") + path);
}

void SnippetStore::deleteSnippet(const QStringList& snippet) const {
    const QString path = pathOf(snippet, false);
    // The empty test comes first, so the root path is not handed to QFile::remove().
    if (snippet.isEmpty() || !QFile::remove(path))
        throw ESnippetError(QStringLiteral("Cannot delete the snippet ") + path);
}

void SnippetStore::rename(const QStringList& node, bool folder, const QString& newName) const {
    checkName(newName);
    if (node.isEmpty())
        throw ESnippetError(QStringLiteral("The Snippets folder cannot be renamed."));
    const QString from = pathOf(node, folder);
    // Replaces just the last name: {"Joins", "left"} renamed to "right" becomes Joins/right.snp,
    // in the same folder.
    const QString to = pathOf(node.mid(0, node.size() - 1) + QStringList{newName}, folder);
    if (QFileInfo::exists(to) || !QFile::rename(from, to))
        throw ESnippetError(QStringLiteral("Cannot rename ") + from + QStringLiteral(" to ") + to);
}

void SnippetStore::saveSnippet(const QStringList& folder, const QString& name,
                               const QString& text) const {
    checkName(name);
    const QString path = pathOf(folder + QStringList{name}, false);
    // writeFileSafely() reports a problem as text, and an empty result means success. The bytes
    // are UTF-8, as readFolder() expects.
    const QString problem = writeFileSafely(path, text.toUtf8());
    if (!problem.isEmpty())
        throw ESnippetError(QStringLiteral("Cannot write the snippet ") + path +
                            QStringLiteral(": ") + problem);
}

} // namespace tarnwell
