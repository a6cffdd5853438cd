#pragma once

#include <QString>
#include <QTemporaryDir>

namespace tarnwell::test {

// A folder made read-only for the program: chmod for an ordinary user, a
// read-only bind mount for root (who ignores permissions). Undone on
// destruction. isReadOnly() is false when neither works here.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    bool isReadOnly() const { return m_mounted || m_chmodded; }

private:
    QString m_path;
    bool m_mounted = false;
    bool m_chmodded = false;
};

// A small tmpfs mounted on a fresh folder (root only): files written there
// fail with "No space left on device" once it is full. isMounted() is false
// where mounting is not allowed.
class SmallDisk {
public:
    explicit SmallDisk(int kilobytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool isMounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    // Writes filler until the disk has no room left.
    void fill() const;

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

} // namespace tarnwell::test
