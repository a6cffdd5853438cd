#pragma once

#include "sqledit/BusyDialog.h"

#include <QStringList>
#include <vector>

namespace tarnwell {

class IBDatabase;

// The execute dialog: runs one SQL text on the connection when it is first
// activated, records it to the recording scripts on success and shows the
// outcome. The modal result is Accepted (OK) when the text executed without
// error and Rejected (Cancel) otherwise; no error escapes the dialog.
class TfrmCompileSQL : public BusyDialog {
    Q_OBJECT
public:
    // database defaults to the program's connection (workspace().database).
    TfrmCompileSQL(QWidget* owner, const QString& sqlText, IBDatabase* database = nullptr);
    // Several statements that stand or fall together (executeAllAndRecord).
    TfrmCompileSQL(QWidget* owner, const QStringList& statements, IBDatabase* database = nullptr);

    // The server's message when the text failed, "" otherwise.
    QString failure() const { return m_failure; }

protected:
    void run() override;

private:
    QStringList m_statements;
    IBDatabase* m_database;
    QString m_failure;
};

// Executes a statement that changes the database on db, then records it to
// the recording scripts. Throws EIBError (or std::exception) when it fails to
// run; a failure to record does not undo anything and comes back as the
// returned note ("" when recorded).
QString executeAndRecord(IBDatabase* db, const QString& sql);
// The same, recording the texts of recordAs in order instead of sql (a
// statement that does the work of several is recorded as those).
QString executeAndRecord(IBDatabase* db, const QString& sql, const QStringList& recordAs);

// Executes the statements in order in one transaction and records them once it
// is committed. When the server refuses one, at its execute or at the commit,
// none is applied and the EIBError names the statement refused:
// refusalText(statement, server message).
QString executeAllAndRecord(IBDatabase* db, const QStringList& statements);
QString refusalText(const QString& statement, const QString& serverMessage);
// One statement of such a run and what the recording scripts get for it (the
// statement itself when recordAs is empty).
struct RecordedStatement {
    QString sql;
    QStringList recordAs = {};
};
// The same, each statement recorded as its recordAs. A refusal throws the
// server's EIBError as it is; refused (when given) receives the index of the
// statement refused, -1 when the refusal names none.
QString executeAllAndRecord(IBDatabase* db, const std::vector<RecordedStatement>& statements,
                            int* refused = nullptr);

} // namespace tarnwell
