#include "editors/SimpleObjectDdl.h"

#include "core/SqlQuoting.h"
#include "editors/FieldTypeList.h"
#include "editors/ObjectDdl.h"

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

QString declareUdfStatement(const QString& name, const QList<UdfParameter>& params,
                            const QString& returns, bool returnByValue, const QString& entryPoint,
                            const QString& module) {
    QString text =
        QStringLiteral("declare external function ") + QuoteIdentifier(name) + QLatin1Char(' ');
    for (const UdfParameter& p : params)
        text +=
            p.type + (p.byValue ? QStringLiteral(" by value") : QString()) + QStringLiteral(", ");
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    text += QLatin1Char(' ');
    text += QStringLiteral("returns ") + returns +
            (returnByValue ? QStringLiteral(" by value ") : QStringLiteral(" "));
    text += QStringLiteral("entry_point ") + QuoteString(entryPoint) +
            QStringLiteral(" module_name ") + QuoteString(module) + QLatin1Char(';');
    return text;
}

QString redeclareUdfStatement(const QString& dropStatement, const QString& declareStatement) {
    auto inner = [](QString sql) {
        sql = sql.trimmed();
        if (sql.endsWith(QLatin1Char(';')))
            sql.chop(1);
        return QStringLiteral("execute statement ") + QuoteString(sql) + QLatin1Char(';');
    };
    return QStringLiteral("execute block as begin ") + inner(dropStatement) + QLatin1Char(' ') +
           inner(declareStatement) + QStringLiteral(" end");
}

QString createDomainStatement(const QString& name, const QString& type, const QString& defaultText,
                              bool notNull, const QString& check, const QString& collation) {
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

QString alterDomainTypeStatement(const QString& name, const QString& type) {
    return QStringLiteral("alter domain ") + QuoteIdentifier(name) + QStringLiteral(" type ") +
           type;
}

QString alterDomainNullStatement(const QString& name, bool notNull) {
    return QStringLiteral("alter domain ") + QuoteIdentifier(name) +
           (notNull ? QStringLiteral(" set not null") : QStringLiteral(" drop not null"));
}

QString blobChangeRefusal() {
    return QStringLiteral("Interbase does not allow data types to be changed to or from a blob.");
}

bool blobChangeRefused(int storedFieldType, int chosenIndex) {
    return (storedFieldType == 261) != (chosenIndex == ftBlob);
}

QStringList alterDomainStatements(const QString& name, const QString& oldType,
                                  const QString& newType, bool oldNotNull, bool notNull,
                                  const QString& oldDescription, const QString& description) {
    QStringList out;
    if (!newType.isEmpty() && newType != oldType)
        out << alterDomainTypeStatement(name, newType);
    if (notNull != oldNotNull)
        out << alterDomainNullStatement(name, notNull);
    if (description != oldDescription)
        out << commentOnStatement(ObjectKind::Domain, name, description);
    return out;
}

} // namespace tarnwell
