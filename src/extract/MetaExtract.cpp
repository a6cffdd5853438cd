/*
 * Runs a whole extract: reads the schema from a connected database, hands it to a ScriptWriter and
 * writes the script to a file. ObjectCount and ObjectTotal feed the percentage sent with each
 * progress message. Failures inside the run end as a result message and false.
 */
#include "extract/MetaExtract.h"

#include "extract/SchemaReader.h"
#include "projects/BusyCursor.h"
#include "projects/IBDatabase.h"
#include "projects/IBError.h"

#include <QDateTime>
#include <QFile>
#include <QTextStream>

namespace tarnwell {

// A total of 0, as while the schema is read, gives 1. The product is taken in 64 bits to keep
// large counts from overflowing: 3 of 8 gives 300 / 8 = 37.
int TMetaExtract::percentage() const {
    if (ObjectTotal == 0)
        return 1;
    return int(qint64(ObjectCount) * 100 / ObjectTotal);
}

void TMetaExtract::reportProgress(const QString& message) {
    if (OnProgress)
        OnProgress(this, message, percentage());
}

bool TIBMetaExtract::Extract() {
    // These two checks stand before the try, so they reach the caller as exceptions and not as a
    // result message.
    if (!m_database)
        throw EIBError(QStringLiteral("Database not assigned"));
    if (!m_database->connected())
        throw EIBError(QStringLiteral("Database not connected"));
    BusyCursor busy;
    ObjectCount = 0;
    ObjectTotal = 0;
    m_resultMessage.clear();
    try {
        reportProgress(QStringLiteral("Initialising..."));
        const Schema schema = readSchema(m_database->catalogue(), kinds(), IncludeData);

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

        ScriptWriter writer(schema, options);
        ObjectTotal = writer.objectTotal();
        // The writer calls this as it starts an object, so the count includes the one being
        // written.
        writer.setObjectCallback([this](const QString& name) {
            ++ObjectCount;
            reportProgress(QStringLiteral("Extracting Object \"") + name + QStringLiteral("\"..."));
        });
        DatabaseRowSource rows(m_database);
        writer.setRowSource(&rows);

        // Opened only after the schema is read: an error there leaves an existing file as it was.
        QFile file(FileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw EIBError(file.errorString());
        QTextStream out(&file);
        out.setEncoding(QStringConverter::Utf8);
        writer.write(out);
        // The stream buffers, so without the flush a full disk could pass the check below unseen.
        out.flush();
        if (out.status() != QTextStream::Ok || file.error() != QFileDevice::NoError)
            throw EIBError(file.errorString());
        file.close();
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
    return true;
}

} // namespace tarnwell
