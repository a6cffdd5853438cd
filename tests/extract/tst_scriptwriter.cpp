// The script text built from an in-memory schema, compared as whole strings.
#include "TestEnvironment.h"

#include "catalog/ScriptWriter.h"
#include "catalog/TableRowSource.h"
#include "extract/TMetaExtract.h"

#include <QApplication>

using namespace tarnwell;

namespace {

const QString R = QStringLiteral(
    "/*===========================================================================*/\r\n");

// The title is padded to 75 characters so that the closing marks line up; "Connect to Database"
// has 19 and gets 56 blanks. leftJustified does not cut, so a longer title would push the marks
// out.
QString box(const QString& title) {
    return R + QStringLiteral("/*") + title.leftJustified(75, QLatin1Char(' ')) +
           QStringLiteral("*/\r\n") + R;
}

// Common starting point; each test then switches on the kinds it wants. The time is fixed so that
// the heading comes out the same on each run, and the password holds a quote so that its doubling
// can be checked. Privileges needs no switching on: privilegesSectionFollowsEverything gets that
// section without setting it.
ScriptOptions baseOptions() {
    ScriptOptions o;
    o.databaseName = QStringLiteral("/data/shop.fdb");
    o.user = QStringLiteral("SYSDBA");
    o.password = QStringLiteral("s'cret");
    o.pageSize = 8192;
    o.when = QDateTime(QDate(2024, 3, 5), QTime(9, 7));
    return o;
}

// Replaces the database as the source of rows. Whatever table is asked for, it delivers the same
// two rows, so a table under test must have exactly two columns that take part in inserts.
class FakeRows : public TableRowSource {
public:
    // The values are handed over as finished SQL literals, quotes and doubling included; the
    // writer puts them into the statement as they are.
    void forEachRow(const Table& table, const QStringList& columns, const RowFn& fn) override {
        asked << table.name + QLatin1Char(':') + columns.join(QLatin1Char(','));
        fn({QStringLiteral("1"), QStringLiteral("'it''s'")});
        fn({QStringLiteral("NULL"), QStringLiteral("NULL")});
    }
    // One entry for each call, as table, colon and column list. It shows which tables were read at
    // all as well as which columns were left out of the request.
    QStringList asked;
};

// Sets just the name, the type code and the length; tests fill in whatever else they need. The
// default length of 4 fits the integer code 8. A varchar made this way carries only its length:
// code 37 with 10 prints as varchar(10) in columnDetails.
Column column(const QString& name, int type, int length = 4) {
    Column c;
    c.name = name;
    c.type.fieldType = type;
    c.type.length = length;
    return c;
}

} // namespace

// The schemas are filled in by hand, so no database is involved. Most checks compare long
// stretches of text, which makes blank lines, letter case and the order of sections part of what
// is fixed here: a change to the layout in ScriptWriter has to be matched in these strings.
class TestScriptWriter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Fixes the order of the sections and the blank lines between them, with nothing in them to
    // blur the picture. All kinds are switched on, yet there is no privilege or description
    // heading in the expected text: those two appear only when there is something to put under
    // them.
    void emptySchemaKeepsEverySectionHeader() {
        ScriptOptions o = baseOptions();
        o.kinds = ExtractKinds::all();
        Schema empty;
        ScriptWriter writer(empty, o);
        QCOMPARE(writer.objectTotal(), 0);
        // Routine and trigger bodies contain semicolons, so the terminator is changed to ^ around
        // them. The first commit still ends in a semicolon, the later statements in ^, and the
        // last line changes it back. Both the procedure and the trigger section carry this frame
        // even when they are empty.
        const QString procTail =
            QStringLiteral("commit work;\r\nset autoddl off;\r\nset term ^;\r\n\r\n"
                           "commit work^\r\nset autoddl on^\r\nset term ;^\r\n\r\n");
        // The first heading is spelled out because it holds the time. Its text has 44 characters,
        // and the 31 blanks bring it to the 75 that box() uses.
        const QString expected =
            R + QStringLiteral("/*Metadata Extract performed 05-Mar-2024 09:07") +
            QString(31, QLatin1Char(' ')) + QStringLiteral("*/\r\n") + R + QStringLiteral("\r\n") +
            box(QStringLiteral("Connect to Database")) +
            QStringLiteral("set names UTF8;\r\nconnect '/data/shop.fdb' user 'SYSDBA';\r\n\r\n") +
            QStringLiteral("\r\n\r\n") + box(QStringLiteral("Domain Definitions")) +
            QStringLiteral("\r\n\r\n") + box(QStringLiteral("Generator Definitions")) +
            QStringLiteral("\r\n\r\n") + R + QStringLiteral("/*Table Definitions") +
            QString(58, QLatin1Char(' ')) + QStringLiteral("*/\r\n/*") +
            QString(75, QLatin1Char(' ')) + QStringLiteral("*/\r\n") +
            QStringLiteral("/* NOTE:                                                               "
                           "      */\r\n"
                           "/* Foreign Key Definintions are included commented out with each table "
                           "      */\r\n"
                           "/* for documentation purposes the actual definitions appear after all "
                           "tables */\r\n"
                           "/* have been described.                                                "
                           "      */\r\n") +
            R + QStringLiteral("\r\n\r\n") + box(QStringLiteral("Foreign Key Definitions")) +
            QStringLiteral("\r\n") + QStringLiteral("\r\n\r\n") +
            box(QStringLiteral("View Definitions")) + QStringLiteral("\r\n\r\n") +
            box(QStringLiteral("Exception Definitions")) + QStringLiteral("\r\n\r\n") +
            box(QStringLiteral("UDF Definitions")) + QStringLiteral("\r\n\r\n") +
            box(QStringLiteral("Stored Procedure Definitions")) + procTail +
            QStringLiteral("\r\n\r\n") + box(QStringLiteral("Trigger Definitions")) + procTail;
        // The comparison covers the whole script, so a stray line anywhere in it fails, not only
        // one near a heading.
        QCOMPARE(writer.text(), expected);
    }

    // The four rows combine the two options. The page size and the default character set belong to
    // the create statement alone: 8192 comes from the options, UTF8 from the schema. The password
    // s'cret has to come out as 's''cret' in both forms.
    void databaseLine_data() {
        QTest::addColumn<bool>("create");
        QTest::addColumn<bool>("password");
        QTest::addColumn<QString>("line");
        QTest::newRow("connect") << false << false << "connect '/data/shop.fdb' user 'SYSDBA';";
        QTest::newRow("connect with password")
            << false << true << "connect '/data/shop.fdb' user 'SYSDBA' password 's''cret';";
        QTest::newRow("create") << true << false
                                << "create database '/data/shop.fdb' user 'SYSDBA' page_size = "
                                   "8192 default character set UTF8;";
        QTest::newRow("create with password")
            << true << true
            << "create database '/data/shop.fdb' user 'SYSDBA' password 's''cret' page_size = 8192 "
               "default character set UTF8;";
    }

    void databaseLine() {
        QFETCH(bool, create);
        QFETCH(bool, password);
        QFETCH(QString, line);
        ScriptOptions o = baseOptions();
        o.createDatabase = create;
        o.includePassword = password;
        Schema s;
        s.defaultCharSet = QStringLiteral("UTF8");
        const QString text = ScriptWriter(s, o).text();
        // Line breaks on both sides are part of the search, so a clause too many before or after
        // the statement makes it fail.
        QVERIFY2(text.contains(QStringLiteral("\r\n") + line + QStringLiteral("\r\n")),
                 qPrintable(text));
        // The search for the escaped password runs over the whole script, which catches it turning
        // up anywhere else when it was not asked for.
        QCOMPARE(text.contains(QStringLiteral("s''cret")), password);
        QVERIFY(text.contains(create ? box(QStringLiteral("Create Database"))
                                     : box(QStringLiteral("Connect to Database"))));
    }

    // One row for each printed type, in the numbers a Firebird catalog uses: the type code selects
    // the base type, and subtype, scale and precision refine it. The row order follows the column
    // order declared here, so a new column means touching each row.
    void typeText_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("subType");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("precision");
        QTest::addColumn<int>("charLength");
        QTest::addColumn<QString>("charSet");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer") << 8 << 0 << 4 << 0 << 0 << 0 << ""
                                 << "integer";
        // Code 8 alone is integer, but subtype 1 turns it into numeric. The scale is stored
        // negative, so -2 is printed as 2, and with precision 5 the result is numeric(5,2).
        QTest::newRow("numeric keeps its precision") << 8 << 1 << 4 << -2 << 5 << 0 << ""
                                                     << "numeric(5,2)";
        // Subtype 2 selects decimal in the same way, here on the 8-byte code 16: precision 18 and
        // scale -3 give decimal(18,3).
        QTest::newRow("decimal") << 16 << 2 << 8 << -3 << 18 << 0 << ""
                                 << "decimal(18,3)";
        QTest::newRow("bigint") << 16 << 0 << 8 << 0 << 0 << 0 << ""
                                << "bigint";
        // The length of 160 is in bytes, at four bytes for each UTF8 character. The script has to
        // name the 40 characters; printing the length would make the column four times as wide.
        QTest::newRow("varchar in characters") << 37 << 0 << 160 << 0 << 0 << 40 << "UTF8"
                                               << "varchar(40)";
        // The character set is written only when it differs from the database default, which
        // typeText() passes as UTF8. That is why the varchar above carries no clause and this char
        // does.
        QTest::newRow("other character set") << 14 << 0 << 3 << 0 << 0 << 3 << "WIN1252"
                                             << "char(3) character set WIN1252";
        // Blobs print their subtype and segment size and ignore the length of 8. The 80 is not in
        // the row: typeText() sets it for each case.
        QTest::newRow("text blob") << 261 << 1 << 8 << 0 << 0 << 0 << "UTF8"
                                   << "blob sub_type 1 segment size 80";
        QTest::newRow("binary blob") << 261 << 0 << 8 << 0 << 0 << 0 << ""
                                     << "blob sub_type 0 segment size 80";
        QTest::newRow("timestamp") << 35 << 0 << 8 << 0 << 0 << 0 << ""
                                   << "timestamp";
        QTest::newRow("time") << 13 << 0 << 4 << 0 << 0 << 0 << ""
                              << "time";
        QTest::newRow("boolean") << 23 << 0 << 1 << 0 << 0 << 0 << ""
                                 << "boolean";
    }

    // Bounds are printed as lower:upper, with commas between dimensions. For a character array
    // they go between the length and the character set clause, so the clause cannot simply be
    // appended to the element type before the bounds are added.
    void arrayTypeText() {
        ColumnType t;
        t.fieldType = 8;
        t.length = 4;
        t.dimensions = 1;
        t.bounds = {{1, 10}};
        QCOMPARE(script::typeText(t, QStringLiteral("UTF8")), QStringLiteral("integer [1:10]"));
        // The same object is used again, so each field that matters for the second case has to be
        // overwritten here.
        t.fieldType = 37;
        t.length = 5;
        t.charLength = 5;
        t.charSet = QStringLiteral("WIN1252");
        t.dimensions = 2;
        t.bounds = {{0, 2}, {1, 3}};
        QCOMPARE(script::typeText(t, QStringLiteral("UTF8")),
                 QStringLiteral("varchar(5) [0:2, 1:3] character set WIN1252"));
    }

    void typeText() {
        QFETCH(int, type);
        QFETCH(int, subType);
        QFETCH(int, length);
        QFETCH(int, scale);
        QFETCH(int, precision);
        QFETCH(int, charLength);
        QFETCH(QString, charSet);
        QFETCH(QString, text);
        ColumnType t;
        t.fieldType = type;
        t.subType = subType;
        t.length = length;
        t.scale = scale;
        t.precision = precision;
        t.charLength = charLength;
        t.charSet = charSet;
        // Set for all rows, though only the blob texts show it; the other rows thereby check that
        // it does not leak into their types.
        t.segmentLength = 80;
        QCOMPARE(script::typeText(t, QStringLiteral("UTF8")), text);
    }

    // For table triggers, add one and read the bits: bit 0 means after, then two bits for each
    // event, 1 insert, 2 update, 3 delete. Code 17 becomes 18, binary 10010: before, insert,
    // update. Code 114 becomes 115, binary 1110011: after, insert, update, delete.
    void triggerEvents_data() {
        QTest::addColumn<qint64>("type");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << qint64(1) << "before insert ";
        QTest::newRow("2") << qint64(2) << "after insert ";
        QTest::newRow("3") << qint64(3) << "before update ";
        QTest::newRow("6") << qint64(6) << "after delete ";
        QTest::newRow("17") << qint64(17) << "before insert or update ";
        QTest::newRow("114") << qint64(114) << "after insert or update or delete ";
        // Database triggers are numbered from 8192 upwards and have no before or after; 8196 is
        // four further on and stands for the rollback.
        QTest::newRow("connect") << qint64(8192) << "on connect ";
        QTest::newRow("rollback") << qint64(8196) << "on transaction rollback ";
        // DDL: 0x4000, bit 0 after, one bit an event (bits 13-15 skipped).
        QTest::newRow("ddl before create table or drop procedure")
            << qint64(0x4000 | (1 << 1) | (1 << 6)) << "before create table or drop procedure ";
        // Bit 0 of 0x4001 selects after. Bit 16 is the first event beyond the three skipped bits,
        // so an event table indexed without the gap would name something else here.
        QTest::newRow("ddl after create exception")
            << qint64(0x4001 | (1 << 16)) << "after create exception ";
        // The shift is done on a qint64, since bit 47 does not fit an int.
        QTest::newRow("ddl drop mapping")
            << (qint64(0x4000) | (qint64(1) << 47)) << "before drop mapping ";
        // This number has each bit below 63 set except bit 13, and it is recognised as a whole
        // instead of being spelled out event by event. The next row is one less, so only bit 0
        // differs and after becomes before.
        QTest::newRow("ddl after any")
            << qint64(9223372036854767615LL) << "after any ddl statement ";
        QTest::newRow("ddl before any")
            << qint64(9223372036854767614LL) << "before any ddl statement ";
        // A bit without a known event gives an empty text, not a header with the event missing, so
        // a caller can tell that the trigger cannot be written.
        QTest::newRow("ddl unknown bit") << (qint64(0x4000) | (qint64(1) << 50)) << "";
    }

    void triggerEvents() {
        QFETCH(qint64, type);
        QFETCH(QString, text);
        // The non-empty texts end in a blank, so the next part of the header, such as the
        // position, can follow directly.
        QCOMPARE(script::triggerEventText(type), text);
    }

    // The trigger name is written in lower case and the relation as it is stored. A short header
    // stays on one line. Two 31-character names make it long enough to break before the state, the
    // event and the position; the blank before each break stays, so the words remain apart either
    // way.
    void triggerHeaderBreaksOnlyWhenLong() {
        Trigger t;
        t.name = QStringLiteral("T_BI");
        t.relation = QStringLiteral("ORDERS");
        t.type = 1;
        t.position = 3;
        QCOMPARE(script::triggerHeader(t),
                 QStringLiteral("create trigger t_bi for ORDERS active before insert position 3"));
        t.name = QString(31, QLatin1Char('A'));
        t.relation = QString(31, QLatin1Char('B'));
        t.inactive = true;
        QCOMPARE(script::triggerHeader(t), QStringLiteral("create trigger ") +
                                               QString(31, QLatin1Char('a')) + " for " +
                                               QString(31, QLatin1Char('B')) +
                                               " \r\ninactive \r\nbefore insert \r\nposition 3");
    }

    // The header is built long enough to need several breaks, and each numeric(15,2) puts a comma
    // inside brackets where a break is not allowed. The final parameter has no comma after it.
    void procedureHeaderBreaksAfterCommasOutsideTypes() {
        QString header = QStringLiteral("create procedure p (");
        for (int i = 0; i < 8; ++i)
            header += QStringLiteral("amount_%1 numeric(15,2), ").arg(i);
        header += QStringLiteral("last integer)");
        const QString wrapped = script::wrapProcedureHeader(header);
        QString unwrapped = wrapped;
        // Wrapping may add line breaks and nothing else, so taking them out has to give the input
        // back. remove() changes the string in place, which is why a copy is used.
        QCOMPARE(unwrapped.remove(QStringLiteral("\r\n")), header);
        QVERIFY(wrapped.contains(QStringLiteral("\r\n")));
        QVERIFY(!wrapped.contains(QStringLiteral("(15,\r\n")));
        // The last line ends in a closing bracket, so two leading lines that end in a comma also
        // prove that there are at least two breaks.
        for (const QString& line : wrapped.split(QStringLiteral("\r\n")).mid(0, 2))
            QVERIFY2(line.endsWith(QLatin1Char(',')), qPrintable(line));
        // A short header comes back unchanged, without a break after its only comma.
        QCOMPARE(script::wrapProcedureHeader(
                     QStringLiteral("create procedure p (a integer, b integer)")),
                 QStringLiteral("create procedure p (a integer, b integer)"));
    }

    // A computed column cannot be assigned, so it is neither requested from the row source nor
    // named in the insert. With TWICE left out, the two values FakeRows delivers match ID and
    // NAME.
    void computedColumnsNeedNoMoreRows() {
        Schema s;
        Table plain;
        plain.name = QStringLiteral("B_ITEMS");
        Column computed = column(QStringLiteral("TWICE"), 8);
        // Only this text marks the column as computed; apart from it the column looks like an
        // ordinary integer.
        computed.computedSource = QStringLiteral("(id * 2)");
        plain.columns = {column(QStringLiteral("ID"), 8), column(QStringLiteral("NAME"), 37, 10),
                         computed};
        s.tables = {plain};
        ScriptOptions o = baseOptions();
        o.kinds.Tables = true;
        o.includeData = true;
        FakeRows rows;
        ScriptWriter writer(s, o);
        writer.setRowSource(&rows);
        const QString text = writer.text();
        // Checked on the request itself, so reading the computed column and dropping it later
        // would also fail.
        QCOMPARE(rows.asked, QStringList{QStringLiteral("B_ITEMS:ID,NAME")});
        QVERIFY(
            text.contains(QStringLiteral("insert into B_ITEMS(ID, NAME) values (1, 'it''s');\r\n"
                                         "insert into B_ITEMS(ID, NAME) values (NULL, NULL);\r\n"
                                         "commit work;\r\n")));
        // The column still belongs to the table definition, with its type in front of the
        // expression; columnDetails shows the form without a type.
        QVERIFY(text.contains(QStringLiteral("     TWICE integer computed by (id * 2));")));
        QVERIFY(writer.leftOut().isEmpty());
    }

    // Long blob values are cut into pieces that each fit a statement; where the table
    // has no key to find the row again, the value is left out and said so.
    void blobRowsArePiecedByTheirKey_data() {
        QTest::addColumn<bool>("keyed");
        QTest::addColumn<QString>("expected");
        // With pieces of 4, 'AAAAAA' is inserted as 'AAAA' and one update adds 'AA'. The ten
        // digits of x'0102030405' become x'0102' in the insert, then x'0304' and x'05'. The
        // updates must keep this order, since each one appends to what is already there, and they
        // find the row by ID = 2.
        QTest::newRow("primary key")
            << true
            << QStringLiteral("insert into DOCS(ID, BODY, RAW) values (1, 'abc', x'00FF');\r\n"
                              "insert into DOCS(ID, BODY, RAW) values (2, 'AAAA', x'0102');\r\n"
                              "update DOCS set BODY = BODY || 'AA' where ID = 2;\r\n"
                              "update DOCS set RAW = RAW || x'0304' where ID = 2;\r\n"
                              "update DOCS set RAW = RAW || x'05' where ID = 2;\r\n"
                              "insert into DOCS(ID, BODY, RAW) values (3, NULL, NULL);\r\n"
                              "commit work;\r\n");
        // Without a key no update could find row 2 again, so the value is not cut short but
        // replaced by NULL as a whole. There is one note for each value, and the notes come before
        // the insert they explain.
        QTest::newRow("no key")
            << false
            << QStringLiteral("insert into DOCS(ID, BODY, RAW) values (1, 'abc', x'00FF');\r\n"
                              "/*Value of DOCS.BODY in row 2 left out: too long for one "
                              "statement, and the table has no primary or unique key*/\r\n"
                              "/*Value of DOCS.RAW in row 2 left out: too long for one "
                              "statement, and the table has no primary or unique key*/\r\n"
                              "insert into DOCS(ID, BODY, RAW) values (2, NULL, NULL);\r\n"
                              "insert into DOCS(ID, BODY, RAW) values (3, NULL, NULL);\r\n"
                              "commit work;\r\n");
    }

    void blobRowsArePiecedByTheirKey() {
        QFETCH(bool, keyed);
        QFETCH(QString, expected);
        // A source of its own is needed because FakeRows delivers two values a row and this table
        // has three columns.
        class BlobRows : public TableRowSource {
        public:
            void forEachRow(const Table&, const QStringList&, const RowFn& fn) override {
                fn({QStringLiteral("1"), QStringLiteral("'abc'"), QStringLiteral("x'00FF'")});
                fn({QStringLiteral("2"), QStringLiteral("'AAAAAA'"),
                    QStringLiteral("x'0102030405'")});
                fn({QStringLiteral("3"), QStringLiteral("NULL"), QStringLiteral("NULL")});
            }
        };
        Schema s;
        Table t;
        t.name = QStringLiteral("DOCS");
        t.columns = {column(QStringLiteral("ID"), 8), column(QStringLiteral("BODY"), 261, 8),
                     column(QStringLiteral("RAW"), 261, 8)};
        // Only BODY is made a text blob; RAW keeps the subtype it was created with.
        t.columns[1].type.subType = 1;
        // The key is the one difference between the two cases, so any difference in the script
        // comes from it.
        if (keyed) {
            Constraint pk;
            pk.name = QStringLiteral("PK_DOCS");
            pk.kind = ConstraintKind::PrimaryKey;
            pk.fields = {QStringLiteral("ID")};
            t.constraints = {pk};
        }
        s.tables = {t};
        ScriptOptions o = baseOptions();
        o.kinds.Tables = true;
        o.includeData = true;
        BlobRows rows;
        ScriptWriter writer(s, o);
        writer.setRowSource(&rows);
        // A tiny size keeps the expected text readable. It counts characters between the quotes,
        // which for a binary literal are hex digits, so 4 stands for two bytes.
        writer.setPieceSize(4);
        const QString text = writer.text();
        // The blank line before the expected text shows that the first insert opens the data part,
        // with nothing between it and the table definition.
        QVERIFY2(text.contains(QStringLiteral("\r\n\r\n") + expected), qPrintable(text));
        // The list holds one entry for each value left out, in column order, with rows counted
        // from 1. With a key it stays empty, because the updates complete the values.
        QCOMPARE(writer.leftOut(),
                 keyed ? QStringList() : QStringList({"DOCS.BODY in row 2", "DOCS.RAW in row 2"}));
    }

    // In the quote case 'abc''defg' the fourth character would be half of a doubled quote, so the
    // first piece stops at abc. The pair then counts as two, and with d and e it fills the second
    // piece; fg is left for the third.
    void literalPieces_data() {
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QStringList>("pieces");
        QTest::newRow("short") << "'abc'" << QStringList{"'abc'"};
        QTest::newRow("null") << "NULL" << QStringList{"NULL"};
        // Nine characters are more than the piece size, but a number is no quoted literal and
        // cannot be joined from parts, so it stays whole, as NULL does.
        QTest::newRow("number") << "123456789" << QStringList{"123456789"};
        QTest::newRow("text") << "'abcdefghi'" << QStringList{"'abcd'", "'efgh'", "'i'"};
        // A doubled quote stays in one piece.
        QTest::newRow("quote") << "'abc''defg'" << QStringList{"'abc'", "'''de'", "'fg'"};
        // The x prefix is repeated on each piece. Four digits make two whole bytes, so no byte is
        // split, and the last piece holds the remaining one.
        QTest::newRow("hex") << "x'0011223344'" << QStringList{"x'0011'", "x'2233'", "x'44'"};
        // The sign takes two UTF-16 units. After abc only one place is left, so a plain cut at 4
        // would tear the pair apart; the first piece ends early and the second holds the pair and
        // the d.
        QTest::newRow("surrogate") << QString::fromUtf8("'abc\U0001F600d'")
                                   << QStringList{"'abc'", QString::fromUtf8("'\U0001F600d'")};
    }

    void literalPieces() {
        QFETCH(QString, literal);
        QFETCH(QStringList, pieces);
        QCOMPARE(script::literalPieces(literal, 4), pieces);
    }

    // Follows one table through its parts: definition, keys and checks, the foreign key as a
    // comment, the remaining indexes, and finally the foreign key as a real statement in its own
    // section.
    void keysIndexesAndForeignKeysOfATable() {
        Schema s;
        Table t;
        t.name = QStringLiteral("ORDERS");
        t.columns = {column(QStringLiteral("ID"), 8), column(QStringLiteral("CUST"), 8)};
        Constraint pk{QStringLiteral("PK_ORDERS"),
                      ConstraintKind::PrimaryKey,
                      QStringLiteral("PK_ORDERS"),
                      false,
                      {QStringLiteral("ID")},
                      {},
                      {},
                      {},
                      {},
                      {}};
        // The referenced table has a blank in its name and must be quoted in the output. RESTRICT
        // leaves no clause in the script, while CASCADE is written as on delete cascade.
        Constraint fk{QStringLiteral("FK_CUST"), ConstraintKind::ForeignKey,
                      QStringLiteral("FK_CUST"), false,
                      {QStringLiteral("CUST")},  QStringLiteral("Customer List"),
                      {QStringLiteral("ID")},    QStringLiteral("RESTRICT"),
                      QStringLiteral("CASCADE"), {}};
        // INTEG_7 is the kind of name Firebird gives to a constraint declared without one. The
        // script therefore writes add check without a name and lets the new database choose its
        // own.
        Constraint ck{
            QStringLiteral("INTEG_7"),         ConstraintKind::Check, {}, false, {}, {}, {}, {}, {},
            QStringLiteral("check (cust > 0)")};
        t.constraints = {pk, ck, fk};
        // This index and pkIndex carry the names that the constraints give for their indexes. They
        // are missing from the expected text, because adding the constraint creates the index, and
        // a second statement for it would clash.
        Index fkIndex{QStringLiteral("FK_CUST"), false, false, false, {},
                      {QStringLiteral("CUST")},  {}};
        Index pkIndex{QStringLiteral("PK_ORDERS"), true, false, false, {},
                      {QStringLiteral("ID")},      {}};
        // An inactive index takes two statements: it is created first and then altered. The field
        // order CUST, ID differs from the table's column order and has to be kept.
        Index byCust{QStringLiteral("IX_DESC"),
                     false,
                     true,
                     true,
                     {},
                     {QStringLiteral("CUST"), QStringLiteral("ID")},
                     {}};
        // An expression index has no fields; its text is written after computed by in place of a
        // column list.
        Index expr{QStringLiteral("IX_EXPR"),     true, false, false,
                   QStringLiteral("(id + cust)"), {},   {}};
        t.indexes = {fkIndex, byCust, expr, pkIndex};
        s.tables = {t};
        ScriptOptions o = baseOptions();
        o.kinds.Tables = true;
        // The same text is expected twice, first inside comment marks at the table and then as a
        // statement after the last table, when any table it refers to exists.
        const QString fkText = QStringLiteral(
            "alter table ORDERS add constraint FK_CUST foreign key (CUST) references \"Customer "
            "List\"(ID) on delete cascade;");
        const QString expected =
            QStringLiteral(
                "/*Table: ORDERS Owner: */\r\ncreate table ORDERS(\r\n     ID integer,\r\n"
                "     CUST integer);\r\n\r\n"
                "alter table ORDERS add constraint PK_ORDERS primary key (ID);\r\n\r\n"
                "alter table ORDERS add check (cust > 0);\r\n\r\n/*") +
            fkText +
            QStringLiteral(
                "*/\r\n\r\n\r\ncreate descending index IX_DESC on ORDERS(CUST, ID);\r\n"
                "alter index IX_DESC inactive;\r\n\r\n"
                "create unique index IX_EXPR on ORDERS computed by (id + cust);\r\n\r\n\r\n\r\n") +
            box(QStringLiteral("Foreign Key Definitions")) + QStringLiteral("\r\n") + fkText +
            QStringLiteral("\r\n");
        const QString text = ScriptWriter(s, o).text();
        // Only the end is compared, since the opening and the connect section are covered by other
        // tests.
        QVERIFY2(text.endsWith(expected), qPrintable(text));
    }

    // Procedures are written in two passes: first each one with an empty body, then an alter with
    // the real one. The bodies can then call each other in any order. The parameters have to be
    // the same both times.
    void proceduresAreStubbedThenAltered() {
        Schema s;
        Procedure callee;
        callee.name = QStringLiteral("Z_CALLEE");
        // A selectable procedure keeps a suspend in its stub. Without it Firebird would not treat
        // the stub as something to select from, and whatever selects from it could fail before the
        // real body arrives.
        callee.selectable = true;
        Parameter a;
        a.name = QStringLiteral("A");
        a.type.fieldType = 8;
        a.defaultSource = QStringLiteral("= 1");
        Parameter b = a;
        // The copy takes over the integer type; its default is cleared because it serves as an
        // output, and outputs are written without one.
        b.name = QStringLiteral("B");
        b.defaultSource.clear();
        callee.inputs = {a};
        callee.outputs = {b};
        // The source uses bare \n line ends, while the expected script has \r\n throughout the
        // body.
        callee.source = QStringLiteral("begin\n  b = a;\n  suspend;\nend");
        s.procedures = {callee};
        ScriptOptions o = baseOptions();
        o.kinds.StoredProcedures = true;
        const QString text = ScriptWriter(s, o).text();
        QVERIFY2(text.contains(QStringLiteral(
                     "set term ^;\r\n\r\ncreate procedure z_callee (A integer = 1)\r\nreturns (B "
                     "integer)"
                     "\r\nas\r\nbegin\r\n  suspend;\r\nend^\r\n\r\n"
                     "alter procedure z_callee (A integer = 1)\r\nreturns (B integer)\r\nas\r\n"
                     "begin\r\n  b = a;\r\n  suspend;\r\nend^\r\n\r\ncommit work^")),
                 qPrintable(text));
    }

    // Fixes the order that lets packages, procedures and functions refer to each other: package
    // headers, stubs, real bodies, and last the package bodies, which may call any of the earlier
    // ones.
    void routinesArePackageHeadersStubsBodiesThenPackageBodies() {
        Schema s;
        Procedure proc;
        proc.name = QStringLiteral("P");
        // The procedure calls itself, which shows that the call appears only in the altered body
        // and not in the stub.
        proc.source = QStringLiteral("begin\n  execute procedure p;\nend");
        Parameter a;
        a.name = QStringLiteral("A");
        a.type.fieldType = 8;
        a.defaultSource = QStringLiteral("= 5");
        Parameter n;
        n.name = QStringLiteral("N");
        n.domain = QStringLiteral("D_NAME");
        // With a domain and this flag the parameter is written as type of D_NAME, followed by its
        // own not null.
        n.typeOf = true;
        n.notNull = true;
        // The return value is an output without a name. Code 8 with subtype 1, precision 9 and
        // scale -2 gives numeric(9,2), and deterministic comes after its not null.
        Parameter result;
        result.type.fieldType = 8;
        result.type.subType = 1;
        result.type.precision = 9;
        result.type.scale = -2;
        result.notNull = true;
        StoredFunction f;
        f.name = QStringLiteral("F_ADD");
        f.deterministic = true;
        f.inputs = {n, a};
        f.outputs = {result};
        f.source = QStringLiteral("begin\n  return a;\nend");
        f.description = QStringLiteral("Adds");
        s.procedures = {proc};
        s.storedFunctions = {f};
        // PK has a header and a body, PH only a header. PH must therefore appear once, with no
        // package body statement near the end.
        s.packages = {
            {QStringLiteral("PK"),
             QStringLiteral("SYSDBA"),
             QStringLiteral("begin\n  function g returns integer;\nend"),
             QStringLiteral("begin\n  function g returns integer as begin return 1; "
                            "end\nend"),
             {}},
            {QStringLiteral("PH"), QStringLiteral("SYSDBA"), QStringLiteral("begin end"), {}, {}}};
        ScriptOptions o = baseOptions();
        o.kinds.StoredProcedures = true;
        o.kinds.UDFs = true;
        ScriptWriter writer(s, o);
        // Two packages, one procedure and one function make 4. Stub and body count as one object,
        // and so do a package's header and body; otherwise progress would not match the callbacks
        // below.
        QCOMPARE(writer.objectTotal(), 4);
        QStringList objects;
        writer.setObjectCallback([&](const QString& name) { objects << name; });
        const QString text = writer.text();
        // Each name is reported once, at its first statement, although three of the four are
        // written twice.
        QCOMPARE(objects, QStringList({"PK", "PH", "P", "F_ADD"}));
        // Used for both create and alter, so the test also proves that the two headers are
        // identical, with the default value included each time.
        const QString fnHeader =
            QStringLiteral(" function f_add (N type of D_NAME not null, A integer = 5)\r\nreturns "
                           "numeric(9,2) not null deterministic\r\nas\r\n");
        QVERIFY2(
            text.contains(QStringLiteral("set term ^;\r\n\r\n"
                                         "create package pk\r\nas\r\nbegin\r\n  function g returns "
                                         "integer;\r\nend^\r\n\r\n"
                                         "create package ph\r\nas\r\nbegin end^\r\n\r\n"
                                         "create procedure p \r\nas\r\nbegin\r\nend^\r\n\r\n"
                                         "create") +
                          fnHeader +
                          QStringLiteral("begin\r\nend^\r\n\r\n"
                                         "alter procedure p \r\nas\r\nbegin\r\n  execute procedure "
                                         "p;\r\nend^\r\n\r\n"
                                         "alter") +
                          fnHeader +
                          QStringLiteral("begin\r\n  return a;\r\nend^\r\n\r\n"
                                         "recreate package body pk\r\nas\r\nbegin\r\n  function g "
                                         "returns integer as begin return 1; end\r\nend^\r\n\r\n"
                                         "commit work^\r\n")),
            qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("comment on function F_ADD is 'Adds';\r\n")));
        // The UDF section keeps only the external functions then.
        QVERIFY(text.contains(box(QStringLiteral("UDF Definitions")) + QStringLiteral("\r\n\r\n") +
                              box(QStringLiteral("Stored Procedure Definitions"))));

        // Functions without procedures replay in the UDF section, with no packages.
        o.kinds.StoredProcedures = false;
        // Only the function counts now: the procedure and both packages belong to the kind that
        // was switched off. The stub and alter pair moves to the UDF section and brings the change
        // of terminator with it.
        ScriptWriter alone(s, o);
        QCOMPARE(alone.objectTotal(), 1);
        QVERIFY2(alone.text().contains(
                     box(QStringLiteral("UDF Definitions")) +
                     QStringLiteral("commit work;\r\nset autoddl off;\r\nset term ^;\r\n\r\n"
                                    "create") +
                     fnHeader + QStringLiteral("begin\r\nend^\r\n\r\nalter") + fnHeader +
                     QStringLiteral("begin\r\n  return a;\r\nend^\r\n\r\ncommit work^\r\n"
                                    "set autoddl on^\r\nset term ;^\r\n\r\n")),
                 qPrintable(alone.text()));
    }

    // Runs the same schema without and with data. Structure has to be there both times, while
    // current values, rows and the note about array fields may appear only with data; comparing
    // contains() with the flag checks both directions.
    void dataRestoresSequencesAndIdentities() {
        Schema s;
        Table t;
        t.name = QStringLiteral("T");
        Column id = column(QStringLiteral("ID"), 8);
        // An identity column hands out its own numbers, so after the rows are inserted the counter
        // has to be set again. The restart value is the stored 7, and it is written after the
        // commit of the rows.
        id.identity = 1;
        id.hasIdentityValue = true;
        id.identityValue = 7;
        t.columns = {id, column(QStringLiteral("N"), 8)};
        Table arr;
        arr.name = QStringLiteral("ARR");
        Column a = column(QStringLiteral("A"), 8);
        // One array column is enough to keep the whole table from being exported; the script gets
        // a note instead of rows.
        a.type.dimensions = 1;
        a.type.bounds = {{1, 3}};
        arr.columns = {a};
        s.tables = {arr, t};
        Generator g;
        g.name = QStringLiteral("G");
        // The flag separates a value that was read from one that was not; the number itself is
        // only used when it is set and data is wanted.
        g.hasCurrentValue = true;
        g.currentValue = 42;
        s.generators = {g};
        ScriptOptions o = baseOptions();
        o.kinds.Tables = true;
        o.kinds.Generators = true;
        FakeRows rows;
        // The row source lives outside the loop, so its list of requests covers both runs.
        for (bool data : {false, true}) {
            o.includeData = data;
            ScriptWriter writer(s, o);
            writer.setRowSource(&rows);
            const QString text = writer.text();
            QCOMPARE(text.contains(
                         QStringLiteral("\r\ncreate generator G;\r\nset generator G to 42;\r\n")),
                     data);
            QCOMPARE(text.contains(QStringLiteral("\r\ncreate generator G;\r\n")), true);
            QCOMPARE(text.contains(QStringLiteral(
                         "insert into T(ID, N) values (NULL, NULL);\r\ncommit work;\r\n"
                         "alter table T alter column ID restart with 7;\r\n")),
                     data);
            QCOMPARE(text.contains(QStringLiteral(
                         "     A integer [1:3]);\r\n\r\n/*This table has array fields and "
                         "cannot be exported*/\r\n")),
                     data);
        }
        // A single request in two runs: nothing is read without data, and the table with the array
        // is not read even with data.
        QCOMPARE(rows.asked, QStringList({"T:ID,N"}));
    }

    // A_TOP selects from Z_BASE but comes first in the schema and in the alphabet, so only the
    // dependency can put Z_BASE in front.
    void viewsFollowTheViewsTheyUse() {
        Schema s;
        View top{QStringLiteral("A_TOP"),
                 {},
                 {column(QStringLiteral("ID"), 8)},
                 QStringLiteral("\n select id from z_base \n"),
                 {QStringLiteral("Z_BASE")},
                 false,
                 {}};
        View base{QStringLiteral("Z_BASE"),
                  {},
                  {column(QStringLiteral("ID"), 8)},
                  QStringLiteral("select id from t"),
                  {},
                  false,
                  QStringLiteral("Base's")};
        s.views = {top, base};
        ScriptOptions o = baseOptions();
        o.kinds.Views = true;
        const QString text = ScriptWriter(s, o).text();
        QVERIFY(
            text.contains(QStringLiteral("create view z_base(ID) as select id from t;\r\n\r\n\r\n"
                                         "/*View: A_TOP Owner: */\r\n"
                                         "create view a_top(ID) as select id from z_base;\r\n")));
        // Descriptions are collected in a section at the very end. They use the stored upper-case
        // name, although the create statement has it in lower case, and the quote in Base's is
        // doubled.
        QVERIFY(text.endsWith(box(QStringLiteral("Description Definitions")) +
                              QStringLiteral("\r\ncomment on view Z_BASE is 'Base''s';\r\n")));
    }

    // The hard case for the order: a procedure reads a view, which reads a view, which calls
    // another procedure. Stubs come first, then the bodies that need no late view, the parts of
    // tables that call routines, the late views, and last the bodies that read those views.
    void objectsCallingRoutinesFollowTheRoutineBodies() {
        Schema s;
        Procedure sp;
        sp.name = QStringLiteral("SP");
        sp.selectable = true;
        Parameter x;
        x.name = QStringLiteral("X");
        x.type.fieldType = 8;
        sp.outputs = {x};
        sp.source = QStringLiteral("begin\n  x = 1;\n  suspend;\nend");
        // Copied from SP to get the same output X, so both stubs look alike. Its use of V_OVER is
        // what holds its real body back until that view exists.
        Procedure reader = sp;
        reader.name = QStringLiteral("READER");
        reader.source =
            QStringLiteral("begin\n  for select x from v_over into :x do suspend;\nend");
        reader.usesRelations = {QStringLiteral("V_OVER")};
        View overSp{QStringLiteral("V_SP"),
                    QStringLiteral("SYSDBA"),
                    {column(QStringLiteral("X"), 8)},
                    QStringLiteral("select x from sp"),
                    {},
                    true,
                    {}};
        // This view calls no routine itself, as its false flag says. It still has to be late,
        // because it reads V_SP; being late passes on from view to view.
        View overView{QStringLiteral("V_OVER"),
                      QStringLiteral("SYSDBA"),
                      {column(QStringLiteral("X"), 8)},
                      QStringLiteral("select x from v_sp"),
                      {QStringLiteral("V_SP")},
                      false,
                      {}};
        // Depends on neither routines nor other views, so it stays in the view section in front of
        // the procedures.
        View plain{QStringLiteral("A_PLAIN"),
                   QStringLiteral("SYSDBA"),
                   {column(QStringLiteral("ID"), 8)},
                   QStringLiteral("select id from t"),
                   {},
                   false,
                   {}};
        // A table whose middle column and one check call a routine; its other check
        // may read that column.
        Table t;
        t.name = QStringLiteral("T");
        Column computed = column(QStringLiteral("C"), 8);
        computed.computedSource = QStringLiteral("((select x from sp))");
        // The flag takes the column out of create table, where the procedure does not exist yet.
        // It is added later and then moved back to position 2, since add puts it behind N.
        computed.usesRoutines = true;
        t.columns = {column(QStringLiteral("ID"), 8), computed, column(QStringLiteral("N"), 8)};
        Constraint calls;
        calls.name = QStringLiteral("CK_CALLS");
        calls.kind = ConstraintKind::Check;
        calls.checkSource = QStringLiteral("check (n < (select x from sp))");
        calls.usesRoutines = true;
        // Calls no routine, but it names column C, which is missing until the late part. Because
        // one column of the table is late, this check is held back too and is added after it.
        Constraint plainCheck = calls;
        plainCheck.name = QStringLiteral("CK_PLAIN");
        plainCheck.checkSource = QStringLiteral("check (c > 0)");
        plainCheck.usesRoutines = false;
        t.constraints = {calls, plainCheck};
        s.tables = {t};
        // READER stands first in the list, and its stub does come first, but SP gets its real body
        // earlier, as READER has to wait for V_OVER.
        s.procedures = {reader, sp};
        s.views = {plain, overView, overSp};
        ScriptOptions o = baseOptions();
        o.kinds.Tables = true;
        o.kinds.Views = true;
        o.kinds.StoredProcedures = true;
        ScriptWriter writer(s, o);
        // One table, three views and two procedures. The column and the checks written later are
        // part of T and are not counted again.
        QCOMPARE(writer.objectTotal(), 6);
        QStringList objects;
        writer.setObjectCallback([&](const QString& name) { objects << name; });
        const QString text = writer.text();
        // Procedures are reported with their stubs, so READER comes before the late views even
        // though its real body follows them. V_SP comes before V_OVER, the reverse of their order
        // in the schema.
        QCOMPARE(objects, QStringList({"T", "A_PLAIN", "READER", "SP", "V_SP", "V_OVER"}));
        // With C taken out, N is the last column and has to close the bracket.
        QVERIFY2(text.contains(QStringLiteral("/*Table: T Owner: */\r\ncreate table T(\r\n"
                                              "     ID integer,\r\n     N integer);\r\n\r\n")),
                 qPrintable(text));
        const QString header = QStringLiteral("returns (X integer)\r\nas\r\n");
        // The late views, columns and checks stand inside the procedure section, where the
        // terminator is ^, so they end in ^ and not in a semicolon as A_PLAIN does. The commit and
        // the change back come only after READER's body.
        const QString expected =
            box(QStringLiteral("View Definitions")) +
            QStringLiteral("\r\n/*View: A_PLAIN Owner: SYSDBA*/\r\n"
                           "create view a_plain(ID) as select id from t;\r\n\r\n\r\n\r\n") +
            box(QStringLiteral("Stored Procedure Definitions")) +
            QStringLiteral("commit work;\r\nset autoddl off;\r\nset term ^;\r\n\r\n"
                           "create procedure reader \r\n") +
            header + QStringLiteral("begin\r\n  suspend;\r\nend^\r\n\r\ncreate procedure sp \r\n") +
            header + QStringLiteral("begin\r\n  suspend;\r\nend^\r\n\r\nalter procedure sp \r\n") +
            header +
            QStringLiteral("begin\r\n  x = 1;\r\n  suspend;\r\nend^\r\n\r\n"
                           "/*Computed columns and checks using stored routines*/\r\n"
                           "alter table T add C integer computed by ((select x from sp))^\r\n\r\n"
                           "alter table T alter column C position 2^\r\n\r\n"
                           "alter table T add constraint CK_CALLS check (n < (select x from "
                           "sp))^\r\n\r\n"
                           "alter table T add constraint CK_PLAIN check (c > 0)^\r\n\r\n"
                           "/*Views using stored routines*/\r\n\r\n"
                           "/*View: V_SP Owner: SYSDBA*/\r\n"
                           "create view v_sp(X) as select x from sp^\r\n\r\n\r\n"
                           "/*View: V_OVER Owner: SYSDBA*/\r\n"
                           "create view v_over(X) as select x from v_sp^\r\n\r\n"
                           "alter procedure reader \r\n") +
            header +
            QStringLiteral("begin\r\n  for select x from v_over into :x do suspend;\r\nend^\r\n\r\n"
                           "commit work^\r\nset autoddl on^\r\nset term ;^\r\n\r\n");
        QVERIFY2(text.endsWith(expected), qPrintable(text));

        // Without the routines everything stays in its own section, views in dependency
        // order.
        o.kinds.StoredProcedures = false;
        // With no routines in the script there is nothing to wait for: C returns to its place
        // between ID and N, and the checks follow the table. The views use semicolons again, with
        // V_SP still before V_OVER.
        ScriptWriter viewsOnly(s, o);
        QCOMPARE(viewsOnly.objectTotal(), 4);
        QVERIFY2(viewsOnly.text().contains(QStringLiteral(
                     "     ID integer,\r\n     C integer computed by ((select x from sp)),\r\n"
                     "     N integer);\r\n\r\nalter table T add constraint CK_CALLS check")),
                 qPrintable(viewsOnly.text()));
        QVERIFY2(viewsOnly.text().endsWith(
                     box(QStringLiteral("View Definitions")) +
                     QStringLiteral("\r\n/*View: A_PLAIN Owner: SYSDBA*/\r\n"
                                    "create view a_plain(ID) as select id from t;\r\n\r\n\r\n"
                                    "/*View: V_SP Owner: SYSDBA*/\r\n"
                                    "create view v_sp(X) as select x from sp;\r\n\r\n\r\n"
                                    "/*View: V_OVER Owner: SYSDBA*/\r\n"
                                    "create view v_over(X) as select x from v_sp;\r\n\r\n")),
                 qPrintable(viewsOnly.text()));
    }

    // The attributes are bits: 1 for pad space, 2 for case insensitive, 4 for accent insensitive.
    // Only what differs from the base collation is written. From 1 to 7 the pad bit is the same
    // and goes unmentioned; from 6 to 1 all three change, so the sensitive forms have to be
    // spelled out.
    void collationText_data() {
        QTest::addColumn<int>("attributes");
        QTest::addColumn<int>("baseAttributes");
        QTest::addColumn<QString>("specific");
        QTest::addColumn<QString>("text");
        // Going from 1 to 0 gives no pad. The specific attributes are passed on as one quoted
        // string behind the other clauses, and the collation name is quoted because of its blank.
        QTest::newRow("no pad, numeric sort")
            << 0 << 1 << "COLL-VERSION=153.120;NUMERIC-SORT=1"
            << "create collation \"My Coll\" for UTF8 from UNICODE no pad "
               "'COLL-VERSION=153.120;NUMERIC-SORT=1';";
        QTest::newRow("case and accent insensitive")
            << 7 << 1 << ""
            << "create collation \"My Coll\" for UTF8 from UNICODE case insensitive "
               "accent insensitive;";
        QTest::newRow("sensitive again, pad space")
            << 1 << 6 << ""
            << "create collation \"My Coll\" for UTF8 from UNICODE pad space "
               "case sensitive accent sensitive;";
    }

    void collationText() {
        QFETCH(int, attributes);
        QFETCH(int, baseAttributes);
        QFETCH(QString, specific);
        QFETCH(QString, text);
        Collation c{QStringLiteral("My Coll"),
                    126,
                    QStringLiteral("UTF8"),
                    QStringLiteral("UNICODE"),
                    attributes,
                    baseAttributes,
                    specific,
                    {}};
        QCOMPARE(script::collationText(c), text);
    }

    void grantText_data() {
        QTest::addColumn<QString>("grantee");
        QTest::addColumn<int>("granteeType");
        QTest::addColumn<QString>("privilege");
        QTest::addColumn<QString>("object");
        QTest::addColumn<int>("objectType");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("grantor");
        QTest::addColumn<QString>("text");
        QTest::newRow("select") << "BOB" << 8 << "S"
                                << "Order Lines" << 0 << "" << 0 << ""
                                << "grant select on table \"Order Lines\" to user BOB;";
        // A field name narrows the privilege to one column, in brackets after the verb. Option 1
        // adds the grant option.
        QTest::newRow("column, grant option")
            << "BOB" << 8 << "U"
            << "T" << 0 << "Y" << 1 << ""
            << "grant update (Y) on table T to user BOB with grant option;";
        QTest::newRow("to role, granted by")
            << "R1" << 13 << "I"
            << "T" << 0 << "" << 0 << "ALICE"
            << "grant insert on table T to role R1 granted by ALICE;";
        // PUBLIC is stored with the user code 8 but must be written without the word user, which
        // would make it the name of a person.
        QTest::newRow("execute to public") << "PUBLIC" << 8 << "X"
                                           << "P" << 5 << "" << 0 << ""
                                           << "grant execute on procedure P to PUBLIC;";
        QTest::newRow("to a package") << "PK" << 18 << "D"
                                      << "T" << 0 << "" << 0 << ""
                                      << "grant delete on table T to package PK;";
        QTest::newRow("sequence") << "BOB" << 8 << "G"
                                  << "S" << 14 << "" << 0 << ""
                                  << "grant usage on sequence S to user BOB;";
        QTest::newRow("function to trigger") << "TR" << 2 << "X"
                                             << "F" << 15 << "" << 0 << ""
                                             << "grant execute on function F to trigger TR;";
        // Membership has its own form: no verb and no on, just the role name. Its option is 2 and
        // reads admin option, not grant option.
        QTest::newRow("role, admin option") << "ALICE" << 8 << "M"
                                            << "R1" << 13 << "" << 2 << ""
                                            << "grant R1 to user ALICE with admin option;";
        // An object code without a known keyword gives an empty text, so that no half-finished
        // statement gets into the script.
        QTest::newRow("unknown object kind") << "BOB" << 8 << "G"
                                             << "D" << 9 << "" << 0 << ""
                                             << "";
    }

    void grantText() {
        QFETCH(QString, grantee);
        QFETCH(int, granteeType);
        QFETCH(QString, privilege);
        QFETCH(QString, object);
        QFETCH(int, objectType);
        QFETCH(QString, field);
        QFETCH(int, option);
        QFETCH(QString, grantor);
        QFETCH(QString, text);
        // The privilege is held as a single character, while the data rows give it as a string;
        // at(0) needs each row to have at least one letter.
        const Privilege p{grantee,    granteeType, privilege.at(0), object,
                          objectType, field,       option,          grantor};
        QCOMPARE(script::grantText(p), text);
    }

    // Roles and grants come last, only for objects in the script.
    void privilegesSectionFollowsEverything() {
        Schema s;
        Table t;
        t.name = QStringLiteral("T");
        t.columns = {column(QStringLiteral("ID"), 8)};
        s.tables = {t};
        s.roles = {{QStringLiteral("R1"), QStringLiteral("Readers")}};
        // The second grant is for a procedure P that the schema does not contain, so it must not
        // appear. The membership in R1 stays, because the role itself is created in this section,
        // ahead of the grants.
        s.privileges = {
            {QStringLiteral("R1"), 13, QLatin1Char('S'), QStringLiteral("T"), 0, {}, 0, {}},
            {QStringLiteral("BOB"), 8, QLatin1Char('X'), QStringLiteral("P"), 5, {}, 0, {}},
            {QStringLiteral("BOB"), 8, QLatin1Char('M'), QStringLiteral("R1"), 13, {}, 0, {}}};
        ScriptOptions o = baseOptions();
        o.kinds.Tables = true;
        // There are no triggers in the schema; the kind is on so that an empty trigger section
        // precedes the privileges and their place behind it can be checked.
        o.kinds.Triggers = true;
        const QString text = ScriptWriter(s, o).text();
        QVERIFY2(text.contains(QStringLiteral("set term ;^\r\n\r\n\r\n\r\n") +
                               box(QStringLiteral("Privilege Definitions")) +
                               QStringLiteral("\r\ncreate role R1;\r\n"
                                              "grant select on table T to role R1;\r\n"
                                              "grant R1 to user BOB;\r\n\r\n\r\n") +
                               box(QStringLiteral("Description Definitions")) +
                               QStringLiteral("\r\ncomment on role R1 is 'Readers';\r\n")),
                 qPrintable(text));
        // Switched off, the role must vanish completely, from its creation and grants to its
        // description.
        o.kinds.Privileges = false;
        QVERIFY(!ScriptWriter(s, o).text().contains(QStringLiteral("R1")));
    }

    // Columns: a computed one keeps the type only when it was declared, a named not
    // null constraint keeps its name, user collations are quoted, a default ending in a
    // line comment gets a line break.
    void columnDetails() {
        Schema s;
        Table t;
        t.name = QStringLiteral("T");
        Column computed = column(QStringLiteral("AMOUNT"), 16, 8);
        computed.type.scale = -2;
        computed.computedSource = QStringLiteral("(qty * price)");
        // The type fields are filled, but this flag says the type was not declared. AMOUNT is then
        // written without one, leaving Firebird to derive it from the expression.
        computed.computedTyped = false;
        Column named = column(QStringLiteral("QTY"), 8);
        named.notNull = true;
        named.notNullConstraint = QStringLiteral("QTY_NN");
        // The stored default ends in a line comment. Anything put on the same line would become
        // part of that comment, so the named constraint has to start on a new one.
        named.defaultSource = QStringLiteral("default 1 -- one, unless said");
        Column text = column(QStringLiteral("NAME"), 37, 10);
        // The same set as the schema default, so no character set clause is expected, only the
        // collation, which is quoted because of its blank and lower-case letters.
        text.type.charSet = QStringLiteral("UTF8");
        text.type.collation = QStringLiteral("My Coll");
        t.columns = {named, computed, text};
        s.tables = {t};
        s.defaultCharSet = QStringLiteral("UTF8");
        ScriptOptions o = baseOptions();
        o.kinds.Tables = true;
        const QString out = ScriptWriter(s, o).text();
        QVERIFY2(out.contains(QStringLiteral("create table T(\r\n"
                                             "     QTY integer default 1 -- one, unless said\r\n"
                                             " constraint QTY_NN not null,\r\n"
                                             "     AMOUNT computed by (qty * price),\r\n"
                                             "     NAME varchar(10) collate \"My Coll\");\r\n")),
                 qPrintable(out));
    }

    // A check reading other tables comes after all tables and their foreign keys, one
    // reading a view after the views; simple checks stay with their table.
    void checksReadingOtherRelationsComeAfterThem() {
        Schema s;
        Table emp;
        emp.name = QStringLiteral("EMP");
        emp.columns = {column(QStringLiteral("SALARY"), 8)};
        Constraint simple;
        simple.name = QStringLiteral("CK_SIMPLE");
        simple.kind = ConstraintKind::Check;
        simple.checkSource = QStringLiteral("check (salary > 0)");
        Constraint byJob = simple;
        byJob.name = QStringLiteral("CK_JOB");
        byJob.checkSource = QStringLiteral("check (salary >= (select min(s) from job))");
        // Names the relations read by the subquery. JOB is a table written after EMP, so the check
        // cannot stand next to its own table and goes behind the foreign keys.
        byJob.reads = {QStringLiteral("JOB")};
        Constraint byView = simple;
        byView.name = QStringLiteral("CK_VIEW");
        byView.checkSource = QStringLiteral("check (salary < (select max(s) from v_job))");
        // V_JOB is a view, and views come after the foreign key section, so this check has to wait
        // even longer.
        byView.reads = {QStringLiteral("V_JOB")};
        // The simple check is placed between the two others, so the order in the script has to
        // come from what each one reads and not from this list.
        emp.constraints = {byJob, simple, byView};
        Table job;
        job.name = QStringLiteral("JOB");
        job.columns = {column(QStringLiteral("S"), 8)};
        s.tables = {emp, job};
        s.views = {{QStringLiteral("V_JOB"),
                    QStringLiteral("SYSDBA"),
                    {column(QStringLiteral("S"), 8)},
                    QStringLiteral("select s from job"),
                    {QStringLiteral("JOB")},
                    false,
                    {}}};
        ScriptOptions o = baseOptions();
        o.kinds.Tables = true;
        o.kinds.Views = true;
        const QString text = ScriptWriter(s, o).text();
        QVERIFY2(text.contains(QStringLiteral(
                     "     SALARY integer);\r\n\r\nalter table EMP add constraint CK_SIMPLE check "
                     "(salary > 0);\r\n\r\n/*Table: JOB")),
                 qPrintable(text));
        // There are no foreign keys in this schema; the check still stands under their heading,
        // which marks the point where the tables are complete.
        QVERIFY2(text.contains(box(QStringLiteral("Foreign Key Definitions")) +
                               QStringLiteral("\r\n\r\nalter table EMP add constraint CK_JOB "
                                              "check (salary >= (select min(s) from job));\r\n")),
                 qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral(
                     "create view v_job(S) as select s from job;\r\n\r\n\r\n"
                     "alter table EMP add constraint CK_VIEW check (salary < (select max(s) "
                     "from v_job));\r\n")),
                 qPrintable(text));
    }

    // A stub's "type of column" on a view written with the routines becomes the plain
    // type; the body keeps it and waits for the view.
    void stubParametersDoNotNameLateViews() {
        Schema s;
        Procedure p;
        p.name = QStringLiteral("P");
        Parameter a;
        a.name = QStringLiteral("A");
        // The resolved type is kept beside the reference to V.X. The stub needs it: it is written
        // before the view exists, so it can only say integer.
        a.type.fieldType = 8;
        a.relation = QStringLiteral("V");
        a.field = QStringLiteral("X");
        // The default holds a comma and ends in a line comment. Without a break after it, the
        // closing bracket of the parameter list would be swallowed by the comment.
        a.defaultSource = QStringLiteral("= 1, -- a comma");
        p.inputs = {a};
        p.source = QStringLiteral("begin\nend");
        s.procedures = {p};
        s.views = {{QStringLiteral("V"),
                    QStringLiteral("SYSDBA"),
                    {column(QStringLiteral("X"), 8)},
                    QStringLiteral("select f(1) from rdb$database"),
                    {},
                    true,
                    {}}};
        ScriptOptions o = baseOptions();
        o.kinds.Views = true;
        o.kinds.StoredProcedures = true;
        const QString text = ScriptWriter(s, o).text();
        QVERIFY2(text.contains(QStringLiteral("create procedure p (A integer = 1, -- a comma\r\n)"
                                              "\r\nas\r\nbegin\r\nend^")),
                 qPrintable(text));
        // Once the view is there, the alter uses the original type of column V.X. P's own body is
        // empty, so it is the parameter alone that makes it wait.
        QVERIFY2(text.contains(QStringLiteral("create view v(X) as select f(1) from "
                                              "rdb$database^\r\n\r\nalter procedure p (A type of "
                                              "column V.X = 1, -- a comma\r\n)")),
                 qPrintable(text));
    }

    // The literal contains commas, brackets and a doubled quote, each of which could mislead a
    // search for places to break. A break inside it would change the default value.
    void procedureHeaderKeepsCommasOfLiterals() {
        const QString header = QStringLiteral(
            "create procedure p (a integer, b varchar(50) = ',.<>/?;:''\"[]{}`~!@#$%^"
            "&*()-_=+\\|/', c integer, d integer, e integer)");
        const QString wrapped = script::wrapProcedureHeader(header);
        QVERIFY2(wrapped.contains(QStringLiteral("= ',.<>/?;:")), qPrintable(wrapped));
        // The comma right after the literal is a valid place again, which shows that the doubled
        // quote and the brackets inside did not upset the tracking. The blank after the comma
        // moves to the start of the next line.
        QVERIFY2(wrapped.contains(QStringLiteral("/',\r\n c integer")), qPrintable(wrapped));
    }

    // The first report comes before any total is set and gives 1. After that the share is cut to a
    // whole number, not rounded: 2 of 3 is 66.67 and gives 66, while 3 of 3 reaches the full 100.
    void progressPercentage() {
        TMetaExtract m;
        QList<int> seen;
        m.OnProgress = [&](QObject*, const QString&, int percent) { seen << percent; };
        m.reportProgress(QStringLiteral("Initialising..."));
        m.ObjectTotal = 3;
        m.ObjectCount = 2;
        m.reportProgress(QStringLiteral("x"));
        m.ObjectCount = 3;
        m.reportProgress(QStringLiteral("x"));
        QCOMPARE(seen, (QList<int>{1, 66, 100}));
    }
};

TARNWELL_TEST_MAIN(TestScriptWriter)
#include "tst_scriptwriter.moc"
