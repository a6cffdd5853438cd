// The server going away under the program: a private server of the test's own is
// killed before and during statements and fetches, then started again. Each fault
// shows the server's own reason once, keeps what was already shown, moves the strip
// to the disconnected state with Connect enabled, and Connect works again.
#include "EngineActivity.h"
#include "ModalDriver.h"
#include "PrivateServer.h"
#include "SqlFormRun.h"
#include "TestEnvironment.h"
#include "core/SettingsStore.h"
#include "db/IBDataSet.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"
#include "db/ResultSetModel.h"
#include "db/ScriptRecorder.h"
#include "projects/ProjectController.h"
#include "projects/ProjectStore.h"
#include "projects/TfrmConnect.h"
#include "shell/Commands.h"
#include "shell/TarnwellWindow.h"
#include "shell/TfrmTarnwellMain.h"
#include "sqledit/TfrmSQLForm.h"
#include "textedit/EditorSetup.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <memory>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

// Makes a driver step that fills in the connect dialog and presses OK. If some other dialog comes
// up, it is closed, so the test goes on to its checks instead of waiting in that dialog.
ModalDriver::Step login(const QString& password) {
    return [password](QWidget* w) {
        auto* dialog = qobject_cast<TfrmConnect*>(w);
        if (!dialog)
            return void(w->close());
        dialog->edUserName->setText("SYSDBA");
        dialog->edPassword->setText(password);
        dialog->btnOKClick();
    };
}

// The error rows of the editor's result list.
QStringList errorTexts(const TfrmSQLForm* w) {
    QStringList out;
    for (int i = 0; i < w->lstResults->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = w->lstResults->topLevelItem(i);
        // Role value 0 marks an error row. toInt() also gives 0 when an item has no such data, so
        // a row added without it counts as an error here.
        if (item->data(0, Qt::UserRole).toInt() == 0)
            out << item->text(0);
    }
    return out;
}

// The wording depends on what the client was doing when the connection broke, so a test accepts
// any of the three.
bool isNetworkError(const QString& text) {
    return text.contains("Error writing data to the connection") ||
           text.contains("Error reading data from the connection") ||
           text.contains("Unable to complete network request");
}

// A recording script window as the recorder sees it, writing to a real file.
class RecordingScript : public ScriptTarget {
public:
    // Reports itself as recording from the start. The reload, start and stop calls do nothing, so
    // the file changes only through what is recorded into it.
    explicit RecordingScript(QString file) : m_file(std::move(file)) {}
    QString scriptFileName() const override { return m_file; }
    bool isRecording() const override { return true; }
    void reloadScript() override {}
    void startRecording() override {}
    void stopRecording() override {}

private:
    QString m_file;
};

} // namespace

// Each test function and data row gets its own server, database, strip and connection from init(),
// because the tests kill the server or damage the database file. A test therefore starts connected
// to the project "Faults" and may leave the server dead.
class TestServerFaults : public QObject {
    Q_OBJECT

    std::unique_ptr<PrivateServer> m_server;
    // Declared after the server, so it is destroyed before it, the same order that cleanup() uses.
    std::unique_ptr<TfrmTarnwellMain> m_strip;
    QString m_database;

    // Looked up on each call, since init() builds a new strip and a stored pointer would go stale.
    ProjectController* controller() { return ProjectController::of(m_strip.get()); }
    // The login step is queued first because ConnectDatabase() opens the dialog and waits for it.
    // The result is true only if the dialog was answered and the connection stands. Messages are
    // printed as warnings, since the caller sees no more than false.
    bool connectProject() {
        ModalDriver driver;
        driver.then(login(TestServer::sysdbaPassword()));
        controller()->ConnectDatabase();
        if (!driver.messages.isEmpty())
            qWarning("%s", qPrintable(driver.messages.join('\n')));
        return driver.allAnswered() && controller()->Connected();
    }
    // The caller does not delete the window; cleanup() deletes whatever is still open.
    TfrmSQLForm* openEditor() {
        auto* w = new TfrmSQLForm();
        w->show();
        return w;
    }
    // Returns once the statement has finished, so results and error rows can be checked straight
    // away.
    void execute(TfrmSQLForm* w, const QString& text) {
        w->edSQLStatement->setText(text);
        executeAndWait(w);
    }
    // Whether the server executes a statement of another connection to the
    // database, as its monitoring tables show on a connection of their own.
    bool statementExecuting() {
        // Firebird keeps a monitoring snapshot for the length of a transaction, so a new
        // connection per call gives a fresh view when this is polled.
        IBDatabase probe;
        probe.setDatabaseName(m_server->connectPath(m_database));
        probe.setUsername("SYSDBA");
        probe.setPassword(TestServer::sysdbaPassword());
        probe.connect();
        IBDataSet ds(&probe);
        ds.setSQL(kExecutingStatementsSql);
        ds.open();
        const bool executing = ds.field(0).asString() != QLatin1String("0");
        ds.close();
        probe.disconnect();
        return executing;
    }
    // The strip after a lost connection: not connected, Connect on, the notice once.
    void checkDisconnectedState(const ModalDriver& driver) {
        // A failing check returns from this helper only. The test is marked as failed, but the
        // caller carries on with its next line.
        QVERIFY(!controller()->Connected());
        QCOMPARE(m_strip->state(), StripState::ProjectOpen);
        QVERIFY(m_strip->commandAction(Command::Connect)->isEnabled());
        QVERIFY(!m_strip->commandAction(Command::Disconnect)->isEnabled());
        // Comparing the whole list also proves that the notice came once and that no other message
        // came with it.
        QCOMPARE(driver.messages, QStringList{kConnectionLostMessage});
        QCOMPARE(m_strip->statusText(), kConnectionLostStatus);
    }

private Q_SLOTS:
    void initTestCase() {
        EditorSetup::setErrorReporter([](const QString&) {});
        loadSettings();
        installProjectFeatures();
    }

    // Builds the database over a connection of its own, closes that, and then opens and connects
    // the project through the strip as a user would.
    void init() {
        clearSettings();
        m_server = std::make_unique<PrivateServer>();
        // A machine without a usable server skips the test rather than failing it.
        if (!m_server->start())
            QSKIP(qPrintable("no private Firebird server here: " + m_server->error()));
        m_database = QDir(m_server->databaseDir()).filePath("faults.fdb");
        IBDatabase create;
        create.setDatabaseName(m_server->connectPath(m_database));
        create.setUsername("SYSDBA");
        create.setPassword(TestServer::sysdbaPassword());
        create.setCharSet("UTF8");
        try {
            create.createDatabase();
            IBDataSet ds(&create);
            ds.setSQL("create table t (id integer not null primary key, name varchar(40))");
            ds.execute();
            // The cross join only supplies enough rows to number. "first 2000" cuts them off, so
            // the ids run from 1 to 2000, and the ids 5000 and 6000 inserted by later tests cannot
            // clash with them.
            ds.setSQL("insert into t select first 2000 row_number() over (), 'row ' || "
                      "row_number() over () from rdb$types a cross join rdb$types b");
            ds.execute();
        } catch (const EIBError& e) {
            QFAIL(qPrintable(e.message()));
        }
        create.disconnect();
        ProjectStore::writeNew("Faults", m_server->connectPath(m_database), "UTF8");
        m_strip = std::make_unique<TfrmTarnwellMain>();
        m_strip->show();
        controller()->OpenProject("Faults");
        QVERIFY(connectProject());
    }

    // Editors go first, then the strip, and the server last, so that windows and connection are
    // not left to outlive the server they use.
    void cleanup() {
        for (TarnwellWindow* w : TarnwellWindow::openWindows())
            delete w;
        m_strip.reset();
        m_server.reset();
    }

    // Rows already in the grid stay; the fetch's own error is the one shown.
    void serverStoppedDuringFetchKeepsRows() {
        TfrmSQLForm* w = openEditor();
        // With 2000 rows in the table, chunks of 100 leave most of them unfetched when the server
        // is killed.
        w->mdlSQLStatement->setChunkSize(100);
        execute(w, "select id, name from t order by id");
        QVERIFY(w->mdlSQLStatement->rowCount() > 0);
        const int shown = w->mdlSQLStatement->rowCount();
        // The last row already shown is remembered, to prove later that its content survived and
        // not just the row count.
        const QString lastShown =
            w->mdlSQLStatement->data(w->mdlSQLStatement->index(shown - 1, 1)).toString();
        QVERIFY(!lastShown.isEmpty());

        {
            ModalDriver driver;
            driver.answer(QMessageBox::Ok);
            m_server->kill();
            w->fetchToLastRow();
            // The notice may arrive after the fetch call has returned, so the check is retried
            // while events are processed.
            QTRY_VERIFY(driver.allAnswered());

            // The client may still hand out rows it had received before the server died.
            QVERIFY(w->mdlSQLStatement->rowCount() >= shown);
            // Fewer than 2000 rows shows that the fetch was really cut short, not completed from
            // data already received.
            QVERIFY(w->mdlSQLStatement->rowCount() < 2000);
            QCOMPARE(w->lblFetched->text(),
                     QString("Rows: %1").arg(w->mdlSQLStatement->rowCount()));
            QCOMPARE(w->mdlSQLStatement->data(w->mdlSQLStatement->index(shown - 1, 1)).toString(),
                     lastShown);
            const QStringList rows = errorTexts(w);
            QVERIFY2(rows.size() == 1, qPrintable(rows.join('\n')));
            QVERIFY2(isNetworkError(rows.first()), qPrintable(rows.first()));
            checkDisconnectedState(driver);
        }

        // Connect again: the same editor runs statements again.
        QVERIFY(m_server->start());
        QVERIFY(connectProject());
        QCOMPARE(m_strip->state(), StripState::Connected);
        execute(w, "select count(*) from t");
        QCOMPARE(w->mdlSQLStatement->data(w->mdlSQLStatement->index(0, 0)).toString(),
                 QString("2000"));
    }

    // A statement sent to a server that is gone: the network error, not "Database
    // not connected"; nothing recorded; the next statement says it is not connected.
    void serverStoppedBeforeStatement_data() {
        // One row returns a result set and the other changes data, so both kinds of statement meet
        // the dead server.
        QTest::addColumn<QString>("statement");
        QTest::newRow("select") << "select id from t";
        QTest::newRow("execute") << "insert into t values (5000, 'late')";
    }
    void serverStoppedBeforeStatement() {
        QFETCH(QString, statement);
        const QString scriptFile = QDir(m_server->databaseDir()).filePath("rec.sql");
        // Opening for writing creates the empty file. The temporary QFile closes it again at the
        // end of the line.
        QVERIFY(QFile(scriptFile).open(QIODevice::WriteOnly));
        RecordingScript script(scriptFile);
        TfrmSQLForm* w = openEditor();
        // A statement that succeeds is recorded first. Without it, an unchanged file after the
        // fault could simply mean that recording never worked.
        execute(w, "update t set name = 'seen' where id = 1");
        const QByteArray recordedBefore = fileBytes(scriptFile);
        QVERIFY(recordedBefore.contains("update t set name = 'seen' where id = 1;"));

        {
            ModalDriver driver;
            driver.answer(QMessageBox::Ok);
            m_server->kill();
            execute(w, statement);
            QTRY_VERIFY(driver.allAnswered());
            const QStringList rows = errorTexts(w);
            QVERIFY2(rows.size() == 1, qPrintable(rows.join('\n')));
            QVERIFY2(isNetworkError(rows.first()), qPrintable(rows.first()));
            QCOMPARE(fileBytes(scriptFile), recordedBefore);
            checkDisconnectedState(driver);
        }

        QVERIFY(m_server->start());
        QVERIFY(connectProject());
        execute(w, statement);
        // The insert uses the primary key 5000 again, so it passes only if the failed attempt left
        // no row. The empty list also shows that the earlier error row is gone after a new run.
        QVERIFY2(errorTexts(w).isEmpty(), qPrintable(errorTexts(w).join('\n')));
    }

    // The database file goes away or turns read-only under the server: the open
    // attachment goes on (the server holds the file open), and the next connect
    // fails with the server's reason, leaving Connect enabled.
    void databaseFileGoneOrReadOnly_data() {
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QStringList>("reasons");
        // The %1 is kept in the text on purpose: the database path differs for each run and is put
        // in when the message is compared.
        QTest::newRow("removed") << true
                                 << QStringList{"I/O error during \"open\" operation for file \"" +
                                                    QString("%1") + "\"",
                                                "No such file or directory"};
        QTest::newRow("read-only")
            << false << QStringList{"no permission for read-write access to database %1"};
    }
    void databaseFileGoneOrReadOnly() {
        QFETCH(bool, removed);
        QFETCH(QStringList, reasons);
        TfrmSQLForm* w = openEditor();
        // Saved before the change, so that the read-only row can be undone and the connection
        // tried again.
        const QFileDevice::Permissions writable = QFile::permissions(m_database);
        if (removed)
            QVERIFY(QFile::remove(m_database));
        else
            QVERIFY(QFile::setPermissions(m_database, QFileDevice::ReadOwner |
                                                          QFileDevice::ReadGroup |
                                                          QFileDevice::ReadOther));
        execute(w, "insert into t values (6000, 'after')");
        QCOMPARE(errorTexts(w), QStringList());
        {
            ModalDriver driver;
            // A Yes is queued for a question raised on disconnecting. This block does not check
            // that it was used.
            driver.answer(QMessageBox::Yes);
            controller()->Disconnect1Click();
        }
        {
            ModalDriver driver;
            // The order matters: the login dialog comes first, then the message box with the
            // server's reason. Only the box is counted in the messages, hence the size of 1.
            driver.then(login(TestServer::sysdbaPassword())).answer(QMessageBox::Ok);
            controller()->ConnectDatabase();
            QVERIFY(driver.allAnswered());
            QCOMPARE(driver.messages.size(), 1);
            for (const QString& reason : reasons)
                QVERIFY2(driver.messages.first().contains(reason.arg(m_database)),
                         qPrintable(driver.messages.first()));
        }
        QVERIFY(!controller()->Connected());
        QCOMPARE(m_strip->state(), StripState::ProjectOpen);
        QVERIFY(m_strip->commandAction(Command::Connect)->isEnabled());
        // A removed file cannot be brought back, so only the read-only row goes on to show that
        // connecting works again.
        if (!removed) {
            QVERIFY(QFile::setPermissions(m_database, writable));
            QVERIFY(connectProject());
        }
    }

    // The server dies while a long statement runs on it.
    void serverKilledWhileExecuting() {
        TfrmSQLForm* w = openEditor();
        {
            ModalDriver driver;
            driver.answer(QMessageBox::Ok);
            // Counting to 2000000000 keeps the server busy long enough for the kill to land in the
            // middle of the statement.
            w->edSQLStatement->setText("execute block as declare i bigint = 0; begin "
                                       "while (i < 2000000000) do i = i + 1; end");
            // Started directly and not through execute(), which would wait for the end and leave
            // no moment to kill the server.
            w->Execute1Click();
            // Without this wait the server could die before the statement reached it, which is the
            // case serverStoppedBeforeStatement() covers.
            QVERIFY(QTest::qWaitFor([this] { return statementExecuting(); }));
            m_server->kill();
            // Waits up to 60 seconds for the editor to notice the broken connection, processing
            // events meanwhile so that the form can finish its run.
            QVERIFY2(QTest::qWaitFor([w] { return !w->isRunning(); }, 60000),
                     "the statement still runs");
            QTRY_VERIFY(driver.allAnswered());
            const QStringList rows = errorTexts(w);
            QVERIFY2(rows.size() == 1, qPrintable(rows.join('\n')));
            QVERIFY2(isNetworkError(rows.first()), qPrintable(rows.first()));
            checkDisconnectedState(driver);
        }
        QVERIFY(m_server->start());
        QVERIFY(connectProject());
    }
};

// The moc include that follows is needed because the Q_OBJECT class is declared in a source file,
// not in a header.
TARNWELL_TEST_MAIN(TestServerFaults)
#include "tst_serverfaults.moc"
