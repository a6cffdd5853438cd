// Nothing the user typed is lost: history steps undo, drops land where they
// were let go, files keep their encoding, and closing editors with unsaved
// text by Disconnect, Close/Open/New Project or Exit asks first; Cancel stops
// the whole command. Driven through the strip on a real database.
#include "ModalDriver.h"
#include "SqlFormRun.h"
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "core/ExplorerDrag.h"
#include "core/SettingsStore.h"
#include "projects/ProjectController.h"
#include "projects/ProjectStore.h"
#include "projects/TfrmConnect.h"
#include "scripts/TfrmScriptEditor.h"
#include "shell/TfrmTarnwellMain.h"
#include "sqledit/TfrmSQLForm.h"
#include "textedit/EditorSetup.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QTemporaryDir>
#include <memory>

using namespace tarnwell;
using tarnwell::test::executeAndWait;
using tarnwell::test::ModalDriver;
using tarnwell::test::TempDatabase;

namespace {

// The tests compare these questions as whole strings with the message boxes' texts, so a change of
// wording in the program has to be made here as well.
const QString kDisconnectQuestion =
    "This will close your current connection - Are you sure you wish to do this?";
// Close, Open and New Project all expect this one question.
const QString kCloseProjectQuestion =
    "This will close any open connections and close all Editors - Are you sure you wish to do "
    "this?";
const QString kQuitQuestion = "Are you sure you wish to quit Tarnwell?";

// "select 'Müller € café' from rdb$database" in WIN1252.
const QByteArray kWin1252Script("select 'M\xFCller \x80 caf\xE9' from rdb$database");
// The same statement as characters. In WIN1252 ü, € and é take one byte each, and those bytes are
// not valid UTF-8, so a reader that assumes UTF-8 cannot arrive at this text.
const QString kScriptText = QString::fromUtf8("select 'Müller € café' from rdb$database");

// Fills in the connect dialog and calls its OK handler. Any other widget is closed, so that an
// unexpected dialog does not hold up the call that opened it.
ModalDriver::Step login() {
    return [](QWidget* w) {
        auto* dialog = qobject_cast<TfrmConnect*>(w);
        if (!dialog)
            return void(w->close());
        dialog->edUserName->setText("SYSDBA");
        dialog->edPassword->setText("any");
        dialog->btnOKClick();
    };
}

} // namespace

// Every dialog answered as planned; else what was seen.
#define ANSWERED(driver)                                                                           \
    QVERIFY2(                                                                                      \
        (driver).allAnswered(),                                                                    \
        qPrintable(                                                                                \
            QStringList((driver).titles + (driver).messages + (driver).unexpected).join(" | ")))

// Every test function runs between init() and cleanup(), so each one, and each row of a data
// table, starts with its own folder, database and connected strip.
class TestUnsavedWork : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TempDatabase> m_file;
    std::unique_ptr<TfrmTarnwellMain> m_strip;

    // Looks the controller up through the strip on each call, so it may be used only while m_strip
    // exists.
    ProjectController* controller() { return ProjectController::of(m_strip.get()); }

    // Opens an editor and types into it by key events, so the text counts as the user's own work.
    // An empty string sends no key and leaves the editor untouched. The caller does not own the
    // window: a closing command or cleanup() deletes it.
    TfrmSQLForm* openEditor(const QString& typed) {
        auto* w = new TfrmSQLForm();
        // Whatever the form passes to its recorder is dropped.
        w->setRecorder([](const QString&) {});
        // The height leaves free space below a few lines of text, which the drop test needs.
        w->resize(800, 400);
        w->show();
        w->edSQLStatement->setFocus();
        QTest::keyClicks(w->edSQLStatement, typed);
        return w;
    }

private Q_SLOTS:
    void initTestCase() {
        installProjectFeatures();
        EditorSetup::setErrorReporter([](const QString&) {});
    }

    // The order matters: settings are reset before the strip is built, the table exists before the
    // program connects, and the project is written under the name that OpenProject() then asks
    // for.
    void init() {
        test::clearSettings();
        loadSettings();
        // A new folder for each test keeps file names apart. Two tests save to kept.sql, and a
        // file left from the first would bring up an overwrite question that the second has not
        // planned for.
        m_dir = std::make_unique<QTemporaryDir>();
        m_file = std::make_unique<TempDatabase>();
        QVERIFY2(m_file->isValid(), qPrintable(m_file->error()));
        m_file->exec("create table t (id integer)");
        m_strip = std::make_unique<TfrmTarnwellMain>();
        m_strip->show();
        ProjectStore::writeNew("Shop", m_file->connectPath(), "UTF8");
        ModalDriver driver;
        // Answers are queued before the calls that need them, because a modal dialog runs its own
        // event loop and the call returns only after the dialog has closed.
        driver.then(login());
        controller()->OpenProject("Shop");
        controller()->ConnectDatabase();
        ANSWERED(driver);
        QVERIFY(controller()->Connected());
    }

    // Windows go first, while the strip and the database still exist. Deleting a window sends it
    // no close event, so an editor that still holds unsaved text, as after a Cancel, asks nothing
    // here.
    void cleanup() {
        for (TarnwellWindow* w : TarnwellWindow::openWindows())
            delete w;
        m_strip.reset();
        m_file.reset();
        m_dir.reset();
    }

    // ---- history and drops --------------------------------------------------

    void historyReplacesTextAsOneUndoStep() {
        // Executing puts the statement in the history, and Previous1Click() later brings it back
        // over "draft". If the replacement were a deletion and an insertion in two undo steps, the
        // first undo would show an empty editor instead of "draft".
        TfrmSQLForm* w = openEditor("select 1 from rdb$database");
        executeAndWait(w);
        QCOMPARE(w->history().count(), 1);
        w->ClearEditBuffer1Click();
        QTest::keyClicks(w->edSQLStatement, "draft");
        w->Previous1Click();
        QCOMPARE(w->edSQLStatement->text(), QString("select 1 from rdb$database"));
        w->edSQLStatement->undo();
        QCOMPARE(w->edSQLStatement->text(), QString("draft"));
        w->edSQLStatement->redo();
        QCOMPARE(w->edSQLStatement->text(), QString("select 1 from rdb$database"));
    }

    void dropBelowLastLineInsertsAtTheEnd() {
        TfrmSQLForm* w = openEditor("select *");
        QTest::keyClick(w->edSQLStatement, Qt::Key_Return);
        QTest::keyClicks(w->edSQLStatement, "from ");
        // The caret is moved away from the end, so that a drop which inserted at the caret instead
        // of at the mouse would give a different text.
        w->edSQLStatement->setCaretXY(1, 1);
        const QRect viewport = w->edSQLStatement->viewport()->rect();
        ExplorerDrag drag{"T", false, false, 2, {"T"}};
        std::unique_ptr<QMimeData> mime(encodeExplorerDrag(drag));
        // The point lies near the bottom of the viewport, well below the second line. The name
        // therefore goes to the end of the text, and "from " becomes "from T".
        w->dropAt(mime.get(), QPoint(viewport.width() / 2, viewport.bottom() - 4));
        QCOMPARE(w->edSQLStatement->text(), QString("select *\nfrom T"));
        // Right of a line's end: that line's end.
        w->dropAt(mime.get(), QPoint(viewport.right() - 4, 2));
        QCOMPARE(w->edSQLStatement->text(), QString("select *T\nfrom T"));
    }

    // ---- encodings ----------------------------------------------------------

    void win1252FileKeepsItsCharactersAndEncoding() {
        const QString source = m_dir->filePath("win.sql");
        // The file is written as raw bytes, so only the window's own reading decides which
        // encoding it is taken for.
        test::writeFileBytes(source, kWin1252Script);
        TfrmSQLForm* w = openEditor("");
        {
            ModalDriver driver;
            driver.then(ModalDriver::chooseFile(source));
            w->openTextFromFile();
            ANSWERED(driver);
        }
        QCOMPARE(w->edSQLStatement->text(), kScriptText);
        // Loading a file replaces the text but must not count as a change by the user.
        QVERIFY(!w->hasUnsavedText());

        // Saved again: the user keeps WIN1252 (Yes) or takes UTF-8 (No).
        w->edSQLStatement->append(" where 1 = 1");
        const QString kept = m_dir->filePath("kept.sql");
        const QString utf8 = m_dir->filePath("utf8.sql");
        // Yes has to come before No. The No turns the window over to UTF-8, after which a save
        // asks nothing about encodings, so in the other order the second planned answer would find
        // no question.
        for (const auto& [path, answer] :
             {std::pair{kept, QMessageBox::Yes}, std::pair{utf8, QMessageBox::No}}) {
            ModalDriver save;
            save.then(ModalDriver::chooseFile(path)).answer(answer);
            w->saveTextToFile();
            ANSWERED(save);
            // value(0) gives an empty string when no message came, so a missing question fails the
            // check instead of reading past the end of the list.
            QVERIFY2(save.messages.value(0).contains("read as windows-1252"),
                     qPrintable(save.messages.value(0)));
        }
        // The kept file has one byte for each character. The UTF-8 file is four bytes longer: one
        // more for ü, two more for € and one more for é.
        QCOMPARE(test::fileBytes(kept), kWin1252Script + " where 1 = 1");
        QCOMPARE(test::fileBytes(utf8), (kScriptText + " where 1 = 1").toUtf8());

        // Once saved as UTF-8 the text stays UTF-8 without a question.
        {
            ModalDriver again;
            // The file exists since the loop above, which is why one answer is planned. An
            // encoding question on top of it would be left unanswered and fail ANSWERED.
            again.then(ModalDriver::chooseFile(utf8)).answer(QMessageBox::Yes); // overwrite
            w->saveTextToFile();
            ANSWERED(again);
        }

        // A character WIN1252 lacks can only go out as UTF-8.
        TfrmSQLForm* other = openEditor("");
        {
            // A second window reads the source again, because the first one has gone over to UTF-8
            // and would no longer ask.
            ModalDriver driver;
            driver.then(ModalDriver::chooseFile(source));
            other->openTextFromFile();
            ANSWERED(driver);
        }
        other->edSQLStatement->append(QString::fromUtf8(" -- 日本"));
        const QString wide = m_dir->filePath("wide.sql");
        ModalDriver wider;
        wider.then(ModalDriver::chooseFile(wide)).answer(QMessageBox::Yes);
        other->saveTextToFile();
        ANSWERED(wider);
        QVERIFY(wider.messages.value(0).contains("characters that windows-1252 cannot hold"));
        QCOMPARE(test::fileBytes(wide), other->edSQLStatement->text().toUtf8());
    }

    // The script window gets its path when it is built and reads the file itself, so saving needs
    // no file dialog. The planned Yes keeps WIN1252, and the file then differs from its old bytes
    // only by the added semicolon.
    void scriptWindowReadsAndSavesItsEncoding() {
        const QString script = m_dir->filePath("script.sql");
        test::writeFileBytes(script, kWin1252Script);
        auto* w = new TfrmScriptEditor(nullptr, script);
        w->show();
        QCOMPARE(w->edScript->text(), kScriptText);
        w->edScript->append(";");
        ModalDriver driver;
        driver.answer(QMessageBox::Yes);
        QVERIFY(w->saveToFile());
        ANSWERED(driver);
        QCOMPARE(test::fileBytes(script), kWin1252Script + ";");
    }

    // ---- close questions ------------------------------------------------------

    void unsavedEditorAsksOnEveryClosingCommand_data() {
        // Five commands with two answers each make ten rows. The command and the answer travel as
        // int, a type that the data table knows without registration.
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("commandQuestion");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        const struct {
            const char* name;
            Command command;
            QString question;
        } commands[] = {
            {"Disconnect", Command::Disconnect, kDisconnectQuestion},
            {"Close Project", Command::CloseProject, kCloseProjectQuestion},
            {"Open Project", Command::OpenProject, kCloseProjectQuestion},
            {"New Project", Command::NewProject, kCloseProjectQuestion},
            {"Exit", Command::Exit, kQuitQuestion},
        };
        for (const auto& c : commands) {
            QTest::addRow("%s, Cancel", c.name)
                << int(c.command) << c.question << int(QMessageBox::Cancel) << false;
            QTest::addRow("%s, No", c.name)
                << int(c.command) << c.question << int(QMessageBox::No) << true;
        }
    }

    // The command's own question comes first and gets Yes, then the editor's question gets the
    // answer of the row. With Cancel the window, its text, the connection and the strip must be as
    // before; with No the window and the connection are gone.
    void unsavedEditorAsksOnEveryClosingCommand() {
        QFETCH(int, command);
        QFETCH(QString, commandQuestion);
        QFETCH(int, answer);
        QFETCH(bool, closed);
        // The QPointer turns null when the window is deleted, where a plain pointer would dangle.
        QPointer<TfrmSQLForm> w = openEditor("select * from t -- my work");
        ModalDriver driver;
        driver.answer(QMessageBox::Yes).answer(QMessageBox::StandardButton(answer));
        // Open and New Project go on to their own dialogs.
        if (closed &&
            (Command(command) == Command::OpenProject || Command(command) == Command::NewProject))
            driver.then(ModalDriver::rejectDialog());
        m_strip->runCommand(Command(command));
        ANSWERED(driver);
        // Only the first two messages are compared, in their order, since the Open and New Project
        // rows can go on to a further dialog.
        QCOMPARE(driver.messages.mid(0, 2),
                 (QStringList{commandQuestion, "Save changes to SQL Statement?"}));
        if (closed) {
            // The check is repeated while events are processed, so a deletion that is put off to
            // the event loop still counts.
            QTRY_VERIFY(w.isNull());
            QVERIFY(!controller()->Connected());
        } else {
            // Cancel stopped the whole command: connected, text kept.
            QVERIFY(w);
            QCOMPARE(w->edSQLStatement->text(), QString("select * from t -- my work"));
            QVERIFY(controller()->Connected());
            QCOMPARE(m_strip->state(), StripState::Connected);
            QVERIFY(m_strip->isVisible());
        }
    }

    // The answers are used up in order: Yes to the command, Yes to saving, then the file dialog.
    // The second half repeats this but rejects the file dialog, which has to stop the command just
    // as Cancel does.
    void yesSavesBeforeClosing() {
        QPointer<TfrmSQLForm> w = openEditor("select * from t -- keep me");
        const QString path = m_dir->filePath("kept.sql");
        {
            ModalDriver driver;
            driver.answer(QMessageBox::Yes)
                .answer(QMessageBox::Yes)
                .then(ModalDriver::chooseFile(path));
            m_strip->runCommand(Command::Disconnect);
            ANSWERED(driver);
        }
        QTRY_VERIFY(w.isNull());
        QCOMPARE(test::fileBytes(path), QByteArray("select * from t -- keep me"));

        // Cancelling the file dialog keeps the editor and the connection.
        {
            // The first Disconnect ended the connection but left the project open, so connecting
            // again needs only the login.
            ModalDriver connect;
            connect.then(login());
            controller()->ConnectDatabase();
            ANSWERED(connect);
        }
        QPointer<TfrmSQLForm> again = openEditor("more work");
        ModalDriver cancelled;
        cancelled.answer(QMessageBox::Yes)
            .answer(QMessageBox::Yes)
            .then(ModalDriver::rejectDialog());
        m_strip->runCommand(Command::Disconnect);
        ANSWERED(cancelled);
        QVERIFY(again && controller()->Connected());
    }

    // Three editors have nothing to lose: one was executed, one is empty and one was saved to a
    // file. Only the command's question is planned, so a save question from one of them would fail
    // ANSWERED.
    void savedOrExecutedTextDoesNotAsk() {
        QPointer<TfrmSQLForm> executed = openEditor("select * from t");
        executeAndWait(executed);
        QPointer<TfrmSQLForm> empty = openEditor("");
        QPointer<TfrmSQLForm> saved = openEditor("select 2 from rdb$database");
        {
            ModalDriver save;
            save.then(ModalDriver::chooseFile(m_dir->filePath("saved.sql")));
            saved->saveTextToFile();
            ANSWERED(save);
        }
        ModalDriver driver;
        driver.answer(QMessageBox::Yes);
        m_strip->runCommand(Command::Disconnect);
        ANSWERED(driver);
        // Here the whole list is compared, so one message too many fails as well.
        QCOMPARE(driver.messages, QStringList{kDisconnectQuestion});
        QTRY_VERIFY(executed.isNull() && empty.isNull() && saved.isNull());
    }

    // The answers run Yes to the command, No for one draft and Cancel for the other. That No holds
    // only for the command that was stopped: if it were remembered, closing the first window later
    // would drop "first draft" without a word.
    void cancelAtALaterWindowKeepsEveryWindowAsking() {
        QPointer<TfrmSQLForm> first = openEditor("first draft");
        QPointer<TfrmSQLForm> second = openEditor("second draft");
        {
            ModalDriver driver;
            driver.answer(QMessageBox::Yes).answer(QMessageBox::No).answer(QMessageBox::Cancel);
            m_strip->runCommand(Command::Disconnect);
            ANSWERED(driver);
        }
        QVERIFY(first && second && controller()->Connected());
        // The window that said No before the Cancel asks again.
        ModalDriver again;
        again.answer(QMessageBox::Cancel);
        // close() returns false when the window refuses, which is what Cancel must bring about.
        QVERIFY(!first->close());
        ANSWERED(again);
        QCOMPARE(again.messages, QStringList{"Save changes to SQL Statement?"});
    }

    // The text is plain ASCII and the file has its name already, so neither an encoding question
    // nor a file dialog comes up and two answers are enough.
    void scriptWindowAsksWithItsFileName() {
        const QString script = m_dir->filePath("record.sql");
        test::writeFileBytes(script, "-- script\r\n");
        QPointer<TfrmScriptEditor> w = new TfrmScriptEditor(nullptr, script);
        w->show();
        w->edScript->append("select 1 from rdb$database;\r\n");
        ModalDriver driver;
        driver.answer(QMessageBox::Yes).answer(QMessageBox::Yes);
        m_strip->runCommand(Command::CloseProject);
        ANSWERED(driver);
        QCOMPARE(driver.messages,
                 (QStringList{kCloseProjectQuestion, "Save changes to record.sql?"}));
        QTRY_VERIFY(w.isNull());
        // Comparing bytes also shows that the CR LF line ends survive loading, appending and
        // saving.
        QCOMPARE(test::fileBytes(script),
                 QByteArray("-- script\r\nselect 1 from rdb$database;\r\n"));
        // Closing the project goes further than Disconnect: the strip has no project afterwards.
        QCOMPARE(m_strip->state(), StripState::NoProject);
    }
};

// The class with Q_OBJECT stands in a .cpp file, so its moc file has to be included below the
// class definition.
TARNWELL_TEST_MAIN(TestUnsavedWork)
#include "tst_unsavedwork.moc"
