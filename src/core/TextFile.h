#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class QFileDevice;

namespace tarnwell {

// Writes all the bytes, going on after a short write, so that a failure leaves
// the system's reason ("No space left on device") in the file's errorString()
// rather than "Unknown error". False when not everything was written.
bool writeAllBytes(QFileDevice& file, const char* data, qint64 size);
inline bool writeAllBytes(QFileDevice& file, const QByteArray& bytes) {
    return writeAllBytes(file, bytes.constData(), bytes.size());
}

// How a text file's bytes map to text: an encoding name the string converters
// know ("UTF-8", "windows-1252", ...) and whether the file starts with a byte
// order mark.
struct TextEncoding {
    QString name = QStringLiteral("UTF-8");
    bool byteOrderMark = false;
    bool isUtf8() const;
    bool operator==(const TextEncoding&) const = default;
};

// The system's 8-bit encoding, used for files that are not valid UTF-8: the
// locale's when it is not UTF-8, else windows-1252 (ISO-8859-1 where that is
// not available).
TextEncoding eightBitEncoding();

// A byte order mark's encoding; else UTF-8 when the bytes are valid UTF-8,
// else eightBitEncoding(). Nothing is ever decoded into U+FFFD.
TextEncoding detectTextEncoding(const QByteArray& bytes);
QString decodeText(const QByteArray& bytes, const TextEncoding& encoding);
// The bytes of text in the encoding (with its byte order mark); nothing when
// a character cannot be written in it.
std::optional<QByteArray> encodeText(const QString& text, const TextEncoding& encoding);

// Every Open From File and Save To File reads and writes through these.
struct TextFileContents {
    QString text;
    TextEncoding encoding;
};
// False with the reason in *error when the file cannot be read.
bool readTextFile(const QString& fileName, TextFileContents* contents, QString* error);
// Writes the whole file at once (the old one stays until the new one is
// complete). False with the reason when it cannot be written or a character
// does not exist in the encoding.
bool writeTextFile(const QString& fileName, const QString& text, const TextEncoding& encoding,
                   QString* error);

} // namespace tarnwell
