#pragma once

#include "sqledit/TfrmBusyDialog.h"

namespace tarnwell {

class IBDatabase;

// The execute dialog: runs one SQL text on the connection when it is first
// activated, records it to the recording scripts on success and shows the
// outcome. The modal result is Accepted (OK) when the text executed without
// error and Rejected (Cancel) otherwise; no error escapes the dialog.
class TfrmCompileSQL : public TfrmBusyDialog {
    Q_OBJECT
public:
    // database defaults to the program's connection (workspace().database).
    TfrmCompileSQL(QWidget* owner, const QString& sqlText, IBDatabase* database = nullptr);

protected:
    void run() override;

private:
    QString m_sql;
    IBDatabase* m_database;
};

// Executes a statement that changes the database on db, then records it to
// the recording scripts. Throws EIBError (or std::exception) when it fails to
// run; a failure to record does not undo anything and comes back as the
// returned note ("" when recorded). recorded, when given, is what the scripts
// receive instead of sql (a statement wrapped in its terminator lines).
QString executeAndRecord(IBDatabase* db, const QString& sql, const QString& recorded = {});

} // namespace tarnwell
