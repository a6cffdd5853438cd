#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace tarnwell {

// One open script window as the recorder sees it. Every live object of a class
// deriving from this is listed by openScriptTargets() from construction until
// destruction, in the order they were created.
class ScriptTarget {
public:
    ScriptTarget(const ScriptTarget&) = delete;
    ScriptTarget& operator=(const ScriptTarget&) = delete;

    virtual QString scriptFileName() const = 0;
    virtual bool isRecording() const = 0;
    // Replaces the shown text by the file's contents; throws EScriptFileError.
    virtual void reloadScript() = 0;
    virtual void startRecording() = 0;
    virtual void stopRecording() = 0;

protected:
    ScriptTarget();
    virtual ~ScriptTarget();
};

QList<ScriptTarget*> openScriptTargets();

// True if at least one script window exists.
bool scriptWindowOpen();
// True if at least one script window records.
bool scriptWindowRecording();
// Script > Record and Script > Stop: every open script window.
void recordAllScripts();
void stopAllScripts();
// The file of the most recently opened script window ("" when none).
QString currentScriptFileName();

// Raised by RecordStatement when the statement ran but could not be recorded.
// The statement's effects are in the database (it was executed and committed);
// only the script entry is missing from the files named in failedFiles().
class EScriptRecordError : public std::runtime_error {
public:
    EScriptRecordError(const QString& message, const QStringList& failedFiles)
        : std::runtime_error(message.toStdString()), m_message(message),
          m_failedFiles(failedFiles) {}
    QString message() const { return m_message; }
    QStringList failedFiles() const { return m_failedFiles; }

private:
    QString m_message;
    QStringList m_failedFiles;
};

// The recorder entry point. Every window that executes a statement on the
// user's behalf calls it after success with the executed text and the login
// user name. Appends one entry block to the file of every recording script
// window (stopped ones are untouched) and reloads each of them. A failure with
// one file does not keep the others from being written; afterwards it throws
// EScriptRecordError naming every failure, whose message says that the
// statement was executed and committed and only its recording failed.
void RecordStatement(const QString& statement, const QString& userName);

} // namespace tarnwell
