#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QLockFile;

namespace tarnwell {

// A text a run kept for recovery: the window's title when it was saved and its text.
struct RecoveredText {
    QString title;
    QString text;
    QDateTime saved;
};

// Keeps the texts of the editing windows (SQL editors, script windows, object
// editors) on disk while the program runs, so that an abnormal end (the embedded
// engine takes the process with it) loses at most a few seconds of typing.
//
// Each run has a session folder of its own under the recovery folder, holding a
// lock file and one file per window text; a clean end removes the folder. A
// session folder whose lock nobody holds belongs to a run that did not end
// cleanly: its texts are what the next start offers back.
class RecoveryStore {
public:
    RecoveryStore();
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    // Starts this run's session in folder (created if needed). False, and the
    // store keeps nothing, when the folder cannot be written.
    bool open(const QString& folder);
    bool isOpen() const { return !m_session.isEmpty(); }
    QString sessionFolder() const { return m_session; }

    // The texts left by runs that ended abnormally, oldest first.
    QList<RecoveredText> abandonedTexts() const;
    // Removes what abandonedTexts() lists.
    void discardAbandoned();

    // A window's title and text, read whenever the store saves.
    using Getter = std::function<QString()>;
    int add(Getter title, Getter text);
    // The window is gone: its text is no longer kept.
    void remove(int id);
    // Writes each text that changed since it was last written (an emptied one is
    // removed); each file is replaced whole. Returns how many files it wrote.
    int saveChanged();
    // Why the last saveChanged() could not write a text ("" when it wrote all):
    // the earlier copy of that text is what a recovery would offer.
    QString problem() const { return m_problem; }
    // A clean end: the session folder and all its texts go.
    void finishCleanly();

private:
    struct Entry {
        Getter title;
        Getter text;
        QString written; // the text as last written ("" = no file)
    };
    QString entryFile(int id) const;
    QStringList abandonedSessions() const;

    QString m_root;
    QString m_session;
    std::unique_ptr<QLockFile> m_lock;
    QHash<int, Entry> m_entries;
    int m_nextId = 1;
    QString m_problem;
};

// The run's one store; windows register with it whether or not it was opened.
RecoveryStore& recoveryStore();

} // namespace tarnwell
