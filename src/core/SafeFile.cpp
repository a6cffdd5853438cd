/*
 * Replaces a file by way of a temporary one in the same folder, in the order open(), then write()
 * or device(), then commit(). Two members carry the state: m_fd is non-negative while bytes can be
 * added, and m_temp is non-empty while a temporary file is left to remove. A failed write or
 * commit step goes through fail(), which clears both, so later calls return false.
 */
#include "core/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarnwell {

namespace {

long systemWrite(int fd, const void* data, unsigned long size) {
    return long(::write(fd, data, size));
}

SafeFile::WriteCall g_write = &systemWrite;

// Passes a stream's bytes to SafeFile::write() and reports either the full size or -1. It holds a
// reference to the SafeFile that owns it, so it must not outlive that object.
class SafeFileDevice : public QIODevice {
public:
    explicit SafeFileDevice(SafeFile& file) : m_file(file) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (m_file.write(data, size))
            return size;
        setErrorString(m_file.errorString());
        return -1;
    }

private:
    SafeFile& m_file;
};

// The mode a new file gets from the process's umask (read back by setting it).
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // A umask of 022 gives 0644.
    return 0666 & ~mask;
}

} // namespace

void SafeFile::setWriteCall(WriteCall call) {
    g_write = call ? call : &systemWrite;
}

SafeFile::SafeFile(const QString& fileName) : m_fileName(fileName) {
    // Through a link to what it points at, so the link stays.
    const QFileInfo info(fileName);
    // exists() follows the link; canonicalFilePath() is empty for a link that leads nowhere, so
    // such a name stays as given.
    if (info.isSymLink() && info.exists())
        m_fileName = info.canonicalFilePath();
}

SafeFile::~SafeFile() {
    discard();
}

void SafeFile::fail(int error) {
    if (m_error.isEmpty())
        m_error = QString::fromLocal8Bit(std::strerror(error));
    discard();
}

void SafeFile::discard() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temp.isEmpty())
        ::unlink(m_temp.constData());
    m_temp.clear();
}

bool SafeFile::open() {
    const QFileInfo info(m_fileName);
    m_temp = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                               QStringLiteral(".XXXXXX"));
    m_fd = ::mkstemp(m_temp.data());
    if (m_fd < 0) {
        // Saved before other calls can change errno. With m_temp cleared, fail() has no name to
        // unlink.
        const int error = errno;
        m_temp.clear();
        fail(error);
        return false;
    }
    // The replacement keeps the earlier file's permissions; a new file gets the
    // usual ones (the temporary file is private to its owner).
    struct stat earlier {};
    const mode_t mode = ::stat(QFile::encodeName(m_fileName).constData(), &earlier) == 0
                            ? (earlier.st_mode & 07777)
                            : newFileMode();
    ::fchmod(m_fd, mode);
    return true;
}

bool SafeFile::write(const char* data, qint64 size) {
    if (m_fd < 0)
        return false;
    // One call may take only part: of 10 bytes it may write 4, and the next round offers the other
    // 6. A result of 0 sets no errno, so it is reported as a full disk.
    while (size > 0) {
        const long done = g_write(m_fd, data, static_cast<unsigned long>(size));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            fail(done < 0 ? errno : ENOSPC);
            return false;
        }
        data += done;
        size -= done;
        m_written += done;
    }
    return true;
}

bool SafeFile::commit() {
    if (m_fd < 0)
        return false;
    if (m_device && m_device->isOpen())
        m_device->close();
    if (::fsync(m_fd) != 0) {
        fail(errno);
        return false;
    }
    struct stat written {};
    if (::fstat(m_fd, &written) != 0) {
        fail(errno);
        return false;
    }
    if (written.st_size != m_written) {
        fail(EIO);
        return false;
    }
    const int fd = m_fd;
    // Given up before the close, so that fail() cannot close the same descriptor twice.
    m_fd = -1;
    if (::close(fd) != 0) {
        fail(errno);
        return false;
    }
    if (::rename(m_temp.constData(), QFile::encodeName(m_fileName).constData()) != 0) {
        fail(errno);
        return false;
    }
    // The rename used up the temporary name; clearing it leaves the destructor nothing to unlink.
    m_temp.clear();
    return true;
}

QIODevice& SafeFile::device() {
    if (!m_device)
        m_device = std::make_unique<SafeFileDevice>(*this);
    return *m_device;
}

QString writeFileSafely(const QString& fileName, const QByteArray& bytes) {
    SafeFile file(fileName);
    if (!file.open() || !file.write(bytes) || !file.commit())
        return file.errorString();
    return {};
}

} // namespace tarnwell
