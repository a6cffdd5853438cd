#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace tarnwell::test {

// A fresh Firebird database file in a temporary folder, created through the
// embedded engine (no server) and removed with the object. Statements run on a
// throwaway connection of its own, each in a transaction committed at once, so
// a test can build a schema without the program's own access layer.
class TempDatabase {
public:
    struct Options {
        int pageSize = 8192;
        QString charset = QStringLiteral("UTF8");
        int dialect = 3;
        // Create the file through the loopback server instead (TestServer).
        bool onServer = false;
    };

    explicit TempDatabase(const QString& fileName = QStringLiteral("test.fdb"));
    TempDatabase(const QString& fileName, const Options& options);
    ~TempDatabase();
    TempDatabase(const TempDatabase&) = delete;
    TempDatabase& operator=(const TempDatabase&) = delete;

    // The path as the program would open it: a plain file path, or
    // "127.0.0.1:/path" when created on the server.
    QString connectPath() const;
    QString filePath() const;
    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    // Runs each statement; throws std::runtime_error with the server's text.
    void exec(const QString& sql) const;
    void exec(const QStringList& statements) const;
    // The first column of the first row as text ("" for NULL or no row).
    QString queryValue(const QString& sql) const;

private:
    QTemporaryDir m_dir;
    Options m_options;
    QString m_file;
    QString m_error;
};

// Opens a connection with explicit credentials and returns "" on success or
// the server's message (used by login tests without the access layer).
QString tryAttach(const QString& connectPath, const QString& user, const QString& password);

} // namespace tarnwell::test
