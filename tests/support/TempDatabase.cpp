/*
 * Creates throwaway Firebird databases and runs SQL on them through the client library's object
 * interface. Each operation opens a Session of its own, whose destructor detaches, so no
 * connection stays open between calls. The constructor keeps a Firebird error in m_error for
 * isValid(), while exec() and queryValue() turn one into std::runtime_error. On the server,
 * connectPath() carries the host and SYSDBA's password is sent; the embedded engine gets the plain
 * path and no password.
 */
#include "TempDatabase.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <firebird/Interface.h>
#include <ibase.h>
#include <stdexcept>

using namespace Firebird;

namespace tarnwell::test {

namespace {

IMaster* master() {
    return fb_get_master_interface();
}

QString formatStatus(IStatus* status) {
    char buffer[4096];
    master()->getUtilInterface()->formatStatus(buffer, sizeof buffer, status);
    return QString::fromUtf8(buffer);
}

// Owns the status and attachment for one short piece of work.
struct Session {
    IStatus* raw = master()->getStatus();
    // Built from raw, so it must be declared after it. A call given this wrapper throws
    // FbException when it ends in an error, which is why no code below checks a status by hand.
    ThrowStatusWrapper status{raw};
    IAttachment* att = nullptr;

    // A successful detach() also releases the attachment, so release() is needed only when it
    // throws. The exception stops here because a destructor must not let it out. raw goes last, as
    // detach() still reports into it.
    ~Session() {
        if (att) {
            try {
                att->detach(&status);
            } catch (...) {
                att->release();
            }
        }
        raw->dispose();
    }

    // Builds the connection parameters; the caller disposes of the builder. A pageSize of 0, as
    // attach() passes, means an existing database and leaves out what applies only to creation.
    // The connection charset is UTF8 whatever the database's own is, and the toUtf8() and
    // fromUtf8() calls below rely on that.
    IXpbBuilder* dpb(const QString& user, const QString& password, const QString& charset,
                     int pageSize, int dialect) {
        IXpbBuilder* b =
            master()->getUtilInterface()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
        b->insertString(&status, isc_dpb_user_name, user.toUtf8().constData());
        if (!password.isEmpty())
            b->insertString(&status, isc_dpb_password, password.toUtf8().constData());
        b->insertString(&status, isc_dpb_lc_ctype, "UTF8");
        if (pageSize > 0) {
            b->insertInt(&status, isc_dpb_page_size, pageSize);
            b->insertInt(&status, isc_dpb_sql_dialect, dialect);
            if (!charset.isEmpty())
                b->insertString(&status, isc_dpb_set_db_charset, charset.toUtf8().constData());
        }
        return b;
    }

    // When attachDatabase() throws, att stays null and the destructor has nothing to detach.
    void attach(const QString& connectPath, const QString& user, const QString& password) {
        IXpbBuilder* b = dpb(user, password, {}, 0, 0);
        const QByteArray path = connectPath.toUtf8();
        att = master()->getDispatcher()->attachDatabase(
            &status, path.constData(), b->getBufferLength(&status), b->getBuffer(&status));
        b->dispose();
    }

    // Being noreturn, it lets queryValue() end in its handler without a return value.
    [[noreturn]] void rethrow(const FbException& e) {
        throw std::runtime_error(formatStatus(e.getStatus()).toStdString());
    }
};

// An empty password makes dpb() leave the parameter out.
QString serverPassword(bool onServer) {
    return onServer ? TestServer::sysdbaPassword() : QString();
}

} // namespace

TempDatabase::TempDatabase(const QString& fileName) : TempDatabase(fileName, Options()) {}

TempDatabase::TempDatabase(const QString& fileName, const Options& options)
    : m_dir(QDir::tempPath() + "/tarnwell-db-XXXXXX"), m_options(options) {
    if (options.onServer) {
        // The server runs as user firebird: give it a folder it can write.
        QFile::setPermissions(m_dir.path(), QFileDevice::Permissions(0x7777));
    }
    m_file = QDir(m_dir.path()).filePath(fileName);
    // This session ends with the constructor, so the new database is detached before a test opens
    // it.
    Session s;
    try {
        IXpbBuilder* b = s.dpb("SYSDBA", serverPassword(options.onServer), options.charset,
                               options.pageSize, options.dialect);
        // connectPath() reads m_options and m_file, so m_file has to be set before this point.
        const QByteArray path = connectPath().toUtf8();
        s.att = master()->getDispatcher()->createDatabase(
            &s.status, path.constData(), b->getBufferLength(&s.status), b->getBuffer(&s.status));
        b->dispose();
    } catch (const FbException& e) {
        m_error = formatStatus(e.getStatus());
    }
}

TempDatabase::~TempDatabase() {
    // The engine may still cache the file for a moment; dropping is best effort
    // and the temporary folder removes whatever is left.
    QFile::remove(m_file);
}

QString TempDatabase::filePath() const {
    return m_file;
}

QString TempDatabase::connectPath() const {
    return m_options.onServer ? TestServer::host() + ":" + m_file : m_file;
}

// Each statement is committed before the next starts, so an insert can use a table created just
// before it. If the third of five fails, the first two stay, the third is rolled back and the last
// two do not run.
void TempDatabase::exec(const QStringList& statements) const {
    Session s;
    try {
        s.attach(connectPath(), "SYSDBA", serverPassword(m_options.onServer));
        for (const QString& sql : statements) {
            ITransaction* tra = s.att->startTransaction(&s.status, 0, nullptr);
            try {
                s.att->execute(&s.status, tra, 0, sql.toUtf8().constData(), m_options.dialect,
                               nullptr, nullptr, nullptr, nullptr);
                tra->commit(&s.status);
            } catch (...) {
                tra->rollback(&s.status);
                throw;
            }
        }
    } catch (const FbException& e) {
        s.rethrow(e);
    }
}

void TempDatabase::exec(const QString& sql) const {
    exec(QStringList{sql});
}

QString TempDatabase::queryValue(const QString& sql) const {
    Session s;
    try {
        s.attach(connectPath(), "SYSDBA", serverPassword(m_options.onServer));
        ITransaction* tra = s.att->startTransaction(&s.status, 0, nullptr);
        // The cast gives any result type one buffer layout. "select count(*) from items" becomes
        // "select cast(v as varchar(8000)) from (select count(*) from items) as t(v)", so sql must
        // yield exactly one column and have no closing semicolon. 8000 characters of up to 4 bytes
        // make 32000 bytes, within Firebird's VARCHAR limit.
        const QString wrapped =
            QStringLiteral("select cast(v as varchar(8000)) from (%1) as t(v)").arg(sql);
        IStatement* stmt = s.att->prepare(&s.status, tra, 0, wrapped.toUtf8().constData(),
                                          m_options.dialect, IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata* meta = stmt->getOutputMetadata(&s.status);
        std::vector<unsigned char> buffer(meta->getMessageLength(&s.status));
        IResultSet* rs = stmt->openCursor(&s.status, tra, nullptr, nullptr, meta, 0);
        QString value;
        if (rs->fetchNext(&s.status, buffer.data()) == IStatus::RESULT_OK) {
            const auto* nullFlag =
                reinterpret_cast<const short*>(buffer.data() + meta->getNullOffset(&s.status, 0));
            if (!*nullFlag) {
                const unsigned char* at = buffer.data() + meta->getOffset(&s.status, 0);
                // A VARCHAR is a two-byte length followed by its text. The length counts bytes,
                // not characters: "é" has length 2 and decodes to one character.
                const unsigned short len = *reinterpret_cast<const unsigned short*>(at);
                value = QString::fromUtf8(reinterpret_cast<const char*>(at + 2), len);
            }
        }
        // close(), free() and commit() release their own interfaces when they succeed; only the
        // metadata needs a release() call.
        rs->close(&s.status);
        meta->release();
        stmt->free(&s.status);
        tra->commit(&s.status);
        return value;
    } catch (const FbException& e) {
        s.rethrow(e);
    }
}

// An empty password is left out of the parameters, so the attempt is made as if none had been
// given. On success the connection closes again on return.
QString tryAttach(const QString& connectPath, const QString& user, const QString& password) {
    Session s;
    try {
        s.attach(connectPath, user, password);
        return {};
    } catch (const FbException& e) {
        return formatStatus(e.getStatus());
    }
}

void shutdownFirebird() {
    // The client library takes no further work in this process afterwards, so call it once the
    // last connection is closed.
    fb_shutdown(0, fb_shutrsn_app_stopped);
}

} // namespace tarnwell::test
