#pragma once

#include "catalog/SchemaModel.h"

#include <QString>
#include <QStringList>

namespace tarnwell {

// The texts of the stored procedure editor, from plain values; the PSQL
// function editor is the same editor for the other kind of routine.

enum class RoutineKind { Procedure, Function };

// "procedure" or "function", as statements spell it.
QString routineWord(RoutineKind kind);

// What an existing procedure opens with: the extractor's header (types as
// declared, wrapped after commas past 80 characters), "as" and the stored
// source, every line ending in CR LF.
QString procedureCreateText(const Procedure& procedure, const QString& defaultCharSet);
// The same for a PSQL function: its header ("returns type"), "as" and its source.
QString functionCreateText(const StoredFunction& function, const QString& defaultCharSet);

// The line break a stored source uses: "\r\n" when it has one, "\n" when it
// breaks lines with that alone; "\n" for a source without breaks.
QString lineBreakOf(const QString& source);
// text with every line break (CR LF, lone CR or LF) made lineBreak.
QString withLineBreaks(const QString& text, const QString& lineBreak);

// The text a new procedure (or function) starts with.
QString newProcedureText(RoutineKind kind = RoutineKind::Procedure);
// The name a new routine's text gives it ("new_procedure", "new_function").
QString newRoutineName(RoutineKind kind);

// What the recording scripts receive for a compiled PSQL text (procedure,
// trigger): the statement between the terminator changes, then the commit;
// CR LF throughout.
QString recordedProcedureCompile(const QString& executed);

// The first words of an object's text: "create"/"alter", the kind's word
// ("PROCEDURE", "VIEW"), the name.
struct ObjectTextHead {
    bool valid = false;  // the first two words are CREATE or ALTER, then the kind's word
    QString typedName;   // the third word as typed
    QString storedName;  // the name as the catalogue keeps it (upper case unless quoted)
    bool quoted = false; // the name was typed in double quotes
    int verbStart = 0;   // 0-based position and length of the first word
    int verbLength = 0;
    bool creates = false; // the first word is CREATE
};
ObjectTextHead objectTextHead(const QString& text, const QString& kindWord);
// The statement a compile runs: the user's text, with its first word made
// "alter" when the object exists and the text says "create".
QString alterWhenExists(const QString& text, const QString& kindWord, bool exists);

using ProcedureTextHead = ObjectTextHead;
ProcedureTextHead procedureTextHead(const QString& text, RoutineKind kind = RoutineKind::Procedure);
QString procedureCompileStatement(const QString& text, bool exists,
                                  RoutineKind kind = RoutineKind::Procedure);

// "The Stored Procedure Name has changed. ..." for the name as typed.
QString procedureRenameQuestion(const QString& typedName,
                                RoutineKind kind = RoutineKind::Procedure);
// The question asked before a routine is compiled under the default name.
QString defaultNameQuestion(RoutineKind kind);

// The call Execute prepares: "select * from NAME(?, ?);" with outputs,
// "execute procedure NAME(?, ?);" without; one marker per input.
QString procedureCall(const QString& name, int inputCount, bool hasOutputs);
// The same with the arguments given ("?" or an expression each); no
// parentheses without arguments.
QString procedureCall(const QString& name, const QStringList& arguments, bool hasOutputs);
// The call Execute prepares for a function: a one-row select of NAME(?, ?).
QString functionCall(const QString& name, int inputCount);
QString functionCall(const QString& name, const QStringList& arguments);

} // namespace tarnwell
