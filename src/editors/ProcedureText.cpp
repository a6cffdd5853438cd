#include "editors/ProcedureText.h"

#include "extract/ScriptWriter.h"
#include "shell/SqlQuoting.h"
#include "sqledit/TextParser.h"

#include <QStringList>

namespace tarnwell {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
} // namespace

QString procedureCreateText(const Procedure& procedure, const QString& defaultCharSet) {
    return script::routineText(
        script::procedureHeader(procedure, QStringLiteral("create"), defaultCharSet),
        procedure.source);
}

QString lineBreakOf(const QString& source) {
    return source.contains(kCrLf) ? kCrLf : QStringLiteral("\n");
}

QString withLineBreaks(const QString& text, const QString& lineBreak) {
    QString out = script::normaliseLineBreaks(text);
    return lineBreak == kCrLf ? out : out.replace(kCrLf, lineBreak);
}

QString newProcedureText() {
    return QStringLiteral("create procedure new_procedure\r\nas\r\nbegin\r\n  suspend;\r\nend\r\n");
}

QString recordedProcedureCompile(const QString& executed) {
    return QStringLiteral("set term ^;\r\n\r\n") + script::normaliseLineBreaks(executed) +
           QStringLiteral("^\r\n\r\nset term ;^\r\n\r\ncommit work;\r\n");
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
    head.valid = (first == QLatin1String("CREATE") || first == QLatin1String("ALTER")) &&
                 word.text.toUpper() == kindWord && name.kind != tkEnd;
    if (!head.valid)
        return head;
    head.creates = first == QLatin1String("CREATE");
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
    if (!head.valid || !exists || !head.creates)
        return text;
    QString statement = text;
    return statement.replace(head.verbStart, head.verbLength, QStringLiteral("alter"));
}

ProcedureTextHead procedureTextHead(const QString& text) {
    return objectTextHead(text, QStringLiteral("PROCEDURE"));
}

QString procedureCompileStatement(const QString& text, bool exists) {
    return alterWhenExists(text, QStringLiteral("PROCEDURE"), exists);
}

QString procedureRenameQuestion(const QString& typedName) {
    return QStringLiteral("The Stored Procedure Name has changed. Compiling this stored proc will "
                          "create a new stored proc with the name \"") +
           typedName + QStringLiteral("\". Are you sure you wish to do this?");
}

QString procedureCall(const QString& name, int inputCount, bool hasOutputs) {
    QString call =
        (hasOutputs ? QStringLiteral("select * from ") : QStringLiteral("execute procedure ")) +
        QuoteIdentifier(name);
    if (inputCount > 0) {
        QStringList markers;
        for (int i = 0; i < inputCount; ++i)
            markers << QStringLiteral("?");
        call += QLatin1Char('(') + markers.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return call + QLatin1Char(';');
}

} // namespace tarnwell
