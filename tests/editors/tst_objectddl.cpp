// The object editors' statement and message builders and their menu state
// table, as plain values.
#include "TestEnvironment.h"
#include "editors/EditorKinds.h"
#include "editors/EditorMenuStates.h"
#include "editors/ObjectDdl.h"

using namespace tarnwell;

// The data tables below use these enums as column types, and QTest needs a column type to be known
// to the meta-type system. The macro has to stand at global scope, outside any namespace, which is
// why the names are qualified.
Q_DECLARE_METATYPE(tarnwell::ObjectKind)
Q_DECLARE_METATYPE(tarnwell::EditorCommand)
Q_DECLARE_METATYPE(tarnwell::EditorPage)

class TestObjectDdl : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest pairs this with commentOn() by the _data suffix and runs that once per row. The
    // expected texts carry no closing semicolon, unlike the drop statements further down.
    void commentOn_data() {
        QTest::addColumn<ObjectKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("statement");
        QTest::newRow("procedure") << ObjectKind::Procedure << "GET_EMP"
                                   << "Reads one."
                                   << "COMMENT ON PROCEDURE GET_EMP IS 'Reads one.'";
        // Two kinds of quoting meet here. The name has a space and small letters, so it goes into
        // double quotes. In the text only the single quote is doubled, it's becoming it''s, while
        // double quotes and the line break pass through unchanged.
        QTest::newRow("quoted name and text")
            << ObjectKind::Table << "Order Lines"
            << "it's \"ours\"\r\nline 2"
            << "COMMENT ON TABLE \"Order Lines\" IS 'it''s \"ours\"\r\nline 2'";
        // An empty text must give the bare word NULL, which removes the description. The
        // small-letter name needs its quotes because the server folds an unquoted emp_bi to
        // EMP_BI, a different object.
        QTest::newRow("empty clears") << ObjectKind::Trigger << "emp_bi"
                                      << ""
                                      << "COMMENT ON TRIGGER \"emp_bi\" IS NULL";
        // SELECT has the form of a plain upper-case name, so a check of the letters alone would
        // leave it bare. Being a reserved word, it has to be quoted as well.
        QTest::newRow("reserved word") << ObjectKind::View << "SELECT"
                                       << "v"
                                       << "COMMENT ON VIEW \"SELECT\" IS 'v'";
        QTest::newRow("domain") << ObjectKind::Domain << "D_NAME"
                                << "x"
                                << "COMMENT ON DOMAIN D_NAME IS 'x'";
        // The statement's keyword is not always the kind's own name: a generator is commented on
        // as SEQUENCE, and the function row below becomes EXTERNAL FUNCTION.
        QTest::newRow("generator") << ObjectKind::Generator << "GEN_EMP"
                                   << "x"
                                   << "COMMENT ON SEQUENCE GEN_EMP IS 'x'";
        QTest::newRow("exception") << ObjectKind::Exception << "E_EMPTY"
                                   << "x"
                                   << "COMMENT ON EXCEPTION E_EMPTY IS 'x'";
        QTest::newRow("function") << ObjectKind::Function << "ADDONE"
                                  << "x"
                                  << "COMMENT ON EXTERNAL FUNCTION ADDONE IS 'x'";
        // A kind without a comment statement of this form gives an empty string, so a caller has
        // to test for that before running the result.
        QTest::newRow("column has none") << ObjectKind::TableColumn << "X"
                                         << "x"
                                         << "";
    }
    void commentOn() {
        QFETCH(ObjectKind, kind);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, statement);
        QCOMPARE(commentOnStatement(kind, name, text), statement);
    }

    // The kind is a plain int here, so rows can also pass numbers that stand for no kind, such as
    // -1 and 99. The table column matters only to rows 8 and 9, whose objects are parts of a
    // table.
    void dropStatements_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("statement");
        QTest::newRow("0") << 0 << ""
                           << "D_NAME"
                           << "drop domain D_NAME;";
        QTest::newRow("1") << 1 << ""
                           << "Order Lines"
                           << "drop table \"Order Lines\";";
        QTest::newRow("2") << 2 << ""
                           << "V_STAFF"
                           << "drop view V_STAFF;";
        QTest::newRow("3") << 3 << ""
                           << "get_emp"
                           << "drop procedure \"get_emp\";";
        QTest::newRow("4") << 4 << ""
                           << "EMP_BI"
                           << "drop trigger EMP_BI;";
        QTest::newRow("5") << 5 << ""
                           << "GEN_EMP"
                           << "drop sequence GEN_EMP;";
        QTest::newRow("6") << 6 << ""
                           << "E_EMPTY"
                           << "drop exception E_EMPTY;";
        QTest::newRow("7") << 7 << ""
                           << "ADDONE"
                           << "drop external function ADDONE;";
        // A constraint goes through ALTER TABLE, so two names enter the statement and each is
        // quoted by its own need: "Order Lines" gets quotes while PK_X stays bare. Row 9 has it
        // the other way round.
        QTest::newRow("8") << 8 << "Order Lines"
                           << "PK_X"
                           << "alter table \"Order Lines\" drop constraint PK_X;";
        QTest::newRow("9") << 9 << "EMPLOYEE"
                           << "Größe"
                           << "alter table EMPLOYEE drop \"Größe\";";
        // A double quote inside a name is doubled within the quotes, so IX_A"B becomes "IX_A""B".
        // Without that the name would end at its third letter group and the rest would be a syntax
        // error.
        QTest::newRow("10") << 10 << ""
                            << "IX_A\"B"
                            << "drop index \"IX_A\"\"B\";";
        QTest::newRow("-1") << -1 << ""
                            << "X"
                            << "";
        // Number 11 gives plain "drop function", where number 7 gives "drop external function".
        // The two numbers are separate kinds of function and must not be swapped. Letters outside
        // ASCII force quotes, as in row 9.
        QTest::newRow("11") << 11 << ""
                            << "Größe ƒ"
                            << "drop function \"Größe ƒ\";";
        QTest::newRow("99") << 99 << ""
                            << "X"
                            << "";
    }
    void dropStatements() {
        QFETCH(int, kind);
        QFETCH(QString, table);
        QFETCH(QString, name);
        QFETCH(QString, statement);
        QCOMPARE(dropStatement(kind, table, name), statement);
    }

    // Whole messages are compared, so a change of wording, of the \r\n between lines or of the
    // quotation marks around a name fails here.
    void messages() {
        QCOMPARE(domainInUseText("D_NAME", "stored procedure", "GET_EMP", "ID"),
                 QString("unsuccessful metadata update.\r\ncolumn \"D_NAME\" is in use by the "
                         "stored procedure \"GET_EMP\" (local name \"ID\" and cannot be "
                         "dropped."));
        QCOMPARE(generatorDropWarning("gen_emp"),
                 QString("Interbase does not store dependencies for Generators! If you drop a "
                         "generator that is being used you will receive errors during a "
                         "restore and the dependent Stored Procedures and Triggers will not "
                         "run. Are you sure you wish to drop the Generator \"gen_emp\"?"));
        QCOMPARE(droppedText("T1"), QString("T1 Dropped - No Errors"));
        QCOMPARE(notDroppedText("T1", "boom"),
                 QString("T1 Not Dropped - There Were Errors\r\nboom"));
        QCOMPARE(dropQuestion(ObjectKind::Procedure, "P"),
                 QString("Are you sure that you wish to drop the stored procedure \"P\"?"));
        // The name itself contains %1 and has to come through untouched. If the caption were built
        // with chained QString::arg calls and the name went in first, the next call would replace
        // the %1 inside the name.
        QCOMPARE(editorCaption(ObjectKind::Exception, "E%1"), QString("Exceptions - [E%1]"));
        // The menu text depends on whether the object was opened or has just been compiled. For a
        // procedure only the dash differs; for a function both forms have the dash, but the title
        // changes from UDF to User Defined Function.
        QCOMPARE(openedMenuItem(ObjectKind::Procedure, "P"), QString("Stored Procedure [P]"));
        QCOMPARE(compiledMenuItem(ObjectKind::Procedure, "P"), QString("Stored Procedure - [P]"));
        QCOMPARE(openedMenuItem(ObjectKind::Function, "F"), QString("UDF - [F]"));
        QCOMPARE(compiledMenuItem(ObjectKind::Function, "F"),
                 QString("User Defined Function - [F]"));
    }

    // The frame's enabling rules, page by page.
    void menuStates_data() {
        QTest::addColumn<EditorCommand>("command");
        QTest::addColumn<EditorPage>("page");
        QTest::addColumn<unsigned>("facts");
        QTest::addColumn<bool>("enabled");
        using C = EditorCommand;
        using P = EditorPage;
        // editorFacts() packs its flags by position into one unsigned value. As the rows below use
        // them, they are: text present, text selected, object already exists, printing available,
        // snippets available, a bookmark free. The constants differ in few flags, so a pair of
        // rows can isolate one.
        const unsigned text = editorFacts(true, false, false, false, false, false);
        const unsigned textOld = editorFacts(true, false, true, false, false, false);
        const unsigned none = editorFacts(false, false, false, false, false, false);
        const unsigned old = editorFacts(false, false, true, false, false, false);
        const unsigned printing = editorFacts(true, false, true, true, false, false);
        const unsigned selection = editorFacts(true, true, true, false, false, false);
        const unsigned snippets = editorFacts(true, true, true, false, true, false);
        const unsigned freeMark = editorFacts(false, false, false, false, false, true);
        QTest::newRow("open source empty") << C::OpenFromFile << P::Source << none << true;
        // Text is present and the command is still off, so the page decides here, not the facts.
        // The Source row above is on even without text.
        QTest::newRow("open definition") << C::OpenFromFile << P::Definition << text << false;
        QTest::newRow("open doc") << C::OpenFromFile << P::Documentation << none << true;
        QTest::newRow("open other") << C::OpenFromFile << P::Other << text << false;
        QTest::newRow("save empty") << C::SaveToFile << P::Source << none << false;
        QTest::newRow("save text") << C::SaveToFile << P::Source << text << true;
        QTest::newRow("save doc text") << C::SaveToFile << P::Documentation << text << true;
        // textOld and printing differ only in the fourth flag, so this row and the next show that
        // Print depends on printing being available and not just on text.
        QTest::newRow("print not yet") << C::Print << P::Source << textOld << false;
        QTest::newRow("print once there") << C::Print << P::Source << printing << true;
        QTest::newRow("preview doc") << C::PrintPreview << P::Documentation << printing << true;
        QTest::newRow("connect") << C::Connect << P::Source << printing << false;
        // selection and snippets differ only in the fifth flag. The third row of this group keeps
        // all the facts and changes the page, which turns the command off again.
        QTest::newRow("snippet not yet") << C::CaptureSnippet << P::Source << selection << false;
        QTest::newRow("snippet once there") << C::CaptureSnippet << P::Source << snippets << true;
        QTest::newRow("snippet on doc")
            << C::CaptureSnippet << P::Documentation << snippets << false;
        QTest::newRow("bookmark free") << C::SetBookmark << P::Source << freeMark << true;
        QTest::newRow("bookmarks all set") << C::SetBookmark << P::Source << none << false;
        QTest::newRow("bookmark on doc") << C::SetBookmark << P::Documentation << freeMark << false;
        QTest::newRow("goto") << C::GotoBookmark << P::Source << none << true;
        QTest::newRow("goto on doc") << C::GotoBookmark << P::Documentation << none << false;
        // By default Compile does not ask for text, so it is on for an empty page.
        // kindRowsReplaceAndAdd() below replaces exactly this rule.
        QTest::newRow("compile source") << C::Compile << P::Source << none << true;
        QTest::newRow("compile definition") << C::Compile << P::Definition << none << true;
        QTest::newRow("compile doc") << C::Compile << P::Documentation << text << false;
        QTest::newRow("drop new") << C::Drop << P::Source << text << false;
        QTest::newRow("drop existing") << C::Drop << P::Source << old << true;
        QTest::newRow("drop on doc") << C::Drop << P::Documentation << old << false;
        QTest::newRow("save doc on source") << C::SaveDocumentation << P::Source << text << false;
        QTest::newRow("save doc empty") << C::SaveDocumentation << P::Documentation << old << false;
        QTest::newRow("save doc text")
            << C::SaveDocumentation << P::Documentation << textOld << true;
        QTest::newRow("doc view new") << C::DocumentationView << P::Source << text << false;
        QTest::newRow("doc view old") << C::DocumentationView << P::Other << old << true;
        // The default table has no row for Kind1. A command that is not listed must read as
        // disabled, not as an error.
        QTest::newRow("kind item unlisted") << C::Kind1 << P::Source << textOld << false;
    }
    void menuStates() {
        QFETCH(EditorCommand, command);
        QFETCH(EditorPage, page);
        QFETCH(unsigned, facts);
        QFETCH(bool, enabled);
        QCOMPARE(editorCommandEnabled(defaultEditorStates(), command, page, facts), enabled);
    }

    void kindRowsReplaceAndAdd() {
        using C = EditorCommand;
        // withRows() is given one command the default table has and one it lacks. The first
        // replaces its row and the second is appended, so two rows passed in make the table only
        // one longer. The first of the four needs in a row is the one for the Source page.
        const auto table =
            withRows(defaultEditorStates(),
                     {{C::Compile, {Need::Text, Need::Off, Need::Off, Need::Off}},
                      {C::Kind1, {Need::NotNew | Need::KindA, Need::Off, Need::Off, Need::Off}}});
        QCOMPARE(table.size(), defaultEditorStates().size() + 1);
        // Only the third flag is set: an existing object with an empty text. Compile is now off,
        // since its new row needs text, while Drop keeps its default rule and stays on.
        const unsigned empty = editorFacts(false, false, true, false, false, false);
        QVERIFY(!editorCommandEnabled(table, C::Compile, EditorPage::Source, empty));
        QVERIFY(editorCommandEnabled(table, C::Drop, EditorPage::Source, empty));
        QVERIFY(!editorCommandEnabled(table, C::Kind1, EditorPage::Source, empty));
        // Needs joined with | must all be met. Kind1 stayed off above with only the not-new fact;
        // adding the KindA bit through the optional last argument turns it on.
        const unsigned kindA = editorFacts(false, false, true, false, false, false, Need::KindA);
        QVERIFY(editorCommandEnabled(table, C::Kind1, EditorPage::Source, kindA));
    }
};

TARNWELL_TEST_MAIN(TestObjectDdl)
#include "tst_objectddl.moc"
