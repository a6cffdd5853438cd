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
    p.type.subType = 1;
    return p;
}

} // namespace

class TestProcedureText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void createText_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("no parameters, first line keeps its blank")
            << "NO_PARAMS"
            << "create procedure no_params \r\nas\r\nbegin\r\n  exit;\r\nend";
        QTest::newRow("inputs and outputs")
            << "GET_TOTAL"
            << "create procedure get_total (ID integer)\r\nreturns (TOTAL numeric(15,2))\r\nas\r\n"
               "begin\r\n  exit;\r\nend";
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
        p.source = QStringLiteral("begin\n  exit;\nend");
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
        p.name = QStringLiteral("Mixed Case");
        Parameter v = param(QStringLiteral("V"), 37, 40);
        v.type.charLength = 10;
        v.type.charSet = QStringLiteral("UTF8");
        v.notNull = true;
        v.defaultSource = QStringLiteral("= 'x'");
        Parameter d = param(QStringLiteral("D"), 16, 8, -2, 15);
        d.domain = QStringLiteral("D_MONEY");
        d.typeOf = true;
        p.inputs = {v, d};
        QCOMPARE(procedureCreateText(p, QStringLiteral("WIN1252")),
                 QStringLiteral("create procedure \"Mixed Case\" (V varchar(10) character set "
                                "UTF8 not null = 'x', D type of D_MONEY)\r\nas\r\n"));
    }

    void lineBreaks() {
        QCOMPARE(lineBreakOf(QStringLiteral("begin\r\nend")), QStringLiteral("\r\n"));
        QCOMPARE(lineBreakOf(QStringLiteral("begin\nend")), QStringLiteral("\n"));
        QCOMPARE(lineBreakOf(QString()), QStringLiteral("\n"));
        QCOMPARE(withLineBreaks(QStringLiteral("a\r\nb\rc\nd"), QStringLiteral("\n")),
                 QStringLiteral("a\nb\nc\nd"));
        QCOMPARE(withLineBreaks(QStringLiteral("a\nb"), QStringLiteral("\r\n")),
                 QStringLiteral("a\r\nb"));
    }

    void newTemplate() {
        QCOMPARE(newProcedureText(),
                 QStringLiteral("create procedure new_procedure\r\nas\r\nbegin\r\n  suspend;\r\n"
                                "end\r\n"));
    }

    void recordedCompile() {
        QCOMPARE(recordedProcedureCompile(QStringLiteral("alter procedure p as\nbegin end")),
                 QStringLiteral("set term ^;\r\n\r\nalter procedure p as\r\nbegin end^\r\n\r\n"
                                "set term ;^\r\n\r\ncommit work;\r\n"));
    }

    void head_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("stored");
        QTest::newRow("create") << "CREATE procedure get_total (a integer)" << true << "GET_TOTAL";
        QTest::newRow("alter") << "alter PROCEDURE p as begin end" << true << "P";
        QTest::newRow("quoted name keeps its case")
            << "create procedure \"My \"\"Proc\"\"\" as begin end" << true << "My \"Proc\"";
        QTest::newRow("dollar sign in a bare name")
            << "create procedure srv$get_total(a integer)" << true << "SRV$GET_TOTAL";
        QTest::newRow("not a procedure") << "create trigger t for x" << false << "";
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
        const QString text = QStringLiteral("  CREATE  procedure p\r\nas /* create */ begin end");
        QTest::newRow("existing: only the first word changes")
            << text << true << "  alter  procedure p\r\nas /* create */ begin end";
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
        QTest::newRow("smallint ok") << 7 << 2 << 0 << "12"
                                     << "";
        QTest::newRow("smallint") << 7 << 2 << 0 << "1.5"
                                  << "1.5 is not a valid integer value.";
        QTest::newRow("numeric(4)") << 7 << 2 << -1 << "x"
                                    << "x is not a valid numeric(4, -1) value.";
        QTest::newRow("integer") << 8 << 4 << 0 << "abc"
                                 << "abc is not a valid integer point value.";
        QTest::newRow("integer empty") << 8 << 4 << 0 << ""
                                       << " is not a valid integer point value.";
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
        QTest::newRow("numeric(18) ok") << 16 << 8 << -4 << "12345678901234.5678"
                                        << "";
        QTest::newRow("numeric(18)") << 16 << 8 << -4 << "q"
                                     << "q is not a valid numeric(18, -4) value.";
        QTest::newRow("char fits") << 14 << 10 << 0 << "0123456789"
                                   << "";
        QTest::newRow("char") << 14 << 10 << 0 << "01234567890"
                              << "01234567890 is to long to fit in a parameter of type char(10).";
        QTest::newRow("varchar")
            << 37 << 10 << 0 << "01234567890"
            << "01234567890 is to long to fit in a parameter of type varchar(10).";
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
        QCOMPARE(inputValueError(16, 8, -2, QStringLiteral("12,50"), german), QString());
        QCOMPARE(inputBindValue(16, QStringLiteral("12,50"), german), QVariant("12.50"));
        QCOMPARE(inputBindValue(12, QStringLiteral("2024-01-31"), QLocale::c()),
                 QVariant(QDate(2024, 1, 31)));
        QCOMPARE(inputBindValue(23, QStringLiteral("False"), QLocale::c()), QVariant(false));
        QCOMPARE(inputBindValue(37, QStringLiteral("it's"), QLocale::c()), QVariant("it's"));
    }

    void remembered() {
        const QStringList list = {rememberedEntry(QStringLiteral("A"), QStringLiteral("1")),
                                  rememberedEntry(QStringLiteral("B"), QString())};
        bool found = false;
        QCOMPARE(rememberedValue(list, QStringLiteral("a"), &found), QStringLiteral("1"));
        QVERIFY(found);
        QCOMPARE(rememberedValue(list, QStringLiteral("B"), &found), QString());
        QVERIFY(found);
        rememberedValue(list, QStringLiteral("C"), &found);
        QVERIFY(!found);
    }

    void recordSet() {
        TTextDataSet set;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, set.open());
        try {
            set.open();
        } catch (const std::runtime_error& e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("There are no fields in the Field Roster"));
        }
        set.FieldRoster = parameterRoster();
        bool allow = true;
        set.OnNewRecord = [&allow] { return allow; };
        RoutineInput in{QStringLiteral("V"), QStringLiteral("varchar(10)"), 37, 10, 0};
        fillParameterSet(set, {in, in});
        QCOMPARE(set.recordCount(), 2);
        QCOMPARE(set.fieldText(1, QStringLiteral("match")), QStringLiteral("F"));
        QCOMPARE(set.fieldText(1, QStringLiteral("field_length")), QStringLiteral("10"));
        // A value is cut to the length of its field.
        set.setFieldText(0, QStringLiteral("param_value"), QString(400, QLatin1Char('x')));
        QCOMPARE(set.fieldText(0, QStringLiteral("param_value")).size(), 300);
        QCOMPARE(firstParameterError(set, QLocale::c()),
                 QString(300, QLatin1Char('x')) +
                     QStringLiteral(" is to long to fit in a parameter of type varchar(10)."));
        // Refused insertions add nothing.
        allow = false;
        QVERIFY(!set.append());
        QCOMPARE(set.recordCount(), 2);
        set.close();
        QCOMPARE(set.recordCount(), 0);
    }
};

TARNWELL_TEST_MAIN(TestProcedureText)
#include "tst_proceduretext.moc"
