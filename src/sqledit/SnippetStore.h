#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace tarnwell {

// A refused name or a failed file operation of the snippet store; the message
// is shown to the user as it is.
class ESnippetError : public std::runtime_error {
public:
    explicit ESnippetError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// A folder or snippet of the store, with its text (snippets) or children
// (folders).
struct SnippetNode {
    QString name; // without ".snp"
    bool folder = false;
    QString text;
    QList<SnippetNode> children;
};

// The snippet store: a folder tree of ".snp" text files under one root (the
// "Snippets" folder of the data folder). A node is named by its path of names
// below the root ({} is the root itself). Every name is checked to be a plain
// file name, so nothing outside the root is ever written, renamed or deleted.
class SnippetStore {
public:
    // root: the folder; created with any missing parents.
    explicit SnippetStore(const QString& root);
    // The store in the program's data folder.
    static SnippetStore inDataFolder();

    QString root() const { return m_root; }

    // Refuses (ESnippetError) an empty name, ".", "..", and any name holding a
    // path separator, a drive colon or a control character.
    static void checkName(const QString& name);

    // The whole tree below the root (sorted by name within each folder);
    // the root node is named "Snippets".
    SnippetNode readTree() const;
    // Folder paths only, for choosing where to save.
    SnippetNode readFolders() const;

    void createFolder(const QStringList& parent, const QString& name) const;
    // Deletes the folder and everything in it; a symbolic link met inside is
    // removed itself, never followed.
    void deleteFolder(const QStringList& folder) const;
    void deleteSnippet(const QStringList& snippet) const;
    // Renames a folder or snippet within its parent folder.
    void rename(const QStringList& node, bool folder, const QString& newName) const;
    // Writes (or overwrites) folder/name.snp.
    void saveSnippet(const QStringList& folder, const QString& name, const QString& text) const;

    // The file system path of a node ("" names the root); snippets get ".snp".
    QString pathOf(const QStringList& node, bool folder) const;

private:
    SnippetNode readFolder(const QString& path, const QString& name, bool foldersOnly) const;

    QString m_root;
};

} // namespace tarnwell
