/*
 * Runs a separate Firebird server process out of a temporary root folder. start() has
 * prepareRoot() lay that folder out on the first success, launches the binary with FIREBIRD
 * pointing at it, and polls the port until a TCP connection succeeds. Folder and port outlive
 * kill(), so a later start() serves the same databases under the same connectPath(). A failed
 * start() returns false with the reason in m_error.
 */
#include "PrivateServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <pwd.h>
#include <unistd.h>

namespace tarnwell::test {

namespace {

const QString kServerBinary = QStringLiteral("/usr/sbin/firebird");
const QString kInstallRoot = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");
const QString kSecurityDatabase = QStringLiteral("/var/lib/firebird/3.0/system/security3.fdb");

// Port 0 asks the system for an unused port. The probe closes on return, which releases the number
// for the server to bind. 0 means that none was found; prepareRoot() treats that as a failure.
int freePort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

bool writeText(const QString& path, const QString& text) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) >= 0;
}

// The firebird user when running as root; null otherwise (the server runs as us).
const passwd* serverUser() {
    // getpwnam() also gives null when there is no such account; the binary is then started
    // directly and chownTree() does nothing. The record lies in the C library's static storage, so
    // use it at once and do not keep it.
    return geteuid() == 0 ? getpwnam("firebird") : nullptr;
}

void chownTree(const QString& path, const passwd* user) {
    if (!user)
        return;
    if (::lchown(QFile::encodeName(path).constData(), user->pw_uid, user->pw_gid) != 0)
        return;
    // isDir() follows links, so the isSymLink() test is what keeps the walk out of the linked
    // "plugins" or "intl" folders. Without it the installed files themselves would change owner;
    // lchown() above likewise touches the link and not its target.
    if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
        for (const QString& entry : QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            chownTree(QDir(path).filePath(entry), user);
}

} // namespace

PrivateServer::PrivateServer() : m_root(QDir::tempPath() + "/tarnwell-fbroot-XXXXXX") {}

PrivateServer::~PrivateServer() {
    // The server ends while its root folder still exists; m_root removes the folder afterwards.
    kill();
}

bool PrivateServer::prepareRoot() {
    if (m_prepared)
        return true;
    if (!QFileInfo(kServerBinary).isExecutable() || !QFileInfo(kInstallRoot).isDir()) {
        m_error = QStringLiteral("no Firebird server installed here");
        return false;
    }
    const QDir root(m_root.path());
    const QString security = root.filePath("security3.fdb");
    if (!QFile::copy(kSecurityDatabase, security)) {
        m_error = QStringLiteral("cannot copy the security database ") + kSecurityDatabase;
        return false;
    }
    // Owner rights are enough, because chownTree() below hands the copy to the account the server
    // runs as.
    QFile::setPermissions(security, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Links and not copies: the server looks for these under its root, while the configuration,
    // locks and databases beside them stay private to this object.
    for (const char* item : {"plugins", "intl", "lib", "UDF", "firebird.msg", "plugins.conf"})
        QFile::link(QDir(kInstallRoot).filePath(item), root.filePath(item));
    root.mkpath("lock");
    root.mkpath("db");
    m_port = freePort();
    // The SecurityDatabase setting and the security.db alias both lead to the copy, so accounts
    // changed on this server leave the system's database alone.
    const bool ok =
        writeText(root.filePath("firebird.conf"),
                  QStringLiteral("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\n"
                                 "SecurityDatabase = %2\nUdfAccess = None\n")
                      .arg(m_port)
                      .arg(security)) &&
        writeText(root.filePath("databases.conf"),
                  QStringLiteral("security.db = %1\n{\n  RemoteAccess = false\n}\n").arg(security));
    if (!ok || m_port == 0) {
        m_error = QStringLiteral("cannot write the server's configuration");
        return false;
    }
    // The hex digits of Qt's flags stand for owner, user, group and other: 0x7755 is rwxr-xr-x,
    // 0x7777 is rwxrwxrwx.
    QFile::setPermissions(root.path(), QFileDevice::Permissions(0x7755));
    QFile::setPermissions(databaseDir(), QFileDevice::Permissions(0x7777));
    // Comes after the last file is written, since anything created later would still belong to the
    // user running the test.
    chownTree(root.path(), serverUser());
    m_prepared = true;
    return true;
}

bool PrivateServer::start() {
    if (isRunning())
        return true;
    if (!prepareRoot())
        return false;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FIREBIRD", m_root.path());
    env.insert("FIREBIRD_LOCK", QDir(m_root.path()).filePath("lock"));
    m_process.setProcessEnvironment(env);
    m_process.setWorkingDirectory(m_root.path());
    // Error output joins standard output, so the readAll() in the failure message below catches
    // both.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // setpriv changes the user and execs the server in the same process, so the
    // process id stays the server's.
    if (const passwd* user = serverUser())
        m_process.start(QStringLiteral("setpriv"),
                        {QStringLiteral("--reuid=") + QString::fromLocal8Bit(user->pw_name),
                         QStringLiteral("--regid=%1").arg(user->pw_gid),
                         QStringLiteral("--init-groups"), kServerBinary});
    else
        m_process.start(kServerBinary, {});
    if (!m_process.waitForStarted(5000)) {
        m_error = QStringLiteral("the server did not start: ") + m_process.errorString();
        return false;
    }
    // Nothing tells when the server listens: its port is tried until it answers
    // or the process has ended.
    if (QTest::qWaitFor([this] { return m_process.state() != QProcess::Running || listening(); },
                        5000) &&
        m_process.state() == QProcess::Running)
        return true;
    // Reached when five seconds pass without an answer or the process ends early. In the second
    // case kill() finds nothing running and returns at once.
    m_error = QStringLiteral("the server did not listen on port %1: %2")
                  .arg(m_port)
                  .arg(QString::fromLocal8Bit(m_process.readAll()));
    kill();
    return false;
}

void PrivateServer::kill() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    // QProcess changes its state only when it notices the exit. Without this wait isRunning()
    // could still be true, and a start() right after would return true without launching anything.
    m_process.waitForFinished(10000);
}

bool PrivateServer::isRunning() const {
    return m_process.state() == QProcess::Running;
}

bool PrivateServer::listening() const {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, quint16(m_port));
    return socket.waitForConnected(200);
}

QString PrivateServer::databaseDir() const {
    return QDir(m_root.path()).filePath("db");
}

QString PrivateServer::connectPath(const QString& file) const {
    return QStringLiteral("127.0.0.1/%1:%2").arg(m_port).arg(file);
}

} // namespace tarnwell::test
