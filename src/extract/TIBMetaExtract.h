#pragma once

#include "catalog/ScriptWriter.h"
#include "extract/TMetaExtract.h"

#include <QString>
#include <QStringList>

namespace tarnwell {

class IBDatabase;

// Writes the schema of a connected database as one SQL script file. Reads the
// catalogue into memory first with set-based queries, then writes the file.
// Holds no widgets: the caller shows resultMessage() in the box its kind asks for.
// The kind switches (Domains, Tables, ...) come from ExtractKinds, all off at first.
class TIBMetaExtract : public TMetaExtract, public ExtractKinds {
    Q_OBJECT
public:
    explicit TIBMetaExtract(QObject* owner = nullptr) : TMetaExtract(owner) {}

    bool IncludeData = false;
    // Carried from the dialog; the script holds no drop statements (it is meant for
    // an empty database, where drops would fail).
    bool UseDrops = false;
    bool CreateDatabase = false;
    bool IncludePassword = false;
    QString FileName;
    // The database named in the connect / create database line; the connection's
    // own name when empty.
    QString TargetDatabaseName;
    // The character set the catalogue and rows are read in and the script is written
    // in; the database's default character set when empty. When it is not the
    // connection's own, the run attaches once more with it.
    QString CharSet;

    IBDatabase* database() const { return m_database; }
    void setDatabase(IBDatabase* db) { m_database = db; }

    // One run. Throws EIBError "Database not assigned" / "Database not connected"
    // before anything is written; any other failure ends the run with false and
    // resultMessage() saying why ("Metadata Extract cancelled." after requestCancel).
    // The file is replaced only by a complete script: a failed or cancelled run leaves
    // no partial file and any earlier one untouched.
    bool Extract();
    QString resultMessage() const { return m_resultMessage; }
    // Data values the last run could not write ("DOCS.BODY in row 3"), and the line
    // that tells the user about them ("" when none).
    const QStringList& leftOut() const { return m_leftOut; }
    QString leftOutText() const;

    const ExtractKinds& kinds() const { return *this; }

private:
    IBDatabase* m_database = nullptr;
    QString m_resultMessage;
    QStringList m_leftOut;
};

} // namespace tarnwell
