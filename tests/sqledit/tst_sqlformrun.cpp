// The SQL editor while its statement runs on the connection's worker: the running
// state, Stop by menu and Esc, a second Execute refused, closing and disconnecting
// during a run, and Auto Commit off with Commit / Rollback and recording.
#include "ConnectedWorkspace.h"
#include "EngineActivity.h"
#include "ModalDriver.h"
#include "SqlFormRun.h"
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "core/SettingsStore.h"
#include "db/IBDataSet.h"
#include "db/IBDatabase.h"
#include "sqledit/TfrmSQLForm.h"
#include "textedit/EditorSetup.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

const QString kBusyLoop = QStringLiteral(
    "execute block as declare i integer = 0; begin while (i < 2000000000) do i = i + 1; end");
const QString kSlowRows =
    QStringLiteral("execute block returns (n integer) as declare i integer = 0; begin "
                   "while (i < 2000000000) do begin i = i + 1; "
                   "if (mod(i, 1000000000) = 0) then begin n = i; suspend; end end end");

} // namespace

class TestSqlFormRun : public QObject {
    Q_OBJECT
    std::unique_ptr<TempDatabase> m_file;
    std::unique_ptr<ConnectedWorkspace> m_connection;
    QStringList m_recorded;

    TfrmSQLForm* openForm() { return openRecordingForm(&m_recorded); }
    // Starts text and checks that it is running.
    static void start(TfrmSQLForm* w, const QString& text) {
        w->edSQLStatement->setText(text);
        w->Execute1Click();
        QVERIFY(w->isRunning());
    }
    QString nameOfRow1() { return m_file->queryValue("select name from t where id = 1"); }

private Q_SLOTS:
    void initTestCase() {
        EditorSetup::setErrorReporter([](const QString&) {});
        loadSettings();
    }
    void init() {
        m_recorded.clear();
        m_file = std::make_unique<TempDatabase>();
        QVERIFY2(m_file->isValid(), qPrintable(m_file->error()));
        m_file->exec({"create table t (id integer not null primary key, name varchar(20))",
                      "insert into t values (1, 'one')"});
        m_connection = std::make_unique<ConnectedWorkspace>(*m_file);
    }
    void cleanup() {
        m_connection.reset();
        m_file.reset();
    }

    // While it runs the window shows it and stays usable; Stop (menu, or Esc in the
    // editor) ends it as a cancel, not as an error of the text.
    void stopShowsACancel_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("byEsc");
        QTest::newRow("execute, menu") << kBusyLoop << false;
        QTest::newRow("execute, Esc") << kBusyLoop << true;
        QTest::newRow("slow fetch, Esc") << kSlowRows << true;
    }
    void stopShowsACancel() {
        QFETCH(QString, sql);
        QFETCH(bool, byEsc);
        TfrmSQLForm* w = openForm();
        start(w, sql);
        QVERIFY(waitUntilExecuting(*m_file));
        QVERIFY(w->isRunning());
        QVERIFY(w->prgRunning->isVisible());
        QVERIFY(w->action("S&top")->isEnabled());
        QVERIFY(w->btnStop->isEnabled());
        QTRY_VERIFY(w->lblTime->text().startsWith("Running: "));
        // the editor still takes typing
        w->edSQLStatement->setFocus();
        QTest::keyClick(w->edSQLStatement, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(w->edSQLStatement, " ");
        QVERIFY(w->edSQLStatement->text().endsWith(" "));
        // a second Execute is refused with a message
        w->Execute1Click();
        QVERIFY2(rowTexts(w).join("|").contains("still running"),
                 qPrintable(rowTexts(w).join("|")));
        if (byEsc)
            QTest::keyClick(w->edSQLStatement, Qt::Key_Escape);
        else
            w->action("S&top")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!w->isRunning(), 5000);
        // the refusal stays above the outcome
        QCOMPARE(rowTexts(w).size(), 2);
        QCOMPARE(rowTexts(w).last(), QString("Statement cancelled"));
        QCOMPARE(errorRows(w), 0);
        QCOMPARE(w->errorLine(), 0);
        QVERIFY(!w->prgRunning->isVisible());
        QVERIFY(!w->action("S&top")->isEnabled());
        QVERIFY(w->lblTime->text().startsWith("Time: "));
        // the connection goes on
        w->edSQLStatement->setText("select name from t");
        executeAndWait(w);
        QCOMPARE(w->pgSQLStatement->currentIndex(), 1);
        QCOMPARE(errorRows(w), 0);
        delete w;
    }

    // Closing asks first: No keeps it running, Yes stops it and closes.
    void closeWhileRunningAsks() {
        QPointer<TfrmSQLForm> w = openForm();
        start(w, kBusyLoop);
        {
            ModalDriver driver;
            driver.answer(QMessageBox::No);
            QVERIFY(!w->queryClose());
            QVERIFY(driver.allAnswered());
            QCOMPARE(driver.messages, QStringList{"A statement is still running. Stop it?"});
        }
        QVERIFY(w->isRunning());
        {
            ModalDriver driver;
            driver.answer(QMessageBox::Yes).answer(QMessageBox::No); // stop; keep no text
            QVERIFY(w->queryClose());
            QVERIFY(driver.messages.size() >= 1);
        }
        QVERIFY(!w->isRunning());
        delete w;
        QCOMPARE(m_file->queryValue("select 5 from rdb$database"), QString("5"));
    }

    // A disconnect under a running statement (the strip asks the windows first; this
    // is the connection going regardless) stops it and leaves the window idle.
    void disconnectWhileRunning() {
        TfrmSQLForm* w = openForm();
        start(w, kBusyLoop);
        QVERIFY(waitUntilExecuting(*m_file));
        m_connection->database()->disconnect();
        QVERIFY(!w->isRunning());
        QCOMPARE(rowTexts(w), QStringList{"Statement cancelled"});
        delete w;
    }

    // Auto Commit off: the update waits in the editor's transaction; Rollback
    // drops it unrecorded, Commit keeps it and records it.
    void autoCommitOff_data() {
        QTest::addColumn<bool>("commit");
        QTest::newRow("rollback") << false;
        QTest::newRow("commit") << true;
    }
    void autoCommitOff() {
        QFETCH(bool, commit);
        TfrmSQLForm* w = openForm();
        QVERIFY(w->autoCommit());
        QVERIFY(!w->action("Co&mmit")->isEnabled());
        w->action("&Auto Commit")->trigger();
        QVERIFY(!w->autoCommit());
        QVERIFY(!w->action("Co&mmit")->isEnabled()); // nothing to commit yet
        w->edSQLStatement->setText("update t set name = 'changed' where id = 1");
        executeAndWait(w);
        QCOMPARE(errorRows(w), 0);
        QVERIFY(w->lblTransaction->isVisible());
        QCOMPARE(w->lblTransaction->text(), QString("Transaction active"));
        QVERIFY(w->action("Co&mmit")->isEnabled());
        QVERIFY(w->action("&Rollback")->isEnabled());
        QCOMPARE(nameOfRow1(), QString("one")); // not seen outside yet
        QVERIFY(m_recorded.isEmpty());
        // the editor's own select sees its work
        w->edSQLStatement->setText("select name from t where id = 1");
        executeAndWait(w);
        QCOMPARE(w->qrySQLStatement->field(0).asString(), QString("changed"));
        if (commit)
            w->action("Co&mmit")->trigger();
        else
            w->action("&Rollback")->trigger();
        QVERIFY(!w->lblTransaction->isVisible());
        QCOMPARE(nameOfRow1(), commit ? QString("changed") : QString("one"));
        QCOMPARE(m_recorded, commit ? QStringList{"update t set name = 'changed' where id = 1"}
                                    : QStringList{});
        delete w;
    }

    // Closing with uncommitted work asks; No rolls back, Cancel keeps the window.
    void closeWithOpenTransactionAsks() {
        QPointer<TfrmSQLForm> w = openForm();
        w->setAutoCommit(false);
        w->edSQLStatement->setText("update t set name = 'changed' where id = 1");
        executeAndWait(w);
        {
            ModalDriver driver;
            driver.answer(QMessageBox::Cancel);
            QVERIFY(!w->queryClose());
            QCOMPARE(driver.messages, QStringList{"Commit the open transaction?"});
        }
        {
            ModalDriver driver;
            driver.answer(QMessageBox::No);
            QVERIFY(w->queryClose());
            QVERIFY(driver.allAnswered());
        }
        delete w;
        QCOMPARE(nameOfRow1(), QString("one"));
        QVERIFY(m_recorded.isEmpty());
    }
};

TARNWELL_TEST_MAIN(TestSqlFormRun)
#include "tst_sqlformrun.moc"
