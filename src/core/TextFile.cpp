/*
 * Reads and writes text files while keeping track of their encoding. Reading takes the raw bytes,
 * lets detectTextEncoding choose an encoding and decodes with it; the encoding travels with the
 * text so that a later save can use the same one. Writing encodes the whole text in memory first
 * and passes the bytes to writeFileSafely.
 */
#include "core/TextFile.h"

#include "core/SafeFile.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#ifdef Q_OS_UNIX
#include <langinfo.h>
#endif

namespace tarnwell {

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

bool known(const QString& name) {
    return QStringDecoder(name.toLatin1().constData()).isValid();
}

} // namespace

bool TextEncoding::isUtf8() const {
    return name.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
}

TextEncoding eightBitEncoding() {
#ifdef Q_OS_WIN
    // The ANSI code page.
    return {QString::fromLatin1(QStringConverter::nameForEncoding(QStringConverter::System)),
            false};
#else
    QString locale;
#ifdef Q_OS_UNIX
    locale = QString::fromLatin1(nl_langinfo(CODESET));
#endif
    const QString upper = locale.toUpper();
    // ANSI_X3.4-1968 is the codeset name of the plain C locale, which is only ASCII, so it moves
    // on to windows-1252 like a UTF-8 locale does.
    if (!locale.isEmpty() && upper != QLatin1String("UTF-8") && upper != QLatin1String("UTF8") &&
        upper != QLatin1String("ANSI_X3.4-1968") && known(locale))
        return {locale, false};
    if (known(QStringLiteral("windows-1252")))
        return {QStringLiteral("windows-1252"), false};
    return {QStringLiteral("ISO-8859-1"), false};
#endif
}

TextEncoding detectTextEncoding(const QByteArray& bytes) {
    if (const auto bom = QStringConverter::encodingForData(bytes)) {
        // A UTF-8 answer counts only when the three mark bytes are really there; otherwise the
        // validity check below decides.
        if (*bom != QStringConverter::Utf8 || bytes.startsWith(kUtf8Bom))
            return {QString::fromLatin1(QStringConverter::nameForEncoding(*bom)), true};
    }
    // Stateless makes a sequence cut off at the end an error instead of keeping it for a next
    // call. The bytes of "caf" followed by E9 therefore fail here and go to the 8-bit encoding.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder only runs when its result becomes a string.
    const QString asUtf8 = utf8.decode(bytes);
    // Empty and pure ASCII input ends here too, as UTF-8 without a mark.
    if (!utf8.hasError())
        return {};
    return eightBitEncoding();
}

QString decodeText(const QByteArray& bytes, const TextEncoding& encoding) {
    QStringDecoder decoder(encoding.name.toLatin1().constData(),
                           QStringDecoder::Flag::ConvertInitialBom);
    // Latin-1 gives every byte a character, so an unknown encoding name still yields a text.
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    QString text = decoder.decode(bytes);
    // The decoder hands the byte order mark on as U+FEFF.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

std::optional<QByteArray> encodeText(const QString& text, const TextEncoding& encoding) {
    const QStringEncoder::Flags flags =
        encoding.byteOrderMark ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default;
    QStringEncoder encoder(encoding.name.toLatin1().constData(), flags);
    // Unlike decodeText there is no fallback: an unknown name fails, and writeTextFile reports it
    // like an unwritable character.
    if (!encoder.isValid())
        return std::nullopt;
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}

bool readTextFile(const QString& fileName, TextFileContents* contents, QString* error) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // Reached only after a complete read, so a failure leaves *contents as it was.
    contents->encoding = detectTextEncoding(bytes);
    contents->text = decodeText(bytes, contents->encoding);
    return true;
}

bool writeAllBytes(QFileDevice& file, const char* data, qint64 size) {
    qint64 done = 0;
    while (done < size) {
        const qint64 more = file.write(data + done, size - done);
        // Zero counts as failure as well, or the loop would never end. After 4 of 10 bytes, the
        // next pass offers 6 from data + 4.
        if (more <= 0)
            return false;
        done += more;
    }
    return true;
}

bool writeTextFile(const QString& fileName, const QString& text, const TextEncoding& encoding,
                   QString* error) {
    const std::optional<QByteArray> bytes = encodeText(text, encoding);
    if (!bytes) {
        if (error)
            *error = QStringLiteral("The text holds characters that cannot be written as %1.")
                         .arg(encoding.name);
        return false;
    }
    const QString problem = writeFileSafely(fileName, *bytes);
    if (!problem.isEmpty() && error)
        *error = problem;
    return problem.isEmpty();
}

} // namespace tarnwell
