// The statements of the exception, generator, UDF and domain editors as whole
// strings (one run on a real database), the dialog type list, and typed names as
// the catalogue keeps them.
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "catalog/SchemaModel.h"
#include "catalog/SimpleObjectCatalogue.h"
#include "core/SqlQuoting.h"
#include "editors/FieldTypeList.h"
#include "editors/SimpleObjectDdl.h"

using namespace tarnwell;

// Pins the exact text that the statement builders return, mostly by plain string comparison. Qt
// Test calls a slot ending in _data first and then runs the slot of the same name once per row, so
// the tables hold inputs and the paired slots hold the check. Blanks, semicolons and letter case
// all count in these comparisons. One slot instead runs a built statement on a temporary database
// and reads the result back from the system tables.
class TestSimpleObjectDdl : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The builders run while this table is being filled, so each row already carries finished text
    // and statements() only compares two strings.
    void statements_data() {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        // Only the single quote is doubled inside an SQL string literal; the double quotes pass
        // through unchanged.
        QTest::newRow("exception with quotes")
            << createExceptionStatement("E_QUOTE", "it's \"done\"")
            << "create exception E_QUOTE 'it''s \"done\"';";
        QTest::newRow("exception altered, odd name")
            << alterExceptionStatement("bad name", "x") << "alter exception \"bad name\" 'x';";
        // Unquoted names fold to upper case on the server, so a lower-case name has to be quoted
        // to survive. This statement ends without a semicolon, unlike the exception and set
        // generator ones.
        QTest::newRow("sequence") << createGeneratorStatement("new_generator")
                                  << "create sequence \"new_generator\"";
        QTest::newRow("set value 0") << setGeneratorStatement("G", 0) << "set generator G to 0;";
        // The value lies below the 32-bit minimum of -2147483648, so a narrowing to int anywhere
        // in the builder would change the text.
        QTest::newRow("set value 64-bit")
            << setGeneratorStatement("G", -9000000000LL) << "set generator G to -9000000000;";
        // A step of 0 makes gen_id return the current value without advancing the generator.
        QTest::newRow("value query")
            << generatorValueQuery("order") << "select gen_id(\"order\", 0) from rdb$database";
        // The number beside each type selects its passing clause: 1 adds nothing, 2 adds "by
        // descriptor" and 5 adds "null returns". For the return value, -1 gives "free_it".
        QTest::newRow("SUBSTR")
            << declareUdfStatement("SUBSTR", {{"cstring(80)", 1}, {"smallint", 2}, {"smallint", 5}},
                                   "cstring(80)", -1, "fn_substr", "ib_udf")
            << "declare external function SUBSTR cstring(80), smallint by descriptor, smallint "
               "null returns cstring(80) free_it entry_point 'fn_substr' module_name 'ib_udf';";
        // An empty parameter list leaves no parentheses or stray blank behind, and a return code
        // of 0 gives "by value".
        QTest::newRow("no parameters, by value")
            << declareUdfStatement("PI", {}, "double precision", 0, "IB_UDF_pi", "ib_udf")
            << "declare external function PI returns double precision by value entry_point "
               "'IB_UDF_pi' module_name 'ib_udf';";
        QTest::newRow("literals quoted")
            << declareUdfStatement("F", {{"integer", 1}}, "integer", 1, "e'p", "m'od")
            << "declare external function F integer returns integer entry_point 'e''p' "
               "module_name 'm''od';";
        // Each inner statement loses its closing semicolon and is then quoted as a literal itself.
        // Quotes therefore double a second time: 'e''p' in the input becomes ''e''''p'' in the
        // block.
        QTest::newRow("redeclare in one statement")
            << redeclareUdfStatement({"drop external function F;",
                                      "declare external function F returns integer entry_point "
                                      "'e''p' module_name 'm';"})
            << "execute block as begin execute statement 'drop external function F'; execute "
               "statement 'declare external function F returns integer entry_point ''e''''p'' "
               "module_name ''m'''; end";
        // The default is given with blanks around it and appears as a single 0 with one blank on
        // each side.
        QTest::newRow("domain in full")
            << createDomainStatement("D", "NUMERIC(9, 2)", " 0 ", true, "VALUE >= 0")
            << "create domain D as NUMERIC(9, 2) default 0 not null check (VALUE >= 0)";
        // Default, not null and check each keep their separating blank even when empty, which
        // leaves three at the end. A default of blanks only counts as no default.
        QTest::newRow("domain bare: three blanks")
            << createDomainStatement("D", "INTEGER", "  ", false, "")
            << "create domain D as INTEGER   ";
        // The fourth blank before "collate" belongs to the collation clause, after the three left
        // by the empty parts.
        QTest::newRow("domain with collation")
            << createDomainStatement("D name", "VARCHAR(20) character set UTF8", "", false, "",
                                     "UNICODE_CI")
            << "create domain \"D name\" as VARCHAR(20) character set UTF8    collate UNICODE_CI";
        QTest::newRow("domain on a user collation with a quoted name")
            << createDomainStatement("D", "VARCHAR(20) character set UTF8", "", false, "",
                                     "Ci Text")
            << "create domain D as VARCHAR(20) character set UTF8    collate \"Ci Text\"";
        QTest::newRow("domain type")
            << alterDomainTypeStatement("D", "VARCHAR(40)") << "alter domain D type VARCHAR(40)";
        QTest::newRow("domain not null")
            << alterDomainNullStatement("D", true) << "alter domain D set not null";
        QTest::newRow("domain null")
            << alterDomainNullStatement("D", false) << "alter domain D drop not null";
        // This is text for the user, not SQL, so the plain name G stands in double quotes here
        // although the statements leave it bare.
        QTest::newRow("reset question")
            << resetValueQuestion("G", 0)
            << "Are you sure that you wish set the Generator \"G\" to the value 0?";
    }
    void statements() {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    // The statement the domain editor builds on a collation named with a blank is
    // one the server takes, and the domain gets that collation.
    void userCollationDomainCreates() {
        test::TempDatabase file;
        QVERIFY2(file.isValid(), qPrintable(file.error()));
        // The collation must exist before the domain that refers to it is created.
        file.exec("create collation \"Ci Text\" for utf8 from unicode case insensitive");
        file.exec(createDomainStatement("D_CI", "VARCHAR(20) character set UTF8", "", false, "",
                                        "Ci Text"));
        // Collation ids are unique only within a character set, so the join needs both columns.
        // The trim removes the blank padding of the system name column.
        QCOMPARE(file.queryValue("select trim(c.rdb$collation_name) from rdb$fields f join "
                                 "rdb$collations c on c.rdb$collation_id = f.rdb$collation_id "
                                 "and c.rdb$character_set_id = f.rdb$character_set_id "
                                 "where f.rdb$field_name = 'D_CI'"),
                 QString("Ci Text"));
    }

    // Arguments after the name come in old and new pairs: type, not null flag, description. A pair
    // that is equal adds no statement, and the rest follow in that order.
    void alterDomainOnlyWhatChanged() {
        QCOMPARE(alterDomainStatements("D", "VARCHAR(20)", "VARCHAR(20)", false, false, "a", "a"),
                 QStringList());
        QCOMPARE(
            alterDomainStatements("D", "NUMERIC(15, 2)", "NUMERIC(18, 2)", false, true, "", "it's"),
            QStringList({"alter domain D type NUMERIC(18, 2)", "alter domain D set not null",
                         "COMMENT ON DOMAIN D IS 'it''s'"}));
        // Nothing chosen leaves the type alone; an emptied description clears it.
        QCOMPARE(alterDomainStatements("D", "", "", true, true, "old", ""),
                 QStringList({"COMMENT ON DOMAIN D IS NULL"}));
    }

    // A change is refused when exactly one side is a blob (catalogue type 261); blob to blob and
    // character to character both pass.
    void blobChanges() {
        QVERIFY(blobChangeRefused(261, ftVarchar));
        QVERIFY(blobChangeRefused(37, ftBlob));
        QVERIFY(!blobChangeRefused(261, ftBlob));
        QVERIFY(!blobChangeRefused(37, ftChar));
        QCOMPARE(blobChangeRefusal(),
                 QString("Interbase does not allow data types to be changed to or from a blob."));
    }

    // The list comparison goes element by element, so the order of the names is fixed as well as
    // their spelling.
    void typeList() {
        QCOMPARE(fieldTypeNames(), QStringList({"SMALLINT", "INTEGER", "FLOAT", "DOUBLE PRECISION",
                                                "DECIMAL", "NUMERIC", "DATE", "CHAR", "VARCHAR",
                                                "BLOB", "BIGINT", "TIME", "TIMESTAMP", "BOOLEAN"}));
    }

    // Catalogue type (field type, sub-type, scale, precision, length, characters)
    // to what the list shows and the DDL text it gives back.
    void catalogueTypes_data() {
        QTest::addColumn<int>("fieldType");
        QTest::addColumn<int>("subType");
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("precision");
        QTest::addColumn<int>("charLength");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("dialect");
        QTest::newRow("smallint") << 7 << 0 << 0 << 0 << 0 << "SMALLINT" << 3;
        QTest::newRow("integer") << 8 << 0 << 0 << 0 << 0 << "INTEGER" << 3;
        // Scale is stored negative, so -2 means two decimals. Sub-type 1 reads as NUMERIC and 2 as
        // DECIMAL.
        QTest::newRow("numeric(9,2)") << 8 << 1 << -2 << 9 << 0 << "NUMERIC(9, 2)" << 3;
        QTest::newRow("decimal(4,1)") << 7 << 2 << -1 << 4 << 0 << "DECIMAL(4, 1)" << 3;
        // 64-bit in dialect 3: never a double.
        QTest::newRow("numeric(15,2)") << 16 << 1 << -2 << 15 << 0 << "NUMERIC(15, 2)" << 3;
        // With scale 0, the sub-type is what separates this from BIGINT, which has the same field
        // type 16 and sub-type 0.
        QTest::newRow("numeric(18,0)") << 16 << 1 << 0 << 18 << 0 << "NUMERIC(18, 0)" << 3;
        QTest::newRow("bigint") << 16 << 0 << 0 << 0 << 0 << "BIGINT" << 3;
        // The row's precision is 0, so the 15 is supplied by the conversion. The nonzero scale
        // marks the double as a NUMERIC; with scale 0 the same field type stays DOUBLE PRECISION.
        QTest::newRow("dialect 1 numeric(15,2)")
            << 27 << 0 << -2 << 0 << 0 << "NUMERIC(15, 2)" << 1;
        QTest::newRow("double") << 27 << 0 << 0 << 0 << 0 << "DOUBLE PRECISION" << 3;
        QTest::newRow("float") << 10 << 0 << 0 << 0 << 0 << "FLOAT" << 3;
        QTest::newRow("date") << 12 << 0 << 0 << 0 << 0 << "DATE" << 3;
        QTest::newRow("time") << 13 << 0 << 0 << 0 << 0 << "TIME" << 3;
        QTest::newRow("timestamp") << 35 << 0 << 0 << 0 << 0 << "TIMESTAMP" << 3;
        // Field type 35 reads as DATE in dialect 1 and as TIMESTAMP in dialect 3.
        QTest::newRow("dialect 1 date") << 35 << 0 << 0 << 0 << 0 << "DATE" << 1;
        QTest::newRow("varchar(20) in characters") << 37 << 0 << 0 << 0 << 20 << "VARCHAR(20)" << 3;
        QTest::newRow("char(3)") << 14 << 0 << 0 << 0 << 3 << "CHAR(3)" << 3;
        QTest::newRow("blob") << 261 << 1 << 0 << 0 << 0 << "BLOB" << 3;
        QTest::newRow("boolean") << 23 << 0 << 0 << 0 << 0 << "BOOLEAN" << 3;
        // A type without a match in the list comes back as empty text.
        QTest::newRow("cstring: not in the list") << 40 << 0 << 0 << 0 << 5 << "" << 3;
    }
    void catalogueTypes() {
        QFETCH(int, fieldType);
        QFETCH(int, subType);
        QFETCH(int, scale);
        QFETCH(int, precision);
        QFETCH(int, charLength);
        QFETCH(QString, text);
        QFETCH(int, dialect);
        ColumnType t;
        t.fieldType = fieldType;
        t.subType = subType;
        t.scale = scale;
        t.precision = precision;
        t.charLength = charLength;
        // The byte length is set to four times the character count, so VARCHAR(20) carries 80
        // here. Text built from the byte length by mistake would show 80 and fail.
        t.length = charLength * 4;
        QCOMPARE(fieldTypeChoiceText(fieldTypeChoice(t, dialect)), text);
    }

    // Plain names lose outer blanks and go to upper case. Quoted names keep their case, lose the
    // outer quotes and have doubled quotes halved. A name with a blank inside cannot be a plain
    // identifier, so it is kept as typed.
    void typedNames_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("plain lower") << " new_generator "
                                     << "NEW_GENERATOR";
        QTest::newRow("plain with $") << "a$1"
                                      << "A$1";
        QTest::newRow("quoted") << "\"Mixed \"\"q\"\"\""
                                << "Mixed \"q\"";
        QTest::newRow("blank inside") << "order lines"
                                      << "order lines";
    }
    void typedNames() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(CatalogueName(typed), stored);
    }
};

// The generated moc code is included below because the Q_OBJECT class is defined in this source
// file rather than in a header.
TARNWELL_TEST_MAIN(TestSimpleObjectDdl)
#include "tst_simpleobjectddl.moc"
