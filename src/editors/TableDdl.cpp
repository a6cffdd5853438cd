/*
 * Builds the SQL text for creating and altering tables, columns, constraints and indices, and runs
 * none of it. The clause builders return fragments that addConstraintStatement() puts behind
 * "alter table", while columnDefinition() makes the fragment that createTableStatement() and
 * addColumnStatement() take. The functions share no state, so they can be called in any order.
 */
#include "editors/TableDdl.h"

#include "core/SqlQuoting.h"
#include "core/TextHelpers.h"

namespace tarnwell {

namespace {

// A name the user typed, as it goes into a statement.
QString typedName(const QString& typed) {
    // Stored names must not come through here: a table stored in lower case as orders would turn
    // into ORDERS, a different name.
    return QuoteIdentifier(CatalogueName(typed));
}

// Expects stored names. Callers must pass at least one column, since an empty list leaves their
// parentheses empty.
QString columnList(const QStringList& columns) {
    QStringList quoted;
    quoted.reserve(columns.size());
    for (const QString& c : columns)
        quoted << QuoteIdentifier(c);
    return quoted.join(QStringLiteral(", "));
}

} // namespace

QString columnDefinition(const NewColumn& column) {
    QString text = typedName(column.name) + QLatin1Char(' ');
    switch (column.kind) {
    case NewColumn::Kind::Computed:
        // Returns early, so a default or notNull still set in the struct never reaches a computed
        // column. No parentheses are added; the expression has to bring its own.
        return text + QStringLiteral("computed by ") + TrimControls(column.computed);
    case NewColumn::Kind::Domain:
        text += QuoteIdentifier(column.domain);
        break;
    case NewColumn::Kind::RawType:
        text += fieldTypeChoiceText(column.type);
        break;
    }
    // Trimmed before the test, so a default of blanks only adds no clause. The default goes ahead
    // of "not null", the order InterBase grammar expects.
    const QString def = TrimControls(column.defaultText);
    if (!def.isEmpty())
        text += QStringLiteral(" default ") + def;
    if (column.notNull)
        text += QStringLiteral(" not null");
    return text;
}

QString createTableStatement(const QString& typedTable, const QString& columnDefinition) {
    // Ends in a semicolon, as alterIndexActiveStatement() does; the other builders add none, so a
    // caller that joins statements has to mind the difference.
    return QStringLiteral("create table ") + typedName(typedTable) + QLatin1Char('(') +
           columnDefinition + QStringLiteral(");");
}

QString addColumnStatement(const QString& table, const QString& columnDefinition) {
    return QStringLiteral("alter table ") + QuoteIdentifier(table) + QStringLiteral(" add ") +
           columnDefinition;
}

QString addConstraintStatement(const QString& table, const QString& clause) {
    // A constraint clause follows "add" just as a column does, so a change to addColumnStatement()
    // changes both.
    return addColumnStatement(table, clause);
}

QString primaryKeyClause(const QString& typedName_, const QStringList& columns) {
    return QStringLiteral("constraint ") + typedName(typedName_) +
           QStringLiteral(" primary key (") + columnList(columns) + QLatin1Char(')');
}

QString foreignKeyClause(const QString& typedName_, const QStringList& columns,
                         const QString& refTable, const QStringList& refColumns,
                         const QString& onDelete, const QString& onUpdate) {
    QString text = QStringLiteral("constraint ") + typedName(typedName_) +
                   QStringLiteral(" foreign key (") + columnList(columns) +
                   QStringLiteral(") references ") + QuoteIdentifier(refTable) + QLatin1Char('(') +
                   columnList(refColumns) + QLatin1Char(')');
    // Actions go in unquoted and must already be SQL: "cascade" gives " on delete cascade".
    if (!onDelete.isEmpty())
        text += QStringLiteral(" on delete ") + onDelete;
    if (!onUpdate.isEmpty())
        text += QStringLiteral(" on update ") + onUpdate;
    return text;
}

QString checkClause(const QString& typedName_, const QString& text) {
    // The parentheses are added here, unlike for a computed column, so the text is the bare
    // condition.
    return QStringLiteral("constraint ") + typedName(typedName_) + QStringLiteral(" check (") +
           TrimControls(text) + QLatin1Char(')');
}

QString createIndexStatement(const QString& typedName_, const QString& table,
                             const QStringList& columns, bool unique, const QString& order) {
    // The order is spliced as it is. Not unique with "DESCENDING" gives "create DESCENDING index".
    // The index name is a typed one, the table and columns are stored ones.
    return (unique ? QStringLiteral("create unique ") : QStringLiteral("create ")) + order +
           QStringLiteral(" index ") + typedName(typedName_) + QStringLiteral(" on ") +
           QuoteIdentifier(table) + QLatin1Char('(') + columnList(columns) + QLatin1Char(')');
}

QString alterIndexActiveStatement(const QString& index, bool active) {
    return QStringLiteral("alter index ") + QuoteIdentifier(index) +
           (active ? QStringLiteral(" active;") : QStringLiteral(" inactive;"));
}

QString columnCommentStatement(const QString& table, const QString& column, const QString& text) {
    // NULL is written as a bare keyword, which removes the comment; through QuoteString it would
    // become a comment text.
    return QStringLiteral("COMMENT ON COLUMN ") + QuoteIdentifier(table) + QLatin1Char('.') +
           QuoteIdentifier(column) + QStringLiteral(" IS ") +
           (text.isEmpty() ? QStringLiteral("NULL") : QuoteString(text));
}

QString alterColumnDomainStatement(const QString& table, const QString& column,
                                   const QString& domain) {
    // The new type is quoted as an identifier, so this fits a domain name and not a type text such
    // as NUMERIC(9, 2).
    return QStringLiteral("ALTER TABLE ") + QuoteIdentifier(table) + QStringLiteral(" ALTER ") +
           QuoteIdentifier(column) + QStringLiteral(" TYPE ") + QuoteIdentifier(domain);
}

QString alterColumnNullStatement(const QString& table, const QString& column, bool notNull) {
    return QStringLiteral("ALTER TABLE ") + QuoteIdentifier(table) + QStringLiteral(" ALTER ") +
           QuoteIdentifier(column) +
           (notNull ? QStringLiteral(" SET NOT NULL") : QStringLiteral(" DROP NOT NULL"));
}

QStringList columnPropertyStatements(const QString& table, const QString& column,
                                     const ColumnPropertyChanges& changes) {
    // The flags decide, not the values: an empty description with descriptionChanged set still
    // yields a statement, the one that clears the comment.
    QStringList statements;
    if (changes.descriptionChanged)
        statements << columnCommentStatement(table, column, changes.description);
    if (changes.domainChanged)
        statements << alterColumnDomainStatement(table, column, changes.domain);
    if (changes.nullFlagChanged)
        statements << alterColumnNullStatement(table, column, changes.notNull);
    return statements;
}

} // namespace tarnwell
