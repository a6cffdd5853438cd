// The extract dialog driven as a user would: defaults, the overwrite question, a run
// with progress, the outcome boxes.
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "core/DataPaths.h"

#include "db/ConnectionWorker.h"
#include "db/IBDatabase.h"
#include "db/Job.h"
#include "extract/MetaExtractDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <future>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

// Answers the next message boxes with the given buttons, recording their texts.
// Never asserts: a failed check here would leave the box open.
struct BoxAnswerer {
    // Texts of the answered boxes, oldest first. A test that queues one answer records at most one
    // text, because polling stops once the answers are used up.
    QStringList texts;
    // Buttons to press, taken from the front, one a box. The list also keeps the polling alive: a
    // box expected without a queued answer is not waited for, so queue as many answers as boxes.
    QList<QMessageBox::StandardButton> answers;

    // Must be called before the click that opens a box: a modal box blocks that click until it is
    // closed, and its nested event loop is what fires this timer. The lambda captures this, so the
    // struct has to stay alive while polling goes on.
    void arm() {
        QTimer::singleShot(50, [this] { poll(); });
    }
    // One step of the polling. With the answers {Yes, Ok} the first box gets Yes, the timer starts
    // again, the second box gets Ok, and the empty list then ends the loop.
    void poll() {
        // The cast gives null both when nothing modal is open and when the modal widget is not a
        // message box; either way the answer is kept for later.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (!answers.isEmpty())
                QTimer::singleShot(50, [this] { poll(); });
            return;
        }
        texts << box->text();
        const QMessageBox::StandardButton answer =
            answers.isEmpty() ? QMessageBox::Ok : answers.takeFirst();
        // button() returns null when the box does not offer the queued button. There is nothing to
        // click then, so the box is asked to close and the test goes on to its own comparisons.
        if (QAbstractButton* b = box->button(answer))
            b->click();
        else
            box->close();
        if (!answers.isEmpty())
            QTimer::singleShot(50, [this] { poll(); });
    }
};

// A file that cannot be opened reads as an empty string, so a missing script shows up as a failed
// comparison. The file is opened without text translation, which keeps the \r\n pairs the tests
// look for.
QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// Each slot builds its own dialog, and its own database and folder where it needs them, so the
// tests share no state. Those that run an extract arm a BoxAnswerer, click OK and wait for
// isRunning() to turn false before they look at the result.
class TestMetaExtractDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaults() {
        TfrmMetaExtract dialog(nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Metadata Extract"));
        QCOMPARE(dialog.lstTypes->count(), 9);
        QCOMPARE(dialog.lstTypes->item(7)->text(), QStringLiteral("User Defined Functions"));
        QCOMPARE(dialog.lstTypes->item(8)->text(), QStringLiteral("Privileges"));
        // Without a database there is no character set to preselect; leftOutValuesAreNamed covers
        // the connected case, where the connection's UTF8 is shown.
        QCOMPARE(dialog.cbCharSet->currentText(), QString());
        for (int i = 0; i < dialog.lstTypes->count(); ++i)
            QCOMPARE(dialog.lstTypes->item(i)->checkState(), Qt::Checked);
        for (QCheckBox* c :
             {dialog.chkTableData, dialog.chkDrops, dialog.chkCreateDB, dialog.chkIncludePassword})
            QVERIFY(!c->isChecked());
        // The user's documents folder (or home), never the program's data folder.
        const QFileInfo output(dialog.edFileName->text());
        QCOMPARE(output.fileName(), QStringLiteral("extract.sql"));
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // writableLocation can name a folder that does not exist, so the expected place depends on
        // the machine running the test.
        QCOMPARE(output.absolutePath(),
                 QFileInfo(documents).isDir() ? documents : QDir::homePath());
        QVERIFY(output.absolutePath() != QFileInfo(dataDir()).absoluteFilePath());
        // isHidden is asked rather than isVisible because this dialog is never shown, and then
        // isVisible would be false for its children whatever their own state.
        QVERIFY(dialog.lblExtract->isHidden());
        QVERIFY(dialog.pbExtract->isHidden());
        QSignalSpy help(&dialog, &TfrmMetaExtract::helpRequested);
        dialog.btnHelp->click();
        QCOMPARE(help.count(), 1);
        QCOMPARE(help.at(0).at(0).toInt(), 58);
    }

    // The dialog has no database here, yet the overwrite question still appears and the result
    // stays 0, so the question comes before the connection is needed.
    void answeringNoKeepsTheDialogAndTheFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.sql"));
        {
            // The enclosing scope closes the file, which writes its text to disk before the dialog
            // looks at the path.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("keep me");
        }
        TfrmMetaExtract dialog(nullptr);
        dialog.edFileName->setText(path);
        // Moved away from its default, which is off, so that the check at the end can tell a kept
        // option from a reset one.
        dialog.chkCreateDB->setChecked(true);
        dialog.show();
        BoxAnswerer answerer;
        answerer.answers = {QMessageBox::No};
        answerer.arm();
        dialog.btnOK->click();
        QVERIFY(QTest::qWaitFor([&] { return !dialog.isRunning(); }, 120000));
        QCOMPARE(answerer.texts,
                 QStringList{QStringLiteral("The file \"") + path +
                             QStringLiteral("\" exists. Do you wish to overwrite?")});
        // A result of 0 is also QDialog::Rejected, so it is the visibility that shows the dialog
        // was not closed.
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), 0);
        QVERIFY(dialog.chkCreateDB->isChecked());
        QCOMPARE(readAll(path), QStringLiteral("keep me"));
    }

    void runWritesTheFileAndReports_data() {
        QTest::addColumn<bool>("allTypes");
        QTest::addColumn<bool>("password");
        QTest::newRow("every type") << true << false;
        QTest::newRow("no type, with password") << false << true;
    }

    void runWritesTheFileAndReports() {
        QFETCH(bool, allTypes);
        QFETCH(bool, password);
        TempDatabase source(QStringLiteral("dialog.fdb"));
        QVERIFY2(source.isValid(), qPrintable(source.error()));
        // Firebird stores unquoted names in upper case, which is why the script is searched for
        // ITEMS and G_ITEMS.
        source.exec({"create table items (id integer not null primary key, name varchar(20))",
                     "create generator g_items"});
        IBDatabase db;
        db.setDatabaseName(source.filePath());
        db.setUsername(QStringLiteral("SYSDBA"));
        // The quote is there for the escaping: pw'1 has to appear as 'pw''1' in the connect line.
        db.setPassword(QStringLiteral("pw'1"));
        db.connect();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.sql"));

        TfrmMetaExtract dialog(&db);
        dialog.edFileName->setText(path);
        dialog.chkIncludePassword->setChecked(password);
        if (!allTypes)
            for (int i = 0; i < dialog.lstTypes->count(); ++i)
                dialog.lstTypes->item(i)->setCheckState(Qt::Unchecked);
        dialog.show();
        QStringList progress;
        BoxAnswerer answerer;
        answerer.answers = {QMessageBox::Ok};
        answerer.arm();
        dialog.btnOK->click();
        // What the label is given, as it is given: the run's reports come queued.
        auto* job = dialog.findChild<Job*>();
        QVERIFY(job);
        // A text is recorded only if the visible label shows it at that moment, so the list proves
        // that the report reached the user. Qt calls slots in the order of connection, so one
        // connected by the dialog during the click runs before this one.
        connect(job, &Job::progress, &dialog, [&](const QString& text) {
            if (dialog.lblExtract->isVisible() && dialog.lblExtract->text() == text)
                progress << text;
        });
        QVERIFY(QTest::qWaitFor([&] { return !dialog.isRunning(); }, 120000));

        QCOMPARE(answerer.texts,
                 QStringList{QStringLiteral("Metadata Extract completed successfully.")});
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.isEnabled());
        QVERIFY(dialog.lblExtract->isHidden());
        QVERIFY(dialog.pbExtract->isHidden());
        const QString text = readAll(path);
        QVERIFY(text.startsWith(QStringLiteral("/*====")));
        // The closing semicolon and line break belong to the expected text, so in the row without
        // a password any clause after the user would break the match.
        const QString connectLine =
            QStringLiteral("connect '") + source.filePath() + QStringLiteral("' user 'SYSDBA'") +
            (password ? QStringLiteral(" password 'pw''1'") : QString()) + QStringLiteral(";\r\n");
        QVERIFY2(text.contains(connectLine), qPrintable(text));
        QCOMPARE(text.contains(QStringLiteral("create table ITEMS(")), allTypes);
        QCOMPARE(text.contains(QStringLiteral("create generator G_ITEMS;")), allTypes);
        if (allTypes)
            QVERIFY2(progress.contains(QStringLiteral("Extracting Object \"ITEMS\"...")),
                     qPrintable(progress.join('|')));
    }

    // Cancel while the script is written: the earlier file stays as it was, no temporary
    // file is left, the dialog stays open for another run, which then replaces the file.
    void cancelKeepsTheEarlierFile() {
        TempDatabase source(QStringLiteral("cancel.fdb"));
        QVERIFY2(source.isValid(), qPrintable(source.error()));
        QStringList ddl;
        for (int i = 0; i < 5; ++i)
            ddl << QStringLiteral("create table t%1 (id integer)").arg(i);
        source.exec(ddl);
        IBDatabase db;
        db.setDatabaseName(source.filePath());
        db.setUsername(QStringLiteral("SYSDBA"));
        db.connect();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.sql"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("keep me");
        }
        TfrmMetaExtract dialog(&db);
        dialog.edFileName->setText(path);
        dialog.show();
        // The connection's worker is held while the run is started and Cancel is
        // clicked, so the run meets the cancel at its first report.
        std::promise<void> release;
        // This job occupies the worker, so the run started below waits behind it. If a check fails
        // before set_value, leaving the function destroys the promise, which also makes the future
        // ready. The promise is declared after db and therefore goes first, so the gate opens
        // before db is torn down.
        db.worker().post([gate = release.get_future().share()] { gate.wait(); });
        BoxAnswerer answerer;
        answerer.answers = {QMessageBox::Yes};
        answerer.arm();
        dialog.btnOK->click();
        QVERIFY(dialog.isRunning());
        QVERIFY(!dialog.btnOK->isEnabled());
        // Cancel is a request and not an immediate stop: the run still counts as running until the
        // worker gets to it, which the next check confirms.
        dialog.btnCancel->click();
        QVERIFY(dialog.isRunning());
        release.set_value();
        QVERIFY(QTest::qWaitFor([&] { return !dialog.isRunning(); }, 120000));
        QCOMPARE(answerer.texts.size(), 1); // the overwrite question, no outcome box
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), 0);
        QCOMPARE(dialog.lblExtract->text(), QStringLiteral("Metadata Extract cancelled."));
        QVERIFY(dialog.btnOK->isEnabled());
        QCOMPARE(readAll(path), QStringLiteral("keep me"));
        // The whole folder is listed, so a temporary file beside the target is caught whatever its
        // name.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"old.sql"});

        // A second answerer is needed because the first stopped polling when its single answer was
        // used. This run meets two boxes, the overwrite question and then the outcome.
        BoxAnswerer again;
        again.answers = {QMessageBox::Yes, QMessageBox::Ok};
        again.arm();
        dialog.btnOK->click();
        QVERIFY(QTest::qWaitFor([&] { return !dialog.isRunning(); }, 120000));
        QCOMPARE(again.texts.constLast(),
                 QStringLiteral("Metadata Extract completed successfully."));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(readAll(path).contains(QStringLiteral("create table T4")));
    }

    // A long blob value in a table without a key cannot be completed by updates: the
    // script and the dialog's status name it.
    void leftOutValuesAreNamed() {
        TempDatabase source(QStringLiteral("leftout.fdb"));
        QVERIFY2(source.isValid(), qPrintable(source.error()));
        // The second value is 8000 letters plus one, 8001 characters, while the first fits in one
        // statement. The table has no key on purpose, so the long value has no row address for
        // later updates.
        source.exec({"create table nokey (id integer, body blob sub_type 1)",
                     "insert into nokey values (1, 'short')",
                     "insert into nokey values (2, lpad('', 8000, 'a') || 'b')"});
        IBDatabase db;
        db.setDatabaseName(source.filePath());
        db.setUsername(QStringLiteral("SYSDBA"));
        db.setCharSet(QStringLiteral("UTF8"));
        db.connect();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rows.sql"));
        TfrmMetaExtract dialog(&db);
        QCOMPARE(dialog.cbCharSet->currentText(), QStringLiteral("UTF8"));
        dialog.edFileName->setText(path);
        dialog.chkTableData->setChecked(true);
        dialog.show();
        BoxAnswerer answerer;
        answerer.answers = {QMessageBox::Ok};
        answerer.arm();
        dialog.btnOK->click();
        QVERIFY(QTest::qWaitFor([&] { return !dialog.isRunning(); }, 120000));
        const QString status = QStringLiteral("Left out of the data (1): NOKEY.BODY in row 2.");
        // The run still counts as completed; the left out value is added to the success text after
        // a blank line.
        QCOMPARE(answerer.texts,
                 QStringList{QStringLiteral("Metadata Extract completed successfully.\r\n\r\n") +
                             status});
        // After a run with nothing left out the label is hidden again, but here it stays to show
        // the status.
        QVERIFY(!dialog.lblExtract->isHidden());
        QCOMPARE(dialog.lblExtract->text(), status);
        const QString text = readAll(path);
        // Row 2 is kept with NULL in place of the value, and the note stands directly before its
        // insert.
        QVERIFY2(text.contains(QStringLiteral(
                     "insert into NOKEY(ID, BODY) values (1, 'short');\r\n"
                     "/*Value of NOKEY.BODY in row 2 left out: too long for one statement, and "
                     "the table has no primary or unique key*/\r\n"
                     "insert into NOKEY(ID, BODY) values (2, NULL);\r\n")),
                 qPrintable(text.left(3000)));
    }

    void notConnectedIsReportedAndTheDialogCloses() {
        IBDatabase db;
        QTemporaryDir dir;
        TfrmMetaExtract dialog(&db);
        dialog.edFileName->setText(dir.filePath(QStringLiteral("none.sql")));
        dialog.show();
        BoxAnswerer answerer;
        answerer.answers = {QMessageBox::Ok};
        answerer.arm();
        dialog.btnOK->click();
        QVERIFY(QTest::qWaitFor([&] { return !dialog.isRunning(); }, 120000));
        QCOMPARE(answerer.texts, QStringList{QStringLiteral("Database not connected")});
        // The dialog closes with Accepted just as after a successful run, so the box text is what
        // tells the two apart.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.isEnabled());
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("none.sql"))));
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so its moc output is included here, after
// the definition it refers to.
TARNWELL_TEST_MAIN(TestMetaExtractDialog)
#include "tst_metaextractdialog.moc"
