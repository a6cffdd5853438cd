/*
 * Keeps a list of the live script windows and writes executed statements into the files of those
 * that record. A ScriptTarget joins the list when constructed and leaves it when destroyed; the
 * queries and the record and stop commands read that list. RecordStatement appends one entry to
 * each recording target's file, then has the target reload. Nothing locks the list, so calls must
 * come from one thread.
 */
#include "db/ScriptRecorder.h"

#include "db/ScriptFile.h"

#include <QDate>

namespace tarnwell {

namespace {

// Built at first use, so a target constructed during static initialisation finds the list ready.
QList<ScriptTarget*>& targets() {
    static QList<ScriptTarget*> list;
    return list;
}

} // namespace

ScriptTarget::ScriptTarget() {
    targets().append(this);
}

ScriptTarget::~ScriptTarget() {
    targets().removeAll(this);
}

// Returned by value: a snapshot whose pointers are not updated when a target is destroyed.
QList<ScriptTarget*> openScriptTargets() {
    return targets();
}

bool scriptWindowOpen() {
    return !targets().isEmpty();
}

bool scriptWindowRecording() {
    for (const ScriptTarget* target : targets()) {
        if (target->isRecording())
            return true;
    }
    return false;
}

void recordAllScripts() {
    for (ScriptTarget* target : openScriptTargets())
        target->startRecording();
}

void stopAllScripts() {
    for (ScriptTarget* target : openScriptTargets())
        target->stopRecording();
}

QString currentScriptFileName() {
    return targets().isEmpty() ? QString() : targets().constLast()->scriptFileName();
}

void RecordStatement(const QString& statement, const QString& userName) {
    // With nothing recording, every executed statement (thousands in a script run) is
    // spared the entry's text.
    if (!scriptWindowRecording())
        return;
    // Built once, so all files get the same text and date.
    const QString entry = scriptEntryText(statement, userName, QDate::currentDate());
    QStringList problems;
    QStringList failedFiles;
    // A copy: reloading a window must not disturb the walk.
    const QList<ScriptTarget*> walk = targets();
    for (ScriptTarget* target : walk) {
        // The list is asked before the pointer is followed, as an earlier reload may have
        // destroyed this target.
        if (!targets().contains(target) || !target->isRecording())
            continue;
        const QString fileName = target->scriptFileName();
        try {
            appendToScriptFile(fileName, entry);
        } catch (const EScriptFileError& e) {
            problems << e.message();
            // Only files that lack the entry go here; a failed reload adds to problems alone.
            failedFiles << fileName;
            continue;
        }
        try {
            target->reloadScript();
        } catch (const EScriptFileError& e) {
            problems << QStringLiteral("The entry was written but the script window could not "
                                       "show it: ") +
                            e.message();
        }
    }
    if (!problems.isEmpty()) {
        throw EScriptRecordError(
            QStringLiteral("The statement was executed and committed, but recording it to the "
                           "script failed.\r\n") +
                problems.join(QStringLiteral("\r\n")),
            failedFiles);
    }
}

} // namespace tarnwell
