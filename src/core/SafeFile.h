#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QIODevice;

namespace tarnwell {

// A file written so that no failure (a full disk, a folder gone) loses the
// earlier one: the bytes go to a temporary file beside it, each write checked,
// then synced and checked for their size, and only then renamed over it. Until
// commit() succeeds the earlier file is as it was; a SafeFile dropped without
// commit() removes its temporary file. A symbolic link is written through.
class SafeFile {
public:
    explicit SafeFile(const QString& fileName);
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    // Creates the temporary file; false with errorString() when it cannot.
    bool open();
    // Appends bytes; false on failure, and every later write and commit too.
    bool write(const char* data, qint64 size);
    bool write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    // Syncs, checks and replaces the file; false with errorString() on failure,
    // the earlier file then as it was.
    bool commit();
    // The system's reason for the first failure ("No space left on device").
    QString errorString() const { return m_error; }
    QString fileName() const { return m_fileName; }
    // A write-only device over write(), for writers that stream (QTextStream).
    QIODevice& device();

    // Tests only: what stands for the write system call (bytes written, or -1
    // with errno set); null restores write(2).
    using WriteCall = long (*)(int fd, const void* data, unsigned long size);
    static void setWriteCall(WriteCall call);

private:
    void fail(int error);
    void discard();

    QString m_fileName;
    QByteArray m_temp; // the temporary file's path, encoded
    int m_fd = -1;
    qint64 m_written = 0;
    QString m_error;
    std::unique_ptr<QIODevice> m_device;
};

// Writes bytes as SafeFile does. Returns "" or the system's reason it failed.
QString writeFileSafely(const QString& fileName, const QByteArray& bytes);

} // namespace tarnwell
