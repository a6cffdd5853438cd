/*
 * Puts together the SQL and the user questions for exceptions, roles, generators, external
 * functions and domains, and checks what was typed where a wrong value would only fail later.
 * Everything works on plain values and returns text; nothing here runs a statement. Changes that
 * need several steps are wrapped in one execute block, with each step quoted as a string, so that
 * they succeed or fail together. alterDomainStatements compares old and new values and calls the
 * single builders for what differs.
 */
#include "editors/SimpleObjectDdl.h"

#include "catalog/ScriptWriter.h"
#include "core/SqlQuoting.h"
#include "editors/FieldTypeList.h"
#include "editors/ObjectDdl.h"

#include <QRegularExpression>

namespace tarnwell {

QString createExceptionStatement(const QString& name, const QString& message) {
    return QStringLiteral("create exception ") + QuoteIdentifier(name) + QLatin1Char(' ') +
           QuoteString(message) + QLatin1Char(';');
}

QString alterExceptionStatement(const QString& name, const QString& message) {
    return QStringLiteral("alter exception ") + QuoteIdentifier(name) + QLatin1Char(' ') +
           QuoteString(message) + QLatin1Char(';');
}

QString exceptionNameChangedQuestion(const QString& name) {
    return QStringLiteral("The Exception Name has changed. Compiling this exception will create "
                          "a new exception with the name \"") +
           name + QStringLiteral("\". Are you sure you wish to do this?");
}

QString exceptionDefaultNameQuestion() {
    return QStringLiteral("The Exception name is still the default. Are you sure you wish to use "
                          "the default name?");
}

QString createRoleStatement(const QString& name) {
    return QStringLiteral("create role ") + QuoteIdentifier(name);
}

QString createGeneratorStatement(const QString& name) {
    return QStringLiteral("create sequence ") + QuoteIdentifier(name);
}

QString setGeneratorStatement(const QString& name, qint64 value) {
    return QStringLiteral("set generator ") + QuoteIdentifier(name) + QStringLiteral(" to ") +
           QString::number(value) + QLatin1Char(';');
}

QString resetValueQuestion(const QString& name, qint64 value) {
    return QStringLiteral("Are you sure that you wish set the Generator \"") + name +
           QStringLiteral("\" to the value ") + QString::number(value) + QStringLiteral("?");
}

QList<int> udfInputMechanisms() {
    return {1, 2, 4, 5};
}

QList<int> udfReturnMechanisms() {
    return {0, 1, 2, -1, -2};
}

// The whole trimmed text must match, in any letter case: " PARAMETER 2 " does, while "parameter"
// without a number and "cstring(80)" do not.
bool returnsParameter(const QString& returns) {
    static const QRegularExpression parameter(QStringLiteral("^parameter\\s+\\d+$"),
                                              QRegularExpression::CaseInsensitiveOption);
    return parameter.match(returns.trimmed()).hasMatch();
}

// Checks from the plainest mistake to the subtlest, so that each gets its own message: empty, not
// a whole number, out of range. When value is empty, refusal holds the reason; otherwise refusal
// is empty.
GeneratorValue parseGeneratorValue(const QString& text) {
    const QString digits = text.trimmed();
    if (digits.isEmpty())
        return {std::nullopt, QStringLiteral("Enter the value to set the generator to.")};
    // The pattern only settles the form. "+5" passes and "1.5" is refused here, while
    // 9223372036854775808 passes and is refused by the conversion below, being one above the
    // largest 64-bit value.
    static const QRegularExpression whole(QStringLiteral("^[-+]?[0-9]+$"));
    if (!whole.match(digits).hasMatch())
        return {std::nullopt,
                QStringLiteral("\"") + digits + QStringLiteral("\" is not a whole number.")};
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    if (!ok)
        return {std::nullopt, QStringLiteral("\"") + digits +
                                  QStringLiteral("\" is outside the range of a generator "
                                                 "(-9223372036854775808 to "
                                                 "9223372036854775807).")};
    return {value, QString()};
}

QString declareUdfStatement(const QString& name, const QList<UdfParameter>& params,
                            const QString& returns, int returnMechanism, const QString& entryPoint,
                            const QString& module) {
    // A mechanism with an empty clause leaves the type text as it is, without a trailing blank.
    auto withMechanism = [](const QString& type, int mechanism) {
        const QString clause = script::mechanismClause(mechanism);
        return clause.isEmpty() ? type : type + QLatin1Char(' ') + clause;
    };
    QStringList args;
    for (const UdfParameter& p : params)
        args << withMechanism(p.type, p.mechanism);
    QString text =
        QStringLiteral("declare external function ") + QuoteIdentifier(name) + QLatin1Char(' ');
    // Without parameters the list and its blank are left out, so "returns" follows the name
    // directly.
    if (!args.isEmpty())
        text += args.join(QStringLiteral(", ")) + QLatin1Char(' ');
    // A result written into an argument uses that argument's mechanism, so returnMechanism is
    // ignored for "parameter N".
    text +=
        QStringLiteral("returns ") +
        (returnsParameter(returns) ? returns.trimmed() : withMechanism(returns, returnMechanism));
    text += QStringLiteral(" entry_point ") + QuoteString(entryPoint) +
            QStringLiteral(" module_name ") + QuoteString(module) + QLatin1Char(';');
    return text;
}

QString redeclareUdfStatement(const QStringList& statements) {
    QString text = QStringLiteral("execute block as begin ");
    // Each statement becomes a string for execute statement, so its closing semicolon is removed
    // and a new one ends the outer statement. For "drop external function F;" followed by an empty
    // text the result is: execute block as begin execute statement 'drop external function F';
    // end. The loop works on copies because it trims and shortens them.
    for (QString sql : statements) {
        sql = sql.trimmed();
        if (sql.endsWith(QLatin1Char(';')))
            sql.chop(1);
        if (!sql.isEmpty())
            text += QStringLiteral("execute statement ") + QuoteString(sql) + QStringLiteral("; ");
    }
    return text + QStringLiteral("end");
}

QString createDomainStatement(const QString& name, const QString& type, const QString& defaultText,
                              bool notNull, const QString& check, const QString& collation) {
    // The default and check are trimmed first, so a field holding only blanks counts as empty. The
    // caller gives both without their keywords, which are added here, along with the parentheses
    // around the check.
    const QString def = defaultText.trimmed();
    const QString chk = check.trimmed();
    QString text =
        QStringLiteral("create domain ") + QuoteIdentifier(name) + QStringLiteral(" as ") + type;
    text += def.isEmpty() ? QStringLiteral(" ") : QStringLiteral(" default ") + def;
    text += notNull ? QStringLiteral(" not null") : QStringLiteral(" ");
    text +=
        chk.isEmpty() ? QStringLiteral(" ") : QStringLiteral(" check (") + chk + QLatin1Char(')');
    if (!collation.isEmpty())
        text += QStringLiteral(" collate ") + QuoteIdentifier(collation);
    return text;
}

QString alterDomainTypeStatement(const QString& name, const QString& type,
                                 const DomainCollation& collation) {
    QString alter =
        QStringLiteral("alter domain ") + QuoteIdentifier(name) + QStringLiteral(" type ") + type;
    // The plain statement is enough when the type has no character set, no collation is known, or
    // the collation is the one the set gives anyway. Only a differing collation needs the set's
    // default changed for a moment.
    if (collation.charSet.isEmpty() || collation.collation.isEmpty() ||
        collation.collation == collation.setDefault)
        return alter;
    // The statement is run as a string because it is DDL inside a block. For set WIN1252 with
    // default WIN1252 and a domain collated PXW_INTL, the block sets the default to PXW_INTL,
    // alters the domain, then sets the default back to WIN1252.
    auto setDefault = [&](const QString& to) {
        return QStringLiteral("execute statement ") +
               QuoteString(QStringLiteral("alter character set ") +
                           QuoteIdentifier(collation.charSet) +
                           QStringLiteral(" set default collation ") + QuoteIdentifier(to)) +
               QLatin1Char(';');
    };
    // The handler puts the default back before the failure goes on: the
    // connection keeps the default it last saw, which a rollback alone leaves
    // at the borrowed one.
    return QStringLiteral("execute block as begin ") + setDefault(collation.collation) +
           QStringLiteral(" execute statement ") + QuoteString(alter) + QStringLiteral("; ") +
           setDefault(collation.setDefault) + QStringLiteral(" when any do begin ") +
           setDefault(collation.setDefault) + QStringLiteral(" exception; end end");
}

QString alterDomainNullStatement(const QString& name, bool notNull) {
    return QStringLiteral("alter domain ") + QuoteIdentifier(name) +
           (notNull ? QStringLiteral(" set not null") : QStringLiteral(" drop not null"));
}

QString blobChangeRefusal() {
    return QStringLiteral("Interbase does not allow data types to be changed to or from a blob.");
}

// The two tests differ when exactly one side is a blob. Type 261 with ftBlob is allowed, as is a
// change between two other types; 261 with any other entry is refused, and so is another type with
// ftBlob.
bool blobChangeRefused(int storedFieldType, int chosenIndex) {
    return (storedFieldType == 261) != (chosenIndex == ftBlob);
}

// Each difference adds one statement, so equal values give an empty list. Going from not null to
// nullable with a new description gives "drop not null" and then the comment, with no type
// statement. Type texts are compared as text, so oldType and newType must be written the same way
// or an unchanged type is altered again.
QStringList alterDomainStatements(const QString& name, const QString& oldType,
                                  const QString& newType, bool oldNotNull, bool notNull,
                                  const QString& oldDescription, const QString& description,
                                  const DomainCollation& collation) {
    QStringList out;
    if (!newType.isEmpty() && newType != oldType)
        out << alterDomainTypeStatement(name, newType, collation);
    if (notNull != oldNotNull)
        out << alterDomainNullStatement(name, notNull);
    if (description != oldDescription)
        out << commentOnStatement(ObjectKind::Domain, name, description);
    return out;
}

} // namespace tarnwell
