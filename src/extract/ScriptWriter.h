#pragma once

#include "extract/SchemaModel.h"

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

    static ExtractKinds all() { return {true, true, true, true, true, true, true, true}; }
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
};

// Supplies the rows of a table as SQL literals, one list per row in the order of
// the columns asked for.
class TableRowSource {
public:
    virtual ~TableRowSource() = default;
    using RowFn = std::function<void(const QStringList& literals)>;
    virtual void forEachRow(const Table& table, const QStringList& columns, const RowFn& fn) = 0;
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
// A routine parameter's type as declared: "type of column t.c", "[type of] domain" or
// the type text, then "not null" and the collation.
QString parameterType(const Parameter& p, const QString& defaultCharSet);
// "NAME type", with the default when withDefault.
QString parameterText(const Parameter& p, bool withDefault, const QString& defaultCharSet);
// "(a integer, b varchar(10))"
QString parameterList(const std::vector<Parameter>& params, bool withDefault,
                      const QString& defaultCharSet);
// "<verb> procedure name (inputs)" CR LF "returns (outputs)", wrapped; without "as".
QString procedureHeader(const Procedure& p, const QString& verb, const QString& defaultCharSet);
// "<verb> function name (inputs)" CR LF "returns type [deterministic]", wrapped.
QString functionHeader(const StoredFunction& f, const QString& verb, const QString& defaultCharSet);
// "before insert or update ", "after delete ", "on connect " ...; "" when unknown.
QString triggerEventText(qint64 type);
QString triggerHeader(const Trigger& trigger);
// Every lone CR, lone LF or LF CR becomes CR LF.
QString normaliseLineBreaks(const QString& text);
// Names for statements: quoted where needed; a bare name may be lower-cased.
QString name(const QString& identifier);
QString lowerName(const QString& identifier);
} // namespace script

// Turns a schema into the extract script. Lines end with CR LF. Before each object
// it calls the object callback with the object's name (progress).
class ScriptWriter {
public:
    using ObjectFn = std::function<void(const QString& name)>;

    ScriptWriter(const Schema& schema, const ScriptOptions& options);
    void setObjectCallback(ObjectFn fn) { m_onObject = std::move(fn); }
    void setRowSource(TableRowSource* source) { m_rows = source; }

    // Number of objects write() reports for the selected kinds.
    int objectTotal() const;
    void write(QTextStream& out);
    // The whole script as one text (tests).
    QString text();

private:
    void line(const QString& text = {});
    void section(const QString& title, bool leadingBlankLines = true);
    void object(const QString& name);
    void writeHeader();
    void writeDatabase();
    void writeDomains();
    void writeTables();
    void writeTable(const Table& table, QStringList& foreignKeys);
    QString columnText(const Column& column) const;
    QString constraintText(const Table& table, const Constraint& c) const;
    void writeIndexes(const Table& table);
    void writeData(const Table& table);
    void writeViews();
    void writeView(const View& view, QChar terminator);
    // With the routines in the script, computed columns and checks that call them, and
    // views that call them or read such views or columns, are written in the procedure
    // section after the bodies that do not read them, not in their own sections.
    void planLateObjects();
    static bool isLateColumn(const Column& column);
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
    void writeTriggers();
    void writeDescriptions();
    std::vector<const View*> viewsInOrder() const;

    const Schema& m_schema;
    ScriptOptions m_options;
    ObjectFn m_onObject;
    TableRowSource* m_rows = nullptr;
    QTextStream* m_out = nullptr;
    QSet<QString> m_lateTables; // tables with late computed columns
    QSet<QString> m_lateViews;
    bool m_lateChecks = false;
};

} // namespace tarnwell
