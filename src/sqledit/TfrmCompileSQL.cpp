#include "sqledit/TfrmCompileSQL.h"

#include "projects/IBDataSet.h"
#include "projects/IBDatabase.h"
#include "projects/IBError.h"
#include "scripts/ScriptRecorder.h"
#include "shell/Workspace.h"

namespace tarnwell {

QString executeAndRecord(IBDatabase* db, const QString& sql, const QString& recorded) {
    if (!db)
        throw EIBError(QStringLiteral("Not connected to a database."));
    {
        IBDataSet dataSet(db);
        dataSet.setSQL(sql);
        dataSet.execute();
    }
    // The statement is in the database now; a recording failure is reported
    // as such and does not turn the outcome into a failure.
    try {
        RecordStatement(recorded.isEmpty() ? sql : recorded, db->username());
    } catch (const EScriptRecordError& e) {
        return e.message();
    }
    return QString();
}

TfrmCompileSQL::TfrmCompileSQL(QWidget* owner, const QString& sqlText, IBDatabase* database)
    : TfrmBusyDialog(owner, QStringLiteral("Compiling..."), StatusArea::Box), m_sql(sqlText),
      m_database(database ? database : workspace().database) {}

void TfrmCompileSQL::run() {
    setStatus(QStringLiteral("Compiling..."));
    startAnimation();
    QString note;
    try {
        note = executeAndRecord(m_database, m_sql);
    } catch (const std::exception& e) {
        finish(false, QStringLiteral("Compile Completed - There Were Errors\r\n") + messageOf(e));
        return;
    }
    QString status = QStringLiteral("Compile Completed - No Errors");
    if (!note.isEmpty())
        status += QStringLiteral("\r\n") + note;
    finish(true, status);
}

} // namespace tarnwell
