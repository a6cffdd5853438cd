/*
 * Builds SQL statements and user messages as plain strings; no database is touched here. Names
 * that go into a statement pass through QuoteIdentifier and description text through QuoteString,
 * while the message functions insert names as they come. A kind with no matching statement gives
 * an empty string rather than an error, so callers have to test the result before running it. The
 * functions share no state and can be called in any order.
 */
#include "editors/ObjectDdl.h"

#include "core/SqlQuoting.h"

namespace tarnwell {

namespace {

// Null means the kind takes no description, and commentOnStatement tests for it before building
// text. Two pairs are easily mixed up: Generator maps to SEQUENCE, while Function maps to EXTERNAL
// FUNCTION and PsqlFunction to plain FUNCTION.
const char* commentKeyword(ObjectKind kind) {
    switch (kind) {
    case ObjectKind::Domain:
        return "DOMAIN";
    case ObjectKind::Table:
        return "TABLE";
    case ObjectKind::View:
        return "VIEW";
    case ObjectKind::Procedure:
        return "PROCEDURE";
    case ObjectKind::Trigger:
        return "TRIGGER";
    case ObjectKind::Generator:
        return "SEQUENCE";
    case ObjectKind::Exception:
        return "EXCEPTION";
    case ObjectKind::Function:
        return "EXTERNAL FUNCTION";
    case ObjectKind::Index:
        return "INDEX";
    case ObjectKind::PsqlFunction:
        return "FUNCTION";
    case ObjectKind::Package:
        return "PACKAGE";
    case ObjectKind::Role:
        return "ROLE";
    default:
        return nullptr;
    }
}

} // namespace

QString commentOnStatement(ObjectKind kind, const QString& name, const QString& text) {
    const char* keyword = commentKeyword(kind);
    if (!keyword)
        return QString();
    // Only a zero-length text becomes NULL; a text of blanks is quoted and stored. No semicolon is
    // appended here, unlike the drop statements below.
    return QStringLiteral("COMMENT ON ") + QLatin1String(keyword) + QLatin1Char(' ') +
           QuoteIdentifier(name) + QStringLiteral(" IS ") +
           (text.isEmpty() ? QStringLiteral("NULL") : QuoteString(text));
}

// The numbers are the cases of this switch, so a new kind needs its own case or it falls to the
// empty string. Only cases 8 and 9 read table. Kind 8 with table T and name C gives "alter table T
// drop constraint C;", each name in the form QuoteIdentifier returns.
QString dropStatement(int kind, const QString& table, const QString& name) {
    const QString n = QuoteIdentifier(name);
    switch (kind) {
    case 0:
        return QStringLiteral("drop domain ") + n + QLatin1Char(';');
    case 1:
        return QStringLiteral("drop table ") + n + QLatin1Char(';');
    case 2:
        return QStringLiteral("drop view ") + n + QLatin1Char(';');
    case 3:
        return QStringLiteral("drop procedure ") + n + QLatin1Char(';');
    case 4:
        return QStringLiteral("drop trigger ") + n + QLatin1Char(';');
    case 5:
        return QStringLiteral("drop sequence ") + n + QLatin1Char(';');
    case 6:
        return QStringLiteral("drop exception ") + n + QLatin1Char(';');
    case 7:
        return QStringLiteral("drop external function ") + n + QLatin1Char(';');
    case 8:
        return QStringLiteral("alter table ") + QuoteIdentifier(table) +
               QStringLiteral(" drop constraint ") + n + QLatin1Char(';');
    case 9:
        return QStringLiteral("alter table ") + QuoteIdentifier(table) + QStringLiteral(" drop ") +
               n + QLatin1Char(';');
    case 10:
        return QStringLiteral("drop index ") + n + QLatin1Char(';');
    case 11:
        return QStringLiteral("drop function ") + n + QLatin1Char(';');
    case 12:
        return QStringLiteral("drop package ") + n + QLatin1Char(';');
    case 13:
        return QStringLiteral("drop role ") + n + QLatin1Char(';');
    default:
        return QString();
    }
}

QString packageBodyDropStatement(const QString& name) {
    return QStringLiteral("drop package body ") + QuoteIdentifier(name) + QLatin1Char(';');
}

QString domainInUseText(const QString& domain, const QString& ownerWord, const QString& owner,
                        const QString& local) {
    return QStringLiteral("unsuccessful metadata update.\r\ncolumn \"") + domain +
           QStringLiteral("\" is in use by the ") + ownerWord + QStringLiteral(" \"") + owner +
           QStringLiteral("\" (local name \"") + local +
           QStringLiteral("\" and cannot be dropped.");
}

// The name goes in unquoted by QuoteIdentifier, since this is text for a message box and not SQL.
QString generatorDropWarning(const QString& name) {
    return QStringLiteral("Interbase does not store dependencies for Generators! If you drop a "
                          "generator that is being used you will receive errors during a restore "
                          "and the dependent Stored Procedures and Triggers will not run. Are you "
                          "sure you wish to drop the Generator \"") +
           name + QStringLiteral("\"?");
}

QString droppedText(const QString& name) {
    return name + QStringLiteral(" Dropped - No Errors");
}

// The error text follows on its own line, unchanged.
QString notDroppedText(const QString& name, const QString& error) {
    return name + QStringLiteral(" Not Dropped - There Were Errors\r\n") + error;
}

} // namespace tarnwell
