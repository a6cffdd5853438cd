/*
 * Produces real file system failures for tests: a folder that refuses writes, and a small disk
 * that fill() can use up. A constructor that cannot set this up leaves its flags false, and the
 * destructor undoes only what the flags record.
 */
#include "FaultFixtures.h"

#include <QDir>
#include <QFile>
#include <sys/mount.h>
#include <unistd.h>

namespace tarnwell::test {

// ---- ReadOnlyFolder -----------------------------------------------------------

ReadOnlyFolder::ReadOnlyFolder(const QString& path) : m_path(path) {
    const QByteArray p = QFile::encodeName(path);
    // Permission bits do not stop root, so they serve for other users only and root gets a
    // read-only mount.
    if (geteuid() != 0) {
        m_chmodded = QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        return;
    }
    // A bind mount of the folder onto itself, then made read-only.
    if (::mount(p.constData(), p.constData(), nullptr, MS_BIND, nullptr) != 0)
        return;
    // The first bind mount ignores the read-only flag, hence this second step. If it fails, the
    // bind mount is taken away again.
    if (::mount(nullptr, p.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        ::umount(p.constData());
        return;
    }
    m_mounted = true;
}

ReadOnlyFolder::~ReadOnlyFolder() {
    // MNT_DETACH lets the unmount succeed even while a file in the folder is still open.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    if (m_chmodded)
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
}

// ---- SmallDisk -------------------------------------------------------------------

SmallDisk::SmallDisk(int kilobytes) : m_dir(QDir::tempPath() + "/tarnwell-disk-XXXXXX") {
    if (geteuid() != 0 || !m_dir.isValid())
        return;
    const QByteArray options = QStringLiteral("size=%1k,mode=0777").arg(kilobytes).toLatin1();
    m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0,
                        options.constData()) == 0;
}

SmallDisk::~SmallDisk() {
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

void SmallDisk::fill() const {
    QFile filler(QDir(path()).filePath(".filler"));
    // Without a buffer each write reaches the disk at once, so a full disk shows in its result.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'x');
    while (filler.write(block) > 0) {
    }
    // The last partial block, byte by byte.
    while (filler.write("x", 1) == 1) {
    }
}

} // namespace tarnwell::test
