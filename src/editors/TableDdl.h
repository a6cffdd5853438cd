#pragma once

#include "editors/FieldTypeList.h"

#include <QString>
#include <QStringList>

namespace tarnwell {

// Statements of the table editor and its column, constraint and index dialogs,
// from plain values. Stored names (tables, columns and domains read from the
// catalogue) are quoted by QuoteIdentifier; names the user types go through
// CatalogueName first, so "orders" is created as ORDERS and "Straße" or
// "Order Lines" keep their spelling. Defaults, computed expressions and check
// texts are the user's own SQL and are spliced as typed.

// --- column definitions -----------------------------------------------------------
struct NewColumn {
    enum class Kind { RawType, Domain, Computed };
    QString name; // as typed
    Kind kind = Kind::RawType;
    FieldTypeChoice type; // RawType
    QString domain;       // Domain: the stored name
    QString computed;     // Computed: the expression
    QString defaultText;  // RawType and Domain
    bool notNull = false; // RawType and Domain
};
// "PRICE NUMERIC(9, 2) default 0 not null", "CODE D_CODE",
// "TOTAL computed by (PRICE * QTY)". Default and expression are trimmed of
// characters of code 32 and below.
QString columnDefinition(const NewColumn& column);

// "create table T(<definition>);" (typedTable as typed)
QString createTableStatement(const QString& typedTable, const QString& columnDefinition);
// "alter table T add <definition>"
QString addColumnStatement(const QString& table, const QString& columnDefinition);
// "alter table T add <clause>"
QString addConstraintStatement(const QString& table, const QString& clause);

// --- constraints -------------------------------------------------------------------
// "constraint PK_T primary key (A, B)" (typed name, stored columns)
QString primaryKeyClause(const QString& typedName, const QStringList& columns);
// "constraint FK_T foreign key (A) references R(ID)" then " on delete X" and
// " on update Y" for the non-empty actions.
QString foreignKeyClause(const QString& typedName, const QStringList& columns,
                         const QString& refTable, const QStringList& refColumns,
                         const QString& onDelete = {}, const QString& onUpdate = {});
// "constraint C check (<text trimmed>)"
QString checkClause(const QString& typedName, const QString& text);

// --- indices -----------------------------------------------------------------------
// "create unique DESCENDING index IX on T(A, B)"; an empty order leaves two
// blanks before "index".
QString createIndexStatement(const QString& typedName, const QString& table,
                             const QStringList& columns, bool unique, const QString& order);
// "alter index IX active;" / "alter index IX inactive;" (stored name)
QString alterIndexActiveStatement(const QString& index, bool active);

// --- column properties -------------------------------------------------------------
// "COMMENT ON COLUMN T.C IS '<text>'"; empty text: "IS NULL".
QString columnCommentStatement(const QString& table, const QString& column, const QString& text);
// "ALTER TABLE T ALTER C TYPE D"
QString alterColumnDomainStatement(const QString& table, const QString& column,
                                   const QString& domain);
// "ALTER TABLE T ALTER C SET NOT NULL" / "... DROP NOT NULL"
QString alterColumnNullStatement(const QString& table, const QString& column, bool notNull);

// What the field properties dialog reports back.
struct ColumnPropertyChanges {
    bool descriptionChanged = false;
    QString description;
    bool domainChanged = false;
    QString domain; // stored name
    bool nullFlagChanged = false;
    bool notNull = false;
};
// The statements that apply the changes, in order: description, domain,
// NOT NULL; none when nothing changed.
QStringList columnPropertyStatements(const QString& table, const QString& column,
                                     const ColumnPropertyChanges& changes);

} // namespace tarnwell
