/*
 * Converts between Firebird message buffers and Qt values. For results, describe records where
 * each column lies in a row, messageValue uses that to test for NULL and find the bytes, and
 * toVariant turns them into a typed value; toText gives a text form that keeps the exact decimals.
 * For parameters, buildInput writes most values as VARCHAR text and leaves the conversion to the
 * server, while blobs are stored first and passed by id. Blob contents are read and written
 * through the attachment and the transaction given.
 */
#include "db/FbValues.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cstring>

using namespace Firebird;

namespace tarnwell::detail {

namespace {

// Copies the bytes out instead of casting the pointer, since p need not be aligned for T.
template <typename T> T load(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Places the decimal point by text, so no digit is lost to floating point. For -5 with scale -2
// the digits "5" are padded to "005", the point goes in at 1 to give "0.05", and the sign makes
// "-0.05". A positive scale appends zeros: 12 with scale 2 gives "1200".
QString scaledText(qint64 value, int scale) {
    if (scale >= 0) {
        QString s = QString::number(value);
        return scale > 0 ? s + QString(scale, QLatin1Char('0')) : s;
    }
    const bool negative = value < 0;
    // Work on the unsigned magnitude so the smallest bigint prints too.
    quint64 mag = negative ? quint64(0) - quint64(value) : quint64(value);
    QString digits = QString::number(mag);
    const int places = -scale;
    if (digits.size() <= places)
        digits = QString(places - digits.size() + 1, QLatin1Char('0')) + digits;
    digits.insert(digits.size() - places, QLatin1Char('.'));
    return negative ? QLatin1Char('-') + digits : digits;
}

// Firebird counts days from 17 November 1858, which is Julian day 2400001, so a stored 0 gives
// that date.
QDate toDate(ISC_DATE d) {
    return QDate::fromJulianDay(qint64(d) + 2400001);
}

// The value counts ten-thousandths of a second since midnight. For 451234567 the fraction is 4567
// and 45123 seconds remain, which gives "12:32:03.4567".
QString timeText(ISC_TIME t) {
    const unsigned fraction = t % 10000;
    t /= 10000;
    return QStringLiteral("%1:%2:%3.%4")
        .arg(t / 3600, 2, 10, QLatin1Char('0'))
        .arg((t / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(t % 60, 2, 10, QLatin1Char('0'))
        .arg(fraction, 4, 10, QLatin1Char('0'));
}

// QTime holds milliseconds, so the fourth decimal is cut off: 451234567 becomes 12:32:03.456.
// timeText keeps it.
QTime toTime(ISC_TIME t) {
    return QTime::fromMSecsSinceStartOfDay(int(t / 10));
}

QByteArray readBlob(Connection& c, const char* id, ITransaction* tra) {
    // Rows kept from a lost connection have no transaction to read their blobs in.
    if (!c.att || !tra)
        throw EIBError(QStringLiteral("Database not connected"));
    ISC_QUAD quad;
    std::memcpy(&quad, id, sizeof quad);
    IBlob* blob = c.att->openBlob(&c.status, tra, &quad, 0, nullptr);
    QByteArray data;
    char buffer[65535];
    try {
        for (;;) {
            unsigned got = 0;
            // A segment longer than the buffer arrives in pieces over several calls, so a partial
            // result is appended like a full one and only RESULT_NO_DATA ends the loop.
            const int rc = blob->getSegment(&c.status, sizeof buffer, buffer, &got);
            if (rc == IStatus::RESULT_NO_DATA)
                break;
            data.append(buffer, int(got));
        }
        // A successful close also releases the blob interface; the handler below releases it when
        // reading or closing throws.
        blob->close(&c.status);
    } catch (...) {
        blob->release();
        throw;
    }
    return data;
}

} // namespace

std::vector<ColumnDesc> describe(Connection& c, IMessageMetadata* meta) {
    std::vector<ColumnDesc> out;
    const unsigned n = meta->getCount(&c.status);
    out.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
        ColumnDesc d;
        // The lowest bit of a type code only says that the column is nullable. Clearing it lets
        // the switches compare with the plain SQL_ constants, so 449 becomes SQL_VARYING, 448.
        d.type = meta->getType(&c.status, i) & ~1u;
        d.length = meta->getLength(&c.status, i);
        d.offset = meta->getOffset(&c.status, i);
        d.nullOffset = meta->getNullOffset(&c.status, i);
        d.scale = meta->getScale(&c.status, i);
        d.subType = meta->getSubType(&c.status, i);
        d.charSet = int(meta->getCharSet(&c.status, i));
        out.push_back(d);
    }
    return out;
}

FieldInfo fieldInfo(Connection& c, IMessageMetadata* meta, unsigned i, const ColumnDesc& d) {
    FieldInfo f;
    // The character set id 4 counts only when the connection has no codec of its own: decode then
    // uses the columnCodecs entry for 4, or UTF-8 when there is none.
    f.name =
        c.decode(meta->getAlias(&c.status, i), int(std::strlen(meta->getAlias(&c.status, i))), 4);
    f.relation = c.decode(meta->getRelation(&c.status, i),
                          int(std::strlen(meta->getRelation(&c.status, i))), 4);
    f.origin =
        c.decode(meta->getField(&c.status, i), int(std::strlen(meta->getField(&c.status, i))), 4);
    f.sqlType = int(d.type);
    f.subType = d.subType;
    f.length = int(d.length);
    f.scale = d.scale;
    f.charSet = d.charSet;
    f.nullable = meta->isNullable(&c.status, i);
    switch (d.type) {
    case SQL_TEXT:
    case SQL_VARYING:
        f.kind = FieldKind::String;
        break;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // NUMERIC and DECIMAL columns arrive as integers with a negative scale, so the scale alone
        // tells them from true integers here.
        f.kind = d.scale < 0 ? FieldKind::Numeric : FieldKind::Integer;
        break;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        f.kind = FieldKind::Float;
        break;
    case SQL_TYPE_DATE:
        f.kind = FieldKind::Date;
        break;
    case SQL_TYPE_TIME:
        f.kind = FieldKind::Time;
        break;
    case SQL_TIMESTAMP:
        f.kind = FieldKind::DateTime;
        break;
    case SQL_BOOLEAN:
        f.kind = FieldKind::Boolean;
        break;
    case SQL_BLOB:
        // Subtype 1 is a text blob; any other subtype is handled as binary.
        f.kind = d.subType == 1 ? FieldKind::Memo : FieldKind::Blob;
        break;
    default:
        f.kind = FieldKind::Other;
    }
    return f;
}

// Gives the typed value of bytes already known not to be NULL. length counts for text and for the
// hex fallback; the fixed-size types read their own size from p.
QVariant toVariant(Connection& c, const ColumnDesc& d, const char* p, int length,
                   ITransaction* tra) {
    switch (d.type) {
    case SQL_TEXT:
    case SQL_VARYING:
        return c.decode(p, length, d.charSet);
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        const qint64 v = d.type == SQL_SHORT  ? load<qint16>(p)
                         : d.type == SQL_LONG ? load<qint32>(p)
                                              : load<qint64>(p);
        if (d.scale == 0)
            return v;
        // 12345 with scale -2 is divided twice to give 123.45. The result is a double, so a bigint
        // with more than about 15 digits can be rounded; toText avoids this by way of scaledText.
        double f = double(v);
        for (int i = 0; i < -d.scale; ++i)
            f /= 10;
        return f;
    }
    case SQL_FLOAT:
        return double(load<float>(p));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return load<double>(p);
    case SQL_TYPE_DATE:
        return toDate(load<ISC_DATE>(p));
    case SQL_TYPE_TIME:
        return toTime(load<ISC_TIME>(p));
    case SQL_TIMESTAMP: {
        const ISC_TIMESTAMP ts = load<ISC_TIMESTAMP>(p);
        return QDateTime(toDate(ts.timestamp_date), toTime(ts.timestamp_time));
    }
    case SQL_BOOLEAN:
        return *p != 0;
    case SQL_BLOB: {
        // The message holds only the blob's id, so the whole content is fetched here, with further
        // client calls for each blob value.
        const QByteArray bytes = readBlob(c, p, tra);
        if (d.subType == 1)
            return c.decode(bytes.constData(), int(bytes.size()), d.charSet);
        return bytes;
    }
    case SQL_NULL:
        return {};
    default:
        // Types without a case above are shown as hex digits: the bytes 0A FF give "0aff".
        return QString::fromLatin1(QByteArray(p, length).toHex());
    }
}

// Differs from toVariant where a typed value would lose or add digits: scaled integers stay exact
// and times keep four decimals. Text columns have no case here and reach toVariant through the
// default.
QString toText(Connection& c, const ColumnDesc& d, const char* p, int length, ITransaction* tra) {
    switch (d.type) {
    case SQL_SHORT:
        return scaledText(load<qint16>(p), d.scale);
    case SQL_LONG:
        return scaledText(load<qint32>(p), d.scale);
    case SQL_INT64:
        return scaledText(load<qint64>(p), d.scale);
    case SQL_FLOAT:
        // Seven digits are about what a float holds; printing more would show 0.1 as 0.1000000015.
        // The same reason limits doubles to 15.
        return QString::number(double(load<float>(p)), 'g', 7);
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return QString::number(load<double>(p), 'g', 15);
    case SQL_TYPE_DATE:
        return toDate(load<ISC_DATE>(p)).toString(Qt::ISODate);
    case SQL_TYPE_TIME:
        return timeText(load<ISC_TIME>(p));
    case SQL_TIMESTAMP: {
        const ISC_TIMESTAMP ts = load<ISC_TIMESTAMP>(p);
        return toDate(ts.timestamp_date).toString(Qt::ISODate) + QLatin1Char(' ') +
               timeText(ts.timestamp_time);
    }
    case SQL_BOOLEAN:
        return *p ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case SQL_BLOB: {
        const QByteArray bytes = readBlob(c, p, tra);
        if (d.subType == 1)
            return c.decode(bytes.constData(), int(bytes.size()), d.charSet);
        return QString::fromLatin1(bytes);
    }
    default:
        return toVariant(c, d, p, length, tra).toString();
    }
}

QVariant messageValue(Connection& c, const ColumnDesc& d, const unsigned char* msg,
                      ITransaction* tra) {
    // The null indicator is a short stored apart from the value, and nonzero means NULL. It has to
    // be tested first because the value bytes mean nothing then.
    if (load<short>(reinterpret_cast<const char*>(msg + d.nullOffset)))
        return {};
    const char* p = reinterpret_cast<const char*>(msg + d.offset);
    int length = int(d.length);
    // A VARCHAR starts with a two-byte length followed by its bytes; d.length is only the declared
    // maximum. CHAR has no such prefix, and its padding is cut unless the column is OCTETS (1),
    // where a trailing 0x20 can be data.
    if (d.type == SQL_VARYING) {
        length = load<quint16>(p);
        p += 2;
    } else if (d.type == SQL_TEXT && d.charSet != 1) {
        // CHAR comes padded to its width in bytes (a UTF8 name to 124): blanks
        // are skipped eight at a time.
        constexpr quint64 kBlanks = 0x2020202020202020ull;
        // "AB" padded to 20 bytes goes from 20 to 12 to 4 in this loop, and the next one takes it
        // from 4 to 2.
        while (length >= 8 && load<quint64>(p + length - 8) == kBlanks)
            length -= 8;
        while (length > 0 && p[length - 1] == ' ')
            --length;
    }
    return toVariant(c, d, p, length, tra);
}

namespace {

// Gives the bytes a parameter is sent as. Byte arrays pass unchanged, and only the default case
// depends on the character set, since the other forms are plain ASCII.
QByteArray paramBytes(Connection& c, const QVariant& v, int charSet) {
    switch (v.typeId()) {
    case QMetaType::QByteArray:
        return v.toByteArray();
    case QMetaType::Bool:
        return v.toBool() ? "TRUE" : "FALSE";
    case QMetaType::Double:
    case QMetaType::Float:
        // Seventeen significant digits are enough for a double to be read back as the same value.
        return QByteArray::number(v.toDouble(), 'g', 17);
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
    default:
        return c.encodeFor(v.toString(), charSet);
    }
}

} // namespace

void buildInput(Connection& c, IStatement* stmt, ITransaction* tra, const QVariantList& params,
                InputMessage& out) {
    // No values: no input message. Asking for the statement's input description
    // costs the embedded engine a good share of a short statement's run.
    if (params.isEmpty())
        return;
    IMessageMetadata* in = stmt->getInputMetadata(&c.status);
    const unsigned n = in->getCount(&c.status);
    if (n == 0) {
        // The description is handed over to out instead of being released, and the buffer stays as
        // it was.
        out.meta = in;
        return;
    }
    std::vector<QByteArray> bytes(n);
    std::vector<bool> isNull(n), isBlob(n);
    IMetadataBuilder* b = in->getBuilder(&c.status);
    try {
        for (unsigned i = 0; i < n; ++i) {
            // value() returns an invalid QVariant past the end of the list, so missing trailing
            // parameters are sent as NULL and surplus ones are ignored.
            const QVariant v = params.value(int(i));
            isNull[i] = !v.isValid() || v.isNull();
            const unsigned type = in->getType(&c.status, i) & ~1u;
            isBlob[i] = type == SQL_BLOB;
            if (!isNull[i])
                bytes[i] = paramBytes(c, v, int(in->getCharSet(&c.status, i)));
            // A blob keeps its described type, because its slot in the message takes an id and not
            // text; the length limit below does not apply to it.
            if (isBlob[i])
                continue;
            // The limit also keeps the size within the two-byte length prefix written further
            // down.
            if (bytes[i].size() > 32765)
                throw EIBError(
                    QStringLiteral("Parameter %1 is longer than 32765 bytes").arg(i + 1));
            const bool text = type == SQL_TEXT || type == SQL_VARYING;
            // The added 1 marks the parameter as nullable. Each one is described as VARCHAR just
            // long enough for its value, with at least 1 byte so that an empty or NULL value still
            // has a valid length.
            b->setType(&c.status, i, SQL_VARYING + 1);
            b->setLength(&c.status, i, unsigned(qMax<qsizetype>(1, bytes[i].size())));
            b->setScale(&c.status, i, 0);
            b->setSubType(&c.status, i, 0);
            // Text columns keep the character set they were described with, which is the one
            // paramBytes was given.
            if (!text)
                b->setCharSet(&c.status, i, 0);
        }
        out.meta = b->getMetadata(&c.status);
        b->release();
    } catch (...) {
        // On failure both interfaces are released here; on success the builder goes right after
        // getMetadata and the input description after this block.
        b->release();
        in->release();
        throw;
    }
    in->release();
    // Sizes and offsets must come from the rebuilt description, since the changed types and
    // lengths move the fields. Zero filling leaves the value bytes of a NULL parameter defined.
    out.buffer.assign(out.meta->getMessageLength(&c.status), 0);
    for (unsigned i = 0; i < n; ++i) {
        unsigned char* nullp = out.buffer.data() + out.meta->getNullOffset(&c.status, i);
        const short nullFlag = isNull[i] ? -1 : 0;
        std::memcpy(nullp, &nullFlag, sizeof nullFlag);
        if (isNull[i])
            continue;
        unsigned char* p = out.buffer.data() + out.meta->getOffset(&c.status, i);
        if (isBlob[i]) {
            ISC_QUAD id;
            // A new blob belongs to the transaction it was created in until a row refers to it, so
            // the statement has to be executed in this same tra.
            IBlob* blob = c.att->createBlob(&c.status, tra, &id, 0, nullptr);
            try {
                // 70000 bytes go out as segments of 32768, 32768 and 4464. An empty value writes
                // no segment and gives an empty blob, which is not the same as NULL.
                for (qsizetype at = 0; at < bytes[i].size(); at += 32768) {
                    const qsizetype len = qMin<qsizetype>(32768, bytes[i].size() - at);
                    blob->putSegment(&c.status, unsigned(len), bytes[i].constData() + at);
                }
                blob->close(&c.status);
            } catch (...) {
                blob->release();
                throw;
            }
            // The id is copied only after close has succeeded, so the message never refers to a
            // half-written blob.
            std::memcpy(p, &id, sizeof id);
        } else {
            // The same layout messageValue reads: a two-byte length, then the bytes without a
            // terminator.
            const quint16 len = quint16(bytes[i].size());
            std::memcpy(p, &len, sizeof len);
            std::memcpy(p + 2, bytes[i].constData(), len);
        }
    }
}

} // namespace tarnwell::detail
