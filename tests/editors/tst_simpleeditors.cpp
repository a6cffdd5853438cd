// The exception, generator and UDF editors and the domain dialog on a real
// database: what they read, what they compile and record, their questions.
#include "ConnectedWorkspace.h"
#include "EditorTestKit.h"
#include "ModalDriver.h"
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "core/EditorOpeners.h"
#include "editors/EditorsFeature.h"
#include "editors/FunctionSourceEditor.h"
#include "editors/TfrmDomains.h"
#include "editors/TfrmExceptions.h"
#include "editors/TfrmGenerators.h"
#include "editors/TfrmUDF.h"
#include "editors/TfrmUDFAddInput.h"
#include "shell/TfrmTarnwellMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

// The objects the tests start from, run in this order: G_42 must exist before its value can be
// set. The names and the values old, 42, 20 and (15,2) are repeated in the tests' expectations, so
// a change here has to be made there too.
const QStringList kSchema = {
    QStringLiteral("create exception E_OLD 'old'"),
    QStringLiteral("create sequence G_42"),
    QStringLiteral("set generator G_42 to 42"),
    QStringLiteral("create function F_PSQL (a integer) returns integer as begin return a + 1; "
                   "end"),
    QStringLiteral("create domain D_VC as varchar(20)"),
    QStringLiteral("create domain D_NUM as numeric(15,2)"),
    QStringLiteral("create domain D_BLOB as blob sub_type 1"),
};

// A step that answers the compile dialog and keeps its status.
ModalDriver::Step compileDone(QString* status) {
    // The status is read before OK is pressed, since pressing it ends the dialog. It is written
    // through the pointer, so the caller's string must live until the step has run; for another
    // kind of window it is left as it was.
    return [status](QWidget* w) {
        if (auto* b = qobject_cast<BusyDialog*>(w))
            *status = b->statusText();
        pressOkWhenDone()(w);
    };
}

// A step that fills the input parameter dialog (a catalogue mechanism) and
// presses OK.
ModalDriver::Step parameter(const QString& type, int mechanism) {
    return [type, mechanism](QWidget* w) {
        if (auto* d = qobject_cast<TfrmUDFAddInput*>(w)) {
            d->edParameter->setText(type);
            // The mechanism is the catalogue's number and not a position in the list: 1 selects
            // "by reference", which is the first entry of this dialog.
            selectMechanism(d->cmbRtnType, mechanism);
            d->accept();
        }
    };
}

// Runs the editor's Compile, answering the boxes the compile raises and then
// pressing OK of the finished compile dialog (its status into status). The
// driver starts inside the dialog's loop, so it first meets those boxes, not
// the dialog before its work began. Returns the box texts seen, or
// "<unanswered>".
QStringList compile(ObjectEditor& editor,
                    std::initializer_list<QMessageBox::StandardButton> answers, QString* status) {
    // The timer belongs to guard. If Compile returns without ever entering an event loop, the
    // timer is still pending; guard's end cancels it, so the lambda cannot run later with
    // references to locals that are gone.
    QObject guard;
    std::unique_ptr<ModalDriver> driver;
    // A list of its own, copied into the lambda, because an initializer_list does not own its
    // elements.
    const QList<QMessageBox::StandardButton> buttons(answers);
    QTimer::singleShot(0, &guard, [&driver, buttons, status] {
        driver = std::make_unique<ModalDriver>();
        for (auto b : buttons)
            driver->answer(b);
        // Queued after the answers, so the finished dialog comes last. The order of the steps must
        // be the order in which the windows appear.
        driver->then(compileDone(status));
    });
    // Does not return until the compile dialog has been closed; the timer and the driver do their
    // work inside this call.
    editor.Compile1Click();
    // A null driver means no event loop ran, as when nothing was opened at all. The marker text
    // keeps that apart from an empty list, which tests use to show that a compile asked no
    // questions.
    if (!driver || !driver->allAnswered())
        return {QStringLiteral("<unanswered>")};
    return driver->messages;
}

} // namespace

// Each test, and each row of a data-driven one, gets a fresh database with kSchema and a workspace
// connected to it. A test fills the editor's public widgets, calls its click handlers, and then
// compares three things: the boxes raised, the catalogue as read by value(), and the recorded
// script. Modal windows block the caller, so a ModalDriver with its answers has to exist before
// the call that opens them.
class TestSimpleEditors : public QObject {
    Q_OBJECT
    std::unique_ptr<TempDatabase> m_file;
    std::unique_ptr<ConnectedWorkspace> m_connection;

    // Asks the database and not the editor, so a test sees what was really stored, whatever the
    // widgets show. Numbers come back as text and are compared as text.
    QString value(const QString& sql) const { return m_file->queryValue(sql); }

private Q_SLOTS:
    void initTestCase() { installObjectEditorFeatures(); }
    void init() {
        clearSettings();
        m_file = std::make_unique<TempDatabase>();
        // If no database can be made, init ends here with the reason, and Qt Test does not run the
        // test function, which would have no connection to work on.
        QVERIFY2(m_file->isValid(), qPrintable(m_file->error()));
        m_file->exec(kSchema);
        m_connection = std::make_unique<ConnectedWorkspace>(*m_file);
    }
    void cleanup() {
        // The workspace was made from the database, so it has to go first; the other way round it
        // would still be connected to a database already taken down.
        m_connection.reset();
        m_file.reset();
    }

    // --- exceptions ---------------------------------------------------------------

    void exceptionMessageRoundTrips() {
        RecordingScript script;
        TfrmTarnwellMain strip;
        // Holds a single apostrophe, a doubled one and double quotes. In SQL each apostrophe is
        // doubled, so '' becomes '''' in the script, and the catalogue must give back the text
        // exactly as typed.
        const QString message = "it's \"quoted\" '' twice";
        {
            TfrmExceptions w("");
            QCOMPARE(w.windowTitle(), QString("Exceptions - [new_exception]"));
            QCOMPARE(w.WindowMenuItem()->text(), QString("&1 Exception - []"));
            // Typed in small letters and without quotes, the name is raised to capitals: the
            // question, the title and the catalogue all have E_QUOTE.
            w.edExceptionName->setText("e_quote");
            w.edExceptionText->setText(message);
            QString status;
            QCOMPARE(compile(w, {QMessageBox::Yes}, &status),
                     QStringList({"The Exception Name has changed. Compiling this exception will "
                                  "create a new exception with the name \"E_QUOTE\". Are you "
                                  "sure you wish to do this?"}));
            QCOMPARE(status, QString("Compile Completed - No Errors"));
            QCOMPARE(w.ObjectName, QString("E_QUOTE"));
            QCOMPARE(w.windowTitle(), QString("Exception - [E_QUOTE]"));
            QCOMPARE(w.WindowMenuItem()->text(), QString("&1 Exception - [E_QUOTE]"));
            QVERIFY(!w.NewObject && !w.DefinitionChanged);
        }
        QCOMPARE(value("select rdb$message from rdb$exceptions where rdb$exception_name = "
                       "'E_QUOTE'"),
                 message);
        QVERIFY(script.text().contains("create exception E_QUOTE 'it''s \"quoted\" '''' twice';"));
        // Opened afresh, the editor reads the message from the catalogue. Filling its fields while
        // loading must not count as a change, or closing it would ask about saving.
        TfrmExceptions again("E_QUOTE");
        QCOMPARE(again.edExceptionText->text(), message);
        QVERIFY(!again.DefinitionChanged);
    }

    void exceptionDefaultNameAsksBoth() {
        TfrmExceptions refused("");
        refused.edExceptionText->setText("m");
        QString status;
        // The name field is untouched, yet the question about a changed name still comes first,
        // because a new exception has no stored name to match. value(1) picks the second question
        // and gives an empty text, not a crash, if there was just one.
        QCOMPARE(compile(refused, {QMessageBox::Yes, QMessageBox::No}, &status).value(1),
                 QString("The Exception name is still the default. Are you sure you wish to use "
                         "the default name?"));
        QCOMPARE(status, QString("Compile Aborted by User"));
        // After No the editor still counts as new and nothing is stored, so the user can correct
        // the name and compile again.
        QVERIFY(refused.NewObject);
        QCOMPARE(value("select count(*) from rdb$exceptions where rdb$exception_name = "
                       "'NEW_EXCEPTION'"),
                 QString("0"));

        TfrmExceptions accepted("");
        accepted.edExceptionText->setText("m");
        QCOMPARE(compile(accepted, {QMessageBox::Yes, QMessageBox::Yes}, &status).size(), 2);
        QCOMPARE(status, QString("Compile Completed - No Errors"));
        QCOMPARE(value("select count(*) from rdb$exceptions where rdb$exception_name = "
                       "'NEW_EXCEPTION'"),
                 QString("1"));
    }

    void exceptionAlteredWithoutQuestions() {
        RecordingScript script;
        TfrmExceptions w("E_OLD");
        QCOMPARE(w.edExceptionText->text(), QString("old"));
        w.edExceptionText->setText("new");
        QString status;
        // The name is that of the exception opened, so neither question applies and an alter is
        // run in place of a create.
        QCOMPARE(compile(w, {}, &status), QStringList());
        QCOMPARE(status, QString("Compile Completed - No Errors"));
        QCOMPARE(value("select rdb$message from rdb$exceptions where rdb$exception_name = "
                       "'E_OLD'"),
                 QString("new"));
        QVERIFY(script.text().contains("alter exception E_OLD 'new';"));

        // Missing fields are refused before anything runs.
        w.edExceptionText->clear();
        // A plain driver is enough here: the check comes before the compile dialog opens, so the
        // single window to expect is the message box.
        ModalDriver refused;
        refused.answer(QMessageBox::Ok);
        w.Compile1Click();
        QVERIFY(refused.allAnswered());
        QCOMPARE(refused.messages, QStringList({"Exception must have a message."}));
    }

    void exceptionTypingAsksBeforeClose() {
        auto* w = new TfrmExceptions("E_OLD");
        w->show();
        // Sent as key presses, the way a user would change the text, so the editor itself has to
        // notice the edit.
        QTest::keyClicks(w->edExceptionText, "x");
        ModalDriver driver;
        driver.answer(QMessageBox::No);
        // Answering No keeps the editor open, so close() reports false and the object is still
        // there for the test to delete.
        QVERIFY(!w->close());
        QVERIFY(driver.allAnswered());
        QCOMPARE(driver.messages, QStringList({"Exit without saving changes?"}));
        delete w;
    }

    // --- generators ----------------------------------------------------------------

    void generatorValueShownAndReset() {
        RecordingScript script;
        {
            // This first editor is closed and not edited, which shows that reading the value 42
            // into the field does not mark the generator as changed.
            auto* w = new TfrmGenerators("G_42");
            w->show();
            QCOMPARE(w->udGenerator->text(), QString("42"));
            QCOMPARE(w->windowTitle(), QString("Generators - [G_42]"));
            ModalDriver none;
            QVERIFY(w->close()); // unchanged: no question
            QVERIFY(none.allAnswered());
        }
        TfrmGenerators w("G_42");
        w.show();
        // The menu's actions are enabled or disabled when it is about to show. The test never
        // opens it, so it sends the signal itself; otherwise the states read below would be out of
        // date.
        Q_EMIT w.mnuObject->aboutToShow();
        QVERIFY(!w.commandAction(EditorCommand::Compile)->isEnabled());
        QVERIFY(w.mnuResetValue->isEnabled());
        // With the whole text selected the key replaces it, giving 0; without that the 0 would be
        // added to the 42 already there.
        w.udGenerator->selectAll();
        QTest::keyClicks(w.udGenerator, "0");
        QVERIFY(w.DefinitionChanged);
        ModalDriver driver;
        driver.answer(QMessageBox::Yes);
        w.ResetValue1Click();
        QVERIFY(driver.allAnswered());
        QCOMPARE(driver.messages,
                 QStringList({"Are you sure that you wish set the Generator \"G_42\" to the "
                              "value 0?"}));
        // gen_id with a step of 0 reads the generator without moving it, so the check does not
        // disturb what it checks.
        QCOMPARE(value("select gen_id(G_42, 0) from rdb$database"), QString("0"));
        QVERIFY(!w.DefinitionChanged);
        QVERIFY(script.text().contains("set generator G_42 to 0;"));
    }

    void generatorCreated() {
        RecordingScript script;
        TfrmGenerators w("");
        QCOMPARE(w.windowTitle(), QString("Generators - [new_generator]"));
        // A generator that does not exist yet has no value to set, so at first just the name can
        // be edited. Compile and Reset Value are the other way round from those of an existing
        // generator, and swap once it is created.
        QVERIFY(!w.udGenerator->isEnabled());
        QVERIFY(!w.edGeneratorName->isReadOnly());
        Q_EMIT w.mnuObject->aboutToShow();
        QVERIFY(w.commandAction(EditorCommand::Compile)->isEnabled());
        QVERIFY(!w.mnuResetValue->isEnabled());
        w.edGeneratorName->setText("gen_new");
        QString status;
        // Unlike a new exception, a new generator is created without a question about its name.
        QCOMPARE(compile(w, {}, &status), QStringList());
        QCOMPARE(status, QString("Compile Completed - No Errors"));
        QCOMPARE(w.ObjectName, QString("GEN_NEW"));
        QCOMPARE(w.windowTitle(), QString("Generators - [GEN_NEW]"));
        QVERIFY(!w.NewObject);
        QCOMPARE(value("select count(*) from rdb$generators where rdb$generator_name = "
                       "'GEN_NEW'"),
                 QString("1"));
        QVERIFY(script.text().contains("create sequence GEN_NEW"));
        // Sent again because the states from the first time were worked out while the generator
        // was still new.
        Q_EMIT w.mnuObject->aboutToShow();
        QVERIFY(!w.commandAction(EditorCommand::Compile)->isEnabled());
        // Created, it is an existing generator: its name no longer edits, its value does.
        QVERIFY(w.edGeneratorName->isReadOnly());
        QVERIFY(w.udGenerator->isEnabled());
    }

    // Reset Value sets only a 64-bit whole number, and refuses anything else
    // with the reason before asking; an existing generator's name does not edit.
    void generatorResetValueChecked_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal"); // "": asked and set
        // This column also steers the test: with a text, one OK box is expected and the generator
        // keeps its 42; empty, the question is answered with Yes and the value is set.
        QTest::addColumn<QString>("stored");
        const QString range = " is outside the range of a generator (-9223372036854775808 to "
                              "9223372036854775807).";
        QTest::newRow("empty") << ""
                               << "Enter the value to set the generator to."
                               << "42";
        QTest::newRow("blanks only") << "   "
                                     << "Enter the value to set the generator to."
                                     << "42";
        // These two rows lie just outside the signed 64-bit range and still consist of digits
        // alone, so they must get the range message and not the one about whole numbers. The last
        // two rows are the limits themselves and are accepted.
        QTest::newRow("one above the largest") << "9223372036854775808"
                                               << "\"9223372036854775808\"" + range << "42";
        QTest::newRow("one below the smallest") << "-9223372036854775809"
                                                << "\"-9223372036854775809\"" + range << "42";
        QTest::newRow("letters") << "12a"
                                 << "\"12a\" is not a whole number."
                                 << "42";
        QTest::newRow("fraction") << "1.5"
                                  << "\"1.5\" is not a whole number."
                                  << "42";
        // Blanks around the number are dropped before it is read: " 5 " asks about the value 5 and
        // stores 5. Blanks alone count as empty.
        QTest::newRow("blanks around") << " 5 "
                                       << ""
                                       << "5";
        QTest::newRow("smallest") << "-9223372036854775808"
                                  << ""
                                  << "-9223372036854775808";
        QTest::newRow("largest") << "9223372036854775807"
                                 << ""
                                 << "9223372036854775807";
    }

    void generatorResetValueChecked() {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(QString, stored);
        TfrmGenerators w("G_42");
        QVERIFY(w.edGeneratorName->isReadOnly());
        w.udGenerator->setText(typed);
        ModalDriver driver;
        // The refusal has an OK button and the question a Yes, so the driver must know beforehand
        // which of the two is coming.
        driver.answer(refusal.isEmpty() ? QMessageBox::Yes : QMessageBox::Ok);
        w.ResetValue1Click();
        QVERIFY(driver.allAnswered());
        // The question is built from stored, not from typed, so it must show the number that will
        // be set. Exactly one box is expected in either case: a refusal is not followed by the
        // question.
        QCOMPARE(driver.messages,
                 QStringList(refusal.isEmpty() ? "Are you sure that you wish set the Generator "
                                                 "\"G_42\" to the value " +
                                                     stored + "?"
                                               : refusal));
        QCOMPARE(value("select gen_id(G_42, 0) from rdb$database"), stored);
    }

    // --- external functions --------------------------------------------------------------

    void udfDeclaredThenRedeclared() {
        RecordingScript script;
        TfrmTarnwellMain strip;
        TfrmUDF w("");
        QCOMPARE(w.windowTitle(), QString("User Defined Function - [new_udf]"));
        QCOMPARE(w.WindowMenuItem()->text(), QString("&1 UDF - [new_udf]"));
        w.edUDFName->setText("SUBSTR");
        w.edEntryPoint->setText("fn_substr");
        w.edLibraryName->setText("ib_udf");
        w.edRtnParam->setText("cstring(80)");
        // Position 1 in the function's own list is "by reference"; position 0 is "by value", which
        // the list of an input does not have.
        w.cmbRtnType->setCurrentIndex(1);
        {
            ModalDriver driver;
            // Each click below opens one dialog and uses up one step, so the inputs are added in
            // the order the steps are written.
            driver.then(parameter("CSTRING(80)", 1))
                .then(parameter("smallint", 1))
                .then(parameter("smallint", 1));
            for (int i = 0; i < 3; ++i)
                w.AddInputParameter1Click();
            QVERIFY(driver.allAnswered());
        }
        // The type was typed in capitals and is listed in small letters, the same form the
        // recorded declaration has.
        QCOMPARE(w.lvUDFParams->topLevelItem(0)->text(0), QString("cstring(80)"));
        QCOMPARE(w.lvUDFParams->topLevelItem(0)->text(1), QString("by reference"));
        QString status;
        QCOMPARE(compile(w, {}, &status), QStringList());
        QCOMPARE(status, QString("Compile Completed - No Errors"));
        QCOMPARE(w.WindowMenuItem()->text(), QString("&1 User Defined Function - [SUBSTR]"));
        QVERIFY(!w.NewObject);
        // By reference is what Firebird takes when no mechanism is given, so the declaration
        // leaves it out for the inputs and the result alike.
        QVERIFY(script.text().contains("declare external function SUBSTR cstring(80), smallint, "
                                       "smallint returns cstring(80) entry_point 'fn_substr' "
                                       "module_name 'ib_udf';"));

        // A declaration the server refuses leaves the old one in place.
        {
            ModalDriver driver;
            // The editor accepts the text as a type and it is the server that rejects it, which is
            // what this step needs: a compile that fails after it has begun.
            driver.then(parameter("integer by nonsense", 1));
            w.AddInputParameter1Click();
            QVERIFY(driver.allAnswered());
        }
        // Changed together with the bad input so that the catalogue can tell the two declarations
        // apart: fn_substr still there means the old one survived.
        w.edEntryPoint->setText("fn_other");
        QCOMPARE(compile(w, {}, &status), QStringList());
        // Just the beginning is compared, since the server's own message follows it.
        QVERIFY2(status.startsWith("Compile Completed - There Were Errors\r\n"),
                 qPrintable(status));
        QCOMPARE(value("select trim(rdb$entrypoint) from rdb$functions where rdb$function_name = "
                       "'SUBSTR'"),
                 QString("fn_substr"));
        // The catalogue keeps the result as an argument too, so the old declaration has four rows:
        // one for the result and three for the inputs.
        QCOMPARE(value("select count(*) from rdb$function_arguments where rdb$function_name = "
                       "'SUBSTR'"),
                 QString("4"));

        // One the server takes replaces it, recorded as a drop and a declaration.
        w.lvUDFParams->setCurrentItem(w.lvUDFParams->topLevelItem(3));
        {
            ModalDriver driver;
            driver.answer(QMessageBox::Yes);
            w.RemoveInputParameter1Click();
            QVERIFY(driver.allAnswered());
        }
        // The fourth input, the rejected one, has been removed, so the three good ones go to the
        // server with fn_other. An external function is changed by dropping and declaring it
        // again, which is why the failed attempt above had to leave the old one whole.
        QCOMPARE(compile(w, {}, &status), QStringList());
        QCOMPARE(status, QString("Compile Completed - No Errors"));
        QCOMPARE(value("select trim(rdb$entrypoint) from rdb$functions where rdb$function_name = "
                       "'SUBSTR'"),
                 QString("fn_other"));
        const QString recorded = script.text();
        // The drop must come before the last declaration or the script could not be replayed.
        // indexOf gives -1 for a missing text, which would pass as "before", so the drop is also
        // looked for by itself.
        QVERIFY2(recorded.indexOf("drop external function SUBSTR;") <
                         recorded.lastIndexOf("entry_point 'fn_other'") &&
                     recorded.contains("drop external function SUBSTR;"),
                 qPrintable(recorded));

        // Read back as declared.
        TfrmUDF again("SUBSTR");
        QCOMPARE(again.edEntryPoint->text(), QString("fn_other"));
        QCOMPARE(again.edLibraryName->text(), QString("ib_udf"));
        QCOMPARE(again.edRtnParam->text(), QString("cstring(80)"));
        QCOMPARE(again.cmbRtnType->currentText(), QString("by reference"));
        QCOMPARE(again.lvUDFParams->topLevelItemCount(), 3);
        QCOMPARE(again.lvUDFParams->topLevelItem(2)->text(0), QString("smallint"));
        QCOMPARE(again.lvUDFParams->topLevelItem(2)->text(1), QString("by reference"));
    }

    // Compiling an external function unchanged declares it as it was: every
    // mechanism Firebird takes, a result through an argument, and its description.
    void udfRecompiledUnchanged_data() {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QString>("returns");
        QTest::addColumn<QString>("shownReturn");     // the Returns field and its mechanism
        QTest::addColumn<QStringList>("shownInputs"); // each input's mechanism
        // Freeing applies to the result alone and is shown as part of its mechanism. The inputs
        // name no mechanism and are read back as by reference.
        QTest::newRow("result freed by the server")
            << "cstring(80), smallint, smallint"
            << "cstring(80) free_it"
            << "cstring(80) by reference, free_it"
            << QStringList{"by reference", "by reference", "by reference"};
        QTest::newRow("inputs by descriptor and null")
            << "integer by descriptor, integer null, integer by scalar_array"
            << "integer by value"
            << "integer by value" << QStringList{"by descriptor", "null", "by scalar_array"};
        QTest::newRow("result by reference")
            << "double precision"
            << "double precision"
            << "double precision by reference" << QStringList{"by reference"};
        QTest::newRow("result by descriptor")
            << "integer by descriptor"
            << "integer by descriptor"
            << "integer by descriptor" << QStringList{"by descriptor"};
        QTest::newRow("result by descriptor, freed")
            << ""
            << "varchar(10) by descriptor free_it"
            << "varchar(10) by descriptor, free_it" << QStringList{};
        // "returns parameter 2" declares no type for the result: it comes back through the second
        // input. The field then shows the words themselves, and there is no mechanism to choose.
        QTest::newRow("result through an argument")
            << "integer, cstring(10)"
            << "parameter 2"
            << "parameter 2" << QStringList{"by reference", "by reference"};
        // One input is declared, but the server passes a blob result as a further argument. The
        // editor therefore shows two inputs and "parameter 2", and declaring that again must lead
        // to the same catalogue rows.
        QTest::newRow("blob result")
            << "blob"
            << "blob"
            << "parameter 2" << QStringList{"by reference", "by reference"};
    }

    void udfRecompiledUnchanged() {
        QFETCH(QString, arguments);
        QFETCH(QString, returns);
        QFETCH(QString, shownReturn);
        QFETCH(QStringList, shownInputs);
        // The function is just declared and never called. The description contains an apostrophe,
        // so it has to be quoted properly when it is written back after the function is declared
        // again.
        m_file->exec({"declare external function F_UDF " + arguments + " returns " + returns +
                          " entry_point 'IB_UDF_abs' module_name 'ib_udf'",
                      "comment on external function F_UDF is 'Kept, it''s said'"});
        // The declaration as the catalogue holds it: result argument, each
        // argument's position, mechanism and type, and the description.
        const QString declaration =
            "select f.rdb$return_argument || '|' || (select list(a.rdb$argument_position || ':' "
            "|| a.rdb$mechanism || ':' || a.rdb$field_type || ':' || "
            "coalesce(a.rdb$character_length, 0), ' ') from (select * from "
            "rdb$function_arguments x where x.rdb$function_name = f.rdb$function_name and "
            "x.rdb$package_name is null order by x.rdb$argument_position) a) || '|' || "
            "trim(f.rdb$entrypoint) || '|' || trim(f.rdb$module_name) || '|' || "
            "coalesce(f.rdb$description, '<none>') from rdb$functions f where "
            "f.rdb$function_name = 'F_UDF' and f.rdb$package_name is null";
        const QString before = value(declaration);
        // Makes sure the query found the function. Were it to return nothing, before and after
        // would both be empty and the final comparison would pass without proving anything.
        QVERIFY(before.endsWith("|Kept, it's said"));

        TfrmUDF w("F_UDF");
        // The mechanism is added just when its box is enabled. For a result through an argument it
        // is disabled, and whatever it shows has no meaning.
        QCOMPARE(w.edRtnParam->text() +
                     (w.cmbRtnType->isEnabled() ? " " + w.cmbRtnType->currentText() : QString()),
                 shownReturn);
        QStringList inputs;
        for (int i = 0; i < w.lvUDFParams->topLevelItemCount(); ++i)
            inputs << w.lvUDFParams->topLevelItem(i)->text(1);
        QCOMPARE(inputs, shownInputs);
        QVERIFY(!w.DefinitionChanged);
        QString status;
        // Compile runs although nothing was changed. It drops and declares the function, so
        // anything the editor did not read, such as the description, would be lost here.
        QCOMPARE(compile(w, {}, &status), QStringList());
        QCOMPARE(status, QString("Compile Completed - No Errors"));
        QCOMPARE(value(declaration), before);
    }

    // An input is offered only the mechanisms Firebird takes for one: never by value.
    void udfInputMechanismsOffered() {
        TfrmUDFAddInput input;
        QStringList offered;
        for (int i = 0; i < input.cmbRtnType->count(); ++i)
            offered << input.cmbRtnType->itemText(i);
        QCOMPARE(offered,
                 QStringList({"by reference", "by descriptor", "by scalar_array", "null"}));
        QCOMPARE(input.cmbRtnType->currentText(), QString("by reference"));
        // The function's own list describes its result: it has by value and two entries with
        // free_it, but neither scalar_array nor null. Tests that select by position rely on this
        // order.
        TfrmUDF w("");
        offered.clear();
        for (int i = 0; i < w.cmbRtnType->count(); ++i)
            offered << w.cmbRtnType->itemText(i);
        QCOMPARE(offered, QStringList({"by value", "by reference", "by descriptor",
                                       "by reference, free_it", "by descriptor, free_it"}));
    }

    void udfRequiredFields() {
        TfrmUDF w("");
        w.edEntryPoint->setText("e");
        ModalDriver driver;
        // Both answers are queued for two separate compiles, each stopping at the first field it
        // misses.
        driver.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        w.edUDFName->clear();
        // Name, library and return parameter are all empty now, and just the name is reported. On
        // the second compile the name, entry point and library are filled in, so the missing
        // return parameter comes up.
        w.Compile1Click();
        w.edUDFName->setText("F");
        w.edLibraryName->setText("m");
        w.Compile1Click();
        QVERIFY(driver.allAnswered());
        QCOMPARE(driver.messages, QStringList({"The UDF must have a name.",
                                               "The UDF must have a Return Parameter."}));
    }

    void psqlFunctionOpensReadOnly() {
        // The opener looks at what kind of function it is: one written in PSQL gets the source
        // editor and not the form for external functions. The pointer owns the editor, which is
        // never shown.
        std::unique_ptr<ObjectEditor> w(openFunctionEditor("F_PSQL"));
        QVERIFY(w);
        QVERIFY(!qobject_cast<TfrmUDF*>(w.get()));
        QVERIFY(qobject_cast<FunctionSourceEditor*>(w.get()));
        QVERIFY(w->edSource->isReadOnly());
        // Either form of the header is accepted, rebuilt with capitals or as it was typed. The
        // body is checked separately and must be the original text.
        QVERIFY2(w->edSource->text().startsWith("create function F_PSQL (A INTEGER)") ||
                     w->edSource->text().startsWith("create function f_psql"),
                 qPrintable(w->edSource->text()));
        QVERIFY(w->edSource->text().contains("return a + 1;"));
        Q_EMIT w->mnuObject->aboutToShow();
        QVERIFY(!w->commandAction(EditorCommand::Compile)->isEnabled());
        ModalDriver none;
        w->Compile1Click(); // nothing to compile, nothing asked
        QVERIFY(none.allAnswered());

        // A name that is not in the database gives no editor at all, so callers have to test the
        // result.
        std::unique_ptr<ObjectEditor> unknown(openFunctionEditor("NO_SUCH"));
        QVERIFY(!unknown);
    }

    // --- domains ------------------------------------------------------------------------

    void domainCreated() {
        RecordingScript script;
        TfrmDomains d("");
        QCOMPARE(d.windowTitle(), QString("Properties for [new_domain]"));
        QVERIFY(!d.btnPrint->isEnabled());
        d.edColumn->setText("D_AMOUNT");
        d.edDoco->setPlainText("money's worth");
        // The 9 and 2 are precision and scale, which the script then has as NUMERIC(9, 2).
        d.setChoice({ftNumeric, 1, 9, 2});
        d.edColDefault->setText("0");
        d.chkColNotNull->setChecked(true);
        d.edColCheck->setText("VALUE >= 0");
        {
            ModalDriver none;
            // Accepting the dialog is what creates the domain. With all fields in order it asks
            // nothing, and its result becomes Accepted.
            d.accept();
            QVERIFY(none.allAnswered());
        }
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // A numeric of up to nine digits is kept as a 4-byte integer, so the type is 8 with
        // precision 9 and scale -2; the 1 is the not null flag. The default was typed as 0 and the
        // check without its keyword, and the stored sources contain the words the dialog put
        // around them.
        QCOMPARE(value("select rdb$field_type || ',' || rdb$field_precision || ',' || "
                       "rdb$field_scale || ',' || rdb$null_flag || ',' || rdb$default_source || "
                       "',' || rdb$validation_source || ',' || rdb$description from rdb$fields "
                       "where rdb$field_name = 'D_AMOUNT'"),
                 QString("8,9,-2,1,default 0,check (VALUE >= 0),money's worth"));
        QVERIFY(script.text().contains("create domain D_AMOUNT as NUMERIC(9, 2) default 0 not "
                                       "null check (VALUE >= 0)"));
        QVERIFY(script.text().contains("COMMENT ON DOMAIN D_AMOUNT IS 'money''s worth'"));

        TfrmDomains empty("");
        // The name is cleared first, so that the refusal is about an empty name. The dialog must
        // not end as Accepted, since its caller would take the domain for created.
        empty.edColumn->clear();
        ModalDriver refused;
        refused.answer(QMessageBox::Ok);
        empty.accept();
        QVERIFY(refused.allAnswered());
        QCOMPARE(refused.messages, QStringList({"The new domain must have a name."}));
        QVERIFY(empty.result() != QDialog::Accepted);
    }

    void domainChangedThroughDdl() {
        RecordingScript script;
        {
            TfrmDomains d("D_VC");
            QCOMPARE(d.windowTitle(), QString("Properties for [D_VC]"));
            QVERIFY(d.edColumn->isReadOnly());
            QCOMPARE(d.cmbDataType->currentText(), QString("VARCHAR"));
            QCOMPARE(d.edLength->value(), 20);
            d.edLength->setValue(40);
            d.chkColNotNull->setChecked(true);
            d.edDoco->setPlainText("wider");
            d.accept();
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        // Length, not null and description are three separate changes made by one accept, and all
        // of them must have arrived: 37 is varchar, now with 40 characters.
        QCOMPARE(value("select rdb$field_type || ',' || rdb$character_length || ',' || "
                       "rdb$null_flag || ',' || rdb$description from rdb$fields where "
                       "rdb$field_name = 'D_VC'"),
                 QString("37,40,1,wider"));
        {
            TfrmDomains d("D_NUM");
            QCOMPARE(d.cmbDataType->currentText(), QString("NUMERIC"));
            QCOMPARE(d.edPrecision->value(), 15);
            QCOMPARE(d.edScale->value(), 2);
            // Precisions from 10 to 18 share the 8-byte storage, so going from 15 to 18 leaves the
            // type at 16 and the scale at -2, and just the precision moves.
            d.edPrecision->setValue(18);
            d.accept();
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        QCOMPARE(value("select rdb$field_type || ',' || rdb$field_precision || ',' || "
                       "rdb$field_scale from rdb$fields where rdb$field_name = 'D_NUM'"),
                 QString("16,18,-2"));
        QVERIFY(script.text().contains("alter domain D_NUM type NUMERIC(18, 2)"));
        // Not null is set by a statement of its own, apart from the change of type.
        QVERIFY(script.text().contains("alter domain D_VC set not null"));
    }

    // A new length keeps the domain's collation (and so what its columns'
    // keys and comparisons mean); the Collation page shows it. Firebird 3 gives
    // an altered domain its character set's default, so the dialog borrows that
    // default for the change: afterwards, and after a refused change too, a
    // type without COLLATE on the same connection gets the set's true default.
    void domainLengthChangeKeepsCollation_data() {
        QTest::addColumn<QStringList>("schema");
        QTest::addColumn<QString>("charSet");
        QTest::addColumn<QString>("collation"); // as the Collation page shows it
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("case insensitive")
            << QStringList{"create domain D_TEXT varchar(10) character set UTF8 collate "
                           "UNICODE_CI"}
            << "UTF8"
            << "UNICODE_CI" << 20 << true;
        QTest::newRow("the set's default") << QStringList{"create domain D_TEXT varchar(10) "
                                                          "character set UTF8"}
                                           << "UTF8"
                                           << "UTF8" << 20 << true;
        // The domain uses WIN1252's own collation while the set's default is now PXW_INTL. A
        // change of length that fell back to the default would switch the domain to PXW_INTL. The
        // default itself must still be PXW_INTL afterwards, although the dialog borrows it for the
        // change.
        QTest::newRow("the set's own under another default")
            << QStringList{"alter character set WIN1252 set default collation PXW_INTL",
                           "create domain D_TEXT char(10) character set WIN1252 collate WIN1252"}
            << "WIN1252"
            << "WIN1252" << 30 << true;
        // A column of T_TEXT uses the domain and the length goes from 10 down to 5, which the
        // server refuses. The borrowed default must be given back on this path as well.
        QTest::newRow("shortened: refused, nothing changed")
            << QStringList{"create domain D_TEXT varchar(10) character set UTF8 collate "
                           "UNICODE_CI",
                           "create table T_TEXT (a D_TEXT)"}
            << "UTF8"
            << "UNICODE_CI" << 5 << false;
    }

    void domainLengthChangeKeepsCollation() {
        QFETCH(QStringList, schema);
        QFETCH(QString, charSet);
        QFETCH(QString, collation);
        QFETCH(int, length);
        QFETCH(bool, accepted);
        m_file->exec(schema);
        const QString stored = "select rdb$collation_id || ',' || rdb$character_length from "
                               "rdb$fields where rdb$field_name = '%1'";
        const QString setDefault = "select trim(rdb$default_collate_name) from "
                                   "rdb$character_sets where rdb$character_set_name = '" +
                                   charSet + "'";
        // The collation is remembered by its id, the part before the comma, and read before the
        // dialog opens, so the comparison afterwards is with the domain's own earlier state.
        const QString collationId = value(stored.arg("D_TEXT")).section(',', 0, 0);
        const QString defaultBefore = value(setDefault);
        {
            TfrmDomains d("D_TEXT");
            QCOMPARE(d.cmbCharSet->currentText(), charSet);
            QCOMPARE(d.cmbCollation->currentText(), collation);
            // For an existing domain, character set and collation are shown but cannot be changed,
            // so the dialog's length is the single thing this test alters.
            QVERIFY(!d.cmbCharSet->isEnabled() && !d.cmbCollation->isEnabled());
            d.edLength->setValue(length);
            ModalDriver driver;
            // The box is expected just when the server refuses. An accepted change must go through
            // without one.
            if (!accepted)
                driver.answer(QMessageBox::Ok);
            d.accept();
            QVERIFY(driver.allAnswered());
            QCOMPARE(d.result() == QDialog::Accepted, accepted);
        }
        // The schemas all declare a length of 10, which is what must remain after a refusal; the
        // collation must be the old one in either case.
        QCOMPARE(value(stored.arg("D_TEXT")),
                 collationId + ',' + QString::number(accepted ? length : 10));
        QCOMPARE(value(setDefault), defaultBefore);
        // Uses the workspace's connection on purpose: the catalogue may show the right default
        // again while this connection still works with the borrowed one, and a domain created here
        // without COLLATE would reveal that.
        IBDataSet after(m_connection->database());
        after.setSQL("create domain D_AFTER varchar(5) character set " + charSet);
        after.execute();
        // Collation ids are numbered within each character set, so the join needs both ids; by
        // collation id alone it would also match collations of other sets.
        QCOMPARE(value("select c.rdb$collation_name from rdb$fields f join rdb$collations c on "
                       "c.rdb$character_set_id = f.rdb$character_set_id and c.rdb$collation_id = "
                       "f.rdb$collation_id where f.rdb$field_name = 'D_AFTER'")
                     .trimmed(),
                 defaultBefore);
    }

    void domainBlobChangeRefused() {
        TfrmDomains d("D_BLOB");
        QCOMPARE(d.cmbDataType->currentText(), QString("BLOB"));
        // The type list is in the order of the ft constants, so a constant serves as its position.
        d.cmbDataType->setCurrentIndex(ftInteger);
        ModalDriver driver;
        driver.answer(QMessageBox::Ok);
        d.accept();
        QVERIFY(driver.allAnswered());
        QCOMPARE(driver.messages, QStringList({"Interbase does not allow data types to be "
                                               "changed to or from a blob."}));
        QVERIFY(d.result() != QDialog::Accepted);
        // The refusal comes before anything is altered: 261 is still the type code of a blob.
        QCOMPARE(value("select rdb$field_type from rdb$fields where rdb$field_name = 'D_BLOB'"),
                 QString("261"));
    }

    // --- the explorer's openers ---------------------------------------------------------

    void openedThroughTheExplorersOpeners() {
        // The editors open as windows of their own and the call returns at once, so each is then
        // looked for among the top-level windows.
        QVERIFY(newObjectEditor(ObjectKind::Exception));
        QVERIFY(topLevel<TfrmExceptions>() && topLevel<TfrmExceptions>()->NewObject);
        QVERIFY(openObjectEditor(ObjectKind::Generator, "G_42"));
        QCOMPARE(topLevel<TfrmGenerators>()->udGenerator->text(), QString("42"));
        QVERIFY(openObjectEditor(ObjectKind::Function, "F_PSQL"));
        QVERIFY(topLevel<FunctionSourceEditor>());
        // Must stand before the next step, which opens a TfrmUDF itself; after it this check could
        // no longer tell which call had made one.
        QVERIFY(!topLevel<TfrmUDF>());
        QVERIFY(newObjectEditor(ObjectKind::Function));
        QVERIFY(topLevel<TfrmUDF>());
        // A domain opens in a modal dialog, so the call does not return until the dialog is
        // closed. The driver, set up beforehand, rejects it, and the opener still reports success.
        ModalDriver driver;
        driver.then([](QWidget* w) {
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
        });
        QVERIFY(openObjectEditor(ObjectKind::Domain, "D_VC"));
        QVERIFY(driver.allAnswered());
        QCOMPARE(driver.titles, QStringList({"Properties for [D_VC]"}));
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<ObjectEditor*>(w))
                w->deleteLater();
        // deleteLater waits for an event loop, which the test is not running, so the deletions are
        // carried out here. Otherwise the editors would outlive the test and still be around when
        // cleanup takes their connection away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The moc include has to stay below the class, since the generated code needs its full
// declaration.
TARNWELL_TEST_MAIN(TestSimpleEditors)
#include "tst_simpleeditors.moc"
