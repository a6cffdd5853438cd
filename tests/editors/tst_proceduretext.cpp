// The stored procedure editor's texts, value checks and parameter record set,
// as plain values.
#include "TestEnvironment.h"
#include "editors/ProcedureParameters.h"
#include "editors/ProcedureText.h"
#include "editors/TextDataSet.h"

#include <QDate>
#include <QTime>

using namespace tarnwell;

namespace {

// Sets just the name and the four numbers of the type; the rest of the Parameter stays as
// constructed, so a test adds defaults, domain or not null itself. fieldType is the Firebird
// catalogue's code: 8 with the default length of 4 is an integer, 16 a 64-bit integer and 37 a
// varchar.
Parameter param(const QString& name, int fieldType, int length = 4, int scale = 0,
                int precision = 0) {
    Parameter p;
    p.name = name;
    p.type.fieldType = fieldType;
    p.type.length = length;
    p.type.scale = scale;
    p.type.precision = precision;
    return p;
}

Parameter money(const QString& name) {
    // numeric(15,2) is stored as int64 with scale -2.
    Parameter p = param(name, 16, 8, -2, 15);
    // Sub type 1 is what tells a numeric from a plain bigint in the catalogue. With it, scale -2
    // and precision 15 are expected to read as numeric(15,2), the scale written without its sign.
    p.type.subType = 1;
    return p;
}

} // namespace

// Needs no database: the free functions and TTextDataSet are called directly and their results
// compared whole. Qt Test runs a slot ending in _data first and then the slot of the same name
// once for each row it added, so columns and QFETCH names must match. Checks of typed numbers and
// dates are given a locale explicitly, which keeps the results the same on any machine.
class TestProcedureText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void createText_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // With no parameters there is no bracket, yet the blank after the name stays: the first
        // line ends in "no_params ", then the line break. The stored name NO_PARAMS is written in
        // lower case, while parameter names in the rows below keep their capitals.
        QTest::newRow("no parameters, first line keeps its blank")
            << "NO_PARAMS"
            << "create procedure no_params \r\nas\r\nbegin\r\n  exit;\r\nend";
        QTest::newRow("inputs and outputs")
            << "GET_TOTAL"
            << "create procedure get_total (ID integer)\r\nreturns (TOTAL numeric(15,2))\r\nas\r\n"
               "begin\r\n  exit;\r\nend";
        // The second type starts at column 73, so the comma inside its numeric(15,2) stands at
        // column 83, already past 80. The break waits for the comma that ends the parameter, at
        // column 86, and the blank after that comma opens the next line.
        QTest::newRow("wrapped after the first comma past 80, never inside numeric")
            << "LONG_HEADER"
            << "create procedure long_header (FIRST_AMOUNT numeric(15,2), SECOND_AMOUNT "
               "numeric(15,2),\r\n THIRD_AMOUNT numeric(15,2), FOURTH integer)\r\nas\r\n"
               "begin\r\n  exit;\r\nend";
    }
    void createText() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        Procedure p;
        p.name = name;
        // The body is given with bare LF while the expected texts have CRLF throughout, so each
        // row also checks that the source's line breaks are converted along with the header's.
        p.source = QStringLiteral("begin\n  exit;\nend");
        // The row's name picks the parameters. NO_PARAMS matches neither branch and leaves both
        // lists empty, which is the case that drops the brackets and the returns line.
        if (name == QLatin1String("GET_TOTAL")) {
            p.inputs.push_back(param(QStringLiteral("ID"), 8));
            p.outputs.push_back(money(QStringLiteral("TOTAL")));
        } else if (name == QLatin1String("LONG_HEADER")) {
            for (const char* n : {"FIRST_AMOUNT", "SECOND_AMOUNT", "THIRD_AMOUNT"})
                p.inputs.push_back(money(QString::fromLatin1(n)));
            p.inputs.push_back(param(QStringLiteral("FOURTH"), 8));
        }
        QCOMPARE(procedureCreateText(p, QStringLiteral("NONE")), text);
    }

    void faithfulTypes() {
        // Lengths in characters with their character set, domains, not null
        // and defaults as declared.
        Procedure p;
        // Blanks and small letters cannot live in a bare name, so this one has to come out in
        // double quotes with its case unchanged, where GET_TOTAL was written bare and in lower
        // case.
        p.name = QStringLiteral("Mixed Case");
        // length counts bytes and charLength characters: ten UTF8 characters may take four bytes
        // each, which makes 40. The text must say varchar(10); taking it from length would declare
        // a parameter four times as wide.
        Parameter v = param(QStringLiteral("V"), 37, 40);
        v.type.charLength = 10;
        v.type.charSet = QStringLiteral("UTF8");
        v.notNull = true;
        v.defaultSource = QStringLiteral("= 'x'");
        Parameter d = param(QStringLiteral("D"), 16, 8, -2, 15);
        // A domain replaces the built-in type in the text, so nothing of numeric(15,2) appears for
        // D. typeOf adds the words "type of", which in Firebird take over the domain's data type
        // without its constraints.
        d.domain = QStringLiteral("D_MONEY");
        d.typeOf = true;
        p.inputs = {v, d};
        // V's own UTF8 differs from the WIN1252 passed in and is therefore spelled out. The
        // procedure has no source, so the text ends right after "as" and its line break.
        QCOMPARE(procedureCreateText(p, QStringLiteral("WIN1252")),
                 QStringLiteral("create procedure \"Mixed Case\" (V varchar(10) character set "
                                "UTF8 not null = 'x', D type of D_MONEY)\r\nas\r\n"));
    }

    void lineBreaks() {
        QCOMPARE(lineBreakOf(QStringLiteral("begin\r\nend")), QStringLiteral("\r\n"));
        QCOMPARE(lineBreakOf(QStringLiteral("begin\nend")), QStringLiteral("\n"));
        // A text without any break counts as LF, so a caller always gets a usable break to pass on
        // to withLineBreaks.
        QCOMPARE(lineBreakOf(QString()), QStringLiteral("\n"));
        // All three kinds of break are recognised, and CRLF counts as one: "a\r\nb" becomes
        // "a\nb", not two breaks with an empty line between them. A lone CR is a break as well.
        QCOMPARE(withLineBreaks(QStringLiteral("a\r\nb\rc\nd"), QStringLiteral("\n")),
                 QStringLiteral("a\nb\nc\nd"));
        QCOMPARE(withLineBreaks(QStringLiteral("a\nb"), QStringLiteral("\r\n")),
                 QStringLiteral("a\r\nb"));
    }

    // Compared whole, the template is fixed to CRLF and to a closing break after "end", which the
    // texts in createText do not have.
    void newTemplate() {
        QCOMPARE(newProcedureText(),
                 QStringLiteral("create procedure new_procedure\r\nas\r\nbegin\r\n  suspend;\r\n"
                                "end\r\n"));
    }

    // A procedure body contains semicolons, so a script has to switch its terminator to ^ before
    // the statement and back to ; after it; otherwise the body would be cut at its first
    // semicolon. The LF inside the statement also becomes CRLF, giving the recorded script one
    // kind of break.
    void recordedCompile() {
        QCOMPARE(recordedProcedureCompile(QStringLiteral("alter procedure p as\nbegin end")),
                 QStringLiteral("set term ^;\r\n\r\nalter procedure p as\r\nbegin end^\r\n\r\n"
                                "set term ;^\r\n\r\ncommit work;\r\n"));
    }

    void head_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("stored");
        // storedName is the name as the catalogue holds it: a bare name is raised to capitals, a
        // quoted one keeps its case and has its doubled quotes undone. That is the form in which
        // it can be compared with the name of an existing procedure.
        QTest::newRow("create") << "CREATE procedure get_total (a integer)" << true << "GET_TOTAL";
        QTest::newRow("alter") << "alter PROCEDURE p as begin end" << true << "P";
        QTest::newRow("quoted name keeps its case")
            << "create procedure \"My \"\"Proc\"\"\" as begin end" << true << "My \"Proc\"";
        // Inside double quotes an apostrophe is an ordinary character. Read as the start of a
        // string literal it would swallow the rest of the header and lose the name.
        QTest::newRow("apostrophe in a quoted name")
            << "create procedure \"it's\" as begin end" << true << "it's";
        QTest::newRow("quotes of both kinds in a quoted name")
            << "alter procedure \"say 'hi' \"\"now\"\"\" as begin end" << true
            << "say 'hi' \"now\"";
        // A dollar sign belongs to the name and does not end it. The name ends at the bracket
        // here, although no blank stands between them.
        QTest::newRow("dollar sign in a bare name")
            << "create procedure srv$get_total(a integer)" << true << "SRV$GET_TOTAL";
        QTest::newRow("not a procedure") << "create trigger t for x" << false << "";
        // The first word must match as a whole: "recreate" ends in "create" but is not accepted.
        // Where the head is not valid, storedName is expected to be empty.
        QTest::newRow("first word wrong") << "recreate procedure p as begin end" << false << "";
        QTest::newRow("empty") << "" << false << "";
    }
    void head() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, stored);
        const ProcedureTextHead h = procedureTextHead(text);
        QCOMPARE(h.valid, valid);
        QCOMPARE(h.storedName, stored);
    }

    void compileStatement_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("statement");
        // The sample has leading blanks, a double blank, a CRLF and a second "create" inside a
        // comment. A plain search and replace, or any tidying of the text, would show up as a
        // difference in the first row.
        const QString text = QStringLiteral("  CREATE  procedure p\r\nas /* create */ begin end");
        QTest::newRow("existing: only the first word changes")
            << text << true << "  alter  procedure p\r\nas /* create */ begin end";
        // For a procedure that does not exist yet the text goes to the server as typed; turning it
        // into an alter would fail there.
        QTest::newRow("new: unchanged") << text << false << text;
        QTest::newRow("alter stays")
            << "alter procedure p as begin end" << true << "alter procedure p as begin end";
    }
    void compileStatement() {
        QFETCH(QString, text);
        QFETCH(bool, exists);
        QFETCH(QString, statement);
        QCOMPARE(procedureCompileStatement(text, exists), statement);
    }

    void renameQuestion() {
        // The name is put in exactly as passed: "other" stays in small letters and is not raised
        // to capitals for the question.
        QCOMPARE(procedureRenameQuestion(QStringLiteral("other")),
                 QStringLiteral("The Stored Procedure Name has changed. Compiling this stored "
                                "proc will create a new stored proc with the name \"other\". Are "
                                "you sure you wish to do this?"));
    }

    void call_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("inputs");
        QTest::addColumn<bool>("outputs");
        QTest::addColumn<QString>("call");
        // Outputs decide the form: a procedure that returns rows is read with select, one without
        // is run with execute procedure. Each input becomes one ? marker, so 3 gives (?, ?, ?),
        // and with none the brackets are left out altogether.
        QTest::newRow("select, no inputs") << "P" << 0 << true << "select * from P;";
        QTest::newRow("execute, no inputs") << "P" << 0 << false << "execute procedure P;";
        QTest::newRow("select with inputs") << "P" << 3 << true << "select * from P(?, ?, ?);";
        QTest::newRow("execute, quoted name")
            << "my proc" << 1 << false << "execute procedure \"my proc\"(?);";
    }
    void call() {
        QFETCH(QString, name);
        QFETCH(int, inputs);
        QFETCH(bool, outputs);
        QFETCH(QString, call);
        QCOMPARE(procedureCall(name, inputs, outputs), call);
    }

    void valueChecks_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("error");
        // An empty error means the value is accepted. The type is judged from code, length and
        // scale together: code 7 with scale 0 is a smallint, with scale -1 a numeric. The 4, 9 and
        // 18 in the messages go with the storage of 2, 4 and 8 bytes, not with a declared
        // precision, and the scale is shown negative, as stored.
        QTest::newRow("smallint ok") << 7 << 2 << 0 << "12"
                                     << "";
        QTest::newRow("smallint") << 7 << 2 << 0 << "1.5"
                                  << "1.5 is not a valid integer value.";
        QTest::newRow("numeric(4)") << 7 << 2 << -1 << "x"
                                    << "x is not a valid numeric(4, -1) value.";
        QTest::newRow("integer") << 8 << 4 << 0 << "abc"
                                 << "abc is not a valid integer point value.";
        // An empty text is no number, and the message says so in words because quoting it would
        // leave a blank. For a varchar, in the next row, an empty text is a proper value and
        // passes.
        QTest::newRow("integer empty") << 8 << 4 << 0 << ""
                                       << "An empty value is not a valid integer point value.";
        QTest::newRow("varchar empty") << 37 << 10 << 0 << ""
                                       << "";
        QTest::newRow("numeric(9)") << 8 << 4 << -2 << "1,2,3"
                                    << "1,2,3 is not a valid numeric(9, -2) value.";
        QTest::newRow("float") << 10 << 4 << 0 << "e"
                               << "e is not a valid floating point value.";
        QTest::newRow("double ok") << 27 << 8 << 0 << "1.25e3"
                                   << "";
        QTest::newRow("double") << 27 << 8 << 0 << "z"
                                << "z is not a valid double value.";
        QTest::newRow("bigint") << 16 << 8 << 0 << "9.5"
                                << "9.5 is not a valid bigint value.";
        // This value has 14 digits before the point and 4 after it, 18 in all. That is more than a
        // double keeps exactly, yet it must be accepted.
        QTest::newRow("numeric(18) ok") << 16 << 8 << -4 << "12345678901234.5678"
                                        << "";
        QTest::newRow("numeric(18)") << 16 << 8 << -4 << "q"
                                     << "q is not a valid numeric(18, -4) value.";
        // The limit is inclusive: ten characters fit char(10), the eleventh in the next row is
        // refused.
        QTest::newRow("char fits") << 14 << 10 << 0 << "0123456789"
                                   << "";
        QTest::newRow("char") << 14 << 10 << 0 << "01234567890"
                              << "01234567890 is to long to fit in a parameter of type char(10).";
        QTest::newRow("varchar")
            << 37 << 10 << 0 << "01234567890"
            << "01234567890 is to long to fit in a parameter of type varchar(10).";
        // A real calendar is used, not just the pattern: 29 February exists in 2024 and not in
        // 2023, so the same day passes here and fails in the next row.
        QTest::newRow("date ok") << 12 << 4 << 0 << "2024-02-29"
                                 << "";
        QTest::newRow("date") << 12 << 4 << 0 << "2023-02-29"
                              << "2023-02-29 is not a valid date value.";
        QTest::newRow("time ok") << 13 << 4 << 0 << "13:45:10"
                                 << "";
        QTest::newRow("time") << 13 << 4 << 0 << "25:00"
                              << "25:00 is not a valid time value.";
        QTest::newRow("timestamp ok") << 35 << 8 << 0 << "2024-01-31 08:15:00"
                                      << "";
        QTest::newRow("timestamp") << 35 << 8 << 0 << "soon"
                                   << "soon is not a valid timestamp value.";
        QTest::newRow("boolean ok") << 23 << 1 << 0 << "true"
                                    << "";
        QTest::newRow("boolean") << 23 << 1 << 0 << "maybe"
                                 << "maybe is not a valid boolean value.";
        QTest::newRow("blob: no check") << 261 << 8 << 0 << "any' text"
                                        << "";
    }
    void valueChecks() {
        QFETCH(int, type);
        QFETCH(int, length);
        QFETCH(int, scale);
        QFETCH(QString, value);
        QFETCH(QString, error);
        QCOMPARE(inputValueError(type, length, scale, value, QLocale::c()), error);
    }

    void localeNumbers() {
        const QLocale german(QLocale::German, QLocale::Germany);
        // In a German locale the comma is the decimal sign, so 12,50 is a valid number. It is
        // bound as the text 12.50, with the point SQL expects; staying text, it keeps its last
        // zero and is not rounded through a double.
        QCOMPARE(inputValueError(16, 8, -2, QStringLiteral("12,50"), german), QString());
        QCOMPARE(inputBindValue(16, QStringLiteral("12,50"), german), QVariant("12.50"));
        QCOMPARE(inputBindValue(12, QStringLiteral("2024-01-31"), QLocale::c()),
                 QVariant(QDate(2024, 1, 31)));
        // Booleans are read without regard to case and bound as a real bool, just as a date is
        // bound as a QDate and not as its text.
        QCOMPARE(inputBindValue(23, QStringLiteral("False"), QLocale::c()), QVariant(false));
        // A bound value is not part of the SQL text, so its apostrophe must not be doubled;
        // doubling it would store two.
        QCOMPARE(inputBindValue(37, QStringLiteral("it's"), QLocale::c()), QVariant("it's"));
    }

    void remembered() {
        // An entry is the name, a tab and the value. Null and Default entries go through the same
        // function, and the Null one keeps the text typed earlier, so that text is still there
        // when the user goes back to passing a value.
        const QStringList list = {
            rememberedEntry(QStringLiteral("A"), QStringLiteral("1")),
            rememberedEntry(QStringLiteral("B"), QString()),
            rememberedEntry(QStringLiteral("N"), QStringLiteral("kept"), ParameterChoice::Null),
            rememberedEntry(QStringLiteral("D"), QString(), ParameterChoice::Default)};
        QCOMPARE(list[0], QStringLiteral("A\t1"));
        bool found = false;
        // Starts as Null so that the first lookup proves something: it has to overwrite the
        // variable with Value.
        ParameterChoice choice = ParameterChoice::Null;
        QCOMPARE(rememberedValue(list, QStringLiteral("a"), &found, &choice), QStringLiteral("1"));
        QVERIFY(found);
        QCOMPARE(choice, ParameterChoice::Value);
        // B was remembered with an empty value and C was never remembered. Both have no text, and
        // only the found flag tells them apart.
        QCOMPARE(rememberedValue(list, QStringLiteral("B"), &found), QString());
        QVERIFY(found);
        QCOMPARE(rememberedValue(list, QStringLiteral("n"), &found, &choice),
                 QStringLiteral("kept"));
        QCOMPARE(choice, ParameterChoice::Null);
        rememberedValue(list, QStringLiteral("D"), &found, &choice);
        QCOMPARE(choice, ParameterChoice::Default);
        rememberedValue(list, QStringLiteral("C"), &found);
        QVERIFY(!found);
    }

    // How each parameter is passed decides the call's arguments: a value or
    // NULL binds a marker; a default is left out at the end, written in before
    // a parameter that is passed (the server takes no DEFAULT in a call).
    void argumentsByChoice_data() {
        QTest::addColumn<QList<int>>("choices"); // ParameterChoice of A, B, C
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QVariantList>("values");
        const int value = int(ParameterChoice::Value);
        const int null = int(ParameterChoice::Null);
        const int byDefault = int(ParameterChoice::Default);
        QTest::newRow("all values") << QList<int>{value, value, value} << QStringList{"?", "?", "?"}
                                    << QVariantList{"1", "2", "y"};
        QTest::newRow("trailing defaults left out")
            << QList<int>{value, byDefault, byDefault} << QStringList{"?"} << QVariantList{"1"};
        // The server takes arguments by position, so B cannot be skipped while C is passed. Its
        // default, 7, goes into the text itself and takes no marker, which leaves two values, 1
        // and y, for two markers.
        QTest::newRow("a default before a value is written in")
            << QList<int>{value, byDefault, value} << QStringList{"?", "7", "?"}
            << QVariantList{"1", "y"};
        QTest::newRow("nulls") << QList<int>{null, null, byDefault} << QStringList{"?", "?"}
                               << QVariantList{QVariant(), QVariant()};
    }
    void argumentsByChoice() {
        QFETCH(QList<int>, choices);
        QFETCH(QStringList, arguments);
        QFETCH(QVariantList, values);
        TTextDataSet set;
        set.FieldRoster = parameterRoster();
        // The two defaults use both spellings a declaration may have, "= 7" and "DEFAULT 'x'". The
        // sign or keyword is taken off before the default is used: param_type shows "integer
        // default 7", and the argument written in is plain 7.
        Parameter b = param("B", 8);
        b.defaultSource = "= 7";
        Parameter c = param("C", 37, 10);
        c.defaultSource = "DEFAULT 'x'";
        fillParameterSet(set, routineInputs({param("A", 8), b, c}, "UTF8"));
        QCOMPARE(set.fieldText(1, "param_type"), QString("integer default 7"));
        // Every row gets a typed value, also those then passed as NULL or by default. A typed 2
        // showing up for B in those cases would mean the choice was ignored.
        const QStringList typed = {"1", "2", "y"};
        for (int r = 0; r < 3; ++r) {
            set.setFieldText(r, "param_value", typed[r]);
            setParameterChoice(set, r, ParameterChoice(choices[r]));
            QCOMPARE(parameterChoice(set, r), ParameterChoice(choices[r]));
        }
        QCOMPARE(firstParameterError(set, QLocale::c()), QString());
        const RoutineArguments call = routineArguments(set, QLocale::c());
        QCOMPARE(call.arguments, arguments);
        QCOMPARE(call.values.size(), values.size());
        for (int i = 0; i < values.size(); ++i) {
            // Nullness is compared first because a null QVariant also turns into an empty text, so
            // comparing texts alone would take NULL for an empty string.
            QCOMPARE(call.values[i].isNull(), values[i].isNull());
            if (!values[i].isNull())
                QCOMPARE(call.values[i].toString(), values[i].toString());
        }
    }

    // One way per parameter: a value typed passes it, ticking Null or Default
    // takes the other tick off; Default only where there is one to take.
    void oneChoicePerParameter() {
        TTextDataSet set;
        set.FieldRoster = parameterRoster();
        Parameter b = param("B", 8);
        b.defaultSource = "default current_date";
        fillParameterSet(set, routineInputs({param("A", 8), b}, "UTF8"));
        QCOMPARE(set.fieldText(1, "default_value"), QString("current_date"));
        QCOMPARE(parameterChoice(set, 0), ParameterChoice::Value);
        QCOMPARE(parameterChoice(set, 1), ParameterChoice::Default); // left to it at first
        // A has no default to take, so the request has no effect and A stays at Value.
        setParameterChoice(set, 0, ParameterChoice::Default);
        QCOMPARE(parameterChoice(set, 0), ParameterChoice::Value);

        // B was at Default, so for a moment both ticks are set. keepOneChoice cannot tell from the
        // record which came last; its third argument names the field just changed, and that one
        // wins.
        set.setFieldText(1, "param_null", "T");
        keepOneChoice(set, 1, "param_null");
        QCOMPARE(set.fieldText(1, "param_default"), QString("F"));
        QCOMPARE(parameterChoice(set, 1), ParameterChoice::Null);
        set.setFieldText(1, "param_default", "T");
        keepOneChoice(set, 1, "param_default");
        QCOMPARE(set.fieldText(1, "param_null"), QString("F"));
        set.setFieldText(1, "param_value", "2024-01-31");
        keepOneChoice(set, 1, "param_value");
        QCOMPARE(parameterChoice(set, 1), ParameterChoice::Value);
    }

    // The message names the parameter; an empty value says what to do instead.
    void errorsNameTheParameter_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("withDefault");
        QTest::addColumn<QString>("error");
        const int value = int(ParameterChoice::Value);
        QTest::newRow("empty") << "" << value << false
                               << "Parameter QTY has no value: type one, or tick Null.";
        QTest::newRow("empty, with a default")
            << "" << value << true
            << "Parameter QTY has no value: type one, or tick Null or Default.";
        QTest::newRow("not a number")
            << "abc" << value << false << "Parameter QTY: abc is not a valid integer point value.";
        QTest::newRow("null needs no value") << "" << int(ParameterChoice::Null) << false << "";
        // The text abc is not an integer, but it is not going to be passed, so it is not checked.
        QTest::newRow("default needs no value")
            << "abc" << int(ParameterChoice::Default) << true << "";
    }
    void errorsNameTheParameter() {
        QFETCH(QString, value);
        QFETCH(int, choice);
        QFETCH(bool, withDefault);
        QFETCH(QString, error);
        TTextDataSet set;
        set.FieldRoster = parameterRoster();
        Parameter qty = param("QTY", 8);
        if (withDefault)
            qty.defaultSource = "= 1";
        fillParameterSet(set, routineInputs({qty}, "UTF8"));
        set.setFieldText(0, "param_value", value);
        // Has to follow fillParameterSet, which leaves a parameter with a default at Default.
        // Without this step the row "empty, with a default" would pass the check and give no
        // message.
        setParameterChoice(set, 0, ParameterChoice(choice));
        QCOMPARE(firstParameterError(set, QLocale::c()), error);
    }

    void recordSet() {
        TTextDataSet set;
        // A set without a field roster cannot be opened. This line proves that it throws and of
        // which type; the second open below is there to read the message.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, set.open());
        try {
            set.open();
        } catch (const std::runtime_error& e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("There are no fields in the Field Roster"));
        }
        set.FieldRoster = parameterRoster();
        bool allow = true;
        // The callback is asked before a record is added and sees allow by reference, so changing
        // the variable later changes the answer without setting the callback again.
        set.OnNewRecord = [&allow] { return allow; };
        RoutineInput in{QStringLiteral("V"), QStringLiteral("varchar(10)"), 37, 10, 0};
        fillParameterSet(set, {in, in});
        QCOMPARE(set.recordCount(), 2);
        QCOMPARE(set.fieldText(1, QStringLiteral("match")), QStringLiteral("F"));
        QCOMPARE(set.fieldText(1, QStringLiteral("field_length")), QStringLiteral("10"));
        // A value is cut to the length of its field.
        set.setFieldText(0, QStringLiteral("param_value"), QString(400, QLatin1Char('x')));
        QCOMPARE(set.fieldText(0, QStringLiteral("param_value")).size(), 300);
        // The check sees the text already cut to 300 characters, still far over varchar(10), and
        // the message repeats those 300 and not the 400 that were set.
        QCOMPARE(firstParameterError(set, QLocale::c()),
                 QStringLiteral("Parameter V: ") + QString(300, QLatin1Char('x')) +
                     QStringLiteral(" is to long to fit in a parameter of type varchar(10)."));
        // Refused insertions add nothing.
        allow = false;
        QVERIFY(!set.append());
        QCOMPARE(set.recordCount(), 2);
        set.close();
        QCOMPARE(set.recordCount(), 0);
    }
};

// Supplies the program's main. The class has Q_OBJECT in a .cpp file, so moc's output must be
// included after it or its meta object would be missing when linking.
TARNWELL_TEST_MAIN(TestProcedureText)
#include "tst_proceduretext.moc"
