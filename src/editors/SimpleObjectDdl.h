#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tarnwell {

// Statements and questions of the exception, generator, UDF and domain
// editors, from plain values. Names are quoted by QuoteIdentifier, texts by
// QuoteString; type texts are spliced as given (the user's own SQL).

// --- exceptions -------------------------------------------------------------------
// "create exception NAME 'message';" / "alter exception NAME 'message';"
QString createExceptionStatement(const QString& name, const QString& message);
QString alterExceptionStatement(const QString& name, const QString& message);
QString exceptionNameChangedQuestion(const QString& name);
QString exceptionDefaultNameQuestion();

// --- roles -------------------------------------------------------------------------
// "create role NAME"
QString createRoleStatement(const QString& name);

// --- generators --------------------------------------------------------------------
// "create sequence NAME"
QString createGeneratorStatement(const QString& name);
// "set generator NAME to value;"
QString setGeneratorStatement(const QString& name, qint64 value);
QString resetValueQuestion(const QString& name, qint64 value);

// --- external functions --------------------------------------------------------------
struct UdfParameter {
    QString type;         // "cstring(80)"
    bool byValue = false; // else by reference
};
// "declare external function NAME <params> returns <type> [by value ]entry_point
// 'e' module_name 'm';"
QString declareUdfStatement(const QString& name, const QList<UdfParameter>& params,
                            const QString& returns, bool returnByValue, const QString& entryPoint,
                            const QString& module);
// One statement that drops the function and declares it again: a declaration
// the server refuses undoes the drop with it.
QString redeclareUdfStatement(const QString& dropStatement, const QString& declareStatement);

// --- domains ----------------------------------------------------------------------
// "create domain NAME as TYPE default D not null check (C)"; an empty default,
// an unticked not null and an empty check each leave one blank. collation,
// when given, is appended as " collate C".
QString createDomainStatement(const QString& name, const QString& type, const QString& defaultText,
                              bool notNull, const QString& check, const QString& collation = {});
// "alter domain NAME type TYPE"
QString alterDomainTypeStatement(const QString& name, const QString& type);
// "alter domain NAME set not null" / "... drop not null"
QString alterDomainNullStatement(const QString& name, bool notNull);
QString blobChangeRefusal();
// Whether changing a domain of catalogue type storedFieldType to the list
// entry chosenIndex (FieldTypeIndex) is refused: to or from a blob.
bool blobChangeRefused(int storedFieldType, int chosenIndex);
// The statements that take an existing domain from what was read to what the
// dialog shows, in order (type, not null, description); none when nothing
// changed. An empty newType leaves the type as it is.
QStringList alterDomainStatements(const QString& name, const QString& oldType,
                                  const QString& newType, bool oldNotNull, bool notNull,
                                  const QString& oldDescription, const QString& description);

} // namespace tarnwell
