// Script recording through the execute dialog on a real database, the Record
// New / Append commands with their dialogs, and the script window itself.
#include "ConnectedWorkspace.h"
#include "ModalDriver.h"
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "core/SettingsStore.h"
#include "core/Workspace.h"
#include "db/IBDatabase.h"
#include "db/ScriptFile.h"
#include "scripts/ScriptCommands.h"
#include "scripts/TfrmScriptEditor.h"
#include "shell/WindowOperations.h"
#include "sqledit/TfrmCompileSQL.h"
#include "textedit/EditorSetup.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <memory>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

// The line between script entries, 80 characters wide: 76 equal signs and two at each end for the
// comment marks.
const QString rule = "/*" + QString(76, '=') + "*/";

// Gives an empty array for a file that cannot be opened as well as for an empty one, so a test
// that cares about the difference must check that the file exists.
QByteArray contents(const QString& fileName) {
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs the execute dialog modally and presses its OK button. The dialog runs its
// text from a call it queues when shown, before the driver's step is queued, so
// the step finds it done; one that is not is closed at once instead of waited for.
int runCompileDialog(TfrmCompileSQL& dialog) {
    // The step must be queued before exec, which blocks in its own event loop until the dialog is
    // closed.
    ModalDriver driver;
    driver.then([](QWidget* w) {
        auto* compile = qobject_cast<TfrmCompileSQL*>(w);
        if (compile && compile->finished())
            compile->btnOK->click();
        else if (compile)
            compile->done(-1);
    });
    const int result = dialog.exec();
    // Minus one matches neither Accepted (1) nor Rejected (0), so a dialog that was not finished,
    // or a step that never ran, fails the caller's comparison whichever result it expects.
    return driver.allAnswered() ? result : -1;
}

// Carries out pending deleteLater calls at once. Without it a window that was closed but waits for
// its deferred deletion would still exist when a test checks its pointer.
void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Each test gets a new folder, database and connection. Script windows are opened on files in that
// folder, statements are run through the execute dialog, and the tests then compare the script
// file, the window's text and the table.
class TestScriptWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TempDatabase> m_file;
    // Built on the database in m_file, so it is declared after it and released before it.
    std::unique_ptr<ConnectedWorkspace> m_connection;
    std::unique_ptr<QTemporaryDir> m_dir;

    // Writes a script file holding just the standard header and opens a window on it. Recording is
    // started through the button, as a user would do it. The window has no parent and the pointer
    // returned does not own it.
    TfrmScriptEditor* openWindow(const QString& name, bool recording) {
        const QString path = m_dir->filePath(name);
        writeScriptFile(path, scriptHeaderText(m_connection->database()->databaseName(), "SYSDBA",
                                               QDate::currentDate()));
        auto* w = new TfrmScriptEditor(nullptr, path);
        if (recording)
            w->btnRecord->click();
        return w;
    }

private Q_SLOTS:
    void initTestCase() {
        // A missing template file is the editor's business, not these tests'.
        EditorSetup::setErrorReporter([](const QString&) {});
        loadSettings(); // the editor's default look and insert mode
    }

    // Qt Test calls this before each test function. The single row with x = 0 is what the tests
    // update, so a changed x proves that a statement really ran.
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        m_file = std::make_unique<TempDatabase>();
        QVERIFY2(m_file->isValid(), qPrintable(m_file->error()));
        m_file->exec({"create table t (id integer, x integer)", "insert into t values (1, 0)"});
        m_connection = std::make_unique<ConnectedWorkspace>(*m_file);
    }

    // Goes backwards through what init built: the connection first, as it uses the database, and
    // the folder with the script files last.
    void cleanup() {
        m_connection.reset();
        m_file.reset();
        m_dir.reset();
    }

    // One statement run in the dialog must reach both recording windows and leave the stopped one
    // alone. The dialog is not told about any window.
    void executedUpdateRecordedOnceIntoEachRecordingFile() {
        TfrmScriptEditor* a = openWindow("a.sql", true);
        TfrmScriptEditor* b = openWindow("b.sql", true);
        TfrmScriptEditor* stopped = openWindow("stopped.sql", false);
        const QByteArray stoppedBefore = contents(stopped->scriptFileName());

        TfrmCompileSQL dialog(nullptr, "update t set x = 2 where id = 1");
        QCOMPARE(runCompileDialog(dialog), int(QDialog::Accepted));
        QCOMPARE(dialog.statusText(), QString("Compile Completed - No Errors"));
        QCOMPARE(m_file->queryValue("select x from t where id = 1"), QString("2"));

        // The start of an entry's comment. The closing mark is left out because only the date and
        // user part is compared here.
        const QString header =
            "/* Date: " + scriptDateText(QDate::currentDate()) + "   User: SYSDBA";
        // In each file the statement must appear once, after the file's own header. Searching for
        // the tail with a position above 0 proves that the header was kept and the entry appended,
        // not written over it. The ending shows the layout: the comment, a dashed line, the
        // statement with a semicolon added, and the closing rule.
        for (TfrmScriptEditor* w : {a, b}) {
            const QString text = QString::fromUtf8(contents(w->scriptFileName()));
            QCOMPARE(text.count("update t set x = 2 where id = 1"), 1);
            const QString expectedTail = "\r\n" + rule + "\r\n" + header;
            const int at = text.indexOf(expectedTail);
            QVERIFY2(at > 0, qPrintable(text));
            QVERIFY(text.endsWith("*/\r\n/*" + QString(76, '-') +
                                  "*/\r\nupdate t set x = 2 where id = 1;\r\n" + rule + "\r\n"));
            QCOMPARE(w->edScript->text(), text); // reloaded
        }
        QCOMPARE(contents(stopped->scriptFileName()), stoppedBefore);
    }

    void failedStatementIsNotRecorded() {
        TfrmScriptEditor* w = openWindow("a.sql", true);
        const QByteArray before = contents(w->scriptFileName());
        // The table does not exist, so the engine refuses the statement. Its message gives the
        // name in upper case, as unquoted names are folded.
        TfrmCompileSQL dialog(nullptr, "update nosuch set x = 1");
        QCOMPARE(runCompileDialog(dialog), int(QDialog::Rejected));
        QVERIFY2(dialog.statusText().startsWith("Compile Completed - There Were Errors\r\n"),
                 qPrintable(dialog.statusText()));
        QVERIFY2(dialog.statusText().contains("NOSUCH"), qPrintable(dialog.statusText()));
        QVERIFY(!dialog.btnOK->isHidden()); // shown once the text ran
        QCOMPARE(contents(w->scriptFileName()), before);
    }

    // The statement and its recording are two separate outcomes. With the file gone the update is
    // still committed, so the dialog must close as accepted and say No Errors, then add lines that
    // name the file it could not write. Reporting an error here would tempt the user to run the
    // update again.
    void deletedScriptFileReportsRecordingFailureNotStatementFailure() {
        TfrmScriptEditor* w = openWindow("gone.sql", true);
        QVERIFY(QFile::remove(w->scriptFileName()));
        TfrmCompileSQL dialog(nullptr, "update t set x = 5");
        QCOMPARE(runCompileDialog(dialog), int(QDialog::Accepted));
        const QString status = dialog.statusText();
        QVERIFY2(status.startsWith("Compile Completed - No Errors\r\n"), qPrintable(status));
        QVERIFY2(status.contains("executed and committed"), qPrintable(status));
        QVERIFY2(status.contains(w->scriptFileName()), qPrintable(status));
        QVERIFY(!status.contains("There Were Errors"));
        QCOMPARE(m_file->queryValue("select x from t where id = 1"), QString("5"));
        // Recording must not bring the file back, as it would then hold an entry without the
        // script header.
        QVERIFY(!QFile::exists(w->scriptFileName()));
    }

    void recordNewScriptWritesHeaderAndOpensStoppedWindow() {
        const QString path = m_dir->filePath("new.sql");
        ModalDriver driver;
        driver.then(ModalDriver::chooseFile(path));
        // A QPointer turns null if the window is destroyed, so the check below covers a window
        // that was closed at once as well as one not opened.
        QPointer<TfrmScriptEditor> w = RecordNewScript(nullptr);
        QVERIFY(w);
        QCOMPARE(driver.titles, QStringList{"Record New Script"});
        QVERIFY(driver.allAnswered());
        const QString text = QString::fromUtf8(contents(path));
        const QStringList lines = text.split("\r\n");
        // Checked before the lines are read by index, because QStringList::at must not be called
        // with an index out of range.
        QVERIFY(lines.size() >= 11);
        QCOMPARE(lines.at(0), rule);
        // The padding brings the line to the 80 characters of the rule: 16 of text, 62 blanks and
        // the 2 of the closing mark. The Creator line works out the same way, as 15 + 30 + 33 + 2.
        QCOMPARE(lines.at(1), "/*   Script File" + QString(62, ' ') + "*/");
        QCOMPARE(lines.at(4),
                 "/*   Creator : " + QString("SYSDBA").leftJustified(30) + QString(33, ' ') + "*/");
        QCOMPARE(lines.at(7),
                 "connect '" + m_connection->database()->databaseName() + "' user 'SYSDBA';");
        QCOMPARE(lines.at(9), rule);
        QCOMPARE(lines.size(), 12); // eleven lines, each ended by CR LF
        QVERIFY(!w->isRecording());
        QCOMPARE(w->lblRecording->text(), QString("Stop"));
        QCOMPARE(w->edScript->text(), text);
        QCOMPARE(w->windowTitle(), "Script Editor - [" + path + "]");
    }

    // Both questions can end the command. The first comes from an open script window, the second
    // from choosing a file that exists. Answering No must open no window and leave the chosen file
    // as it was.
    void openScriptIsAskedAboutAndExistingFileBeforeOverwrite() {
        TfrmScriptEditor* open = openWindow("open.sql", true);
        const QString existing = m_dir->filePath("existing.sql");
        writeScriptFile(existing, "keep me");

        {
            ModalDriver driver;
            // Three dialogs in the order they appear: the open script question, the file dialog
            // and the overwrite question. The file dialog has no message text, so two messages are
            // expected for three steps.
            driver.answer(QMessageBox::Yes)
                .then(ModalDriver::chooseFile(existing))
                .answer(QMessageBox::No);
            QVERIFY(!RecordNewScript(nullptr));
            QVERIFY(driver.allAnswered());
            QCOMPARE(driver.messages,
                     (QStringList{"The script \"" + open->scriptFileName() +
                                      "\" is currently open and being recorded to. Are you sure "
                                      "you want to record a new script?",
                                  "The script \"" + existing + "\" is exists. Overwrite?"}));
            QCOMPARE(contents(existing), QByteArray("keep me"));
        }

        // With recording stopped the window still counts as open, but the question loses its words
        // about being recorded to. Only one answer is queued, as No must end the command before a
        // file dialog appears.
        open->btnStop->click();
        ModalDriver no;
        no.answer(QMessageBox::No);
        QVERIFY(!AppendToExistingScript(nullptr));
        QVERIFY(no.allAnswered());
        QCOMPARE(no.messages, QStringList{"The script \"" + open->scriptFileName() +
                                          "\" is currently open. Are you sure you want to record "
                                          "a new script?"});
    }

    // Appending opens the window on the file as it stands: no header is added and recording is not
    // started, so the bytes stay the same until a statement is recorded.
    void appendToExistingScriptOpensWithoutWriting() {
        const QString existing = m_dir->filePath("existing.sql");
        writeScriptFile(existing, "-- old\r\n");
        QPointer<TfrmScriptEditor> w;
        {
            ModalDriver driver;
            driver.then(ModalDriver::chooseFile(existing));
            w = AppendToExistingScript(nullptr);
            QVERIFY(w);
            QCOMPARE(driver.titles, QStringList{"Append to Existing Script..."});
            QVERIFY(driver.allAnswered());
        }
        QCOMPARE(contents(existing), QByteArray("-- old\r\n"));
        QVERIFY(!w->isRecording());

        // A file that does not exist opens no window and shows the file error.
        {
            ModalDriver missing;
            // The window opened above is still there, so its question comes first. The file dialog
            // follows, and then the error box for the file that cannot be read.
            missing
                .answer(QMessageBox::Yes) // the open window question
                .then(ModalDriver::chooseFile(m_dir->filePath("missing.sql")))
                .answer(QMessageBox::Ok);
            const int before = TarnwellWindow::openWindows(WindowKind::ScriptEditor).size();
            QVERIFY(!AppendToExistingScript(nullptr));
            QVERIFY(missing.allAnswered());
            QCOMPARE(missing.messages.size(), 2);
            // Index 1 is the error box, since the file dialog adds no message. It does add a
            // title, which is why index 1 among the titles is the file dialog.
            QVERIFY2(missing.messages.at(1).contains("missing.sql"),
                     qPrintable(missing.messages.at(1)));
            QCOMPARE(TarnwellWindow::openWindows(WindowKind::ScriptEditor).size(), before);
            QCOMPARE(missing.titles.at(1), QString("Append to Existing Script..."));
        }

        // The next Record New Script dialog has its own title again.
        ModalDriver next;
        next.answer(QMessageBox::Yes).then(ModalDriver::rejectDialog());
        QVERIFY(!RecordNewScript(nullptr));
        QVERIFY(next.allAnswered());
        // The value call gives an empty string if there was no second dialog, so the comparison
        // fails cleanly where at would stop the program.
        QCOMPARE(next.titles.value(1), QString("Record New Script"));
    }

    void labelBlinksOnlyWhileRecording() {
        TfrmScriptEditor* w = openWindow("blink.sql", false);
        QCOMPARE(w->lblRecording->text(), QString("Stop"));
        QCOMPARE(w->lblRecording->palette().color(QPalette::WindowText), QColor(Qt::red));
        QVERIFY(!w->tmrRecord->isActive());
        QCOMPARE(w->tmrRecord->interval(), 550);

        w->btnRecord->click();
        QVERIFY(w->isRecording());
        QVERIFY(w->tmrRecord->isActive());
        QCOMPARE(w->lblRecording->palette().color(QPalette::WindowText), QColor(0, 255, 0));
        QStringList seen;
        for (int i = 0; i < 4; ++i) {
            // Fires the timer's signal by hand, so four blinks need no wait of 4 x 550 ms. The
            // label shows its word when recording starts, and the first tick therefore blanks it.
            QMetaObject::invokeMethod(w->tmrRecord, "timeout");
            seen << w->lblRecording->text();
        }
        QCOMPARE(seen, (QStringList{"", "Record", "", "Record"}));

        w->btnStop->click();
        QVERIFY(!w->isRecording());
        QVERIFY(!w->tmrRecord->isActive());
        // A tick that comes after Stop must not blank the label or bring the recording word back.
        QMetaObject::invokeMethod(w->tmrRecord, "timeout");
        QCOMPARE(w->lblRecording->text(), QString("Stop"));
    }

    // Recording writes to the file and then reloads the editor from it. Text typed but not saved
    // is therefore lost, and the editor counts as unmodified afterwards.
    void recordingReloadsAndDropsUnsavedEdits() {
        TfrmScriptEditor* w = openWindow("edits.sql", true);
        w->edScript->append("unsaved edit");
        TfrmCompileSQL dialog(nullptr, "update t set x = 3");
        QCOMPARE(runCompileDialog(dialog), int(QDialog::Accepted));
        QVERIFY(!w->edScript->text().contains("unsaved edit"));
        QVERIFY(w->edScript->text().contains("update t set x = 3"));
        QVERIFY(!w->edScript->isModified());

        // Save To File writes the editor text back to the same file.
        w->edScript->append("-- saved\r\n");
        w->saveToFile();
        QVERIFY(QString::fromUtf8(contents(w->scriptFileName())).endsWith("-- saved\r\n"));
    }

    void windowMenuItemAndGeometry() {
        TfrmScriptEditor* w = openWindow("geometry.sql", false);
        QCOMPARE(w->helpContext(), 72);
        QCOMPARE(w->pgMacro->tabText(0), QString("Edit View"));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The division comes first and drops the remainder: a height of 1000 gives 333 * 2 = 666.
        // QRect::right is left + width - 1, so the window is expected to reach the last column of
        // the screen.
        QCOMPARE(w->geometry().top(), screen.height() / 3 * 2);
        QCOMPARE(w->geometry().left(), screen.width() / 4 + 4);
        QCOMPARE(w->geometry().right(), screen.width() - 1);
        QStringList menus;
        for (QMenu* m : w->mergedMenus())
            menus << m->title();
        QCOMPARE(menus, (QStringList{"&File", "&Edit", "&View"}));
    }

    void closedOnDisconnect() {
        // The window is watched, not owned. Closing the connection's windows leaves the deletion
        // to the event queue, which is why the queue is flushed before the pointer is checked.
        QPointer<TfrmScriptEditor> w = openWindow("close.sql", true);
        closeConnectionWindows();
        flushDeletes();
        QVERIFY(w.isNull());
    }

    // Two statements recorded into a shown window; TARNWELL_SCREENSHOT saves a picture of it.
    void twoRecordedStatementsShown() {
        TfrmScriptEditor* w = openWindow("shown.sql", true);
        w->show();
        for (const QString sql :
             {"update t set x = 7 where id = 1", "insert into t (id, x) values (2, 9)"}) {
            TfrmCompileSQL dialog(nullptr, sql);
            QCOMPARE(runCompileDialog(dialog), int(QDialog::Accepted));
        }
        // Three from the header plus two entries of two rules each make 7.
        QCOMPARE(w->edScript->text().count(rule), 7); // header 3, two per entry
        QCOMPARE(w->edScript->text().count("   User: SYSDBA"), 2);
        const QString picture = qEnvironmentVariable("TARNWELL_SCREENSHOT");
        // The variable is normally unset, and the test then ends without writing a picture.
        if (!picture.isEmpty()) {
            QCoreApplication::sendPostedEvents(); // layouts and updates still queued
            w->grab().save(picture);
        }
    }
};

TARNWELL_TEST_MAIN(TestScriptWindow)
#include "tst_scriptwindow.moc"
