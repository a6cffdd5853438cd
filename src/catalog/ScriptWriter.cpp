/*
 * Builds the isql script that recreates a Firebird schema, and on request its rows, from a model
 * held in memory. The functions in namespace script turn one model object into a statement or a
 * clause, while the ScriptWriter methods decide order, terminators and section headings and send
 * the text to one stream. The way in is write(), or text() which wraps it: it first plans which
 * objects must wait for stored routines, then runs the sections in a fixed order. The sets filled
 * by that plan are shared state that the domain, table, view and routine writers read, so the plan
 * has to come first. Table rows come through a row source that calls back for each row and are
 * written as they arrive.
 */
#include "catalog/ScriptWriter.h"

#include "core/FieldTypes.h"
#include "core/SqlQuoting.h"
#include "core/TextHelpers.h"
#include "db/StatementText.h"

#include <QHash>
#include <QLocale>
#include <QSet>
#include <QTextStream>
#include <algorithm>
#include <iterator>

namespace tarnwell {

namespace {

// The script's line break on whatever platform it is written. wrapProcedureHeader steps over it by
// a fixed count, so its length of two characters must not change without that code.
const QString kCrLf = QStringLiteral("\r\n");

// The types that can carry a character set: char, varchar, cstring and a blob of sub type 1. Other
// blobs hold bytes, so typeText must not add a character set to them.
bool isTextType(const ColumnType& t) {
    return t.fieldType == 14 || t.fieldType == 37 || t.fieldType == 40 ||
           (t.fieldType == 261 && t.subType == 1);
}

// Each name is quoted on its own before joining, so a comma inside a quoted name stays part of
// that name. An empty list gives an empty text, and the brackets are the caller's job.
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

// 2 + 75 + 2 makes 79 characters, the width titleLine pads to, so that the three lines of a
// section heading form a box.
QString ruleLine() {
    return QStringLiteral("/*") + QString(75, QLatin1Char('=')) + QStringLiteral("*/");
}

// The text is padded to 77 characters before the closing mark, which brings the line to 79. "View
// Definitions" with its opening mark has 18 characters and gets 59 spaces. A longer title is not
// cut; its line just grows past the box.
QString titleLine(const QString& title) {
    QString line = QStringLiteral("/*") + title;
    if (line.size() < 77)
        line += QString(77 - line.size(), QLatin1Char(' '));
    return line + QStringLiteral("*/");
}

QStringList sectionHeader(const QString& title) {
    return {ruleLine(), titleLine(title), ruleLine()};
}

// The C locale keeps the month names English whatever the user's settings. The result has a
// constant 17 characters, which writeHeader's padding relies on.
QString fileHeaderDate(const QDateTime& when) {
    return QLocale::c().toString(when, QStringLiteral("dd-MMM-yyyy hh:mm"));
}

QString name(const QString& identifier) {
    return QuoteIdentifier(identifier);
}

// An unquoted name is folded to upper case by the server, so EMPLOYEE written as employee still
// means the same object. A quoted name is matched letter by letter and must keep its case, so it
// is returned untouched.
QString lowerName(const QString& identifier) {
    const QString quoted = QuoteIdentifier(identifier);
    return quoted.startsWith(QLatin1Char('"')) ? quoted : quoted.toLower();
}

// Translates the catalogue's type numbers into SQL. The base type comes first, then array bounds,
// then the character set, which is the order the grammar wants. Not null, defaults and collations
// are left to the callers, as their place differs between domains, columns and parameters.
QString typeText(const ColumnType& t, const QString& defaultCharSet) {
    QString text;
    // The catalogue's field length counts bytes, so the character length is preferred: a
    // varchar(10) in UTF8 has a length of 40 but 10 characters. The length serves as a fallback
    // when no character count is known.
    const int chars = t.charLength > 0 ? t.charLength : t.length;
    switch (t.fieldType) {
    case 7:
    case 8:
    case 16:
        // Numeric (sub type 1) and decimal (sub type 2) are stored as scaled integers with the
        // scale as a negative number. Sub type 2 with precision 9 and scale -2 becomes
        // decimal(9,2). Without a precision the plain integer name is asked for instead.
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
    // Array dimensions are written with both bounds, since the lower one need not be 1. Bounds of
    // 1 to 5 and 0 to 3 give " [1:5, 0:3]".
    if (!t.bounds.empty()) {
        QStringList dims;
        for (const auto& [lower, upper] : t.bounds)
            dims.append(QStringLiteral("%1:%2").arg(lower).arg(upper));
        text += QStringLiteral(" [") + dims.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    // The character set is stated where it differs from the database default, with an empty
    // default counting as NONE. In a UTF8 database a WIN1252 column gets the clause and a UTF8
    // column does not, whatever the case the names are stored in.
    if (isTextType(t) && !t.charSet.isEmpty() &&
        t.charSet.compare(defaultCharSet.isEmpty() ? QStringLiteral("NONE") : defaultCharSet,
                          Qt::CaseInsensitive) != 0)
        text += QStringLiteral(" character set ") + t.charSet;
    return text;
}

// Breaks a long header after a comma once more than 80 characters have been counted since the last
// break. The loop runs to the length the header had at the start; the text can only grow, so the
// index stays in range. A doubled quote inside a literal flips the quoted flag twice and so leaves
// it as it was.
QString wrapProcedureHeader(const QString& header) {
    QString h = header;
    const int originalLength = int(header.size());
    int count = 0;
    int i = 1;           // 1-based position in the growing text
    bool quoted = false; // a comma in a default's literal is part of the value
    while (i <= originalLength) {
        ++count;
        if (h.at(i - 1) == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && h.at(i - 1) == QLatin1Char(',') && count > 80 && !CloseParenNear(i, h)) {
            // The comma at 1-based position i has index i - 1, so inserting at index i puts the
            // break right behind it. With the comma at 85, CR and LF take 86 and 87 and the scan
            // goes on at 88.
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
// The event part of a trigger on any DDL statement: bits 1 to 62 without 13 and 14.
// ddlTriggerEventText strips the same bits from a type before it compares, so both sides must use
// the same mask.
constexpr quint64 kDdlAnyEvent = 0x7FFFFFFFFFFFFFFFULL & ~kTriggerKindMask & ~1ULL;

// The index is the bit number in the trigger type, so the order is fixed and the null entries hold
// places: "create table" is bit 1, "create exception" bit 16. An entry put in the middle would
// rename all events after it; new ones belong at the end.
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

// Turns the bits of a DDL trigger into its event list. Type 16391 is 16384 for the DDL kind plus
// 1, 2 and 4, which gives "after create table or alter table ". An empty result means that the
// type holds something the table of names does not cover.
QString ddlTriggerEventText(quint64 type) {
    const QString when = (type & 1) ? QStringLiteral("after ") : QStringLiteral("before ");
    const quint64 events = type & ~kTriggerKindMask & ~1ULL;
    if (events == kDdlAnyEvent)
        return when + QStringLiteral("any ddl statement ");
    QStringList names;
    for (int bit = 1; bit < int(std::size(kDdlEvents)); ++bit) {
        if (!(events & (1ULL << bit)))
            continue;
        // A set bit without a name gives up on the whole text. A list that left the event out
        // would still be valid SQL, but for a trigger that fires on fewer statements.
        if (!kDdlEvents[bit])
            return {};
        names << QLatin1String(kDdlEvents[bit]);
    }
    // The table covers bits 0 to 47, so anything left after a shift by 48 is an event the loop
    // above could not see. That is treated like an unnamed bit.
    if (names.isEmpty() || (events >> std::size(kDdlEvents)) != 0)
        return {};
    return when + names.join(QStringLiteral(" or ")) + QLatin1Char(' ');
}

} // namespace

// The DDL kind is tested first, then the database events, and what remains is read as a table
// trigger. The texts end in a space because triggerHeader goes on with the position. An unknown
// type gives an empty text.
QString triggerEventText(qint64 type) {
    if ((quint64(type) & kTriggerKindMask) == kTriggerKindDdl)
        return ddlTriggerEventText(quint64(type));
    // 8192 is the database kind by itself and the low number picks the event, so 8194 becomes "on
    // transaction start ". The range check keeps the array index within the five names.
    if (type >= 8192 && type <= 8196) {
        static const char* const dbEvents[] = {"connect", "disconnect", "transaction start",
                                               "transaction commit", "transaction rollback"};
        return QStringLiteral("on ") + QLatin1String(dbEvents[type - 8192]) + QLatin1Char(' ');
    }
    const RelationTriggerEvents e = relationTriggerEvents(type);
    if (e.events.isEmpty())
        return {};
    return (e.after ? QStringLiteral("after ") : QStringLiteral("before ")) +
           e.events.join(QStringLiteral(" or ")) + QLatin1Char(' ');
}

// Unpacks the type of a table trigger by adding 1 and reading bit 0 as before or after, then three
// pairs of bits as events. Type 17 becomes 18, binary 10010: bit 0 is clear for before, the first
// pair is 1 for insert, the second 2 for update and the third 0 for no event.
RelationTriggerEvents relationTriggerEvents(qint64 type) {
    RelationTriggerEvents out;
    // 114 is the highest type that packs three events: 115 is binary 1110011, after insert or
    // update or delete. Outside the range the event list stays empty, which triggerEventText takes
    // as unknown.
    if (type < 1 || type > 114)
        return out;
    // Firebird packs up to three events after a before/after bit.
    const qint64 v = type + 1;
    out.after = (v & 1) != 0;
    for (int slot = 1; slot <= 3; ++slot) {
        switch ((v >> (slot * 2 - 1)) & 3) {
        case 1:
            out.events << QStringLiteral("insert");
            break;
        case 2:
            out.events << QStringLiteral("update");
            break;
        case 3:
            out.events << QStringLiteral("delete");
            break;
        default:
            break;
        }
    }
    return out;
}

// The text from the name to the position, with neither "as" nor the body. Database and DDL
// triggers belong to no table and so have no "for" clause. The size tested is that of the whole
// text, not of its last line, so once it passes 80 each part still to come starts on a new line.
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

// The column names are always listed, since they may differ from those of the select. Blanks and
// control characters are trimmed from both ends of the stored source. There is no terminator yet,
// because the view may be written under ";" or under "^".
QString viewCreateText(const View& v) {
    QStringList columns;
    for (const Column& c : v.columns)
        columns.append(c.name);
    int from = 0;
    int to = int(v.source.size());
    while (from < to && v.source.at(from).unicode() <= 32)
        ++from;
    while (to > from && v.source.at(to - 1).unicode() <= 32)
        --to;
    return normaliseLineBreaks(QStringLiteral("create view ") + lowerName(v.name) +
                               QLatin1Char('(') + joinNames(columns) + QStringLiteral(") as ") +
                               v.source.mid(from, to - from));
}

// Guards text that will be followed by more on the same line. A default stored as "default 0 --
// none" would swallow a following " not null", so a break is added when the last line has "--"
// outside a literal. Earlier lines need no look, as their own line end closes such a comment.
QString closeLineComment(const QString& source) {
    // lastIndexOf gives -1 when there is no break, and adding 1 turns that into 0, so a source of
    // one line is scanned from its start.
    const qsizetype from =
        std::max(source.lastIndexOf(QLatin1Char('\n')), source.lastIndexOf(QLatin1Char('\r'))) + 1;
    bool quoted = false;
    for (qsizetype i = from; i + 1 < source.size(); ++i) {
        if (source.at(i) == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && source.at(i) == QLatin1Char('-') &&
                 source.at(i + 1) == QLatin1Char('-'))
            return source + kCrLf;
    }
    return source;
}

// The specific attributes come after the flags as one quoted string, which is the order the
// statement requires.
QString collationText(const Collation& c) {
    QString text = QStringLiteral("create collation ") + name(c.name) + QStringLiteral(" for ") +
                   name(c.charSet) + QStringLiteral(" from ") + name(c.base);
    // Only what differs from the base collation is said.
    auto attribute = [&](int bit, const char* set, const char* cleared) {
        // Both values are masked to the same bit before comparing. With base attributes 1 and own
        // attributes 3, bit 1 is equal and stays silent while bit 2 differs and gives "case
        // insensitive". A bit the base has and this collation lacks gives the cleared wording,
        // such as "no pad".
        if ((c.attributes & bit) != (c.baseAttributes & bit))
            text += QLatin1Char(' ') + QLatin1String((c.attributes & bit) ? set : cleared);
    };
    attribute(1, "pad space", "no pad");
    attribute(2, "case insensitive", "case sensitive");
    attribute(4, "accent insensitive", "accent sensitive");
    if (!c.specificAttributes.isEmpty())
        text += QLatin1Char(' ') + QuoteString(c.specificAttributes);
    return text + QLatin1Char(';');
}

namespace {

// "user U", "role R", "procedure P" ...; "" for a grantee kind no statement names.
QString granteeText(const Privilege& p) {
    switch (p.granteeType) {
    // PUBLIC means everybody and is a keyword here, so it is written bare. With the word user in
    // front it would be taken for a user of that name.
    case 8:
        return p.grantee == QLatin1String("PUBLIC") ? p.grantee
                                                    : QStringLiteral("user ") + name(p.grantee);
    case 13:
        return QStringLiteral("role ") + name(p.grantee);
    case 1:
        return QStringLiteral("view ") + name(p.grantee);
    case 2:
        return QStringLiteral("trigger ") + name(p.grantee);
    case 5:
        return QStringLiteral("procedure ") + name(p.grantee);
    case 15:
        return QStringLiteral("function ") + name(p.grantee);
    case 18:
        return QStringLiteral("package ") + name(p.grantee);
    default:
        return {};
    }
}

// What is given: "select (C) on table T", or the role's name for a role; "" for
// a privilege or object kind no statement names.
QString privilegeClause(const Privilege& p) {
    // A role membership has no "on" part: the role stands where a privilege would, as in "grant R
    // to user U".
    if (p.privilege == QLatin1Char('M'))
        return name(p.object);
    static const QHash<QChar, QString> words = {{QLatin1Char('S'), QStringLiteral("select")},
                                                {QLatin1Char('I'), QStringLiteral("insert")},
                                                {QLatin1Char('U'), QStringLiteral("update")},
                                                {QLatin1Char('D'), QStringLiteral("delete")},
                                                {QLatin1Char('R'), QStringLiteral("references")},
                                                {QLatin1Char('X'), QStringLiteral("execute")},
                                                {QLatin1Char('G'), QStringLiteral("usage")}};
    // Type 0 also serves for views, which Firebird grants on with the word table too. Both lookups
    // must succeed, or the empty text tells grantText and revokeText to write no statement.
    static const QHash<int, QString> kinds = {
        {0, QStringLiteral("table")},     {5, QStringLiteral("procedure")},
        {7, QStringLiteral("exception")}, {14, QStringLiteral("sequence")},
        {15, QStringLiteral("function")}, {18, QStringLiteral("package")}};
    if (!words.contains(p.privilege) || !kinds.contains(p.objectType))
        return {};
    QString text = words.value(p.privilege);
    if (!p.field.isEmpty())
        text += QStringLiteral(" (") + name(p.field) + QLatin1Char(')');
    return text + QStringLiteral(" on ") + kinds.value(p.objectType) + QLatin1Char(' ') +
           name(p.object);
}

} // namespace

// Gives a complete statement, or an empty text when either side has no wording, which callers must
// check for. The option has to stand before "granted by". For a role the right to pass it on is
// called the admin option, for other privileges the grant option.
QString grantText(const Privilege& p) {
    const QString grantee = granteeText(p);
    const QString clause = privilegeClause(p);
    if (grantee.isEmpty() || clause.isEmpty())
        return {};
    QString text = QStringLiteral("grant ") + clause + QStringLiteral(" to ") + grantee;
    if (p.grantOption != 0)
        text += p.privilege == QLatin1Char('M') ? QStringLiteral(" with admin option")
                                                : QStringLiteral(" with grant option");
    if (!p.grantor.isEmpty())
        text += QStringLiteral(" granted by ") + name(p.grantor);
    return text + QLatin1Char(';');
}

// With optionOnly the privilege itself stays and just the right to pass it on is withdrawn. The
// clause and the grantee are built by the same helpers as in grantText, so a revoke names exactly
// what the grant named. The grantor is not part of the text.
QString revokeText(const Privilege& p, bool optionOnly) {
    const QString grantee = granteeText(p);
    const QString clause = privilegeClause(p);
    if (grantee.isEmpty() || clause.isEmpty())
        return {};
    QString text = QStringLiteral("revoke ");
    if (optionOnly)
        text += p.privilege == QLatin1Char('M') ? QStringLiteral("admin option for ")
                                                : QStringLiteral("grant option for ");
    return text + clause + QStringLiteral(" from ") + grantee + QLatin1Char(';');
}

// Cuts a long literal into literals that give the same value when joined with "||". 'abcdef' with
// a limit of 4 becomes 'abcd' and 'ef'. The limit counts the content without quotes and must be at
// least 2, or a doubled quote would never fit and the loop would stand still; for hex literals it
// must be even, as two digits make a byte. The list is never empty, which writeRowsWithBlobs
// relies on.
QStringList literalPieces(const QString& literal, int maxChars) {
    const bool hex = literal.startsWith(QLatin1String("x'"));
    const qsizetype open = hex ? 2 : 1;
    // NULL and numbers have no opening quote and are handed back whole, as is a literal within the
    // limit.
    if ((!hex && !literal.startsWith(QLatin1Char('\''))) || literal.size() - open - 1 <= maxChars)
        return {literal};
    const QString start = literal.left(open);
    QStringList pieces;
    const qsizetype end = literal.size() - 1;
    qsizetype at = open;
    while (at < end) {
        qsizetype i = at;
        while (i < end) {
            // A doubled quote and a surrogate pair are never cut apart.
            const QChar c = literal.at(i);
            const qsizetype step = (!hex && c == QLatin1Char('\'')) || c.isHighSurrogate() ? 2 : 1;
            if (i - at + step > maxChars)
                break;
            i += step;
        }
        pieces.append(start + literal.mid(at, i - at) + QLatin1Char('\''));
        at = i;
    }
    return pieces;
}

// CR, LF and either pairing of the two count as one break and come out as CR LF. Two equal
// characters in a row stay two breaks, so blank lines survive. Text that already has CR LF passes
// unchanged, so it does no harm to run a statement through here twice.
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

// The header must not end in "as", since it is added here. The trigger section does not use this
// function because a trigger's stored source brings its own "as".
QString routineText(const QString& header, const QString& source) {
    return normaliseLineBreaks(header + kCrLf + QStringLiteral("as") + kCrLf + source);
}

QString packageHeaderText(const Package& p, const QString& verb) {
    return routineText(verb + QStringLiteral(" package ") + lowerName(p.name), p.headerSource);
}

QString packageBodyText(const Package& p, const QString& verb) {
    return routineText(verb + QStringLiteral(" package body ") + lowerName(p.name), p.bodySource);
}

} // namespace script

using namespace script;

ScriptWriter::ScriptWriter(const Schema& schema, const ScriptOptions& options)
    : m_schema(schema), m_options(options) {}

// Matches the number of times object() is called during write(), so that a progress display ends
// at its total. A kind counted here must be announced once an object: routines announce their stub
// and not their later body. Collations have no switch and always count.
int ScriptWriter::objectTotal() const {
    const ExtractKinds& k = m_options.kinds;
    const Schema& s = m_schema;
    return int((k.Domains ? s.domains.size() : 0) + (k.Tables ? s.tables.size() : 0) +
               (k.Views ? s.views.size() : 0) + (k.Generators ? s.generators.size() : 0) +
               (k.Exceptions ? s.exceptions.size() : 0) + (k.UDFs ? s.functions.size() : 0) +
               (k.UDFs ? s.storedFunctions.size() : 0) +
               (k.StoredProcedures ? s.procedures.size() + s.packages.size() : 0) +
               (k.Triggers ? s.triggers.size() : 0) + s.collations.size() +
               (k.Privileges ? s.roles.size() : 0));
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

// The order follows what each statement needs to exist: domains before the columns typed with
// them, exceptions and functions before the routine bodies that use them, triggers after the
// routines they may call. The stream pointer is valid just for the length of this call, so the
// section writers cannot be used outside it.
void ScriptWriter::write(QTextStream& out) {
    m_out = &out;
    const ExtractKinds& k = m_options.kinds;
    planLateObjects();
    // The list of values left out belongs to a single run, so a second write() must not add to the
    // first one's entries.
    m_leftOut.clear();
    writeHeader();
    writeDatabase();
    writeCollations();
    if (k.Domains)
        writeDomains();
    // Before the tables and views: checks and views may read sequences.
    if (k.Generators)
        writeGenerators();
    if (k.Tables)
        writeTables();
    if (k.Views)
        writeViews();
    if (k.Exceptions)
        writeExceptions();
    if (k.UDFs)
        writeFunctions();
    if (k.StoredProcedures)
        writeProcedures();
    if (k.Triggers)
        writeTriggers();
    if (k.Privileges)
        writePrivileges();
    // Comments come last because they may name an object from any section, including the views and
    // columns that were held back until the routines existed.
    writeDescriptions();
    m_out = nullptr;
}

void ScriptWriter::writeHeader() {
    line(ruleLine());
    // The opening with its trailing space takes 29 characters and the date 17; with 31 spaces that
    // makes 77, and the closing mark brings the line to the 79 of ruleLine.
    line(QStringLiteral("/*Metadata Extract performed ") + fileHeaderDate(m_options.when) +
         QString(31, QLatin1Char(' ')) + QStringLiteral("*/"));
    line(ruleLine());
    line();
}

// The user and password clause is built first, as both forms need it, and is then put behind
// "create database" or "connect". The password goes into the script just when the options ask for
// it.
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
    // isql must read names and texts in the character set the file is written in.
    line(QStringLiteral("set names ") + m_options.charSet + QLatin1Char(';'));
    line(text + QLatin1Char(';'));
    line();
}

// Collations are written first among the objects because domains and columns refer to them by
// name. Without any, the heading is left out too.
void ScriptWriter::writeCollations() {
    if (m_schema.collations.empty())
        return;
    section(QStringLiteral("Collation Definitions"));
    line();
    for (const Collation& c : m_schema.collations) {
        object(c.name);
        line(collationText(c));
    }
}

void ScriptWriter::writeDomains() {
    section(QStringLiteral("Domain Definitions"));
    for (const Domain& d : m_schema.domains) {
        object(d.name);
        QString text = QStringLiteral("create domain ") + name(d.name) + QStringLiteral(" as ") +
                       typeText(d.type, m_schema.defaultCharSet);
        // The check, not null and collate clauses follow the default on the same line, so a line
        // comment at its end has to be closed first.
        if (!d.defaultSource.isEmpty())
            text += QLatin1Char(' ') + closeLineComment(d.defaultSource);
        // A check calling routines is added once they exist.
        if (!d.validationSource.isEmpty() && !m_lateDomains.contains(d.name))
            text += QLatin1Char(' ') + d.validationSource;
        if (d.notNull)
            text += QStringLiteral(" not null");
        if (!d.type.collation.isEmpty())
            text += QStringLiteral(" collate ") + name(d.type.collation);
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
    // Filled by writeTable and written after the last table. A foreign key may point to a table
    // later in the list, or two tables may point at each other, so no order of the tables would do
    // for keys written on the spot.
    QStringList foreignKeys;
    for (const Table& t : m_schema.tables)
        writeTable(t, foreignKeys);
    section(QStringLiteral("Foreign Key Definitions"));
    line();
    for (const QString& fk : foreignKeys)
        line(fk);
    // Checks that read other tables but no view can be added as soon as all tables are there.
    // Those that read a view wait until writeViews has run.
    writeLateChecks(false);
}

// Sorts the checks that read other relations into two groups, and views says which one is asked
// for. A check that reads nothing is written with its table, and a late one with the routines.
// When views are not extracted the answer for the view group is always no, so their checks fall
// into the table group and none is lost between the two calls.
bool ScriptWriter::readsOthers(const Table& t, const Constraint& c, bool views) const {
    if (c.kind != ConstraintKind::Check || c.reads.isEmpty() || isLateCheck(t, c))
        return false;
    bool readsView = false;
    if (m_options.kinds.Views)
        for (const View& v : m_schema.views)
            readsView = readsView || c.reads.contains(v.name);
    return readsView == views;
}

void ScriptWriter::writeLateChecks(bool views) {
    bool any = false;
    for (const Table& t : m_schema.tables)
        for (const Constraint& c : t.constraints)
            if (readsOthers(t, c, views)) {
                if (!any)
                    line();
                any = true;
                line(normaliseLineBreaks(constraintText(t, c)));
            }
}

// One column as it stands in "create table" or after "alter table ... add". Both places use it, so
// a late computed column reads the same as one created with its table.
QString ScriptWriter::columnText(const Column& c) const {
    QString text = name(c.name) + QLatin1Char(' ');
    // A computed column takes no default, identity, not null or collate clause, hence the early
    // return. Its type is written just when the model says it was declared, otherwise the server
    // derives it from the expression.
    if (!c.computedSource.isEmpty())
        return text +
               (c.computedTyped ? typeText(c.type, m_schema.defaultCharSet) + QLatin1Char(' ')
                                : QString()) +
               QStringLiteral("computed by ") + c.computedSource;
    if (!c.domain.isEmpty())
        text += name(c.domain);
    else
        text += typeText(c.type, m_schema.defaultCharSet);
    // A negative value marks a column that is not an identity column, so 0 already counts as one.
    if (c.identity >= 0) {
        text += QStringLiteral(" generated by default as identity");
        if (c.identityStart != 0)
            text += QStringLiteral(" (start with %1)").arg(c.identityStart);
    }
    if (!c.defaultSource.isEmpty())
        text += QLatin1Char(' ') + closeLineComment(c.defaultSource);
    // The constraint name belongs to the not null clause and has to stand directly before it.
    if (!c.notNullConstraint.isEmpty())
        text += QStringLiteral(" constraint ") + name(c.notNullConstraint);
    if (c.notNull)
        text += QStringLiteral(" not null");
    // For a type written out, the collation is part of the type. For a column based on a domain,
    // just the column's own collation is stated, and the domain's is inherited without being
    // named.
    const QString collation = c.domain.isEmpty() ? c.type.collation : c.collation;
    if (!collation.isEmpty())
        text += QStringLiteral(" collate ") + name(collation);
    return text;
}

// A complete statement ending in ";". writeLateTableParts cuts that last character off to use its
// own terminator, so exactly one character must follow the text.
QString ScriptWriter::constraintText(const Table& table, const Constraint& c) const {
    QString text = QStringLiteral("alter table ") + name(table.name) + QStringLiteral(" add ");
    if (!isGeneratedConstraintName(c.name))
        text += QStringLiteral("constraint ") + name(c.name) + QLatin1Char(' ');
    switch (c.kind) {
    case ConstraintKind::Check:
        // The stored source includes the word check and its brackets, so nothing is added around
        // it.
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
        // RESTRICT is what the catalogue holds when no rule was given, so it needs no clause.
        // CASCADE becomes " on update cascade".
        if (!c.updateRule.isEmpty() && c.updateRule != QLatin1String("RESTRICT"))
            text += QStringLiteral(" on update ") + c.updateRule.toLower();
        if (!c.deleteRule.isEmpty() && c.deleteRule != QLatin1String("RESTRICT"))
            text += QStringLiteral(" on delete ") + c.deleteRule.toLower();
        break;
    }
    // The server names the index after the constraint unless told otherwise, so the clause is
    // needed just for an index with a name of its own. For constraint PK_ORDER with index IX_ORDER
    // it gives " using index IX_ORDER". Names starting with RDB$ are the server's and are left for
    // it to choose again.
    if (!c.indexName.isEmpty() && c.indexName != c.name && !c.indexName.startsWith("RDB$"))
        text += (c.descending ? QStringLiteral(" using descending index ")
                              : QStringLiteral(" using index ")) +
                name(c.indexName);
    return text + QLatin1Char(';');
}

// Writes the table, its own constraints, its foreign keys as comments, its indexes and then its
// rows. The real foreign key statements go into the caller's list. As they are run later, rows can
// be loaded in any order of the tables.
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
    // Computed columns that call routines are left out here, since the routines do not exist yet.
    // writeLateTableParts adds them and moves them back to their place.
    const bool lateColumns = m_lateTables.contains(t.name);
    for (const Column& c : t.columns) {
        if (lateColumns && isLateColumn(c))
            continue;
        text += (first ? kCrLf : QStringLiteral(",") + kCrLf) + QString(5, QLatin1Char(' ')) +
                columnText(c);
        // Skipped columns mean that the position in the list cannot tell whether a comma is due,
        // so a flag records that a column has been written.
        first = false;
    }
    text += QLatin1Char(')');
    if (t.kind == TableKind::TemporaryPreserve)
        text += QStringLiteral(" on commit preserve rows");
    else if (t.kind == TableKind::TemporaryDelete)
        text += QStringLiteral(" on commit delete rows");
    line(normaliseLineBreaks(text) + QLatin1Char(';'));

    // Goes over the constraints once for each kind, so the primary key comes first whatever the
    // order in the model. Checks that are late or read other relations are skipped and written by
    // later sections.
    for (ConstraintKind kind :
         {ConstraintKind::PrimaryKey, ConstraintKind::Unique, ConstraintKind::Check}) {
        for (const Constraint& c : t.constraints) {
            if (c.kind != kind || isLateCheck(t, c) || !c.reads.isEmpty())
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
        // Quoted names may hold the characters that end a comment, which would turn the rest of
        // the statement into live script. The text therefore goes through CommentSafe, while the
        // list receives it unchanged.
        line(QStringLiteral("/*") + CommentSafe(statement) + QStringLiteral("*/"));
        foreignKeys.append(statement);
    }
    writeIndexes(t);
    if (m_options.includeData)
        writeData(t);
}

namespace {

// Comes without a terminator, because writeIndexes ends it with ";" and writeLateTableParts with
// "^". An index over an expression has no column list.
QString indexText(const Table& t, const Index& ix) {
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
    return normaliseLineBreaks(text);
}

// The index is created active and switched off by this second statement, so it must follow the
// create.
QString inactiveIndexText(const Index& ix) {
    return QStringLiteral("alter index ") + name(ix.name) + QStringLiteral(" inactive");
}

} // namespace

void ScriptWriter::writeIndexes(const Table& t) {
    // The index behind a primary, unique or foreign key is made together with its constraint, so
    // creating it again would clash. These names are collected first and skipped in the loop
    // below, as are indexes that must wait for routines.
    QSet<QString> constraintIndexes;
    for (const Constraint& c : t.constraints)
        if (!c.indexName.isEmpty())
            constraintIndexes.insert(c.indexName);
    for (const Index& ix : t.indexes) {
        line();
        if (constraintIndexes.contains(ix.name) || isLateIndex(ix))
            continue;
        line(indexText(t, ix) + QLatin1Char(';'));
        if (ix.inactive)
            line(inactiveIndexText(ix) + QLatin1Char(';'));
    }
}

// Decides how a table's rows are written: not at all, as counted but left out, with blobs in
// pieces, or as plain inserts. Each way out restarts the identity columns, so a new return needs
// that call as well.
void ScriptWriter::writeData(const Table& t) {
    line();
    QStringList columns;
    bool hasBlob = false;
    const Column* array = nullptr;
    const Column* firstScalar = nullptr;
    for (const Column& c : t.columns) {
        if (!c.computedSource.isEmpty())
            continue; // computed values are not stored and cannot be inserted
        columns.append(c.name);
        if (c.type.dimensions > 0)
            array = &c;
        else if (!firstScalar)
            firstScalar = &c;
        hasBlob = hasBlob || c.type.fieldType == 261;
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
    // External tables keep their rows in their file, temporary ones have none to keep.
    if (t.kind != TableKind::Persistent) {
        restartIdentities();
        return;
    }
    if (array) {
        // An array has no literal: the rows are left out, and counted.
        line(QStringLiteral("/*This table has array fields and cannot be exported*/"));
        int rows = 0;
        // One ordinary column is enough to count the rows, and it keeps the arrays from being
        // read. Without such a column or without a row source the count stays 0 and nothing is
        // reported.
        if (m_rows && firstScalar)
            m_rows->forEachRow(t, {firstScalar->name}, [&](const QStringList&) { ++rows; });
        if (rows > 0)
            m_leftOut.append(
                QStringLiteral("%1 rows of %2 (array columns)").arg(rows).arg(name(t.name)));
        restartIdentities();
        return;
    }
    if (!m_rows || columns.isEmpty()) {
        restartIdentities();
        return;
    }
    if (hasBlob) {
        writeRowsWithBlobs(t, columns);
        restartIdentities();
        return;
    }
    const QString prefix = QStringLiteral("insert into ") + name(t.name) + QLatin1Char('(') +
                           joinNames(columns) + QStringLiteral(") values (");
    bool any = false;
    // Rows go to the stream as they come, so a large table is not gathered in memory. The literals
    // arrive in the order of the columns asked for, which is the order in the prefix.
    m_rows->forEachRow(t, columns, [&](const QStringList& literals) {
        *m_out << prefix << literals.join(QStringLiteral(", ")) << QStringLiteral(");") << kCrLf;
        any = true;
    });
    // Uncommitted rows would hold the table against the foreign keys added later.
    if (any)
        line(QStringLiteral("commit work;"));
    restartIdentities();
}

// The columns that tell one row from another: the primary key, else a unique constraint, else an
// active unique index on plain columns. Columns of a unique index may hold NULL, so the caller
// still has to check each row. An empty list means that there is no key.
QStringList ScriptWriter::keyColumns(const Table& t) const {
    for (ConstraintKind kind : {ConstraintKind::PrimaryKey, ConstraintKind::Unique})
        for (const Constraint& c : t.constraints)
            if (c.kind == kind && !c.fields.isEmpty())
                return c.fields;
    for (const Index& ix : t.indexes)
        if (ix.unique && !ix.inactive && ix.expressionSource.isEmpty() && !ix.fields.isEmpty())
            return ix.fields;
    return {};
}

void ScriptWriter::writeRowsWithBlobs(const Table& t, const QStringList& columns) {
    // Firebird 3 takes statements up to 64 KB: a long value is inserted in part and
    // completed piece by piece with updates that find the row by its key. Sizes are
    // counted as three bytes a character, the most a character of the BMP takes.
    constexpr qsizetype kStatementBytes = 60000;
    // Positions in the list of written columns, which is also the order of each row's literals.
    // Positions in the table would differ as soon as a computed column stands before a blob.
    std::vector<int> blobs;
    for (int i = 0; i < columns.size(); ++i)
        for (const Column& c : t.columns)
            if (c.name == columns.at(i) && c.type.fieldType == 261)
                blobs.push_back(i);
    std::vector<int> key;
    for (const QString& k : keyColumns(t)) {
        const int at = int(columns.indexOf(k));
        // One key column missing from the written ones makes the whole key useless, as a match on
        // the others could hit several rows.
        if (at < 0) {
            key.clear();
            break;
        }
        key.push_back(at);
    }
    const QString table = name(t.name);
    const QString prefix = QStringLiteral("insert into ") + table + QLatin1Char('(') +
                           joinNames(columns) + QStringLiteral(") values (");
    int row = 0;
    m_rows->forEachRow(t, columns, [&](const QStringList& literals) {
        ++row;
        QStringList values = literals;
        QStringList where;
        for (int at : key)
            where.append(name(columns.at(at)) + QStringLiteral(" = ") + literals.at(at));
        // A comparison with NULL is never true, so an update by such a key would find no row. The
        // row is then treated as having no key, even if others in the table have one.
        const bool keyed = !key.empty() && std::none_of(key.begin(), key.end(), [&](int at) {
            return literals.at(at) == QLatin1String("NULL");
        });
        // The fixed parts are counted first, with 2 for the separator, and the blobs share what is
        // left. A prefix of 100 characters counts as 3 * 102 = 306 bytes; at three bytes each the
        // limit of 60000 holds 20000 characters.
        qsizetype bytes = 3 * (prefix.size() + 2);
        for (int i = 0; i < values.size(); ++i)
            if (std::find(blobs.begin(), blobs.end(), i) == blobs.end())
                bytes += 3 * (values.at(i).size() + 2);
        std::vector<std::pair<int, QStringList>> rest;
        for (int i : blobs) {
            QStringList pieces = literalPieces(values.at(i), m_pieceChars);
            const bool fits = bytes + 3 * pieces.constFirst().size() <= kStatementBytes;
            // A blob in one piece stays in the insert while there is room, and uses that room up
            // for the blobs after it. A short blob can therefore still be moved to an update when
            // the ones before it were large.
            if (pieces.size() == 1 && fits) {
                bytes += 3 * pieces.constFirst().size();
                continue;
            }
            // Without a key no update could find the row again, so the value is replaced by NULL.
            // The loss is noted both in the script and in the list of what was left out, with the
            // row's number in reading order.
            if (!keyed) {
                const QString what = table + QLatin1Char('.') + name(columns.at(i)) +
                                     QStringLiteral(" in row ") + QString::number(row);
                line(QStringLiteral("/*Value of ") + CommentSafe(what) +
                     QStringLiteral(" left out: too long for one statement, and the table "
                                    "has no primary or unique key*/"));
                m_leftOut.append(what);
                values[i] = QStringLiteral("NULL");
                continue;
            }
            // The size is taken before takeFirst, which removes the piece that goes into the
            // insert. What remains is appended by updates.
            if (fits) {
                bytes += 3 * pieces.constFirst().size();
                values[i] = pieces.takeFirst();
            } else {
                // The value has to start as an empty literal and not as NULL, because NULL ||
                // piece is NULL again and the updates would have no effect. A hex value starts as
                // an empty hex literal.
                values[i] = values.at(i).startsWith(QLatin1String("x'")) ? QStringLiteral("x''")
                                                                         : QStringLiteral("''");
            }
            rest.emplace_back(i, std::move(pieces));
        }
        *m_out << prefix << values.join(QStringLiteral(", ")) << QStringLiteral(");") << kCrLf;
        // The updates follow their own insert at once and keep the order of the pieces, since each
        // appends to what the column holds by then.
        for (const auto& [i, pieces] : rest) {
            const QString column = name(columns.at(i));
            for (const QString& piece : pieces)
                *m_out << QStringLiteral("update ") << table << QStringLiteral(" set ") << column
                       << QStringLiteral(" = ") << column << QStringLiteral(" || ") << piece
                       << QStringLiteral(" where ") << where.join(QStringLiteral(" and "))
                       << QStringLiteral(";") << kCrLf;
        }
    });
    if (row > 0)
        line(QStringLiteral("commit work;"));
}

// The pointers refer to the views inside the schema, so the list must not outlive it or any change
// to its views.
std::vector<const View*> ScriptWriter::viewsInOrder() const {
    // Name order, except that a view comes after every view it selects from.
    QHash<QString, const View*> byName;
    for (const View& v : m_schema.views)
        byName.insert(v.name, &v);
    std::vector<const View*> ordered;
    ordered.reserve(m_schema.views.size());
    QSet<QString> done;
    QSet<QString> visiting;
    // Walks depth first: a view is added after the views it selects from. If A reads C, the result
    // for A, B, C is C, A, B. The visiting set ends a cycle, which would otherwise recurse without
    // end. Names in dependsOn that are no views, such as tables, find nothing in the lookup and
    // are passed over.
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

// Finds what cannot be created until the stored routines exist. Tables are settled first, then
// views, then checks, because each step looks at the results of the one before. The sets are
// cleared before the early return, so an earlier run leaves nothing behind.
void ScriptWriter::planLateObjects() {
    m_lateTables.clear();
    m_lateViews.clear();
    m_lateDomains.clear();
    m_lateChecks = false;
    m_lateIndexes = false;
    // Without the routines in the script every object stays in its own section.
    if (!m_options.kinds.StoredProcedures)
        return;
    if (m_options.kinds.Domains)
        for (const Domain& d : m_schema.domains)
            if (d.usesRoutines && !d.validationSource.isEmpty())
                m_lateDomains.insert(d.name);
    if (m_options.kinds.Tables)
        for (const Table& t : m_schema.tables) {
            for (const Column& c : t.columns)
                if (isLateColumn(c))
                    m_lateTables.insert(t.name);
            for (const Index& ix : t.indexes)
                m_lateIndexes = m_lateIndexes || isLateIndex(ix);
        }
    // If V1 calls a procedure and V2 selects from V1, V1 is marked first and V2 then finds it in
    // the set. A view that reads a table with late columns waits too, since it may select one of
    // them.
    if (m_options.kinds.Views) {
        // In dependency order a view's views are settled before it.
        for (const View* v : viewsInOrder()) {
            bool late = v->usesRoutines;
            for (const QString& dep : v->dependsOn)
                late = late || m_lateViews.contains(dep) || m_lateTables.contains(dep);
            if (late)
                m_lateViews.insert(v->name);
        }
    }
    // This must come last: isLateCheck looks into the finished sets of tables and views.
    if (m_options.kinds.Tables)
        for (const Table& t : m_schema.tables)
            for (const Constraint& c : t.constraints)
                m_lateChecks = m_lateChecks || isLateCheck(t, c);
}

// Just a computed column can be held back. A stored column has to be there from the start, as the
// rows are inserted with the table.
bool ScriptWriter::isLateColumn(const Column& c) {
    return c.usesRoutines && !c.computedSource.isEmpty();
}

// The test for the procedures option is repeated here because writeIndexes also asks without
// looking at the plan. Without procedures in the script there is no later place for the index.
bool ScriptWriter::isLateIndex(const Index& ix) const {
    return m_options.kinds.StoredProcedures && ix.usesRoutines;
}

bool ScriptWriter::isLateCheck(const Table& t, const Constraint& c) const {
    if (!m_options.kinds.StoredProcedures || c.kind != ConstraintKind::Check)
        return false;
    // A check on a table with late columns may read them.
    if (c.usesRoutines || m_lateTables.contains(t.name))
        return true;
    // A check that reads a relation with late parts cannot be added before them, even if it calls
    // no routine itself.
    for (const QString& r : c.reads)
        if (m_lateViews.contains(r) || m_lateTables.contains(r))
            return true;
    return false;
}

// A parameter declared as the type of a column cannot be compiled while that view or column is
// still missing. plainInStub uses the answer to write the type out, and readsLate uses it to hold
// the body back.
bool ScriptWriter::isLateParameter(const Parameter& p) const {
    return !p.relation.isEmpty() &&
           (m_lateViews.contains(p.relation) || m_lateTables.contains(p.relation));
}

// Adds what the domain and table sections left out, once the routines it calls have their bodies.
// Domains come first, then table by table the columns, checks and indexes, since a check or an
// index may use a column just added. It runs under "set term ^", so the statements end in "^".
void ScriptWriter::writeLateTableParts() {
    bool any = false;
    auto statement = [&](const QString& text) {
        if (!any)
            line(QStringLiteral("/*Computed columns and checks using stored routines*/"));
        any = true;
        line(withTerminator(normaliseLineBreaks(text), u"^"));
        line();
    };
    for (const Domain& d : m_schema.domains)
        if (m_lateDomains.contains(d.name))
            statement(QStringLiteral("alter domain ") + name(d.name) + QStringLiteral(" add ") +
                      d.validationSource);
    for (const Table& t : m_schema.tables) {
        const bool lateColumns = m_lateTables.contains(t.name);
        // Late columns are handled from left to right, so those before the current one are already
        // in place. For A, L, B the table was created as A, B; L is added as the third column and
        // then moved to position i + 1 = 2. If just late columns follow, adding at the end already
        // gives the right order.
        for (size_t i = 0; lateColumns && i < t.columns.size(); ++i) {
            const Column& c = t.columns[i];
            if (!isLateColumn(c))
                continue;
            statement(QStringLiteral("alter table ") + name(t.name) + QStringLiteral(" add ") +
                      columnText(c));
            // Added last: back to its place before the stored columns that follow it.
            if (std::any_of(t.columns.begin() + qsizetype(i) + 1, t.columns.end(),
                            [](const Column& next) { return !isLateColumn(next); }))
                statement(QStringLiteral("alter table ") + name(t.name) +
                          QStringLiteral(" alter column ") + name(c.name) +
                          QStringLiteral(" position ") + QString::number(i + 1));
        }
        // constraintText ends in ";", which is cut off because the statement helper adds "^".
        for (const Constraint& c : t.constraints)
            if (isLateCheck(t, c))
                statement(constraintText(t, c).chopped(1));
        for (const Index& ix : t.indexes)
            if (isLateIndex(ix)) {
                statement(indexText(t, ix));
                if (ix.inactive)
                    statement(inactiveIndexText(ix));
            }
    }
}

// The terminator depends on the caller: ";" in the view section and "^" among the routines. The
// wrong one would make isql read on into the next statement.
void ScriptWriter::writeView(const View& v, QChar terminator) {
    object(v.name);
    line();
    line(QStringLiteral("/*View: ") + CommentSafe(name(v.name)) + QStringLiteral(" Owner: ") +
         CommentSafe(v.owner) + QStringLiteral("*/"));
    line(withTerminator(viewCreateText(v), QStringView(&terminator, 1)));
    line();
}

void ScriptWriter::writeViews() {
    section(QStringLiteral("View Definitions"));
    for (const View* v : viewsInOrder())
        if (!m_lateViews.contains(v->name))
            writeView(*v, QLatin1Char(';'));
    // Checks that read a view belong to tables, so they are written just when the tables are in
    // the script.
    if (m_options.kinds.Tables)
        writeLateChecks(true);
}

void ScriptWriter::writeGenerators() {
    section(QStringLiteral("Generator Definitions"));
    if (!m_schema.generators.empty())
        line();
    for (const Generator& g : m_schema.generators) {
        object(g.name);
        QString text = QStringLiteral("create generator ") + name(g.name);
        // A start of 0 and a step of 1 are not written, which keeps the plain case to the bare
        // name.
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
        line(exceptionText(e));
    }
}

// Writes the arguments, one a line, then the return clause, the entry point and the module. The
// return clause depends on returnArgument, as the loop below sorts out.
QString ScriptWriter::functionText(const ExternalFunction& f) const {
    auto argText = [&](const FunctionArgument& a) {
        const QString clause = mechanismClause(a.mechanism);
        return argumentTypeText(a.type, m_schema.defaultCharSet) +
               (clause.isEmpty() ? QString() : QLatin1Char(' ') + clause);
    };
    QString text = QStringLiteral("declare external function ") + name(f.name) + QLatin1Char(' ');
    bool first = true;
    const FunctionArgument* returned = nullptr;
    for (const FunctionArgument& a : f.arguments) {
        // With returnArgument 0 the argument at position 0 is the result and is kept out of the
        // list to follow "returns". With 2, the second argument stays in the list and the clause
        // reads "returns parameter 2".
        if (a.position == f.returnArgument && f.returnArgument == 0) {
            returned = &a;
            continue;
        }
        text += (first ? kCrLf : QStringLiteral(", ") + kCrLf) + argText(a);
        first = false;
    }
    text += kCrLf + QStringLiteral("returns ");
    if (f.returnArgument != 0)
        text += QStringLiteral("parameter ") + QString::number(f.returnArgument);
    else if (returned)
        text += argText(*returned);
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
        // Pending work is committed before autoddl goes off, so that the routines share one
        // transaction up to the commit at the end. The closing lines still end in "^", because
        // that stays the terminator until the last of them brings back ";".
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

QString exceptionText(const DbException& e) {
    return QStringLiteral("create exception ") + name(e.name) + QLatin1Char(' ') +
           normaliseLineBreaks(QuoteString(e.message)) + QLatin1Char(';');
}

// An external function declares a blob by the bare word, without the sub type and segment size
// typeText would add.
QString argumentTypeText(const ColumnType& type, const QString& defaultCharSet) {
    return type.fieldType == 261 ? QStringLiteral("blob") : typeText(type, defaultCharSet);
}

// The number gives the way of passing and a negative sign adds free_it. -1 gives "free_it" alone,
// because passing by reference is the default and has no words; 0 gives "by value".
QString mechanismClause(int mechanism) {
    QString words;
    switch (mechanism < 0 ? -mechanism : mechanism) {
    case 0:
        words = QStringLiteral("by value");
        break;
    case 2:
        words = QStringLiteral("by descriptor");
        break;
    case 4:
        words = QStringLiteral("by scalar_array");
        break;
    case 5:
        words = QStringLiteral("null");
        break;
    default: // 1 by reference, 3 a blob by reference
        break;
    }
    if (mechanism < 0)
        words += words.isEmpty() ? QStringLiteral("free_it") : QStringLiteral(" free_it");
    return words;
}

// The wording for people rather than for a statement: by reference is spelled out and free_it is
// set off by a comma. -1 gives "by reference, free_it" and -2 gives "by descriptor, free_it".
QString mechanismName(int mechanism) {
    const int passed = mechanism < 0 ? -mechanism : mechanism;
    if (passed != 1 && passed != 3)
        return mechanismClause(mechanism).replace(QStringLiteral(" free_it"),
                                                  QStringLiteral(", free_it"));
    return mechanism < 0 ? QStringLiteral("by reference, free_it") : QStringLiteral("by reference");
}

// Prefers the reference to a column, then the domain, then the type written out. With plain set
// the column reference is passed over, for use while that column does not exist yet. The collation
// follows the same choice: from the type when it is written out, from the parameter itself when
// there is a domain.
QString parameterType(const Parameter& p, const QString& defaultCharSet, bool plain) {
    QString text;
    if (!p.relation.isEmpty() && !plain)
        text =
            QStringLiteral("type of column ") + name(p.relation) + QLatin1Char('.') + name(p.field);
    else if (!p.domain.isEmpty())
        text = (p.typeOf ? QStringLiteral("type of ") : QString()) + name(p.domain);
    else
        text = typeText(p.type, defaultCharSet);
    if (p.notNull)
        text += QStringLiteral(" not null");
    if (p.domain.isEmpty() && (p.relation.isEmpty() || plain) && !p.type.collation.isEmpty())
        text += QStringLiteral(" collate ") + name(p.type.collation);
    else if (!p.domain.isEmpty() && !p.collation.isEmpty())
        text += QStringLiteral(" collate ") + name(p.collation);
    return text;
}

QString parameterList(const std::vector<Parameter>& params, bool withDefault,
                      const QString& defaultCharSet, const PlainParameter& plain) {
    QStringList parts;
    for (const Parameter& param : params) {
        // plain may be an empty function, and calling that would throw, so it is tested first.
        // Empty means that no parameter is to be written plainly.
        QString text = name(param.name) + QLatin1Char(' ') +
                       parameterType(param, defaultCharSet, plain && plain(param));
        if (withDefault && !param.defaultSource.isEmpty())
            text += QLatin1Char(' ') + closeLineComment(param.defaultSource);
        parts.append(text);
    }
    return QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The verb is "create" for a stub and "alter" for the real body. Just inputs can have defaults.
// The text ends before "as", which routineText adds.
QString procedureHeader(const Procedure& p, const QString& verb, const QString& defaultCharSet,
                        const PlainParameter& plain) {
    QString header = verb + QStringLiteral(" procedure ") + lowerName(p.name) + QLatin1Char(' ');
    if (!p.inputs.empty())
        header += parameterList(p.inputs, true, defaultCharSet, plain);
    if (!p.outputs.empty())
        header += kCrLf + QStringLiteral("returns ") +
                  parameterList(p.outputs, false, defaultCharSet, plain);
    return wrapProcedureHeader(header);
}

QString functionHeader(const StoredFunction& f, const QString& verb, const QString& defaultCharSet,
                       const PlainParameter& plain) {
    QString header = verb + QStringLiteral(" function ") + lowerName(f.name) + QLatin1Char(' ');
    if (!f.inputs.empty())
        header += parameterList(f.inputs, true, defaultCharSet, plain);
    header += kCrLf + QStringLiteral("returns ");
    // The first entry of the outputs is the return value. It has no name in the text, so its type
    // is written without a parameter list.
    if (!f.outputs.empty())
        header +=
            parameterType(f.outputs.front(), defaultCharSet, plain && plain(f.outputs.front()));
    if (f.deterministic)
        header += QStringLiteral(" deterministic");
    return wrapProcedureHeader(header);
}

} // namespace script

// Stubs are written with "create", before the late views and columns exist, so parameters that
// refer to those get a plain type. Other verbs get an empty function and the declared type,
// because by then the relation is there.
script::PlainParameter ScriptWriter::plainInStub(const QString& verb) const {
    if (verb != QLatin1String("create"))
        return {};
    return [this](const Parameter& p) { return isLateParameter(p); };
}

QString ScriptWriter::procedureHeader(const Procedure& p, const QString& verb) const {
    return script::procedureHeader(p, verb, m_schema.defaultCharSet, plainInStub(verb));
}

QString ScriptWriter::functionHeader(const StoredFunction& f, const QString& verb) const {
    return script::functionHeader(f, verb, m_schema.defaultCharSet, plainInStub(verb));
}

QString ScriptWriter::createFunctionText(const StoredFunction& f) const {
    return routineText(functionHeader(f, QStringLiteral("create")), f.source);
}

// Writes routines in stages so that each statement finds what it refers to: package headers,
// stubs, bodies, late table parts and views, the bodies that read those, then package bodies. It
// expects "^" to be the terminator already, since the bodies contain semicolons.
void ScriptWriter::writeRoutines(bool procedures, bool functions) {
    // One statement: the header, "as" and the source as stored, then a blank line.
    auto terminated = [&](const QString& text) {
        line(withTerminator(text, u"^"));
        line();
    };
    auto statement = [&](const QString& header, const QString& source) {
        terminated(routineText(header, source));
    };
    const QString stubEnd = QStringLiteral("end");
    // Package headers declare what bodies may call; they call nothing themselves.
    if (procedures)
        for (const Package& p : m_schema.packages) {
            object(p.name);
            terminated(packageHeaderText(p, QStringLiteral("create")));
        }
    // Every routine first exists with its parameters and an empty body, so that
    // bodies calling others (in any order, or in a cycle) compile.
    if (procedures)
        for (const Procedure& p : m_schema.procedures) {
            object(p.name);
            // The server tells a selectable procedure by the suspend in its body. The stub needs
            // it as well, or a body that selects from this procedure would not fit the stub.
            statement(procedureHeader(p, QStringLiteral("create")),
                      QStringLiteral("begin") + kCrLf +
                          (p.selectable ? QStringLiteral("  suspend;") + kCrLf : QString()) +
                          stubEnd);
        }
    if (functions)
        for (const StoredFunction& f : m_schema.storedFunctions) {
            object(f.name);
            statement(functionHeader(f, QStringLiteral("create")),
                      QStringLiteral("begin") + kCrLf + stubEnd);
        }
    // Computed columns, checks and views calling routines come after the bodies that do
    // not read them (a view over a procedure must see its final parameters: altering a
    // procedure whose outputs a view already uses fails), then the bodies that do.
    const bool late =
        procedures && (!m_lateTables.isEmpty() || m_lateChecks || !m_lateViews.isEmpty() ||
                       !m_lateDomains.isEmpty() || m_lateIndexes);
    // Each body is written in exactly one of the two passes. When nothing is late the comparison
    // gives false throughout, so the first pass takes all of them and the second is not run.
    auto bodies = [&](bool reading) {
        if (procedures)
            for (const Procedure& p : m_schema.procedures)
                if ((late && readsLate(p.usesRelations, p.inputs, p.outputs)) == reading)
                    statement(procedureHeader(p, QStringLiteral("alter")), p.source);
        if (functions)
            for (const StoredFunction& f : m_schema.storedFunctions)
                if ((late && readsLate(f.usesRelations, f.inputs, f.outputs)) == reading)
                    statement(functionHeader(f, QStringLiteral("alter")), f.source);
    };
    bodies(false);
    if (late) {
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
                terminated(packageBodyText(p, QStringLiteral("recreate")));
}

// Tells whether a body must wait for the second pass: it reads a late view or a table with late
// columns, or one of its parameters takes its type from such a relation.
bool ScriptWriter::readsLate(const QStringList& relations, const std::vector<Parameter>& inputs,
                             const std::vector<Parameter>& outputs) const {
    for (const QString& r : relations)
        if (m_lateViews.contains(r) || m_lateTables.contains(r))
            return true;
    for (const auto* params : {&inputs, &outputs})
        for (const Parameter& p : *params)
            if (isLateParameter(p))
                return true;
    return false;
}

void ScriptWriter::writeProcedures() {
    section(QStringLiteral("Stored Procedure Definitions"));
    line(QStringLiteral("commit work;"));
    line(QStringLiteral("set autoddl off;"));
    line(QStringLiteral("set term ^;"));
    line();
    // Stored functions are included here when they are asked for, and writeFunctions leaves them
    // out in that case. Functions and procedures may call each other, so their stubs must all come
    // before the first body.
    writeRoutines(true, m_options.kinds.UDFs);
    line(QStringLiteral("commit work^"));
    line(QStringLiteral("set autoddl on^"));
    line(QStringLiteral("set term ;^"));
    line();
}

void ScriptWriter::writeTriggers() {
    section(QStringLiteral("Trigger Definitions"));
    line(QStringLiteral("commit work;"));
    line(QStringLiteral("set autoddl off;"));
    // Trigger bodies contain semicolons, which isql would take for the end of the statement.
    line(QStringLiteral("set term ^;"));
    line();
    for (const Trigger& t : m_schema.triggers) {
        object(t.name);
        // The stored source begins with "as"; it needs a break after the position.
        line(withTerminator(normaliseLineBreaks(triggerHeader(t) + kCrLf + t.source), u"^"));
        line();
    }
    line(QStringLiteral("commit work^"));
    line(QStringLiteral("set autoddl on^"));
    line(QStringLiteral("set term ;^"));
    line();
}

// Keeps grants out that would fail on replay. A grant on table T to procedure P is dropped when
// procedures are not extracted, because P would not exist in the new database.
bool ScriptWriter::isPrivilegeWritten(const Privilege& p) const {
    const ExtractKinds& k = m_options.kinds;
    const Schema& s = m_schema;
    auto has = [](const auto& list, const QString& name) {
        return std::any_of(list.begin(), list.end(), [&](const auto& o) { return o.name == name; });
    };
    // An object named on either side must be in the script.
    auto written = [&](int type, const QString& object) {
        switch (type) {
        // Both types are looked up among tables and views, since a privilege on a view is recorded
        // with the type of a table. Names are unique across the two, so a match in either list is
        // the right object.
        case 0:
        case 1:
            return (k.Tables && has(s.tables, object)) || (k.Views && has(s.views, object));
        case 2:
            return k.Triggers && has(s.triggers, object);
        case 5:
            return k.StoredProcedures && has(s.procedures, object);
        case 7:
            return k.Exceptions && has(s.exceptions, object);
        case 13:
            return true;
        case 14:
            return k.Generators && has(s.generators, object);
        case 15:
            return k.UDFs && (has(s.storedFunctions, object) || has(s.functions, object));
        case 18:
            return k.StoredProcedures && has(s.packages, object);
        default:
            return false;
        }
    };
    // Type 8 is a user or PUBLIC. Users live outside the script, so there is nothing to look up.
    return written(p.objectType, p.object) &&
           (p.granteeType == 8 || written(p.granteeType, p.grantee));
}

// The grants are collected first to learn whether the section is needed at all. Roles are created
// before them, because a grant may give a role or give something to one.
void ScriptWriter::writePrivileges() {
    QStringList grants;
    for (const Privilege& p : m_schema.privileges)
        if (isPrivilegeWritten(p)) {
            const QString text = grantText(p);
            if (!text.isEmpty())
                grants.append(text);
        }
    if (m_schema.roles.empty() && grants.isEmpty())
        return;
    section(QStringLiteral("Privilege Definitions"));
    line();
    for (const Role& r : m_schema.roles) {
        object(r.name);
        line(QStringLiteral("create role ") + name(r.name) + QLatin1Char(';'));
    }
    for (const QString& g : grants)
        line(g);
}

void ScriptWriter::writeDescriptions() {
    const ExtractKinds& k = m_options.kinds;
    // The statements are gathered before anything is written, so a schema without descriptions
    // gets no empty section.
    QStringList out;
    auto add = [&](const QString& what, const QString& description) {
        if (!description.isEmpty())
            out.append(normaliseLineBreaks(QStringLiteral("comment on ") + what +
                                           QStringLiteral(" is ") + QuoteString(description) +
                                           QLatin1Char(';')));
    };
    // Shared by tables and views, as a column comment names its relation the same way for both.
    auto addColumns = [&](const QString& relation, const std::vector<Column>& columns) {
        for (const Column& c : columns)
            add(QStringLiteral("column ") + name(relation) + QLatin1Char('.') + name(c.name),
                c.description);
    };
    add(QStringLiteral("database"), m_schema.description);
    for (const Collation& c : m_schema.collations)
        add(QStringLiteral("collation ") + name(c.name), c.description);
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
    // Just the inputs are passed, since a function's return value has no name to comment on.
    // Procedures pass inputs and outputs.
    if (k.UDFs)
        for (const StoredFunction& f : m_schema.storedFunctions)
            addRoutine(QStringLiteral("function "), QStringLiteral("function parameter "), f.name,
                       f.description, {&f.inputs});
    if (k.StoredProcedures) {
        for (const Package& p : m_schema.packages) {
            add(QStringLiteral("package ") + name(p.name), p.description);
            // One entry may describe a routine of the package or one of its parameters; the kind
            // holds the words before the name. A routine reads as PKG.ROUTINE, and a parameter
            // adds its own name as a third part.
            for (const Package::Comment& c : p.comments)
                add(c.kind + QLatin1Char(' ') + name(p.name) + QLatin1Char('.') + name(c.routine) +
                        (c.parameter.isEmpty() ? QString() : QLatin1Char('.') + name(c.parameter)),
                    c.description);
        }
        for (const Procedure& p : m_schema.procedures)
            addRoutine(QStringLiteral("procedure "), QStringLiteral("parameter "), p.name,
                       p.description, {&p.inputs, &p.outputs});
    }
    if (k.Triggers)
        for (const Trigger& t : m_schema.triggers)
            add(QStringLiteral("trigger ") + name(t.name), t.description);
    if (k.Privileges)
        for (const Role& r : m_schema.roles)
            add(QStringLiteral("role ") + name(r.name), r.description);
    if (out.isEmpty())
        return;
    section(QStringLiteral("Description Definitions"));
    line();
    for (const QString& statement : out)
        line(statement);
}

} // namespace tarnwell
