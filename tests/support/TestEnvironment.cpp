/*
 * Points the settings of the program and of Qt at a temporary folder, and tells tests where the
 * shared server is and how to log in. prepareEnvironment() must run before the application object
 * is created, because Qt reads its platform variable then. The TARNWELL_TEST_ variables take
 * precedence over the built-in defaults.
 */
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace tarnwell::test {

namespace {
// Lives from prepareEnvironment() to process exit. It is a global because an atexit handler takes
// no arguments and its lambda cannot capture.
QTemporaryDir* tempSettings = nullptr;
}

void prepareEnvironment() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    tempSettings = new QTemporaryDir(QDir::tempPath() + "/tarnwell-settings-XXXXXX");
    qputenv("TARNWELL_SETTINGS_DIR", tempSettings->path().toLocal8Bit());
    // Keep XDG writes of Qt itself out of the real profile too.
    qputenv("XDG_CONFIG_HOME", tempSettings->path().toLocal8Bit());
    std::atexit([] { delete tempSettings; });
}

QString settingsDir() {
    return tempSettings ? tempSettings->path() : QString();
}

// Call only after prepareEnvironment(): before it settingsDir() is empty, and QDir takes an empty
// path as the current folder. Subfolders are kept.
void clearSettings() {
    QDir dir(settingsDir());
    for (const QString& f : dir.entryList(QDir::Files))
        dir.remove(f);
}

// The marker tells a file that cannot be opened from an empty one in a comparison.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unreadable");
}

void writeFileBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QString TestServer::host() {
    const QString h = qEnvironmentVariable("TARNWELL_TEST_SERVER");
    return h.isEmpty() ? QStringLiteral("127.0.0.1") : h;
}

QString TestServer::sysdbaPassword() {
    QString p = qEnvironmentVariable("TARNWELL_TEST_SYSDBA_PASSWORD");
    if (!p.isEmpty())
        return p;
    QFile f(QStringLiteral("/etc/firebird/3.0/SYSDBA.password"));
    if (f.open(QIODevice::ReadOnly)) {
        // The quotes are optional: ISC_PASSWORD="abc" and ISC_PASSWORD=abc both give abc.
        static const QRegularExpression re(QStringLiteral("^ISC_PASSWORD=\"?([^\"\\n]*)\"?"),
                                           QRegularExpression::MultilineOption);
        const auto m = re.match(QString::fromLocal8Bit(f.readAll()));
        if (m.hasMatch())
            p = m.captured(1);
    }
    return p;
}

QString TestServer::databaseDir() {
    QString d = qEnvironmentVariable("TARNWELL_TEST_SERVER_DIR");
    if (d.isEmpty())
        d = QStringLiteral("/tmp/tarnwell-server-dbs");
    QDir().mkpath(d);
    // The server runs under another account and must be able to create files here.
    QFile::setPermissions(d, QFileDevice::Permissions(0x7777));
    return d;
}

bool TestServer::requireRunning() {
    QTcpSocket socket;
    socket.connectToHost(host(), 3050);
    if (socket.waitForConnected(2000))
        return true;
    // qFail() records the failure but does not leave the test function, so the caller has to
    // return on false.
    QTest::qFail("No Firebird server listens on 127.0.0.1:3050; run scripts/fbserver.sh start "
                 "(scripts/test.sh does this)",
                 __FILE__, __LINE__);
    return false;
}

} // namespace tarnwell::test
