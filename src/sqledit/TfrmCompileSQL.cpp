/*
 * Runs statements that change the database and passes their text to the recording scripts once the
 * server has accepted them. A single statement goes straight through execute; a list runs under
 * HeldWork, which holds commits back so that one commitWork applies all of it or none. When the
 * server refuses a statement or the commit, the index of the culprit travels out through refused,
 * and the QStringList overload turns it into a message that quotes the statement. The dialog's run
 * picks one of the two paths and turns the outcome into status text.
 */
#include "sqledit/TfrmCompileSQL.h"

#include "core/Workspace.h"
#include "db/IBDataSet.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"
#include "db/ScriptRecorder.h"

namespace tarnwell {

namespace {

// Held work for the life of the object; whatever is left uncommitted at the end
// is rolled back.
class HeldWork {
public:
    // The setting found on entry is kept, so a caller that was already holding commits still holds
    // them afterwards.
    explicit HeldWork(IBDatabase* db) : m_db(db), m_wasHeld(db->holdsCommits()) {
        m_db->setHoldCommits(true);
    }
    ~HeldWork() {
        // The rollback comes before the old hold setting returns. Its failure is swallowed because
        // an exception must not leave a destructor.
        if (!m_done) {
            try {
                m_db->rollbackWork();
            } catch (const std::exception&) {
            }
        }
        m_db->setHoldCommits(m_wasHeld);
    }
    void done() { m_done = true; }

private:
    IBDatabase* m_db;
    bool m_wasHeld;
    bool m_done = false;
};

void execute(IBDatabase* db, const QString& sql) {
    IBDataSet dataSet(db);
    dataSet.setSQL(sql);
    dataSet.execute();
}

// After a refused commit: the first statement whose prefix of the work the
// server refuses at commit time; -1 when none is (the refusal had another cause).
int refusedAtCommit(IBDatabase* db, const std::vector<RecordedStatement>& statements) {
    // Each round replays one statement more: for three statements it tries 1, then 1-2, then
    // 1-2-3. If the probe first fails at count 2, the result is index 1.
    for (int count = 1; count <= int(statements.size()); ++count) {
        // done is not called here, so each round is rolled back before the next one starts.
        HeldWork held(db);
        try {
            for (int i = 0; i < count; ++i)
                execute(db, statements.at(i).sql);
            db->probeWork();
        } catch (const EIBError&) {
            return count - 1;
        }
    }
    return -1;
}

} // namespace

QString executeAndRecord(IBDatabase* db, const QString& sql) {
    return executeAndRecord(db, sql, QStringList{sql});
}

QString executeAndRecord(IBDatabase* db, const QString& sql, const QStringList& recordAs) {
    if (!db)
        throw EIBError(QStringLiteral("Not connected to a database."));
    execute(db, sql);
    // The statement is in the database now; a recording failure is reported
    // as such and does not turn the outcome into a failure.
    try {
        for (const QString& text : recordAs)
            RecordStatement(text, db->username());
    } catch (const EScriptRecordError& e) {
        return e.message();
    }
    return QString();
}

QString refusalText(const QString& statement, const QString& serverMessage) {
    return QStringLiteral("The server refused the statement\r\n") + statement +
           QStringLiteral("\r\n") + serverMessage +
           QStringLiteral("\r\nNone of the changes was applied.");
}

QString executeAllAndRecord(IBDatabase* db, const QStringList& statements) {
    std::vector<RecordedStatement> run;
    run.reserve(statements.size());
    for (const QString& sql : statements)
        run.push_back({sql});
    int refused = -1;
    try {
        return executeAllAndRecord(db, run, &refused);
    } catch (const EIBError& e) {
        // Below zero no statement is known to be at fault, so the error goes on unchanged.
        if (refused < 0)
            throw;
        throw EIBError(refusalText(statements.at(refused), e.message()), e.sqlCode(), e.gdsCode());
    }
}

QString executeAllAndRecord(IBDatabase* db, const std::vector<RecordedStatement>& statements,
                            int* refused) {
    if (refused)
        *refused = -1;
    if (!db)
        throw EIBError(QStringLiteral("Not connected to a database."));
    {
        // The inner block ends the hold before anything is recorded.
        HeldWork held(db);
        for (int i = 0; i < int(statements.size()); ++i) {
            try {
                execute(db, statements.at(i).sql);
            } catch (const EIBError&) {
                if (refused)
                    *refused = i;
                // Leaving without done makes HeldWork roll back the statements that ran before
                // this one.
                throw;
            }
        }
        try {
            db->commitWork();
            held.done();
        } catch (const EIBError&) {
            held.done(); // a refused commit has dropped the work already
            // The replay needs a live connection and someone to tell; otherwise it is skipped and
            // refused stays at -1.
            if (db->connected() && refused)
                *refused = refusedAtCommit(db, statements);
            throw;
        }
    }
    // The first text that cannot be recorded ends the loop, and the later ones are not recorded
    // either; the committed work stays.
    try {
        for (const RecordedStatement& statement : statements)
            for (const QString& text :
                 statement.recordAs.isEmpty() ? QStringList{statement.sql} : statement.recordAs)
                RecordStatement(text, db->username());
    } catch (const EScriptRecordError& e) {
        return e.message();
    }
    return QString();
}

TfrmCompileSQL::TfrmCompileSQL(QWidget* owner, const QString& sqlText, IBDatabase* database)
    : TfrmCompileSQL(owner, QStringList{sqlText}, database) {}

TfrmCompileSQL::TfrmCompileSQL(QWidget* owner, const QStringList& statements, IBDatabase* database)
    : BusyDialog(owner, QStringLiteral("Compiling..."), StatusArea::Box), m_statements(statements),
      m_database(database ? database : workspace().database) {}

void TfrmCompileSQL::run() {
    setStatus(QStringLiteral("Compiling..."));
    startAnimation();
    QString note;
    try {
        // An empty list takes the second path too, since only a size of exactly one selects the
        // first.
        note = m_statements.size() == 1 ? executeAndRecord(m_database, m_statements.front())
                                        : executeAllAndRecord(m_database, m_statements);
    } catch (const std::exception& e) {
        m_failure = messageOf(e);
        finish(false, QStringLiteral("Compile Completed - There Were Errors\r\n") + m_failure);
        return;
    }
    QString status = QStringLiteral("Compile Completed - No Errors");
    if (!note.isEmpty())
        status += QStringLiteral("\r\n") + note;
    finish(true, status);
}

} // namespace tarnwell
