/*
 * Runs one extraction: the catalogue is read into a Schema, a ScriptWriter turns it into SQL text,
 * and the text passes through a QTextStream and an EncodingDevice into a SafeFile that is
 * committed last. Table rows take a side path from DatabaseRowSource through ReportingRows.
 * Progress reports double as cancel points: reportProgress throws Cancelled, which unwinds through
 * the writer to the catch blocks in Extract. The outcome stays in m_resultMessage and m_leftOut,
 * which are cleared once the connection checks have passed.
 */
#include "extract/TIBMetaExtract.h"

#include "catalog/DatabaseCatalogue.h"
#include "catalog/SchemaReader.h"
#include "catalog/TableRowSource.h"
#include "core/SafeFile.h"
#include "db/BusyCursor.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"

#include <QDateTime>
#include <QIODevice>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextStream>
#include <memory>

namespace tarnwell {

namespace {

// Takes the UTF-16 a text stream writes and passes it on to a file in the script's
// encoding (the text stream itself knows only the Unicode ones and Latin-1).
class EncodingDevice : public QIODevice {
public:
    EncodingDevice(SafeFile* file, const QByteArray& codec)
        : m_file(file), m_encoder(codec.constData()) {
        open(QIODevice::WriteOnly);
    }
    bool isValid() const { return m_encoder.isValid(); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    // The decoder is kept between calls, so a surrogate pair split across two writes is completed
    // by the second. Success returns the UTF-16 length taken in, not the number of encoded bytes,
    // because that is what QIODevice counts; -1 turns into a bad status on the text stream, which
    // Extract checks.
    qint64 writeData(const char* data, qint64 length) override {
        const QString text = m_decoder.decode(QByteArrayView(data, length));
        const QByteArray bytes = m_encoder.encode(text);
        return m_file->write(bytes) ? length : -1;
    }

private:
    SafeFile* m_file;
    QStringDecoder m_decoder{QStringConverter::Utf16LE};
    QStringEncoder m_encoder;
};

QString fileProblem(const SafeFile& file) {
    return QStringLiteral("The script \"%1\" was not written: %2")
        .arg(file.fileName(), file.errorString());
}

// Brings both names compared in Extract to one form: " win1252" equals "WIN1252", and an empty
// name counts as NONE.
QString upperCharSet(const QString& name) {
    const QString n = name.trimmed().toUpper();
    return n.isEmpty() ? QStringLiteral("NONE") : n;
}

// Passes a table's rows on, reporting progress every few hundred of them so that a
// cancel need not wait for the end of a long table.
class ReportingRows : public TableRowSource {
public:
    ReportingRows(TableRowSource& rows, TMetaExtract& extract) : m_rows(rows), m_extract(extract) {}
    void forEachRow(const Table& table, const QStringList& columns, const RowFn& fn) override {
        qint64 n = 0;
        m_rows.forEachRow(table, columns, [&](const QStringList& literals) {
            fn(literals);
            // The count starts again for each table: 1200 rows report at 500 and 1000, 499 rows
            // not at all. The empty message repeats the last one.
            if (++n % 500 == 0)
                m_extract.reportProgress({});
        });
    }

private:
    TableRowSource& m_rows;
    TMetaExtract& m_extract;
};

} // namespace

QString TIBMetaExtract::leftOutText() const {
    if (m_leftOut.isEmpty())
        return {};
    return QStringLiteral("Left out of the data (%1): %2.")
        .arg(m_leftOut.size())
        .arg(m_leftOut.join(QStringLiteral(", ")));
}

bool TIBMetaExtract::Extract() {
    // These two checks stand before the try, so their errors leave as exceptions instead of ending
    // in a false result.
    if (!m_database)
        throw EIBError(QStringLiteral("Database not assigned"));
    if (!m_database->connected())
        throw EIBError(QStringLiteral("Database not connected"));
    BusyCursor busy;
    ObjectCount = 0;
    ObjectTotal = 0;
    // Must be cleared before the first report, or a cancel left from an earlier run would stop
    // this one at once.
    m_cancelRequested = false;
    m_resultMessage.clear();
    m_leftOut.clear();
    try {
        reportProgress(QStringLiteral("Initialising..."));
        const QString charSet = upperCharSet(
            CharSet.isEmpty() ? databaseCharacterSet(m_database->catalogue()) : CharSet);
        // Text must come in the script's character set: NONE keeps the bytes as stored.
        IBDatabase* db = m_database;
        // Declared before the row source and the writer so that the extra connection is destroyed
        // after them.
        std::unique_ptr<IBDatabase> own;
        if (charSet != upperCharSet(m_database->charSet())) {
            own = std::make_unique<IBDatabase>();
            own->setDatabaseName(m_database->databaseName());
            own->setUsername(m_database->username());
            own->setPassword(m_database->password());
            own->setCharSet(charSet);
            own->connect();
            db = own.get();
        }
        const Schema schema = readSchema(db->catalogue(), kinds(), IncludeData);

        ScriptOptions options;
        options.kinds = kinds();
        options.includeData = IncludeData;
        options.createDatabase = CreateDatabase;
        options.includePassword = IncludePassword;
        options.databaseName =
            TargetDatabaseName.isEmpty() ? m_database->databaseName() : TargetDatabaseName;
        options.user = m_database->username();
        options.password = m_database->password();
        options.pageSize = m_database->pageSize();
        options.when = QDateTime::currentDateTime();
        options.charSet = charSet;

        ScriptWriter writer(schema, options);
        // Until this is set, percentage() stays at 1.
        ObjectTotal = writer.objectTotal();
        writer.setObjectCallback([this](const QString& name) {
            // Counted before reporting, so the first of 4 objects shows as 25 percent.
            ++ObjectCount;
            reportProgress(QStringLiteral("Extracting Object \"") + name + QStringLiteral("\"..."));
        });
        DatabaseRowSource databaseRows(db);
        ReportingRows rows(databaseRows, *this);
        writer.setRowSource(&rows);

        // Written to a temporary file beside the target and renamed over it only when
        // complete: a failed run leaves any earlier script as it was.
        SafeFile file(FileName);
        if (!file.open())
            throw EIBError(fileProblem(file));
        // NONE and the Unicode sets are written as UTF-8 (names are Unicode).
        QByteArray codec = CodecForCharSet(charSet);
        if (codec.isEmpty())
            codec = "UTF-8";
        // Declared before the stream, whose destructor flushes: when an exception unwinds,
        // leftover text still needs this device and the file behind it.
        EncodingDevice encoding(&file, codec);
        if (!encoding.isValid())
            throw EIBError(QStringLiteral("No text encoding for character set ") + charSet);
        QTextStream out(&encoding);
        // Has to stay the same encoding as the one m_decoder expects.
        out.setEncoding(QStringConverter::Utf16LE);
        writer.write(out);
        // Pushes the buffered text out now, so that the checks below see any write error and the
        // commit covers the whole script.
        out.flush();
        m_leftOut = writer.leftOut();
        // The order matters: commit is reached only when neither the stream nor the file has
        // reported an error.
        if (out.status() != QTextStream::Ok || !file.errorString().isEmpty() || !file.commit())
            throw EIBError(fileProblem(file));
    } catch (const Cancelled&) {
        m_resultMessage = QStringLiteral("Metadata Extract cancelled.");
        return false;
    } catch (const EIBError& e) {
        m_resultMessage =
            QStringLiteral("Metadata Extract encountered an error:\r\n\r\n") + e.message();
        return false;
    } catch (const std::exception& e) {
        m_resultMessage = QStringLiteral("Metadata Extract encountered an error:\r\n\r\n") +
                          QString::fromLocal8Bit(e.what());
        return false;
    }
    m_resultMessage = QStringLiteral("Metadata Extract completed successfully.");
    if (!m_leftOut.isEmpty())
        m_resultMessage += QStringLiteral("\r\n\r\n") + leftOutText();
    return true;
}

} // namespace tarnwell
