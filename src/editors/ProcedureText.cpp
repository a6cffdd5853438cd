/*
 * Builds the SQL texts a routine editor shows, compiles, records and executes, and reads the
 * opening words of a text the user has edited. The functions keep no state between calls;
 * RoutineKind chooses the wording for a procedure or a function. For a compile, objectTextHead()
 * finds verb, kind and name, and alterWhenExists() uses those positions to change the verb alone.
 */
#include "editors/ProcedureText.h"

#include "catalog/DatabaseCatalogue.h"
#include "catalog/ScriptWriter.h"
#include "core/SqlQuoting.h"
#include "core/TextParser.h"
#include "db/StatementText.h"

#include <QStringList>

namespace tarnwell {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
} // namespace

QString routineWord(RoutineKind kind) {
    return kind == RoutineKind::Function ? QStringLiteral("function") : QStringLiteral("procedure");
}

QString procedureCreateText(const Procedure& procedure, const QString& defaultCharSet) {
    return script::routineText(
        script::procedureHeader(procedure, QStringLiteral("create"), defaultCharSet),
        procedure.source);
}

QString functionCreateText(const StoredFunction& function, const QString& defaultCharSet) {
    // Normalising runs over the joined text, so breaks inside the stored source end up the same as
    // those added here.
    return script::normaliseLineBreaks(
        script::functionHeader(function, QStringLiteral("create"), defaultCharSet) + kCrLf +
        QStringLiteral("as") + kCrLf + function.source);
}

QString lineBreakOf(const QString& source) {
    // One CR LF is enough, so a source with mixed breaks counts as CR LF.
    return source.contains(kCrLf) ? kCrLf : QStringLiteral("\n");
}

QString withLineBreaks(const QString& text, const QString& lineBreak) {
    // Bringing all breaks to CR LF first leaves a single form to replace, whatever mixture the
    // text had.
    QString out = script::normaliseLineBreaks(text);
    return lineBreak == kCrLf ? out : out.replace(kCrLf, lineBreak);
}

QString newProcedureText(RoutineKind kind) {
    if (kind == RoutineKind::Function)
        return QStringLiteral("create function new_function\r\nreturns integer\r\nas\r\nbegin\r\n  "
                              "return 0;\r\nend\r\n");
    return QStringLiteral("create procedure new_procedure\r\nas\r\nbegin\r\n  suspend;\r\nend\r\n");
}

QString newRoutineName(RoutineKind kind) {
    // Must agree with the names written in the templates of newProcedureText(); change both
    // together.
    return QStringLiteral("new_") + routineWord(kind);
}

QString recordedProcedureCompile(const QString& executed) {
    // The body contains semicolons of its own, so the script switches the terminator to "^" around
    // it; otherwise the statement would end at the first one inside. The line that switches back
    // still ends in "^", the terminator in force until then.
    return QStringLiteral("set term ^;\r\n\r\n") +
           withTerminator(script::normaliseLineBreaks(executed), u"^") +
           QStringLiteral("\r\n\r\nset term ;^\r\n\r\ncommit work;\r\n");
}

ObjectTextHead objectTextHead(const QString& text, const QString& kindWord) {
    ObjectTextHead head;
    if (text.isEmpty())
        return head;
    TTextParser parser(text);
    const TToken verb = parser.nextToken();
    const TToken word = parser.nextToken();
    const TToken name = wholeName(text, parser.nextToken());
    const QString first = verb.text.toUpper();
    // kindWord has to come in upper case, since only the word from the text is converted. A text
    // that stops before the name, such as "create procedure", is not valid.
    head.valid = (first == QLatin1String("CREATE") || first == QLatin1String("ALTER")) &&
                 word.text.toUpper() == kindWord && name.kind != tkEnd;
    // The remaining fields keep their defaults here, so callers must test valid before using them.
    if (!head.valid)
        return head;
    head.creates = first == QLatin1String("CREATE");
    // Token positions count from 1 and QString positions from 0: a verb at the very beginning has
    // start 1 and verbStart 0.
    head.verbStart = verb.start - 1;
    head.verbLength = verb.length;
    head.typedName = name.text;
    // A quoted name keeps its case; a bare one is stored in upper case.
    head.quoted = name.text.size() >= 2 && name.text.startsWith(QLatin1Char('"')) &&
                  name.text.endsWith(QLatin1Char('"'));
    head.storedName = CatalogueName(name.text);
    return head;
}

QString alterWhenExists(const QString& text, const QString& kindWord, bool exists) {
    const ObjectTextHead head = objectTextHead(text, kindWord);
    // The text is returned unchanged when its head is not recognised, when the object does not
    // exist yet, or when it already says "alter".
    if (!head.valid || !exists || !head.creates)
        return text;
    QString statement = text;
    // Only the verb's characters are exchanged, so "create procedure P" becomes "alter procedure
    // P" and the rest of the user's text stays as typed.
    return statement.replace(head.verbStart, head.verbLength, QStringLiteral("alter"));
}

ProcedureTextHead procedureTextHead(const QString& text, RoutineKind kind) {
    // objectTextHead() compares with an upper-case kind word, while routineWord() gives lower
    // case.
    return objectTextHead(text, routineWord(kind).toUpper());
}

QString procedureCompileStatement(const QString& text, bool exists, RoutineKind kind) {
    return alterWhenExists(text, routineWord(kind).toUpper(), exists);
}

QString procedureRenameQuestion(const QString& typedName, RoutineKind kind) {
    if (kind == RoutineKind::Function)
        return QStringLiteral("The Function Name has changed. Compiling this function will "
                              "create a new function with the name \"") +
               typedName + QStringLiteral("\". Are you sure you wish to do this?");
    return QStringLiteral("The Stored Procedure Name has changed. Compiling this stored proc will "
                          "create a new stored proc with the name \"") +
           typedName + QStringLiteral("\". Are you sure you wish to do this?");
}

QString defaultNameQuestion(RoutineKind kind) {
    return (kind == RoutineKind::Function ? QStringLiteral("The Function")
                                          : QStringLiteral("The Stored Procedure")) +
           QStringLiteral(" name is still the default. Are you sure you wish to use the default "
                          "name?");
}

QString procedureCall(const QString& name, int inputCount, bool hasOutputs) {
    // One "?" per input: a count of 2 gives "(?, ?)", and 0 gives an empty list and so no
    // parentheses.
    return procedureCall(name, QStringList(inputCount, QStringLiteral("?")), hasOutputs);
}

QString procedureCall(const QString& name, const QStringList& arguments, bool hasOutputs) {
    // A procedure with outputs is selected from, so that its results come back as rows.
    QString call =
        (hasOutputs ? QStringLiteral("select * from ") : QStringLiteral("execute procedure ")) +
        QuoteIdentifier(name);
    if (!arguments.isEmpty())
        call += QLatin1Char('(') + arguments.join(QStringLiteral(", ")) + QLatin1Char(')');
    return call + QLatin1Char(';');
}

QString functionCall(const QString& name, int inputCount) {
    return functionCall(name, QStringList(inputCount, QStringLiteral("?")));
}

QString functionCall(const QString& name, const QStringList& arguments) {
    // Unlike a procedure call, the parentheses stay when there are no arguments: NAME().
    return singleRowSelect(QuoteIdentifier(name) + QLatin1Char('(') +
                           arguments.join(QStringLiteral(", ")) + QLatin1Char(')')) +
           QLatin1Char(';');
}

} // namespace tarnwell
