#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace tarnwell::test {

// A Firebird server of the test's own on a free loopback port, so a test can
// stop it under a connection (as a crash would) and start it again without
// touching the shared server on 3050. It runs from a private root folder
// (configuration, lock files and a copy of the security database) as user
// firebird when the test runs as root, so file permissions apply to it.
class PrivateServer {
public:
    PrivateServer();
    ~PrivateServer();
    PrivateServer(const PrivateServer&) = delete;
    PrivateServer& operator=(const PrivateServer&) = delete;

    // Starts the server and waits until it listens; false with error() set when
    // it cannot run here (no server binary, no security database to copy).
    bool start();
    // Ends the server at once (SIGKILL, as a crash) and waits until it is gone.
    void kill();
    bool isRunning() const;
    QString error() const { return m_error; }

    // A folder the server may create databases in.
    QString databaseDir() const;
    // "127.0.0.1/<port>:" + file, the path the program opens.
    QString connectPath(const QString& file) const;
    int port() const { return m_port; }

private:
    bool prepareRoot();
    bool listening() const;

    QTemporaryDir m_root;
    QProcess m_process;
    int m_port = 0;
    bool m_prepared = false;
    QString m_error;
};

} // namespace tarnwell::test
