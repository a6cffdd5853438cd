#pragma once

// Private to the access layer: the Firebird client's interfaces behind IBDatabase,
// IBDataSet and CatalogueReader. Nothing outside src/projects includes this file.

#include "db/IBError.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <firebird/Interface.h>
#include <memory>

namespace tarnwell::detail {

Firebird::IMaster* master();
Firebird::IUtil* util();

// The server's formatted text, SQL code and first error code of a status vector.
EIBError toError(const Firebird::IStatus* status);
// True for the error codes that mean the attachment is gone.
bool isConnectionLost(long gdsCode);

// Codec name for a Firebird character set name; "" for NONE / unknown.
QByteArray codecForCharset(const QString& firebirdName);

struct Connection {
    Firebird::IStatus* rawStatus = nullptr;
    Firebird::ThrowStatusWrapper status{nullptr};
    Firebird::IAttachment* att = nullptr;
    Firebird::ITransaction* readTra = nullptr;  // read-only read committed: cursors, catalogue
    Firebird::ITransaction* writeTra = nullptr; // read-write read committed: every execute
    QString charSet;                            // connection charset ("" = NONE)
    int dialect = 3;
    // Column charset id -> codec name, used when the connection charset is NONE.
    QHash<int, QByteArray> columnCodecs;

    Connection();
    ~Connection();

    // Statement text in the connection character set (NONE: the database's default).
    QByteArray encode(const QString& text) const;
    // A parameter value for a column of the given character set.
    QByteArray encodeFor(const QString& text, int columnCharSet) const;
    // NONE only: the database's default character set, for statement text.
    void setNoneTextCodec(const QByteArray& codec) { m_noneCodec = codec; }
    // Text from the server: by the connection charset, or (NONE) by the column's own.
    QString decode(const char* data, int length, int columnCharSet) const;

    // Commits the effects of an executed statement, keeping cursors open.
    void commitWork();
    // Rolls a transaction back, or releases it when that fails too; null does nothing.
    void dropTransaction(Firebird::ITransaction* tra);
    // Drops a write transaction whose commit failed and starts a fresh one.
    void resetWork();
    void startTransactions();
    // A read-only read-committed transaction like the one cursors read in.
    Firebird::ITransaction* startReadTransaction();
    // Ends the read-only transaction and starts a fresh one: a table read in it stays
    // in use until it ends, so a drop or alter of the table would be refused. On
    // failure the old one stays (the statement then reports what holds the table).
    void renewReadTransaction();
    // A read-write read-committed transaction like the work transaction.
    Firebird::ITransaction* startWriteTransaction();
    // Releases every interface without talking to the server (connection lost).
    void abandon();

private:
    QByteArray m_codec;     // for the connection charset
    QByteArray m_noneCodec; // statement text when the connection charset is NONE
};

} // namespace tarnwell::detail
