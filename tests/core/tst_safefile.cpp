// Every file the program writes is replaced whole or not at all: on a full disk the
// earlier file stays and the system's reason comes back.
#include "FaultFixtures.h"
#include "TestEnvironment.h"
#include "core/RecoveryStore.h"
#include "core/SafeFile.h"
#include "core/TextFile.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>

using namespace tarnwell;

namespace {

// Short enough to fit on the small disk before it is filled, and unlike anything the tests write
// later, so a partly replaced file cannot pass for it.
const QByteArray kEarlier("the earlier, complete contents\n");

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    // The marker keeps a missing or unreadable file from comparing equal to an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // By default a failed check leaves only this helper: the test is marked as failed but its next
    // lines still run. The bytes are flushed when f goes out of scope, so the file is complete on
    // return.
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// What a folder holds besides the disk's filler: no temporary file is left over.
QStringList entries(const QString& folder) {
    // Hidden files are listed too, so a leftover temporary file with a leading dot would be
    // noticed. The list comes sorted by name, which the comparisons with several entries rely on.
    QStringList out = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    out.removeAll(QStringLiteral(".filler"));
    return out;
}

// A write call that takes a few bytes and then finds the disk full, for where no
// small disk can be mounted.
long shortThenFull(int fd, const void* data, unsigned long size) {
    // Counts the calls of a thread and is never reset. Odd calls write up to 7 bytes, even calls
    // fail, so a further test using this hook starts with a short write only if the calls so far
    // came in pairs.
    static thread_local int calls = 0;
    if (++calls % 2 == 1)
        return long(::write(fd, data, size < 7 ? size : 7));
    // Set by hand because no system call failed here. The tests expect the system's text for this
    // code as the reason.
    errno = ENOSPC;
    return -1;
}

using Writer = std::function<QString(const QString& path, const QByteArray& bytes)>;

} // namespace

// Lets a test data column and QFETCH carry the function.
Q_DECLARE_METATYPE(Writer)

class TestSafeFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row is one way to write a file, reduced to the same shape: it returns the error text,
    // empty on success. The test body can then demand the same outcome from all of them.
    void fullDiskKeepsTheEarlierFile_data() {
        QTest::addColumn<Writer>("writer");
        QTest::newRow("bytes") << Writer([](const QString& path, const QByteArray& bytes) {
            return writeFileSafely(path, bytes);
        });
        QTest::newRow("text file") << Writer([](const QString& path, const QByteArray& bytes) {
            QString error;
            writeTextFile(path, QString::fromLatin1(bytes), TextEncoding(), &error);
            return error;
        });
        QTest::newRow("streamed") << Writer([](const QString& path, const QByteArray& bytes) {
            SafeFile file(path);
            if (!file.open())
                return file.errorString();
            // 200 * 1024 bytes go out in 205 pieces, the last of 800 bytes. A failed write ends
            // the loop, but commit() still runs, so the reason returned must survive it and the
            // earlier file must not be replaced by the part written so far.
            for (qsizetype at = 0; at < bytes.size(); at += 1000)
                if (file.device().write(bytes.mid(at, 1000)) < 0)
                    break;
            file.commit();
            return file.errorString();
        });
    }
    void fullDiskKeepsTheEarlierFile() {
        QFETCH(Writer, writer);
        test::SmallDisk disk(64);
        if (!disk.isMounted())
            QSKIP("mounting a small tmpfs needs root (the injected case below runs anywhere)");
        const QString path = QDir(disk.path()).filePath(QStringLiteral("kept.txt"));
        // The earlier file has to be written before fill(), while there is still room for it.
        writeBytes(path, kEarlier);
        disk.fill();
        QCOMPARE(writer(path, QByteArray(200 * 1024, 'n')),
                 QStringLiteral("No space left on device"));
        // The reason alone would not show that the file survived, so its contents are compared,
        // and then the folder is searched for leftovers.
        QCOMPARE(fileBytes(path), kEarlier);
        QCOMPARE(entries(disk.path()), QStringList{"kept.txt"});
    }

    // Short writes go on; the first failure is the reason, and nothing is replaced.
    void failedWriteCallKeepsTheEarlierFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kept.txt"));
        writeBytes(path, kEarlier);
        SafeFile::setWriteCall(&shortThenFull);
        // The first call takes 7 of the 100 bytes. The second, for the remaining 93, finds the
        // disk full.
        const QString error = writeFileSafely(path, QByteArray(100, 'n'));
        // The hook is taken out before the checks, because a failing QCOMPARE leaves the function
        // and the hook would stay in place for the tests that follow.
        SafeFile::setWriteCall(nullptr);
        QCOMPARE(error, QStringLiteral("No space left on device"));
        QCOMPARE(fileBytes(path), kEarlier);
        QCOMPARE(entries(dir.path()), QStringList{"kept.txt"});
    }

    void replacesKeepingPermissionsAndLinks() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("target.txt"));
        writeBytes(path, kEarlier);
        // This is mode 0640. A new file commonly gets 0644, so permissions lost in the replacement
        // would show below.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        const QString link = dir.filePath(QStringLiteral("link.txt"));
        QVERIFY(QFile::link(path, link));
        // Written through the link: the target must get the new contents while the link stays a
        // link. Simply renaming a new file onto this path would replace the link itself.
        QCOMPARE(writeFileSafely(link, "new"), QString());
        QCOMPARE(fileBytes(path), QByteArray("new"));
        QVERIFY(QFileInfo(link).isSymLink());
        // The mask drops the owner bits, which Qt reports in addition to those of the current
        // user. As that user owns the file, the user bits show what was set for the owner.
        QCOMPARE(QFile::permissions(path) & 0x0FFF,
                 QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
        QCOMPARE(entries(dir.path()), QStringList({"link.txt", "target.txt"}));
    }

    void missingFolderIsReported() {
        QTemporaryDir dir;
        // Missing parent folders are not created, they are an error.
        QCOMPARE(writeFileSafely(dir.filePath(QStringLiteral("no/such/file.txt")), "x"),
                 QStringLiteral("No such file or directory"));
    }

    // A recovery copy that cannot be replaced stays as it was, and the store says why.
    void recoveryKeepsTheLastGoodCopy() {
        test::SmallDisk disk(64);
        if (!disk.isMounted())
            QSKIP("mounting a small tmpfs needs root");
        RecoveryStore store;
        QVERIFY(store.open(disk.path()));
        QString text = QStringLiteral("select 1 from t");
        // The store reads the text through the second function, which refers to the local
        // variable, so assigning to text below acts as an edit of the document.
        const int id =
            store.add([] { return QStringLiteral("SQL Editor"); }, [&text] { return text; });
        QCOMPARE(store.saveChanged(), 1);
        QCOMPARE(store.problem(), QString());
        const QStringList files = QDir(store.sessionFolder()).entryList(QDir::Files);
        QString copy;
        // The copy is found by its contents, so the test does not depend on how the store names
        // its files.
        for (const QString& f : files)
            if (fileBytes(QDir(store.sessionFolder()).filePath(f)).contains("select 1 from t"))
                copy = QDir(store.sessionFolder()).filePath(f);
        QVERIFY2(!copy.isEmpty(), qPrintable(files.join(',')));
        const QByteArray good = fileBytes(copy);
        disk.fill();
        // The text has to differ from the saved one, or there would be nothing to write, and be
        // too large for the full disk.
        text = QString(100 * 1024, QLatin1Char('x'));
        // A copy that could not be written is not counted. The reason is then kept in problem(),
        // which was empty after the first save.
        QCOMPARE(store.saveChanged(), 0);
        QCOMPARE(store.problem(), QStringLiteral("No space left on device"));
        QCOMPARE(fileBytes(copy), good);
        // The entry is removed while text still exists, since its function refers to that
        // variable.
        store.remove(id);
        store.finishCleanly();
    }
};

TARNWELL_TEST_NO_WIDGETS_MAIN(TestSafeFile)
#include "tst_safefile.moc"
