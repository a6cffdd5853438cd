/*
 * Turns a schema model into a script that isql can replay. write() first plans which columns,
 * checks and views have to wait for the stored routines, then emits the sections in a fixed order;
 * line() sends the text through m_out, which write() sets. Objects that call routines are left out
 * of their own section and come in writeRoutines, between the routine bodies that do not read them
 * and those that do. The helpers in script build single pieces of text, such as names, types and
 * headers, and use no state of the writer.
 */
#include "extract/ScriptWriter.h"

#include "shell/FieldTypes.h"
#include "shell/SqlQuoting.h"
#include "shell/TextHelpers.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <QTextStream>
#include <algorithm>
#include <iterator>

namespace tarnwell {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool isTextType(const ColumnType& t) {
    return t.fieldType == 14 || t.fieldType == 37 || t.fieldType == 40 ||
           (t.fieldType == 261 && t.subType == 1);
}

QString joinNames(const QStringList& names) {
    QStringList out;
    out.reserve(names.size());
    for (const QString& n : names)
        out.append(script::name(n));
    return out.join(QStringLiteral(", "));
}

// Firebird names unnamed constraints INTEG_n and their indexes RDB$...; such names
// are left to the server on replay so they cannot clash with ones it generates.
bool isGeneratedConstraintName(const QString& name) {
    return name.startsWith(QLatin1String("INTEG_"));
}

} // namespace

namespace script {

QString ruleLine() {
    return QStringLiteral("/*") + QString(75, QLatin1Char('=')) + QStringLiteral("*/");
}

// Pads to 77 characters so that the closing mark ends flush with ruleLine, 79 in all. "View
// Definitions" makes 18 with the opening mark and gets 59 blanks. A title too long for the box is
// kept whole and sticks out.
QString titleLine(const QString& title) {
    QString line = QStringLiteral("/*") + title;
    if (line.size() < 77)
        line += QString(77 - line.size(), QLatin1Char(' '));
    return line + QStringLiteral("*/");
}

QStringList sectionHeader(const QString& title) {
    return {ruleLine(), titleLine(title), ruleLine()};
}

QString fileHeaderDate(const QDateTime& when) {
    return QLocale::c().toString(when, QStringLiteral("dd-MMM-yyyy hh:mm"));
}

QString name(const QString& identifier) {
    return QuoteIdentifier(identifier);
}

// Lowercases only what QuoteIdentifier left bare: the server folds a bare name to upper case, so
// ORDERS and orders are the same. A quoted name is case sensitive and must stay as it is.
QString lowerName(const QString& identifier) {
    const QString quoted = QuoteIdentifier(identifier);
    return quoted.startsWith(QLatin1Char('"')) ? quoted : quoted.toLower();
}

// Gives the type as it stands in a declaration, without the collation, which callers add
// themselves where it applies. The character set is part of the text and comes after any array
// bounds.
QString typeText(const ColumnType& t, const QString& defaultCharSet) {
    QString text;
    // The stored length counts bytes, the character length characters: a varchar(10) in UTF8 has
    // 40 and 10. The byte length serves only when no character length is recorded.
    const int chars = t.charLength > 0 ? t.charLength : t.length;
    switch (t.fieldType) {
    case 7:
    case 8:
    case 16:
        // Sub type 1 is numeric, 2 decimal, and the scale is stored negated: sub type 1, precision
        // 9, scale -2 gives numeric(9,2). Without a precision the plain type name is used.
        if ((t.subType == 1 || t.subType == 2) && t.precision > 0)
            text = QStringLiteral("%1(%2,%3)")
                       .arg(t.subType == 2 ? QStringLiteral("decimal") : QStringLiteral("numeric"))
                       .arg(t.precision)
                       .arg(-t.scale);
        else
            text = FieldTypeName(t.fieldType, t.length, t.scale);
        break;
    case 14:
        text = QStringLiteral("char(%1)").arg(chars);
        break;
    case 37:
        text = QStringLiteral("varchar(%1)").arg(chars);
        break;
    case 40:
        text = QStringLiteral("cstring(%1)").arg(chars);
        break;
    case 261:
        text =
            QStringLiteral("blob sub_type %1 segment size %2").arg(t.subType).arg(t.segmentLength);
        break;
    default:
        text = FieldTypeName(t.fieldType, t.length, t.scale);
    }
    if (!t.bounds.empty()) {
        QStringList dims;
        for (const auto& [lower, upper] : t.bounds)
            dims.append(QStringLiteral("%1:%2").arg(lower).arg(upper));
        text += QStringLiteral(" [") + dims.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    // Named only where it differs from the default, an empty default counting as NONE. A set that
    // is left out has to come from the new database's own default on replay; see writeDatabase.
    if (isTextType(t) && !t.charSet.isEmpty() &&
        t.charSet.compare(defaultCharSet.isEmpty() ? QStringLiteral("NONE") : defaultCharSet,
                          Qt::CaseInsensitive) != 0)
        text += QStringLiteral(" character set ") + t.charSet;
    return text;
}

// Breaks a long header after commas. count runs from the last break made here, and a comma past 80
// takes a new one unless CloseParenNear objects: if the first such comma is at position 85, the
// break fills 86 and 87 and the scan goes on at 88.
QString wrapProcedureHeader(const QString& header) {
    QString h = header;
    const int originalLength = int(header.size());
    int count = 0;
    int i = 1; // 1-based position in the growing text
    while (i <= originalLength) {
        ++count;
        if (h.at(i - 1) == QLatin1Char(',') && count > 80 && !CloseParenNear(i, h)) {
            h.insert(i, kCrLf);
            i += 3; // past the break; the character after it starts the new count
            count = 1;
        } else {
            ++i;
        }
    }
    return h;
}

namespace {

// Firebird's trigger type: bits 13-14 say DML (0), database (1) or DDL (2). A DDL
// trigger has bit 0 for after and one bit an event, numbered as in the engine
// (bits 13-15 left out); "any ddl statement" sets every event bit.
constexpr quint64 kTriggerKindMask = 3ULL << 13;
constexpr quint64 kTriggerKindDdl = 2ULL << 13;
constexpr quint64 kDdlAnyEvent = 0x7FFFFFFFFFFFFFFFULL & ~kTriggerKindMask & ~1ULL;

// The index is the bit number in the trigger type, so the order must not change and the null
// entries must stay: they hold the places of bit 0 and of bits 13 to 15, which name no event here.
// A new event goes at the index of its bit.
const char* const kDdlEvents[] = {
    nullptr,
    "create table",
    "alter table",
    "drop table",
    "create procedure",
    "alter procedure",
    "drop procedure",
    "create function",
    "alter function",
    "drop function",
    "create trigger",
    "alter trigger",
    "drop trigger",
    nullptr,
    nullptr,
    nullptr,
    "create exception",
    "alter exception",
    "drop exception",
    "create view",
    "alter view",
    "drop view",
    "create domain",
    "alter domain",
    "drop domain",
    "create role",
    "alter role",
    "drop role",
    "create index",
    "alter index",
    "drop index",
    "create sequence",
    "alter sequence",
    "drop sequence",
    "create user",
    "alter user",
    "drop user",
    "create collation",
    "drop collation",
    "alter character set",
    "create package",
    "alter package",
    "drop package",
    "create package body",
    "drop package body",
    "create mapping",
    "alter mapping",
    "drop mapping",
};

// Builds the event part of a DDL trigger: 16387 is 16384 for the kind, bit 0 for after and bit 1,
// which gives "after create table ". The trailing blank lets triggerHeader go on with the next
// word. A value with a bit not in the table gives an empty string, not a partial list.
QString ddlTriggerEventText(quint64 type) {
    const QString when = (type & 1) ? QStringLiteral("after ") : QStringLiteral("before ");
    const quint64 events = type & ~kTriggerKindMask & ~1ULL;
    if (events == kDdlAnyEvent)
        return when + QStringLiteral("any ddl statement ");
    QStringList names;
    for (int bit = 1; bit < int(std::size(kDdlEvents)); ++bit) {
        if (!(events & (1ULL << bit)))
            continue;
        if (!kDdlEvents[bit])
            return {};
        names << QLatin1String(kDdlEvents[bit]);
    }
    if (names.isEmpty() || (events >> std::size(kDdlEvents)) != 0)
        return {};
    return when + names.join(QStringLiteral(" or ")) + QLatin1Char(' ');
}

} // namespace

// Three ranges share one number. DDL types are known by their kind bits, database events are 8192
// to 8196 in the order of dbEvents, and 1 to 114 are the row triggers. Anything else gives an
// empty string.
QString triggerEventText(qint64 type) {
    if ((quint64(type) & kTriggerKindMask) == kTriggerKindDdl)
        return ddlTriggerEventText(quint64(type));
    if (type >= 8192 && type <= 8196) {
        static const char* const dbEvents[] = {"connect", "disconnect", "transaction start",
                                               "transaction commit", "transaction rollback"};
        return QStringLiteral("on ") + QLatin1String(dbEvents[type - 8192]) + QLatin1Char(' ');
    }
    if (type < 1 || type > 114)
        return {};
    // Firebird packs up to three events after a before/after bit.
    const qint64 v = type + 1;
    // After the added 1, bit 0 is set for after and each further pair of bits is a slot. Type 17
    // becomes 18, binary 10010: before, slot one 1, slot two 2, so "before insert or update ".
    // Type 114 becomes 115, which is after with all three slots filled.
    QString text = (v & 1) ? QStringLiteral("after ") : QStringLiteral("before ");
    QStringList events;
    for (int slot = 1; slot <= 3; ++slot) {
        switch ((v >> (slot * 2 - 1)) & 3) {
        case 1:
            events << QStringLiteral("insert");
            break;
        case 2:
            events << QStringLiteral("update");
            break;
        case 3:
            events << QStringLiteral("delete");
            break;
        default:
            break;
        }
    }
    if (events.isEmpty())
        return {};
    return text + events.join(QStringLiteral(" or ")) + QLatin1Char(' ');
}

// Without a relation, as for database and DDL triggers, there is no "for" part. The size tested is
// that of the whole text so far, so once it has passed 80 every later part starts on a new line.
// The break before the source is added by writeTriggers.
QString triggerHeader(const Trigger& trigger) {
    QString t = QStringLiteral("create trigger ") + lowerName(trigger.name) + QLatin1Char(' ');
    if (!trigger.relation.isEmpty())
        t += QStringLiteral("for ") + name(trigger.relation) + QLatin1Char(' ');
    if (t.size() > 80)
        t += kCrLf;
    t += trigger.inactive ? QStringLiteral("inactive ") : QStringLiteral("active ");
    if (t.size() > 80)
        t += kCrLf;
    t += triggerEventText(trigger.type);
    if (t.size() > 80)
        t += kCrLf;
    return t + QStringLiteral("position ") + QString::number(trigger.position);
}

// Turns every line break into CR LF. CR, LF and both orders of the pair each count as one break,
// so text already in CR LF comes out unchanged and may pass through twice; two LFs in a row stay
// two breaks.
QString normaliseLineBreaks(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / 20);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            out += kCrLf;
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n')) {
            out += kCrLf;
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\r'))
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace script

using namespace script;

ScriptWriter::ScriptWriter(const Schema& schema, const ScriptOptions& options)
    : m_schema(schema), m_options(options) {}

// Has to agree with the object() calls that write() makes, since the progress percentage divides
// one by the other. Packages count with the procedures, stored functions with the UDFs; each
// routine counts once although it is written as a stub and again as a body. Privileges and
// descriptions are not counted.
int ScriptWriter::objectTotal() const {
    const ExtractKinds& k = m_options.kinds;
    const Schema& s = m_schema;
    return int((k.Domains ? s.domains.size() : 0) + (k.Tables ? s.tables.size() : 0) +
               (k.Views ? s.views.size() : 0) + (k.Generators ? s.generators.size() : 0) +
               (k.Exceptions ? s.exceptions.size() : 0) + (k.UDFs ? s.functions.size() : 0) +
               (k.UDFs ? s.storedFunctions.size() : 0) +
               (k.StoredProcedures ? s.procedures.size() + s.packages.size() : 0) +
               (k.Triggers ? s.triggers.size() : 0));
}

void ScriptWriter::line(const QString& text) {
    *m_out << text << kCrLf;
}

void ScriptWriter::section(const QString& title, bool leadingBlankLines) {
    if (leadingBlankLines) {
        line();
        line();
    }
    for (const QString& l : sectionHeader(title))
        line(l);
}

// Reports an object just before its text is written; without a callback it does nothing.
void ScriptWriter::object(const QString& name) {
    if (m_onObject)
        m_onObject(name);
}

QString ScriptWriter::text() {
    QString out;
    QTextStream stream(&out);
    write(stream);
    stream.flush();
    return out;
}

// Planning comes first because the table, view and routine sections ask it what to leave for
// later. The order then follows use: domains before the tables built on them, tables before views,
// generators and exceptions before the procedures and triggers that use them, and descriptions
// last, when the objects they name exist.
void ScriptWriter::write(QTextStream& out) {
    m_out = &out;
    const ExtractKinds& k = m_options.kinds;
    planLateObjects();
    writeHeader();
    writeDatabase();
    if (k.Domains)
        writeDomains();
    if (k.Tables)
        writeTables();
    if (k.Views)
        writeViews();
    if (k.Generators)
        writeGenerators();
    if (k.Exceptions)
        writeExceptions();
    if (k.UDFs)
        writeFunctions();
    if (k.StoredProcedures)
        writeProcedures();
    if (k.Triggers)
        writeTriggers();
    writeDescriptions();
    m_out = nullptr;
}

void ScriptWriter::writeHeader() {
    line(ruleLine());
    // 29 characters, the 17 of the date and 31 blanks make 77, so this line closes at the same
    // column as the rules around it.
    line(QStringLiteral("/*Metadata Extract performed ") + fileHeaderDate(m_options.when) +
         QString(31, QLatin1Char(' ')) + QStringLiteral("*/"));
    line(ruleLine());
    line();
}

void ScriptWriter::writeDatabase() {
    const ScriptOptions& o = m_options;
    QString text = QStringLiteral(" user ") + QuoteString(o.user);
    if (o.includePassword)
        text += QStringLiteral(" password ") + QuoteString(o.password);
    if (o.createDatabase) {
        section(QStringLiteral("Create Database"), false);
        text = QStringLiteral("create database ") + QuoteString(o.databaseName) + text +
               QStringLiteral(" page_size = ") + QString::number(o.pageSize);
        // Without it the new database's text columns would lose their character set.
        const QString cs = m_schema.defaultCharSet;
        if (!cs.isEmpty() && cs.compare(QLatin1String("NONE"), Qt::CaseInsensitive) != 0)
            text += QStringLiteral(" default character set ") + cs;
    } else {
        section(QStringLiteral("Connect to Database"), false);
        text = QStringLiteral("connect ") + QuoteString(o.databaseName) + text;
    }
    // The file is UTF-8; isql must read names and texts as such.
    line(QStringLiteral("set names UTF8;"));
    line(text + QLatin1Char(';'));
    line();
}

void ScriptWriter::writeDomains() {
    section(QStringLiteral("Domain Definitions"));
    for (const Domain& d : m_schema.domains) {
        object(d.name);
        QString text = QStringLiteral("create domain ") + name(d.name) + QStringLiteral(" as ") +
                       typeText(d.type, m_schema.defaultCharSet);
        if (!d.defaultSource.isEmpty())
            text += QLatin1Char(' ') + d.defaultSource;
        if (!d.validationSource.isEmpty())
            text += QLatin1Char(' ') + d.validationSource;
        if (d.notNull)
            text += QStringLiteral(" not null");
        if (!d.type.collation.isEmpty())
            text += QStringLiteral(" collate ") + d.type.collation;
        line(normaliseLineBreaks(text) + QLatin1Char(';'));
    }
}

void ScriptWriter::writeTables() {
    line();
    line();
    line(ruleLine());
    line(titleLine(QStringLiteral("Table Definitions")));
    line(titleLine(QString(75, QLatin1Char(' '))));
    line(titleLine(QStringLiteral(" NOTE:")));
    line(titleLine(
        QStringLiteral(" Foreign Key Definintions are included commented out with each table")));
    line(titleLine(QStringLiteral(
        " for documentation purposes the actual definitions appear after all tables")));
    line(titleLine(QStringLiteral(" have been described.")));
    line(ruleLine());
    // Filled by writeTable and written only after all tables, because a foreign key may refer to a
    // table that comes later. With data included the rows are in by then too, so the tables need
    // no special loading order.
    QStringList foreignKeys;
    for (const Table& t : m_schema.tables)
        writeTable(t, foreignKeys);
    section(QStringLiteral("Foreign Key Definitions"));
    line();
    for (const QString& fk : foreignKeys)
        line(fk);
}

// A computed column ends at its expression: the domain, default, not null and collation clauses
// are not written for it. Otherwise a domain replaces the type, and the remaining clauses follow
// in a fixed order with the collation last.
QString ScriptWriter::columnText(const Column& c) const {
    QString text = name(c.name) + QLatin1Char(' ');
    if (!c.computedSource.isEmpty())
        return text + typeText(c.type, m_schema.defaultCharSet) + QStringLiteral(" computed by ") +
               c.computedSource;
    if (!c.domain.isEmpty())
        text += name(c.domain);
    else
        text += typeText(c.type, m_schema.defaultCharSet);
    // A negative identity marks an ordinary column. The start value is written only when it is not
    // 0.
    if (c.identity >= 0) {
        text += QStringLiteral(" generated by default as identity");
        if (c.identityStart != 0)
            text += QStringLiteral(" (start with %1)").arg(c.identityStart);
    }
    if (!c.defaultSource.isEmpty())
        text += QLatin1Char(' ') + c.defaultSource;
    if (c.notNull)
        text += QStringLiteral(" not null");
    // On a domain only the column's own collation counts; the domain brings its own. Without a
    // domain it is the type's.
    const QString collation = c.domain.isEmpty() ? c.type.collation : c.collation;
    if (!collation.isEmpty())
        text += QStringLiteral(" collate ") + collation;
    return text;
}

// Gives a complete statement with its semicolon; writeLateTableParts cuts that last character off,
// so nothing may follow it. A foreign key named INTEG_12 with delete rule CASCADE and update rule
// RESTRICT gives "alter table ORDERS add foreign key (CUST_NO) references CUSTOMER(CUST_NO) on
// delete cascade;": the generated name and RESTRICT are both left out.
QString ScriptWriter::constraintText(const Table& table, const Constraint& c) const {
    QString text = QStringLiteral("alter table ") + name(table.name) + QStringLiteral(" add ");
    if (!isGeneratedConstraintName(c.name))
        text += QStringLiteral("constraint ") + name(c.name) + QLatin1Char(' ');
    switch (c.kind) {
    case ConstraintKind::Check:
        return text + c.checkSource + QLatin1Char(';');
    case ConstraintKind::PrimaryKey:
        text += QStringLiteral("primary key (") + joinNames(c.fields) + QLatin1Char(')');
        break;
    case ConstraintKind::Unique:
        text += QStringLiteral("unique (") + joinNames(c.fields) + QLatin1Char(')');
        break;
    case ConstraintKind::ForeignKey:
        text += QStringLiteral("foreign key (") + joinNames(c.fields) +
                QStringLiteral(") references ") + name(c.refTable) + QLatin1Char('(') +
                joinNames(c.refFields) + QLatin1Char(')');
        if (!c.updateRule.isEmpty() && c.updateRule != QLatin1String("RESTRICT"))
            text += QStringLiteral(" on update ") + c.updateRule.toLower();
        if (!c.deleteRule.isEmpty() && c.deleteRule != QLatin1String("RESTRICT"))
            text += QStringLiteral(" on delete ") + c.deleteRule.toLower();
        break;
    }
    // Written only for an index with a name of its own. RDB$ names belong to the server, which
    // makes new ones on replay.
    if (!c.indexName.isEmpty() && c.indexName != c.name && !c.indexName.startsWith("RDB$"))
        text += (c.descending ? QStringLiteral(" using descending index ")
                              : QStringLiteral(" using index ")) +
                name(c.indexName);
    return text + QLatin1Char(';');
}

// Writes the table, its constraints, its indexes and, if asked, its rows, in that order. Foreign
// keys appear here only as comments, and their statements are added to foreignKeys for
// writeTables.
void ScriptWriter::writeTable(const Table& t, QStringList& foreignKeys) {
    object(t.name);
    line();
    line(QStringLiteral("/*Table: ") + CommentSafe(name(t.name)) + QStringLiteral(" Owner: ") +
         CommentSafe(t.owner) + QStringLiteral("*/"));
    QString text = t.kind == TableKind::TemporaryPreserve || t.kind == TableKind::TemporaryDelete
                       ? QStringLiteral("create global temporary table ")
                       : QStringLiteral("create table ");
    text += name(t.name);
    if (t.kind == TableKind::External)
        text += QStringLiteral(" external file ") + QuoteString(t.externalFile);
    text += QLatin1Char('(');
    bool first = true;
    const bool lateColumns = m_lateTables.contains(t.name);
    for (const Column& c : t.columns) {
        // Left to writeLateTableParts. The comma depends on first and not on the column's index,
        // because a skipped column may be the first one.
        if (lateColumns && isLateColumn(c))
            continue;
        text += (first ? kCrLf : QStringLiteral(",") + kCrLf) + QString(5, QLatin1Char(' ')) +
                columnText(c);
        first = false;
    }
    text += QLatin1Char(')');
    if (t.kind == TableKind::TemporaryPreserve)
        text += QStringLiteral(" on commit preserve rows");
    else if (t.kind == TableKind::TemporaryDelete)
        text += QStringLiteral(" on commit delete rows");
    line(normaliseLineBreaks(text) + QLatin1Char(';'));

    // One pass per kind gives primary keys, then unique constraints, then checks, each in the
    // order of the model. A late check waits for the routines that it or its table's columns call.
    for (ConstraintKind kind :
         {ConstraintKind::PrimaryKey, ConstraintKind::Unique, ConstraintKind::Check}) {
        for (const Constraint& c : t.constraints) {
            if (c.kind != kind || isLateCheck(t, c))
                continue;
            line();
            line(normaliseLineBreaks(constraintText(t, c)));
        }
    }
    for (const Constraint& c : t.constraints) {
        if (c.kind != ConstraintKind::ForeignKey)
            continue;
        const QString statement = constraintText(t, c);
        line();
        line(QStringLiteral("/*") + CommentSafe(statement) + QStringLiteral("*/"));
        foreignKeys.append(statement);
    }
    writeIndexes(t);
    if (m_options.includeData)
        writeData(t);
}

void ScriptWriter::writeIndexes(const Table& t) {
    // Indexes that belong to constraints: adding the constraint has already created them, and a
    // second create would fail.
    QSet<QString> constraintIndexes;
    for (const Constraint& c : t.constraints)
        if (!c.indexName.isEmpty())
            constraintIndexes.insert(c.indexName);
    for (const Index& ix : t.indexes) {
        line();
        if (constraintIndexes.contains(ix.name))
            continue;
        QString text = QStringLiteral("create ");
        if (ix.unique)
            text += QStringLiteral("unique ");
        if (ix.descending)
            text += QStringLiteral("descending ");
        text += QStringLiteral("index ") + name(ix.name) + QStringLiteral(" on ") + name(t.name);
        if (!ix.expressionSource.isEmpty())
            text += QStringLiteral(" computed by ") + ix.expressionSource;
        else
            text += QLatin1Char('(') + joinNames(ix.fields) + QLatin1Char(')');
        line(normaliseLineBreaks(text) + QLatin1Char(';'));
        if (ix.inactive)
            line(QStringLiteral("alter index ") + name(ix.name) + QStringLiteral(" inactive;"));
    }
}

// Writes one insert per row, unless the table has a stored blob or array column: then there are no
// rows at all, only a note. Every way out calls restartIdentities, so identity columns go on from
// the source's value even without rows.
void ScriptWriter::writeData(const Table& t) {
    line();
    QStringList columns;
    bool hasBlob = false;
    for (const Column& c : t.columns) {
        if (!c.computedSource.isEmpty())
            continue; // computed values are not stored and cannot be inserted
        columns.append(c.name);
        // An array is stored as a blob and has no literal either.
        hasBlob = hasBlob || c.type.fieldType == 261 || c.type.dimensions > 0;
    }
    // The identity's generator goes on where the source's stood, rows copied or not.
    auto restartIdentities = [&] {
        for (const Column& c : t.columns)
            if (c.identity >= 0 && c.hasIdentityValue)
                line(QStringLiteral("alter table ") + name(t.name) +
                     QStringLiteral(" alter column ") + name(c.name) +
                     QStringLiteral(" restart with ") + QString::number(c.identityValue) +
                     QLatin1Char(';'));
    };
    if (hasBlob) {
        line(QStringLiteral("/*This table has blob fields and cannot be exported*/"));
        restartIdentities();
        return;
    }
    if (!m_rows || columns.isEmpty()) {
        restartIdentities();
        return;
    }
    const QString prefix = QStringLiteral("insert into ") + name(t.name) + QLatin1Char('(') +
                           joinNames(columns) + QStringLiteral(") values (");
    bool any = false;
    m_rows->forEachRow(t, columns, [&](const QStringList& literals) {
        *m_out << prefix << literals.join(QStringLiteral(", ")) << QStringLiteral(");") << kCrLf;
        any = true;
    });
    // Uncommitted rows would hold the table against the foreign keys added later.
    if (any)
        line(QStringLiteral("commit work;"));
    restartIdentities();
}

// Depth-first walk: visit() places a view's dependencies before the view itself. With A selecting
// from C, the views A, B, C come out as C, A, B. visiting breaks a cycle by ignoring the second
// entry, done keeps each view to one place. The pointers refer into m_schema.views and last only
// as long as it stays unchanged.
std::vector<const View*> ScriptWriter::viewsInOrder() const {
    // Name order, except that a view comes after every view it selects from.
    QHash<QString, const View*> byName;
    for (const View& v : m_schema.views)
        byName.insert(v.name, &v);
    std::vector<const View*> ordered;
    ordered.reserve(m_schema.views.size());
    QSet<QString> done;
    QSet<QString> visiting;
    std::function<void(const View&)> visit = [&](const View& v) {
        if (done.contains(v.name) || visiting.contains(v.name))
            return;
        visiting.insert(v.name);
        for (const QString& dep : v.dependsOn)
            if (const View* d = byName.value(dep))
                visit(*d);
        visiting.remove(v.name);
        done.insert(v.name);
        ordered.push_back(&v);
    };
    for (const View& v : m_schema.views)
        visit(v);
    return ordered;
}

// Marks what cannot be created before the stored routines exist; the sections skip these and
// writeRoutines puts them in. The marks are cleared first, so nothing is left over from an earlier
// write().
void ScriptWriter::planLateObjects() {
    m_lateTables.clear();
    m_lateViews.clear();
    m_lateChecks = false;
    // Without the routines in the script every object stays in its own section.
    if (!m_options.kinds.StoredProcedures)
        return;
    if (m_options.kinds.Tables)
        for (const Table& t : m_schema.tables) {
            for (const Column& c : t.columns)
                if (isLateColumn(c))
                    m_lateTables.insert(t.name);
            // isLateCheck looks the table up in m_lateTables, so its columns must have been gone
            // through first.
            for (const Constraint& c : t.constraints)
                m_lateChecks = m_lateChecks || isLateCheck(t, c);
        }
    if (!m_options.kinds.Views)
        return;
    // In dependency order a view's views are settled before it.
    for (const View* v : viewsInOrder()) {
        // Lateness passes from view to view: if V1 calls a procedure and V2 selects from V1, V1 is
        // marked first and V2 follows through m_lateViews.
        bool late = v->usesRoutines;
        for (const QString& dep : v->dependsOn)
            late = late || m_lateViews.contains(dep) || m_lateTables.contains(dep);
        if (late)
            m_lateViews.insert(v->name);
    }
}

bool ScriptWriter::isLateColumn(const Column& c) {
    return c.usesRoutines && !c.computedSource.isEmpty();
}

// The answer holds only once planLateObjects has entered the table if it has late columns. Without
// the procedures in the script there is no later place to go to, so no check is late.
bool ScriptWriter::isLateCheck(const Table& t, const Constraint& c) const {
    // A check on a table with late columns may read them.
    return m_options.kinds.StoredProcedures && c.kind == ConstraintKind::Check &&
           (c.usesRoutines || m_lateTables.contains(t.name));
}

// Runs inside writeRoutines, where the terminator is ^, so each statement here ends with that
// sign. The heading is written with the first statement, and not at all if there is none.
void ScriptWriter::writeLateTableParts() {
    bool any = false;
    auto statement = [&](const QString& text) {
        if (!any)
            line(QStringLiteral("/*Computed columns and checks using stored routines*/"));
        any = true;
        line(normaliseLineBreaks(text) + QLatin1Char('^'));
        line();
    };
    for (const Table& t : m_schema.tables) {
        const bool lateColumns = m_lateTables.contains(t.name);
        for (size_t i = 0; lateColumns && i < t.columns.size(); ++i) {
            const Column& c = t.columns[i];
            if (!isLateColumn(c))
                continue;
            // With columns ID, TOTAL and NOTE, where TOTAL is late, TOTAL is added third and then
            // moved to position 2, which is i + 1. Going from left to right keeps this right for
            // several late columns: after each step the first i + 1 places are final.
            statement(QStringLiteral("alter table ") + name(t.name) + QStringLiteral(" add ") +
                      columnText(c));
            // Added last: back to its place before the stored columns that follow it.
            if (std::any_of(t.columns.begin() + qsizetype(i) + 1, t.columns.end(),
                            [](const Column& next) { return !isLateColumn(next); }))
                statement(QStringLiteral("alter table ") + name(t.name) +
                          QStringLiteral(" alter column ") + name(c.name) +
                          QStringLiteral(" position ") + QString::number(i + 1));
        }
        // After the columns, which these checks may read. chopped(1) takes off the semicolon of
        // constraintText, since statement() adds its own end.
        for (const Constraint& c : t.constraints)
            if (isLateCheck(t, c))
                statement(constraintText(t, c).chopped(1));
    }
}

// The terminator is a semicolon in the view section and ^ between the routines. The column names
// are listed, so the view keeps them whatever the select calls its own.
void ScriptWriter::writeView(const View& v, QChar terminator) {
    object(v.name);
    line();
    line(QStringLiteral("/*View: ") + CommentSafe(name(v.name)) + QStringLiteral(" Owner: ") +
         CommentSafe(v.owner) + QStringLiteral("*/"));
    QStringList columns;
    for (const Column& c : v.columns)
        columns.append(c.name);
    // Blanks and control characters at both ends of the stored select are cut, so the terminator
    // follows its last word. A source of blanks alone ends with from equal to to and gives an
    // empty text.
    int from = 0;
    int to = int(v.source.size());
    while (from < to && v.source.at(from).unicode() <= 32)
        ++from;
    while (to > from && v.source.at(to - 1).unicode() <= 32)
        --to;
    line(normaliseLineBreaks(QStringLiteral("create view ") + lowerName(v.name) + QLatin1Char('(') +
                             joinNames(columns) + QStringLiteral(") as ") +
                             v.source.mid(from, to - from)) +
         terminator);
    line();
}

void ScriptWriter::writeViews() {
    section(QStringLiteral("View Definitions"));
    for (const View* v : viewsInOrder())
        if (!m_lateViews.contains(v->name))
            writeView(*v, QLatin1Char(';'));
}

void ScriptWriter::writeGenerators() {
    section(QStringLiteral("Generator Definitions"));
    if (!m_schema.generators.empty())
        line();
    for (const Generator& g : m_schema.generators) {
        object(g.name);
        QString text = QStringLiteral("create generator ") + name(g.name);
        // The defaults 0 and 1 are left out: initial value 100 and increment 10 give "create
        // generator G start with 100 increment by 10;".
        if (g.initialValue != 0)
            text += QStringLiteral(" start with %1").arg(g.initialValue);
        if (g.increment != 1)
            text += QStringLiteral(" increment by %1").arg(g.increment);
        line(text + QLatin1Char(';'));
        // With the rows copied the sequence must go on where it stood. "set generator"
        // leaves the start value alone; "alter sequence restart" would overwrite it.
        if (m_options.includeData && g.hasCurrentValue)
            line(QStringLiteral("set generator ") + name(g.name) + QStringLiteral(" to ") +
                 QString::number(g.currentValue) + QLatin1Char(';'));
    }
}

void ScriptWriter::writeExceptions() {
    section(QStringLiteral("Exception Definitions"));
    if (!m_schema.exceptions.empty())
        line();
    for (const DbException& e : m_schema.exceptions) {
        object(e.name);
        line(QStringLiteral("create exception ") + name(e.name) + QLatin1Char(' ') +
             normaliseLineBreaks(QuoteString(e.message)) + QLatin1Char(';'));
    }
}

QString ScriptWriter::functionText(const ExternalFunction& f) const {
    auto argText = [&](const FunctionArgument& a, bool isReturn) {
        QString text = typeText(a.type, m_schema.defaultCharSet);
        // The size of the mechanism says how the value is passed; its sign matters only for a
        // result and adds free_it. A returned cstring of 80 with mechanism -1 matches no case here
        // and becomes "cstring(80) free_it".
        switch (a.mechanism < 0 ? -a.mechanism : a.mechanism) {
        case 0:
            text += QStringLiteral(" by value");
            break;
        case 2:
            text += QStringLiteral(" by descriptor");
            break;
        case 5:
            text += QStringLiteral(" null");
            break;
        default:
            break;
        }
        if (isReturn && a.mechanism < 0)
            text += QStringLiteral(" free_it");
        return text;
    };
    QString text = QStringLiteral("declare external function ") + name(f.name) + QLatin1Char(' ');
    bool first = true;
    const FunctionArgument* returned = nullptr;
    for (const FunctionArgument& a : f.arguments) {
        // Return argument 0 means the value comes back in the argument at position 0, which
        // belongs after "returns" and not in the list. Any other number names a parameter that
        // stays in the list: 2 gives "returns parameter 2".
        if (a.position == f.returnArgument && f.returnArgument == 0) {
            returned = &a;
            continue;
        }
        text += (first ? kCrLf : QStringLiteral(", ") + kCrLf) + argText(a, false);
        first = false;
    }
    text += kCrLf + QStringLiteral("returns ");
    if (f.returnArgument != 0)
        text += QStringLiteral("parameter ") + QString::number(f.returnArgument);
    else if (returned)
        text += argText(*returned, true);
    text += kCrLf + QStringLiteral("entry_point ") + QuoteString(f.entryPoint);
    text += kCrLf + QStringLiteral("module_name ") + QuoteString(f.moduleName);
    return text + QLatin1Char(';');
}

void ScriptWriter::writeFunctions() {
    section(QStringLiteral("UDF Definitions"));
    for (const ExternalFunction& f : m_schema.functions) {
        object(f.name);
        line();
        line(functionText(f));
        line();
    }
    // PSQL functions replay with the procedures (stubs first, so that they may call
    // each other); without procedures they get the same treatment here.
    if (!m_options.kinds.StoredProcedures && !m_schema.storedFunctions.empty()) {
        // With autoddl off isql does not commit after each definition, so the routines form one
        // transaction, ended by "commit work^" below. set term makes ^ the end of a statement,
        // because the bodies contain semicolons; the lines after it must use ^ until the last one
        // restores the semicolon.
        line(QStringLiteral("commit work;"));
        line(QStringLiteral("set autoddl off;"));
        line(QStringLiteral("set term ^;"));
        line();
        writeRoutines(false, true);
        line(QStringLiteral("commit work^"));
        line(QStringLiteral("set autoddl on^"));
        line(QStringLiteral("set term ;^"));
        line();
    }
}

namespace script {

// A column reference wins over a domain, a domain over a plain type. The collation is added only
// to a plain type; the other two bring their own.
QString parameterType(const Parameter& p, const QString& defaultCharSet) {
    QString text;
    if (!p.relation.isEmpty())
        text =
            QStringLiteral("type of column ") + name(p.relation) + QLatin1Char('.') + name(p.field);
    else if (!p.domain.isEmpty())
        text = (p.typeOf ? QStringLiteral("type of ") : QString()) + name(p.domain);
    else
        text = typeText(p.type, defaultCharSet);
    if (p.notNull)
        text += QStringLiteral(" not null");
    if (p.domain.isEmpty() && p.relation.isEmpty() && !p.type.collation.isEmpty())
        text += QStringLiteral(" collate ") + p.type.collation;
    return text;
}

QString parameterText(const Parameter& p, bool withDefault, const QString& defaultCharSet) {
    QString text = name(p.name) + QLatin1Char(' ') + parameterType(p, defaultCharSet);
    if (withDefault && !p.defaultSource.isEmpty())
        text += QLatin1Char(' ') + p.defaultSource;
    return text;
}

QString parameterList(const std::vector<Parameter>& params, bool withDefault,
                      const QString& defaultCharSet) {
    QStringList parts;
    for (const Parameter& param : params)
        parts.append(parameterText(param, withDefault, defaultCharSet));
    return QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// writeRoutines calls this with "create" for the stub and "alter" for the body; both carry the
// full parameters, input defaults included, so the two declarations agree. The text ends before
// "as".
QString procedureHeader(const Procedure& p, const QString& verb, const QString& defaultCharSet) {
    QString header = verb + QStringLiteral(" procedure ") + lowerName(p.name) + QLatin1Char(' ');
    if (!p.inputs.empty())
        header += parameterList(p.inputs, true, defaultCharSet);
    if (!p.outputs.empty())
        header +=
            kCrLf + QStringLiteral("returns ") + parameterList(p.outputs, false, defaultCharSet);
    return wrapProcedureHeader(header);
}

QString functionHeader(const StoredFunction& f, const QString& verb,
                       const QString& defaultCharSet) {
    QString header = verb + QStringLiteral(" function ") + lowerName(f.name) + QLatin1Char(' ');
    if (!f.inputs.empty())
        header += parameterList(f.inputs, true, defaultCharSet);
    header += kCrLf + QStringLiteral("returns ");
    // A function has one unnamed result: only the first output is used, and only its type.
    if (!f.outputs.empty())
        header += parameterType(f.outputs.front(), defaultCharSet);
    if (f.deterministic)
        header += QStringLiteral(" deterministic");
    return wrapProcedureHeader(header);
}

} // namespace script

// Writes routines in an order that lets them compile whatever they call. Package headers come
// first, then a stub of each routine, then the bodies that read no late object, the late columns,
// checks and views, the bodies that read those, and the package bodies. If procedure P reads view
// V and V selects from procedure Q, the bodies and the view come as Q, V, P. Expects ^ as the
// terminator.
void ScriptWriter::writeRoutines(bool procedures, bool functions) {
    // One statement: the header, "as" and the source as stored, then a blank line.
    auto statement = [&](const QString& header, const QString& source) {
        line(normaliseLineBreaks(header + kCrLf + QStringLiteral("as") + kCrLf + source) +
             QLatin1Char('^'));
        line();
    };
    const QString stubEnd = QStringLiteral("end");
    // Package headers declare what bodies may call; they call nothing themselves.
    if (procedures)
        for (const Package& p : m_schema.packages) {
            object(p.name);
            statement(QStringLiteral("create package ") + lowerName(p.name), p.headerSource);
        }
    // Every routine first exists with its parameters and an empty body, so that
    // bodies calling others (in any order, or in a cycle) compile.
    if (procedures)
        for (const Procedure& p : m_schema.procedures) {
            object(p.name);
            // A procedure can be selected from only if its body has a suspend. Without one in the
            // stub, a body or view selecting from the procedure would not compile before the real
            // body is in place.
            statement(procedureHeader(p, QStringLiteral("create"), m_schema.defaultCharSet),
                      QStringLiteral("begin") + kCrLf +
                          (p.selectable ? QStringLiteral("  suspend;") + kCrLf : QString()) +
                          stubEnd);
        }
    if (functions)
        for (const StoredFunction& f : m_schema.storedFunctions) {
            object(f.name);
            statement(functionHeader(f, QStringLiteral("create"), m_schema.defaultCharSet),
                      QStringLiteral("begin") + kCrLf + stubEnd);
        }
    // Computed columns, checks and views calling routines come after the bodies that do
    // not read them (a view over a procedure must see its final parameters: altering a
    // procedure whose outputs a view already uses fails), then the bodies that do.
    const bool late =
        procedures && (!m_lateTables.isEmpty() || m_lateChecks || !m_lateViews.isEmpty());
    auto readsLate = [&](const QStringList& relations) {
        for (const QString& r : relations)
            if (m_lateViews.contains(r) || m_lateTables.contains(r))
                return true;
        return false;
    };
    // reading picks the half to write. With nothing late the test is false for every routine, so
    // the first call writes them all and the second is not made.
    auto bodies = [&](bool reading) {
        if (procedures)
            for (const Procedure& p : m_schema.procedures)
                if ((late && readsLate(p.usesRelations)) == reading)
                    statement(procedureHeader(p, QStringLiteral("alter"), m_schema.defaultCharSet),
                              p.source);
        if (functions)
            for (const StoredFunction& f : m_schema.storedFunctions)
                if ((late && readsLate(f.usesRelations)) == reading)
                    statement(functionHeader(f, QStringLiteral("alter"), m_schema.defaultCharSet),
                              f.source);
    };
    bodies(false);
    if (late) {
        // Columns before views, since a late view may read them; the views follow in dependency
        // order among themselves.
        writeLateTableParts();
        if (!m_lateViews.isEmpty())
            line(QStringLiteral("/*Views using stored routines*/"));
        for (const View* v : viewsInOrder())
            if (m_lateViews.contains(v->name))
                writeView(*v, QLatin1Char('^'));
        bodies(true);
    }
    // Package bodies last: they may call every routine above.
    if (procedures)
        for (const Package& p : m_schema.packages)
            if (!p.bodySource.isEmpty())
                statement(QStringLiteral("recreate package body ") + lowerName(p.name),
                          p.bodySource);
}

// The same frame of commit, autoddl and set term as in writeFunctions. If UDFs are chosen too, the
// stored functions are written here with the procedures, so that both kinds can call each other.
void ScriptWriter::writeProcedures() {
    section(QStringLiteral("Stored Procedure Definitions"));
    line(QStringLiteral("commit work;"));
    line(QStringLiteral("set autoddl off;"));
    line(QStringLiteral("set term ^;"));
    line();
    writeRoutines(true, m_options.kinds.UDFs);
    line(QStringLiteral("commit work^"));
    line(QStringLiteral("set autoddl on^"));
    line(QStringLiteral("set term ;^"));
    line();
}

// Triggers come after the rows, so loading the data does not fire them, and after the routines
// their bodies may call.
void ScriptWriter::writeTriggers() {
    section(QStringLiteral("Trigger Definitions"));
    line(QStringLiteral("commit work;"));
    line(QStringLiteral("set autoddl off;"));
    line(QStringLiteral("set term ^;"));
    line();
    for (const Trigger& t : m_schema.triggers) {
        object(t.name);
        // The stored source begins with "as"; it needs a break after the position.
        line(normaliseLineBreaks(triggerHeader(t) + kCrLf + t.source) + QLatin1Char('^'));
        line();
    }
    line(QStringLiteral("commit work^"));
    line(QStringLiteral("set autoddl on^"));
    line(QStringLiteral("set term ;^"));
    line();
}

// Collects the statements first, because the section heading is wanted only if there is something
// below it. Only kinds that are in the script are described, as the others would name objects that
// replay has not made; the database's own description does not depend on the kinds.
void ScriptWriter::writeDescriptions() {
    const ExtractKinds& k = m_options.kinds;
    QStringList out;
    // Skips an empty description, so callers add without testing. A column gives "comment on
    // column EMPLOYEE.SALARY is 'Yearly pay';".
    auto add = [&](const QString& what, const QString& description) {
        if (!description.isEmpty())
            out.append(normaliseLineBreaks(QStringLiteral("comment on ") + what +
                                           QStringLiteral(" is ") + QuoteString(description) +
                                           QLatin1Char(';')));
    };
    auto addColumns = [&](const QString& relation, const std::vector<Column>& columns) {
        for (const Column& c : columns)
            add(QStringLiteral("column ") + name(relation) + QLatin1Char('.') + name(c.name),
                c.description);
    };
    add(QStringLiteral("database"), m_schema.description);
    if (k.Domains)
        for (const Domain& d : m_schema.domains)
            add(QStringLiteral("domain ") + name(d.name), d.description);
    if (k.Tables)
        for (const Table& t : m_schema.tables) {
            add(QStringLiteral("table ") + name(t.name), t.description);
            addColumns(t.name, t.columns);
            for (const Index& ix : t.indexes)
                add(QStringLiteral("index ") + name(ix.name), ix.description);
        }
    if (k.Views)
        for (const View& v : m_schema.views) {
            add(QStringLiteral("view ") + name(v.name), v.description);
            addColumns(v.name, v.columns);
        }
    if (k.Generators)
        for (const Generator& g : m_schema.generators)
            add(QStringLiteral("generator ") + name(g.name), g.description);
    if (k.Exceptions)
        for (const DbException& e : m_schema.exceptions)
            add(QStringLiteral("exception ") + name(e.name), e.description);
    if (k.UDFs)
        for (const ExternalFunction& f : m_schema.functions)
            add(QStringLiteral("external function ") + name(f.name), f.description);
    // A routine's own line, then one a parameter.
    auto addRoutine = [&](const QString& kind, const QString& parameterKind, const QString& routine,
                          const QString& description,
                          std::initializer_list<const std::vector<Parameter>*> lists) {
        add(kind + name(routine), description);
        for (const auto* params : lists)
            for (const Parameter& param : *params)
                add(parameterKind + name(routine) + QLatin1Char('.') + name(param.name),
                    param.description);
    };
    if (k.UDFs)
        for (const StoredFunction& f : m_schema.storedFunctions)
            addRoutine(QStringLiteral("function "), QStringLiteral("function parameter "), f.name,
                       f.description, {&f.inputs});
    if (k.StoredProcedures) {
        for (const Package& p : m_schema.packages)
            add(QStringLiteral("package ") + name(p.name), p.description);
        for (const Procedure& p : m_schema.procedures)
            addRoutine(QStringLiteral("procedure "), QStringLiteral("parameter "), p.name,
                       p.description, {&p.inputs, &p.outputs});
    }
    if (k.Triggers)
        for (const Trigger& t : m_schema.triggers)
            add(QStringLiteral("trigger ") + name(t.name), t.description);
    if (out.isEmpty())
        return;
    section(QStringLiteral("Description Definitions"));
    line();
    for (const QString& statement : out)
        line(statement);
}

} // namespace tarnwell
