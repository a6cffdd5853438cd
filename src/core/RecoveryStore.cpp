/*
 * Keeps copies of registered texts in a folder of their own for each run, so that a later run can
 * recover them after a crash. open() makes the folder and holds a lock file in it, saveChanged()
 * fetches the texts through their getters and writes those that changed, and finishCleanly()
 * deletes the folder. A session folder whose lock can be taken is therefore treated as left by a
 * run that ended early.
 */
#include "core/RecoveryStore.h"

#include "core/SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <algorithm>
#include <optional>

namespace tarnwell {

namespace {

const QString kLockName = QStringLiteral("session.lock");
const QString kTextSuffix = QStringLiteral(".text");

// A kept text's file: the title on the first line, then the text as it was.
QByteArray entryBytes(const QString& title, const QString& text) {
    // The first newline marks where the text begins, so line breaks in the title become spaces:
    // "a\nb" is stored as "a b".
    QString oneLine = title;
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), ' ');
    return (oneLine + QLatin1Char('\n') + text).toUtf8();
}

std::optional<RecoveredText> readEntry(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString all = QString::fromUtf8(file.readAll());
    // Only the first newline separates; later ones belong to the text. A file without any is not a
    // valid entry and is skipped.
    const qsizetype lineEnd = all.indexOf(QLatin1Char('\n'));
    if (lineEnd < 0)
        return std::nullopt;
    return RecoveredText{all.left(lineEnd), all.mid(lineEnd + 1), QFileInfo(path).lastModified()};
}

} // namespace

RecoveryStore::RecoveryStore() = default;

RecoveryStore::~RecoveryStore() = default;

bool RecoveryStore::open(const QString& folder) {
    // A second call keeps the current session, even when it names another folder.
    if (isOpen())
        return true;
    const QString base = QStringLiteral("session-%1-%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(QDateTime::currentMSecsSinceEpoch());
    QDir root(folder);
    if (!root.mkpath(QStringLiteral(".")))
        return false;
    // Two stores opened within one millisecond would share a folder, and the
    // second would find the first one's lock: each takes a folder it made itself.
    QString name = base;
    // mkdir() fails both for a taken name and for a folder that cannot be written; exists() tells
    // them apart. A taken name leads to base-1, base-2 and so on, up to a limit.
    for (int n = 1; !root.mkdir(name); ++n) {
        if (!root.exists(name) || n > 1000)
            return false;
        name = base + QStringLiteral("-%1").arg(n);
    }
    auto lock = std::make_unique<QLockFile>(root.filePath(name + QLatin1Char('/') + kLockName));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0)) {
        root.rmpath(name);
        return false;
    }
    // Set only once the lock is held, so a failed open() leaves these members as they were.
    m_root = root.absolutePath();
    m_session = root.filePath(name);
    m_lock = std::move(lock);
    return true;
}

QStringList RecoveryStore::abandonedSessions() const {
    QStringList out;
    if (m_root.isEmpty())
        return out;
    const QDir root(m_root);
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString folder = root.filePath(name);
        if (QDir(folder) == QDir(m_session))
            continue;
        // A run still going holds its lock; a lock left by a dead process is stale.
        QLockFile lock(QDir(folder).filePath(kLockName));
        lock.setStaleLockTime(0); // a live run's lock never goes stale by its age
        // tryLock() creates the file if there is none, so a folder without a lock file counts as
        // abandoned too.
        if (!lock.tryLock(0))
            continue;
        lock.unlock();
        out << folder;
    }
    return out;
}

QList<RecoveredText> RecoveryStore::abandonedTexts() const {
    QList<RecoveredText> out;
    for (const QString& folder : abandonedSessions()) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList({QLatin1Char('*') + kTextSuffix}, QDir::Files))
            if (const auto entry = readEntry(dir.filePath(file)))
                out << *entry;
    }
    // Oldest first; texts with equal times keep the order of their folders and files.
    std::stable_sort(out.begin(), out.end(), [](const RecoveredText& a, const RecoveredText& b) {
        return a.saved < b.saved;
    });
    return out;
}

void RecoveryStore::discardAbandoned() {
    // Scans again and deletes for good, so abandonedTexts() has to be read before this.
    for (const QString& folder : abandonedSessions())
        QDir(folder).removeRecursively();
}

int RecoveryStore::add(Getter title, Getter text) {
    // The id also names the file, for example 3.text, and counting up keeps a removed entry's name
    // from being reused.
    const int id = m_nextId++;
    m_entries.insert(id, Entry{std::move(title), std::move(text), QString()});
    return id;
}

void RecoveryStore::remove(int id) {
    // take() yields an empty Entry for an unknown id, so that case returns here as well. An empty
    // written means that no file was saved.
    if (m_entries.take(id).written.isEmpty() || !isOpen())
        return;
    QFile::remove(entryFile(id));
}

QString RecoveryStore::entryFile(int id) const {
    return QDir(m_session).filePath(QString::number(id) + kTextSuffix);
}

int RecoveryStore::saveChanged() {
    if (!isOpen())
        return 0;
    int written = 0;
    QString failure;
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        Entry& e = it.value();
        const QString text = e.text();
        // Only the text is compared, so a changed title reaches the file with the next change of
        // text.
        if (text == e.written)
            continue;
        if (text.isEmpty()) {
            QFile::remove(entryFile(it.key()));
            e.written.clear();
            continue;
        }
        // Replaced whole: a crash or a full disk while saving leaves the previous copy.
        const QString problem = writeFileSafely(entryFile(it.key()), entryBytes(e.title(), text));
        if (problem.isEmpty()) {
            // Recorded only on success, so a failed text still differs and is tried again on the
            // next call.
            e.written = text;
            ++written;
        } else {
            failure = problem;
        }
    }
    // Holds the last failure of this pass, or becomes empty when every write succeeded.
    m_problem = failure;
    return written;
}

void RecoveryStore::finishCleanly() {
    if (!isOpen())
        return;
    // Unlocking closes and removes the lock file first; Windows would refuse to delete the
    // folder's content while it is open.
    m_lock->unlock();
    m_lock.reset();
    QDir(m_session).removeRecursively();
    m_session.clear();
    // Forgetting what was written makes saveChanged() write every non-empty text again if the
    // store is reopened with a new folder.
    for (Entry& e : m_entries)
        e.written.clear();
}

RecoveryStore& recoveryStore() {
    static RecoveryStore store;
    return store;
}

} // namespace tarnwell
