/*
 * Wraps the Firebird client for one attachment: error translation, text conversion and the two
 * long-lived transactions. startTransactions needs att and charSet set first; it settles m_codec,
 * which encode, encodeFor and decode then consult, and opens readTra and writeTra. Client calls
 * report failure by throwing FbException through the shared status wrapper, so the methods that
 * replace or drop a transaction are ordered to leave usable pointers behind when a call throws.
 */
#include "db/FbGlue.h"

#include <QMap>
#include <ibase.h>
#include <mutex>

using namespace Firebird;

namespace tarnwell::detail {

IMaster* master() {
    return fb_get_master_interface();
}
IUtil* util() {
    return master()->getUtilInterface();
}

EIBError toError(const IStatus* status) {
    char buffer[8192];
    util()->formatStatus(buffer, sizeof buffer, const_cast<IStatus*>(status));
    const ISC_STATUS* vector = const_cast<IStatus*>(status)->getErrors();
    const long sqlCode = isc_sqlcode(vector);
    // The vector is a list of tag and value pairs; the second element is an error code only when
    // the first is isc_arg_gds, otherwise 0 is reported.
    const long gds = (vector[0] == isc_arg_gds) ? long(vector[1]) : 0;
    return EIBError(QString::fromUtf8(buffer), int(sqlCode), gds);
}

bool isConnectionLost(long gds) {
    switch (gds) {
    case isc_network_error:
    case isc_net_read_err:
    case isc_net_write_err:
    case isc_lost_db_connection:
    case isc_conn_lost:
    case isc_shutdown:
    case isc_att_shutdown:
    case 335544324L: // isc_bad_db_handle
        return true;
    default:
        return false;
    }
}

// Looks in the table first, then rewrites the known prefixes: WIN1252 gives windows-1252, DOS850
// gives IBM850 and ISO8859_2 gives ISO-8859-2. OCTETS maps to ISO-8859-1 because that codec turns
// each byte into the character of the same number and back.
QByteArray codecForCharset(const QString& firebirdName) {
    static const QMap<QString, QByteArray> fixed = {
        {"UTF8", "UTF-8"},
        {"UNICODE_FSS", "UTF-8"},
        {"OCTETS", "ISO-8859-1"},
        {"ASCII", "ISO-8859-1"},
        {"SJIS_0208", "Shift_JIS"},
        {"EUCJ_0208", "EUC-JP"},
        {"KOI8R", "KOI8-R"},
        {"KOI8U", "KOI8-U"},
        {"BIG_5", "Big5"},
        {"GB_2312", "GB2312"},
        {"GBK", "GBK"},
        {"GB18030", "GB18030"},
        {"KSC_5601", "EUC-KR"},
        {"TIS620", "TIS-620"},
        {"CP943C", "ibm-943_P15A-2003"},
        {"CYRL", "IBM866"},
    };
    const QString name = firebirdName.trimmed().toUpper();
    if (fixed.contains(name))
        return fixed.value(name);
    if (name.startsWith("WIN"))
        return "windows-" + name.mid(3).toLatin1();
    if (name.startsWith("DOS"))
        return "IBM" + name.mid(3).toLatin1();
    if (name.startsWith("ISO8859_"))
        return "ISO-8859-" + name.mid(8).toLatin1();
    return {};
}

namespace {

// Stateless decoders/encoders are costly to open (ICU); keep one per codec.
QStringDecoder& decoderFor(const QByteArray& codec) {
    // One map per thread means no locking, and the returned reference stays valid because std::map
    // does not move its elements on insertion.
    thread_local std::map<QByteArray, QStringDecoder> decoders;
    auto it = decoders.find(codec);
    if (it == decoders.end())
        it = decoders
                 .emplace(codec,
                          QStringDecoder(codec.constData(), QStringConverter::Flag::Stateless))
                 .first;
    return it->second;
}

QStringEncoder& encoderFor(const QByteArray& codec) {
    thread_local std::map<QByteArray, QStringEncoder> encoders;
    auto it = encoders.find(codec);
    if (it == encoders.end())
        it = encoders
                 .emplace(codec,
                          QStringEncoder(codec.constData(), QStringConverter::Flag::Stateless))
                 .first;
    return it->second;
}

QString decodeWith(const QByteArray& codec, const char* data, int length) {
    if (codec.isEmpty() || codec == "UTF-8")
        return QString::fromUtf8(data, length);
    if (codec == "ISO-8859-1")
        return QString::fromLatin1(data, length);
    QStringDecoder& d = decoderFor(codec);
    // A codec that cannot be opened falls back to Latin-1, which still yields one character per
    // byte.
    if (!d.isValid())
        return QString::fromLatin1(data, length);
    return d.decode(QByteArrayView(data, length));
}

} // namespace

// rawStatus is declared before status, so it is initialised first and the wrapper can take it.
Connection::Connection() : rawStatus(master()->getStatus()), status(rawStatus) {}

Connection::~Connection() {
    if (rawStatus)
        rawStatus->dispose();
}

namespace {

QByteArray encodeWith(const QByteArray& codec, const QString& text) {
    if (codec.isEmpty() || codec == "UTF-8")
        return text.toUtf8();
    if (codec == "ISO-8859-1")
        return text.toLatin1();
    QStringEncoder& e = encoderFor(codec);
    if (!e.isValid())
        return text.toUtf8();
    return e.encode(text);
}

} // namespace

QByteArray Connection::encode(const QString& text) const {
    return encodeWith(m_codec.isEmpty() ? m_noneCodec : m_codec, text);
}

// A connection codec wins over the column's character set. Without one, OCTETS (1) takes the
// characters as bytes, other ids use columnCodecs, and an id not in that map uses m_noneCodec.
QByteArray Connection::encodeFor(const QString& text, int columnCharSet) const {
    if (!m_codec.isEmpty())
        return encodeWith(m_codec, text);
    if (columnCharSet == 1)
        return text.toLatin1();
    return encodeWith(columnCodecs.value(columnCharSet, m_noneCodec), text);
}

QString Connection::decode(const char* data, int length, int columnCharSet) const {
    if (columnCharSet == 1) // OCTETS: bytes as they are
        return QString::fromLatin1(data, length);
    if (!m_codec.isEmpty())
        return decodeWith(m_codec, data, length);
    // An id not in the map gives an empty codec, which decodeWith reads as UTF-8.
    return decodeWith(columnCodecs.value(columnCharSet), data, length);
}

void Connection::startTransactions() {
    m_codec = codecForCharset(charSet);
    // A named character set with no known codec is treated as UTF-8. An empty name or NONE leaves
    // m_codec empty, which is what switches encodeFor and decode to the column's own set.
    if (m_codec.isEmpty() && !charSet.isEmpty() && charSet.toUpper() != "NONE")
        m_codec = "UTF-8";
    readTra = startReadTransaction();
    writeTra = startWriteTransaction();
}

ITransaction* Connection::startReadTransaction() {
    // With rec_version a reader gets the last committed version of a row even while another
    // transaction has a newer one pending; nowait reports a lock conflict at once instead of
    // blocking.
    const unsigned char readTpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                     isc_tpb_rec_version, isc_tpb_nowait};
    return att->startTransaction(&status, sizeof readTpb, readTpb);
}

void Connection::renewReadTransaction() {
    ITransaction* fresh = nullptr;
    try {
        // The new transaction is started before the old one is committed, so readTra is replaced
        // only when both calls succeed. If the start itself threw, fresh is still null and
        // dropping it does nothing.
        fresh = startReadTransaction();
        readTra->commit(&status);
        readTra = fresh;
    } catch (const FbException&) {
        dropTransaction(fresh);
    }
}

ITransaction* Connection::startWriteTransaction() {
    const unsigned char writeTpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                      isc_tpb_rec_version, isc_tpb_nowait};
    return att->startTransaction(&status, sizeof writeTpb, writeTpb);
}

void Connection::commitWork() {
    // Retaining keeps the same transaction object alive, so writeTra serves the next statement
    // without being restarted.
    writeTra->commitRetaining(&status);
}

void Connection::dropTransaction(ITransaction* tra) {
    if (!tra)
        return;
    try {
        // A successful rollback releases the interface itself; only a failed one leaves the
        // reference to be released here.
        tra->rollback(&status);
    } catch (const FbException&) {
        tra->release();
    }
}

void Connection::resetWork() {
    dropTransaction(writeTra);
    // Cleared before the restart, so a start that throws leaves null rather than a pointer to the
    // dropped transaction.
    writeTra = nullptr;
    writeTra = startWriteTransaction();
}

void Connection::abandon() {
    if (readTra)
        readTra->release();
    if (writeTra)
        writeTra->release();
    if (att)
        att->release();
    // With the pointers cleared, a second call finds nothing to release, and readBlob sees a null
    // att and refuses to read.
    readTra = writeTra = nullptr;
    att = nullptr;
}

} // namespace tarnwell::detail
