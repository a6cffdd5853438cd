// The statements the package editor, the role editor and the Privileges page
// build, as whole strings.
#include "catalog/ScriptWriter.h"
#include "editors/ObjectDdl.h"
#include "editors/PackageText.h"
#include "editors/SimpleObjectDdl.h"

#include <QTest>

using namespace tarnwell;

// Checks the SQL text that the package, role and privilege helpers build, comparing whole strings
// so that a changed space, quote or line end fails. No database is opened: each case hands plain
// values to a function and compares what comes back. Apart from editTexts, the tests work in
// pairs, where a slot ending in _data fills a table and its partner runs once for each row. QFETCH
// finds a column by name and type, so both halves of a pair have to change together.
class TestPackageText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void editTexts() {
        Package p;
        p.name = "CALC";
        // The source is stored with bare \n, while the text for the editor has \r\n throughout,
        // including the line ends inside the source.
        p.headerSource = "begin\n  function twice(x integer) returns integer;\nend";
        p.bodySource = "begin\n  function twice(x integer) returns integer as begin return x * 2; "
                       "end\nend";
        QCOMPARE(packageHeaderEditText(p),
                 QString("create or alter package calc\r\nas\r\nbegin\r\n  function twice(x "
                         "integer) returns integer;\r\nend"));
        QCOMPARE(packageBodyEditText(p),
                 QString("recreate package body calc\r\nas\r\nbegin\r\n  function twice(x "
                         "integer) returns integer as begin return x * 2; end\r\nend"));
        // A name that can't be written bare is quoted with its case kept, whereas CALC above came
        // out as calc.
        p.name = "Mixed pkg";
        // With no body source the edit text is empty; no "recreate package body" head is built
        // around nothing.
        p.bodySource.clear();
        QVERIFY(packageHeaderEditText(p).startsWith("create or alter package \"Mixed pkg\"\r\n"));
        QCOMPARE(packageBodyEditText(p), QString());
        // The new texts compile as they stand: the body names the header's package.
        QCOMPARE(packageTextHead(newPackageHeaderText()).storedName, QString("NEW_PACKAGE"));
        // Both templates have to give the same stored name, or a new body would belong to no
        // header. The body flag below is what tells the two texts apart.
        QCOMPARE(packageTextHead(newPackageBodyText()).storedName, QString("NEW_PACKAGE"));
        QVERIFY(packageTextHead(newPackageBodyText()).body);
    }

    void heads_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("body");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("statement");
        // Each row gives a text, what its head should be read as, and the statement to compile.
        // Whatever verb was typed, a header is compiled with "create or alter" and a body with
        // "recreate".
        QTest::newRow("create or alter")
            << "create or alter package pk as begin end" << true << false << "PK"
            << "create or alter package pk as begin end";
        QTest::newRow("create becomes create or alter")
            << "CREATE package pk as begin end" << true << false << "PK"
            << "create or alter package pk as begin end";
        // Only the verb is replaced: the line end after the name must come through as typed.
        QTest::newRow("alter") << "alter package pk\r\nas begin end" << true << false << "PK"
                               << "create or alter package pk\r\nas begin end";
        QTest::newRow("recreate header")
            << "recreate package pk as begin end" << true << false << "PK"
            << "create or alter package pk as begin end";
        QTest::newRow("body from create")
            << "create package body pk as begin end" << true << true << "PK"
            << "recreate package body pk as begin end";
        // The stored name drops the outer quotes and turns the doubled quote into one, giving My
        // "Pk. The statement keeps the quoted spelling, since it has to be valid SQL again.
        QTest::newRow("body from create or alter")
            << "create or alter package body \"My \"\"Pk\" as begin end" << true << true
            << "My \"Pk"
            << "recreate package body \"My \"\"Pk\" as begin end";
        // A name reader that stopped at the dollar sign would return FB here instead of FB$OUT.
        QTest::newRow("dollar sign in a bare name")
            << "create package fb$out as begin end" << true << false << "FB$OUT"
            << "create or alter package fb$out as begin end";
        // From here on the head is not valid: the body flag stays false, the stored name is empty
        // and the text comes back unchanged.
        QTest::newRow("procedure is not a package")
            << "create procedure pk as begin end" << false << false << ""
            << "create procedure pk as begin end";
        QTest::newRow("unknown verb") << "replace package pk as begin end" << false << false << ""
                                      << "replace package pk as begin end";
        // The right keywords are not enough; without a name after them the head is refused.
        QTest::newRow("no name") << "create package" << false << false << ""
                                 << "create package";
        QTest::newRow("empty") << "" << false << false << ""
                               << "";
    }
    void heads() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(bool, body);
        QFETCH(QString, stored);
        QFETCH(QString, statement);
        const PackageTextHead head = packageTextHead(text);
        QCOMPARE(head.valid, valid);
        QCOMPARE(head.body, body);
        QCOMPARE(head.storedName, stored);
        // The statement is built from the full text, not from the head above, so the two functions
        // are checked separately and must agree on what is valid.
        QCOMPARE(packageCompileStatement(text), statement);
    }

    void statements_data() {
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("expected");
        // The built text is computed while the table is filled, so the test itself only compares
        // two strings. Names are given in stored form: CALC stays bare.
        QTest::newRow("drop package")
            << dropStatement(int(ObjectKind::Package), {}, "CALC") << "drop package CALC;";
        QTest::newRow("drop package body")
            << packageBodyDropStatement("My pk") << "drop package body \"My pk\";";
        // The name is a reserved word in lower case, so it must be quoted to reach the role stored
        // as select.
        QTest::newRow("drop role")
            << dropStatement(int(ObjectKind::Role), {}, "select") << "drop role \"select\";";
        // Adding 100 moves the number away from the kind itself, and for such a number the result
        // is an empty string rather than a partial statement.
        QTest::newRow("no drop of a psql function here")
            << dropStatement(int(ObjectKind::PsqlFunction) + 100, {}, "F") << "";
        // Unlike the drop statements, the create and comment statements end without a semicolon.
        QTest::newRow("create role")
            << createRoleStatement("Auditors") << "create role \"Auditors\"";
        // The apostrophe is doubled inside the literal, so It's becomes 'It''s'.
        QTest::newRow("comment on package")
            << commentOnStatement(ObjectKind::Package, "CALC", "It's maths")
            << "COMMENT ON PACKAGE CALC IS 'It''s maths'";
        // An empty comment becomes NULL, not an empty literal.
        QTest::newRow("comment on role") << commentOnStatement(ObjectKind::Role, "AUDITORS", "")
                                         << "COMMENT ON ROLE AUDITORS IS NULL";
        QTest::newRow("package rename question")
            << packageRenameQuestion("calc2")
            << "The Package Name has changed. Compiling this package will create a new package "
               "with the name \"calc2\". Are you sure you wish to do this?";
    }
    void statements() {
        QFETCH(QString, built);
        QFETCH(QString, expected);
        QCOMPARE(built, expected);
    }

    void grantsAndRevokes_data() {
        QTest::addColumn<QChar>("privilege");
        QTest::addColumn<QString>("object");
        QTest::addColumn<int>("objectType");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("grantee");
        QTest::addColumn<int>("granteeType");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("grant");
        QTest::addColumn<QString>("revoke");
        QTest::addColumn<QString>("revokeOption");
        // The type numbers select the words in the text: 18 gives "package" and 8 gives "user".
        // The last column is built even though option is 0, so it doesn't depend on the grant
        // carrying the option.
        QTest::newRow("execute on package to user")
            << QChar('X') << "CALC" << 18 << ""
            << "JOE" << 8 << 0 << "grant execute on package CALC to user JOE;"
            << "revoke execute on package CALC from user JOE;"
            << "revoke grant option for execute on package CALC from user JOE;";
        QTest::newRow("quoted names, grant option")
            << QChar('X') << "get total" << 5 << ""
            << "Mixed Role" << 13 << 1
            << "grant execute on procedure \"get total\" to role \"Mixed Role\" with grant option;"
            << "revoke execute on procedure \"get total\" from role \"Mixed Role\";"
            << "revoke grant option for execute on procedure \"get total\" from role \"Mixed "
               "Role\";";
        // A field puts the column in brackets after the privilege. It is quoted by the same rule
        // as object names, as order is a reserved word.
        QTest::newRow("column update to a procedure")
            << QChar('U') << "ORDERS" << 0 << "order"
            << "FILL" << 5 << 0 << "grant update (\"order\") on table ORDERS to procedure FILL;"
            << "revoke update (\"order\") on table ORDERS from procedure FILL;"
            << "revoke grant option for update (\"order\") on table ORDERS from procedure FILL;";
        // PUBLIC has type 8 like a user, yet the word "user" must not appear before it.
        QTest::newRow("select to public")
            << QChar('S') << "T" << 0 << ""
            << "PUBLIC" << 8 << 0 << "grant select on table T to PUBLIC;"
            << "revoke select on table T from PUBLIC;"
            << "revoke grant option for select on table T from PUBLIC;";
        QTest::newRow("function to package")
            << QChar('X') << "F1" << 15 << ""
            << "PK" << 18 << 0 << "grant execute on function F1 to package PK;"
            << "revoke execute on function F1 from package PK;"
            << "revoke grant option for execute on function F1 from package PK;";
        // Membership has its own form: no privilege word, no object type, and "admin option" in
        // place of "grant option". Option 2 adds the clause here, where option 1 did for the
        // procedure above.
        QTest::newRow("role with admin option")
            << QChar('M') << "AUDITORS" << 13 << ""
            << "alice" << 8 << 2 << "grant AUDITORS to user \"alice\" with admin option;"
            << "revoke AUDITORS from user \"alice\";"
            << "revoke admin option for AUDITORS from user \"alice\";";
        // With a grantee type that has no word, all three texts are empty, so no half-built
        // statement can be run.
        QTest::newRow("unknown grantee type") << QChar('S') << "T" << 0 << ""
                                              << "X" << 99 << 0 << ""
                                              << ""
                                              << "";
    }
    void grantsAndRevokes() {
        QFETCH(QChar, privilege);
        QFETCH(QString, object);
        QFETCH(int, objectType);
        QFETCH(QString, field);
        QFETCH(QString, grantee);
        QFETCH(int, granteeType);
        QFETCH(int, option);
        QFETCH(QString, grant);
        QFETCH(QString, revoke);
        QFETCH(QString, revokeOption);
        Privilege p;
        p.privilege = privilege;
        p.object = object;
        p.objectType = objectType;
        p.field = field;
        p.grantee = grantee;
        p.granteeType = granteeType;
        p.grantOption = option;
        QCOMPARE(script::grantText(p), grant);
        QCOMPARE(script::revokeText(p), revoke);
        // The second argument asks to take back the option alone and leave the privilege in place.
        QCOMPARE(script::revokeText(p, true), revokeOption);
    }
};

// String building needs no windows, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestPackageText)
#include "tst_packagetext.moc"
