#pragma once

#include "catalog/SchemaModel.h"
#include "catalog/TableRowSource.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

class QTextStream;

namespace tarnwell {

// Which kinds of object a run writes.
struct ExtractKinds {
    bool Domains = false;
    bool Tables = false;
    bool Views = false;
    bool StoredProcedures = false;
    bool Triggers = false;
    bool Generators = false;
    bool Exceptions = false;
    bool UDFs = false;
    // Roles and grants; on unless turned off.
    bool Privileges = true;

    static ExtractKinds all() { return {true, true, true, true, true, true, true, true, true}; }
};

struct ScriptOptions {
    ExtractKinds kinds;
    bool includeData = false;
    bool createDatabase = false;
    bool includePassword = false;
    QString databaseName;
    QString user;
    QString password;
    int pageSize = 0;
    QDateTime when;
    // The character set the text was read in and the script is written in.
    QString charSet = QStringLiteral("UTF8");
};

// Pieces of the script, exposed for their own tests.
namespace script {
QString ruleLine();
QString titleLine(const QString& title);
QStringList sectionHeader(const QString& title);
QString fileHeaderDate(const QDateTime& when);
// "numeric(5,2)", "varchar(20) character set WIN1252", "blob sub_type 1 segment size 80"
QString typeText(const ColumnType& type, const QString& defaultCharSet);
// Breaks a procedure header after commas once more than 80 characters have passed.
QString wrapProcedureHeader(const QString& header);
// "before insert or update ", "after delete ", "on connect " ...; "" when unknown.
QString triggerEventText(qint64 type);
// The events of a table or view trigger type, in the order the type packs them
// ("insert", "update", "delete"); none for database, DDL and unknown types.
struct RelationTriggerEvents {
    bool after = false;
    QStringList events;
};
RelationTriggerEvents relationTriggerEvents(qint64 type);
QString triggerHeader(const Trigger& trigger);
// "create view name(A, B) as <source>": the source without the blanks and line
// breaks around it, CR LF line breaks; no terminator.
QString viewCreateText(const View& view);
// "create exception NAME 'message';"
QString exceptionText(const DbException& e);
// An external function argument's type as its declaration writes it: typeText,
// but a blob is a bare "blob" (the declaration takes no sub_type or segment size).
QString argumentTypeText(const ColumnType& type, const QString& defaultCharSet);
// An external function argument's calling mechanism (rdb$mechanism) as a
// declaration writes it after the type: "" for by reference (the default, which a
// blob stores as 3), "by value", "by descriptor", "by scalar_array", "null"; a
// negative one (a result the server frees) adds "free_it".
QString mechanismClause(int mechanism);
// The same as the UDF editor and its report name it: "by reference" for the
// default, "by reference, free_it" for a freed result.
QString mechanismName(int mechanism);
// A parameter's type as a routine header writes it ("type of column t.c", a domain,
// or the type itself, with "not null" and "collate").
// plain: a "type of column" written as the column's own type instead.
QString parameterType(const Parameter& p, const QString& defaultCharSet, bool plain = false);
// Which parameters parameterType writes plain; empty: none.
using PlainParameter = std::function<bool(const Parameter&)>;
// "(a integer, b varchar(10) = 'x')"; defaults only where asked.
QString parameterList(const std::vector<Parameter>& params, bool withDefault,
                      const QString& defaultCharSet, const PlainParameter& plain = {});
// verb + " procedure " + name, the parameters and "returns (...)", wrapped after
// commas; the text the extract script, the procedure editor and the reports share.
QString procedureHeader(const Procedure& p, const QString& verb, const QString& defaultCharSet,
                        const PlainParameter& plain = {});
// verb + " function " + name, the parameters and "returns type [deterministic]",
// wrapped the same way; shared by the extract script and the function editor.
QString functionHeader(const StoredFunction& f, const QString& verb, const QString& defaultCharSet,
                       const PlainParameter& plain = {});
// Every lone CR, lone LF or LF CR becomes CR LF.
QString normaliseLineBreaks(const QString& text);
// Names for statements: quoted where needed; a bare name may be lower-cased.
QString name(const QString& identifier);
QString lowerName(const QString& identifier);
// A source ending in a "--" comment gets a line break, so that what follows it on
// the same line is not commented out.
QString closeLineComment(const QString& source);
QString collationText(const Collation& collation);
// "grant select on table T to user U with grant option;"; "" for a privilege of a
// kind the script does not write.
QString grantText(const Privilege& privilege);
// "revoke select on table T from user U;"; optionOnly: "revoke grant option for ..."
// ("admin option for" a role). "" where grantText gives "".
QString revokeText(const Privilege& privilege, bool optionOnly = false);
// header, "as" and the source as stored, every line break CR LF.
QString routineText(const QString& header, const QString& source);
// "<verb> package name" / "<verb> package body name", "as" and the stored source;
// verb: "create", "create or alter", "recreate" ...
QString packageHeaderText(const Package& package, const QString& verb);
QString packageBodyText(const Package& package, const QString& verb);
// A value's literal ('text' or x'hex') cut into literals of at most maxChars
// characters of content each; NULL and short literals stay whole.
QStringList literalPieces(const QString& literal, int maxChars);
} // namespace script

// Turns a schema into the extract script. Lines end with CR LF. Before each object
// it calls the object callback with the object's name (progress).
class ScriptWriter {
public:
    using ObjectFn = std::function<void(const QString& name)>;

    ScriptWriter(const Schema& schema, const ScriptOptions& options);
    void setObjectCallback(ObjectFn fn) { m_onObject = std::move(fn); }
    void setRowSource(TableRowSource* source) { m_rows = source; }
    // How many characters of a long blob value go into one statement (tests).
    void setPieceSize(int chars) { m_pieceChars = chars; }

    // Number of objects write() reports for the selected kinds.
    int objectTotal() const;
    void write(QTextStream& out);
    // Data values a with-data run could not write, one description each
    // ("DOCS.BODY in row 3"); filled by write().
    const QStringList& leftOut() const { return m_leftOut; }
    // The whole script as one text (tests).
    QString text();
    // The create statement of one PSQL function (header, "as", its source as
    // stored), without a terminator.
    QString createFunctionText(const StoredFunction& f) const;

private:
    void line(const QString& text = {});
    void section(const QString& title, bool leadingBlankLines = true);
    void object(const QString& name);
    void writeHeader();
    void writeDatabase();
    void writeCollations();
    void writeDomains();
    void writeTables();
    void writeTable(const Table& table, QStringList& foreignKeys);
    QString columnText(const Column& column) const;
    QString constraintText(const Table& table, const Constraint& c) const;
    void writeIndexes(const Table& table);
    void writeData(const Table& table);
    void writeRowsWithBlobs(const Table& table, const QStringList& columns);
    QStringList keyColumns(const Table& table) const;
    void writeLateChecks(bool views);
    void writeViews();
    void writeView(const View& view, QChar terminator);
    // With the routines in the script, computed columns and checks that call them, and
    // views that call them or read such views or columns, are written in the procedure
    // section after the bodies that do not read them, not in their own sections.
    void planLateObjects();
    static bool isLateColumn(const Column& column);
    bool isLateIndex(const Index& index) const;
    // A parameter "type of column" of a view or column that is written late.
    bool isLateParameter(const Parameter& p) const;
    bool isLateCheck(const Table& table, const Constraint& check) const;
    void writeLateTableParts();
    void writeGenerators();
    void writeExceptions();
    void writeFunctions();
    QString functionText(const ExternalFunction& f) const;
    void writeProcedures();
    // Package headers, then stubs of the procedures and PSQL functions, their bodies,
    // and the package bodies, as the switches ask.
    void writeRoutines(bool procedures, bool functions);
    QString functionHeader(const StoredFunction& f, const QString& verb) const;
    QString procedureHeader(const Procedure& p, const QString& verb) const;
    bool readsLate(const QStringList& relations, const std::vector<Parameter>& inputs,
                   const std::vector<Parameter>& outputs) const;
    // In a stub, a "type of column" on something written late becomes its plain type.
    script::PlainParameter plainInStub(const QString& verb) const;
    void writeTriggers();
    void writePrivileges();
    bool isPrivilegeWritten(const Privilege& privilege) const;
    void writeDescriptions();
    // A check reading other relations, written after them; views: one reading a view.
    bool readsOthers(const Table& table, const Constraint& check, bool views) const;
    std::vector<const View*> viewsInOrder() const;

    const Schema& m_schema;
    ScriptOptions m_options;
    ObjectFn m_onObject;
    TableRowSource* m_rows = nullptr;
    QTextStream* m_out = nullptr;
    QSet<QString> m_lateTables; // tables with late computed columns
    QSet<QString> m_lateViews;
    QSet<QString> m_lateDomains; // domains whose check calls routines
    bool m_lateChecks = false;
    bool m_lateIndexes = false;
    QStringList m_leftOut;
    int m_pieceChars = 8000; // at most 24,000 bytes: three pieces fit a 64 KB statement
};

} // namespace tarnwell
