#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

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
// The value typed for Reset Value: a whole number within 64 bits, blanks around it
// allowed; otherwise no value and the reason in the user's terms.
struct GeneratorValue {
    std::optional<qint64> value;
    QString refusal;
};
GeneratorValue parseGeneratorValue(const QString& text);

// --- external functions --------------------------------------------------------------
struct UdfParameter {
    QString type;      // "cstring(80)"
    int mechanism = 1; // as rdb$mechanism counts it: 1 by reference, 2 by descriptor, ...
};
// The mechanisms a declaration may give: an input by reference, by descriptor, by
// scalar_array or null (Firebird takes no input by value); a result by value, by
// reference, by descriptor, and freed by the server (negative) by reference or by
// descriptor.
QList<int> udfInputMechanisms();
QList<int> udfReturnMechanisms();
// "declare external function NAME <params> returns <type> [<mechanism> ]entry_point
// 'e' module_name 'm';". A returns text "parameter N" (a result written into
// argument N) takes no mechanism.
QString declareUdfStatement(const QString& name, const QList<UdfParameter>& params,
                            const QString& returns, int returnMechanism, const QString& entryPoint,
                            const QString& module);
// Whether a returns text names an argument ("parameter 2") rather than a type.
bool returnsParameter(const QString& returns);
// One statement that drops the function, declares it again and gives it back its
// description (the drop takes it away; none when empty): a declaration the
// server refuses undoes the drop with it.
QString redeclareUdfStatement(const QStringList& statements);

// --- domains ----------------------------------------------------------------------
// "create domain NAME as TYPE default D not null check (C)"; an empty default,
// an unticked not null and an empty check each leave one blank. collation,
// when given, is appended as " collate C".
QString createDomainStatement(const QString& name, const QString& type, const QString& defaultText,
                              bool notNull, const QString& check, const QString& collation = {});
// A text domain's collation through a change of its type.
struct DomainCollation {
    QString charSet;    // "" when not a text type
    QString collation;  // the domain's, by name (the set's own is named after the set)
    QString setDefault; // the collation the character set gives a type without COLLATE
};
// "alter domain NAME type TYPE". Firebird 3 takes no COLLATE there and gives the
// domain its character set's default collation; when the domain has another one,
// the statement makes that the set's default for the change and puts the default
// back after it, also when the change fails. One statement, so a refusal leaves
// nothing of it.
QString alterDomainTypeStatement(const QString& name, const QString& type,
                                 const DomainCollation& collation = {});
// "alter domain NAME set not null" / "... drop not null"
QString alterDomainNullStatement(const QString& name, bool notNull);
QString blobChangeRefusal();
// Whether changing a domain of catalogue type storedFieldType to the list
// entry chosenIndex (FieldTypeIndex) is refused: to or from a blob.
bool blobChangeRefused(int storedFieldType, int chosenIndex);
// The statements that take an existing domain from what was read to what the
// dialog shows, in order (type, keeping collation, not null, description); none
// when nothing changed. An empty newType leaves the type as it is.
QStringList alterDomainStatements(const QString& name, const QString& oldType,
                                  const QString& newType, bool oldNotNull, bool notNull,
                                  const QString& oldDescription, const QString& description,
                                  const DomainCollation& collation = {});

} // namespace tarnwell
