#pragma once

#include <QString>
#include <QStringList>

namespace tarnwell {

class IBDatabase;

// Runs isql-style scripts: statements end with the current terminator (";" until a
// "set term X Y" line changes it); terminators inside quoted strings, quoted
// identifiers and comments do not count. "commit" and "rollback" lines are skipped:
// the connection commits each statement as it runs.
namespace ScriptRunner {

// The statements of a script in order, without their terminators, "set term" lines
// or transaction lines. Text after the last terminator counts as a statement.
QStringList splitStatements(const QString& script);

// Executes every statement on the connection; stops at the first error and throws
// EIBError with the server's text.
void run(IBDatabase& db, const QString& script);

} // namespace ScriptRunner

} // namespace tarnwell
