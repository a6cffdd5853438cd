// The SQL trace: the log line format and the separator rule, the coalescing
// queue, and the window fed by a real connection's monitor (statements, errors,
// connect and disconnect without the password), its toggle on the strip, and
// that it outlives a disconnect.
#include "ModalDriver.h"
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "core/SettingsStore.h"
#include "core/Workspace.h"
#include "db/IBDataSet.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"
#include "db/IBMonitor.h"
#include "projects/ProjectController.h"
#include "projects/ProjectStore.h"
#include "projects/TfrmConnect.h"
#include "projects/TfrmTarnwellDatabases.h"
#include "shell/TfrmTarnwellMain.h"
#include "shell/WindowOperations.h"
#include "textedit/Highlighters.h"
#include "textedit/SyntaxMemoWithStuff.h"
#include "trace/TfrmSQLTrace.h"
#include "trace/TraceFeature.h"
#include "trace/TraceLogQueue.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTimer>

#include <memory>

using namespace tarnwell;
using tarnwell::test::TempDatabase;

namespace {

// Checks the shape only: six two-digit fields, as in "[14-12-26 09:50:01]:". It cannot tell day
// from month; the rows of logLine_data() fix that order.
const QRegularExpression
    kLinePrefix(QStringLiteral("^\\[\\d\\d-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\]:"));

// Log lines without the leading empty line.
QStringList logLines(const TfrmSQLTrace* w) {
    // Each item puts its line break in front, so "\r\n[..]:a\r\n[..]:b" splits into "", a and b.
    QStringList lines = w->edTrace->text().split(QStringLiteral("\r\n"));
    // An empty log splits into one empty string, so it comes back as an empty list. Just the first
    // empty piece goes; a blank line further down stays and would fail the prefix check.
    if (!lines.isEmpty() && lines.first().isEmpty())
        lines.removeFirst();
    return lines;
}

// Closing a window only schedules its deletion. Naming the DeferredDelete type makes Qt carry it
// out here, without a return to the event loop, so a QPointer check right after it is reliable.
void deleteClosedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Shared fixture: the database file and highlighters last for the whole run, while the connection
// and the strip are made by the tests that need them and dropped in cleanup().
class TestSqlTrace : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void logLine_data();
    void logLine();
    void ignoredItems_data();
    void ignoredItems();
    void queueSendsOneBatchPerTurn();

    void statementsThroughTheAccessLayerAreLogged();
    void separatorItemsNeverReachTheLog();
    void connectAndDisconnectShowUserButNoPassword();
    void userStatementsShowNoPassword_data();
    void userStatementsShowNoPassword();
    void saveWritesTheLogWithDefaultExtension();
    void menusFollowTheLog();

    void toggleOffAndOnGivesNewEmptyLog();
    void closingTheWindowUnchecksTheToggle();
    void disconnectLeavesTheTraceOpen();
    void switchedOnBeforeAnyProjectCommandLogsTheLogin();

private:
    // Members are destroyed in reverse order, so the strip and the connection go before the
    // database file they use.
    std::unique_ptr<TempDatabase> file;
    std::unique_ptr<Highlighters> highlighters;
    std::unique_ptr<IBDatabase> db;
    std::unique_ptr<TfrmTarnwellMain> strip;
};

void TestSqlTrace::initTestCase() {
    highlighters = std::make_unique<Highlighters>();
    loadSettings(); // a fresh profile: the defaults, insert mode on
    file = std::make_unique<TempDatabase>(QStringLiteral("trace.fdb"));
    QVERIFY2(file->isValid(), qPrintable(file->error()));
    file->exec("create table items (id integer, name varchar(20))");
    // Two rows are what "[Fetch] 2 row(s) fetched" counts later; the tests may change names but
    // must not add or remove rows.
    file->exec("insert into items values (1, 'one')");
    file->exec("insert into items values (2, 'two')");
    installTraceFeatures();
}

// Runs after each test function, also when a failed check returned early, so tests leave their
// windows and connections for it to take down. Windows go first, then the strip, then the
// connection they were watching.
void TestSqlTrace::cleanup() {
    for (TarnwellWindow* w : TarnwellWindow::openWindows())
        delete w;
    strip.reset();
    // Some tests never connect or never make a connection object at all.
    if (db && db->connected())
        db->disconnect();
    // The workspace holds a plain pointer to the object owned by db, so it is cleared before that
    // object is destroyed.
    workspace().database = nullptr;
    db.reset();
}

// The rows pin the format: day, month, two-digit year, then 24-hour time, with the line break
// before the text instead of after it.
void TestSqlTrace::logLine_data() {
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("expected");
    const QString item = QStringLiteral("[Execute] select 1 from rdb$database");
    QTest::newRow("two-digit fields")
        << QDateTime(QDate(2026, 12, 14), QTime(9, 50, 1)) << "\r\n[14-12-26 09:50:01]:" + item;
    // 5 February 2003 must give 05-02-03: day first, and single digits padded in the date as well
    // as in the time.
    QTest::newRow("padded day and month, 24-hour")
        << QDateTime(QDate(2003, 2, 5), QTime(21, 7, 9)) << "\r\n[05-02-03 21:07:09]:" + item;
    // The year 2000 shortens to 00, and midnight is hour 00, not 12 or 24.
    QTest::newRow("midnight") << QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0))
                              << "\r\n[01-01-00 00:00:00]:" + item;
}

void TestSqlTrace::logLine() {
    QFETCH(QDateTime, when);
    QFETCH(QString, expected);
    // The time is passed in, so the whole line can be compared; tests that go through the queue
    // get the current time and can only match the prefix pattern.
    QCOMPARE(traceLogLine(when, QStringLiteral("[Execute] select 1 from rdb$database")), expected);
}

// The rule is ten or more hyphens in a row, anywhere in the item. The rows sit on both sides of
// that limit.
void TestSqlTrace::ignoredItems_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("ignored");
    QTest::newRow("ten hyphens") << "----------" << true;
    QTest::newRow("run inside text") << "[Prepare] select 1 /* ---------- */" << true;
    QTest::newRow("longer run") << "------------------------" << true;
    QTest::newRow("nine hyphens") << "[Prepare] select 1 /* --------- */" << false;
    // Ten hyphens in total, but the space breaks the run, so the item is kept.
    QTest::newRow("two runs of five") << "----- -----" << false;
    QTest::newRow("empty item") << "" << false;
}

void TestSqlTrace::ignoredItems() {
    QFETCH(QString, item);
    QFETCH(bool, ignored);
    QCOMPARE(isIgnoredTraceItem(item), ignored);
}

// Items added in the same turn of the event loop leave as one linesReady signal carrying the
// joined text, which spares the window an update for each item.
void TestSqlTrace::queueSendsOneBatchPerTurn() {
    TraceLogQueue queue;
    QSignalSpy ready(&queue, &TraceLogQueue::linesReady);
    queue.addItem("first");
    queue.addItem("----------");
    queue.addItem("second");
    QCOMPARE(ready.count(), 0); // nothing before the event loop runs
    // wait() runs the event loop until the signal comes or its timeout passes.
    QVERIFY(ready.wait());
    QCOMPARE(ready.count(), 1);
    const QStringList lines = ready.at(0).at(0).toString().split("\r\n");
    // Three pieces: the empty one before the first line break, then "first" and "second". A
    // separator that got through would make it four.
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines.at(0).isEmpty());
    QVERIFY2(kLinePrefix.match(lines.at(1)).hasMatch(), qPrintable(lines.at(1)));
    QVERIFY(lines.at(1).endsWith("]:first"));
    QVERIFY(lines.at(2).endsWith("]:second"));

    // Only separators: nothing is sent at all, and nothing waits to be: the next
    // batch holds the next item alone.
    queue.addItem("----------");
    // The separator is dropped when it is added, not when the batch is sent, so it leaves nothing
    // pending.
    QVERIFY(!queue.hasPending());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(ready.count(), 1);
    queue.addItem("third");
    QVERIFY(ready.wait());
    QCOMPARE(ready.count(), 2);
    const QStringList next = ready.at(1).at(0).toString().split("\r\n");
    // The leading empty piece plus "third"; anything kept from the earlier batch would raise the
    // count.
    QCOMPARE(next.size(), 2);
    QVERIFY(next.at(1).endsWith("]:third"));
}

void TestSqlTrace::statementsThroughTheAccessLayerAreLogged() {
    db = std::make_unique<IBDatabase>();
    db->setDatabaseName(file->connectPath());
    db->setUsername("SYSDBA");
    db->connect();
    workspace().database = db.get();

    // No monitor is passed, so the connection has to be in the workspace before the window is
    // switched on; the checks below expect that connection's monitor to be enabled.
    auto* w = new TfrmSQLTrace();
    w->setMonitorActive(true);
    w->show();
    QVERIFY(db->monitor()->enabled());
    // The connect above happened before tracing was on, so it must not appear.
    QVERIFY(w->edTrace->text().isEmpty());

    IBDataSet ds(db.get());
    ds.setSQL("select id, name from items order by id");
    ds.open();
    ds.fetchAll();
    ds.close();
    ds.setSQL("update items set name = 'uno' where id = 1");
    ds.execute();
    // Misspelt on purpose: the server's refusal supplies the "[Error]" item and the "Token
    // unknown" text looked for below.
    ds.setSQL("selct 1 from rdb$database");
    try {
        ds.execute();
        QFAIL("the misspelt statement was accepted");
    } catch (const EIBError&) {
    }

    // The items reach the window through the event loop, which has not run since the statements
    // were executed, so the check is retried.
    QTRY_VERIFY(!w->edTrace->text().isEmpty());
    const QString log = w->edTrace->text();
    QVERIFY2(log.startsWith("\r\n["), qPrintable(log)); // the log starts with an empty line
    const QStringList lines = logLines(w);
    // The split is at CR LF, so a server message that carried one inside it would show up here as
    // a line without a prefix.
    for (const QString& line : lines)
        QVERIFY2(kLinePrefix.match(line).hasMatch(), qPrintable(line));
    const QString all = lines.join('\n');
    // Starting with "]:" ties a fragment to the end of the time prefix, so the tag must open the
    // item. "[Commit" is left unclosed so that the rest of the tag may vary.
    for (const char* expected :
         {"]:[Prepare] select id, name from items order by id",
          "]:[Execute] select id, name from items order by id", "]:[Fetch] 2 row(s) fetched",
          "]:[Prepare] update items set name = 'uno' where id = 1", "]:[Commit",
          "]:[Error] Dynamic SQL Error", "Token unknown"})
        QVERIFY2(all.contains(QLatin1String(expected)), qPrintable(expected + ("\n" + all)));

    // The caret follows the newest line, and the status bar shows where it is.
    const QPoint caret = w->edTrace->caretXY();
    // Caret lines count from 1, so on the newest line y equals the number of lines.
    QCOMPARE(caret.y(), w->edTrace->lines());
    QCOMPARE(w->stsPanels[0]->text(), QString("%1:%2").arg(caret.y()).arg(caret.x()));
    // Comes from the default settings loaded in initTestCase(), where insert mode is on.
    QCOMPARE(w->stsPanels[2]->text(), QString("Insert"));
    // The log cannot be typed into.
    w->edTrace->setFocus();
    QTest::keyClicks(w->edTrace, "typed");
    QVERIFY(!w->edTrace->text().contains("typed"));
}

void TestSqlTrace::separatorItemsNeverReachTheLog() {
    db = std::make_unique<IBDatabase>();
    db->setDatabaseName(file->connectPath());
    db->connect();
    // The monitor is handed over directly, so this test does not need the workspace.
    auto* w = new TfrmSQLTrace(db->monitor());
    w->setMonitorActive(true);

    db->monitor()->report("----------");
    IBDataSet ds(db.get());
    // The run of hyphens sits in the statement's own comment, so log items that quote this SQL are
    // dropped whole, not just trimmed.
    ds.setSQL("select 1 /* ---------- */ from rdb$database");
    ds.open();
    ds.close();
    // Serves as an end marker: it is reported last, so once it shows, the earlier items have been
    // through the filter and the missing hyphens mean something.
    db->monitor()->report("after the separators");
    QTRY_VERIFY(w->edTrace->text().contains("after the separators"));
    QVERIFY2(!w->edTrace->text().contains("----------"), qPrintable(w->edTrace->text()));
    // Items between separators still come through.
    QVERIFY(w->edTrace->text().contains("[Fetch]"));
}

void TestSqlTrace::connectAndDisconnectShowUserButNoPassword() {
    const QString password = QStringLiteral("Tr4ce-Pw-9137");
    db = std::make_unique<IBDatabase>();
    db->setDatabaseName(file->connectPath());
    db->setUsername("TRACE_USER");
    db->setPassword(password);
    workspace().database = db.get();
    // Made and switched on before connect(), so that the login itself is traced.
    auto* w = new TfrmSQLTrace();
    w->setMonitorActive(true);

    db->connect();
    IBDataSet ds(db.get());
    ds.setSQL("select current_user from rdb$database");
    ds.open();
    ds.close();
    db->disconnect();
    // A failed connect reports the server's message, still without the password.
    db->setDatabaseName(file->connectPath() + ".missing");
    QVERIFY_THROWS_EXCEPTION(EIBError, db->connect());
    // Moves what is still queued into the log at once, so the checks need no waiting.
    w->flushPendingItems();

    const QString all = logLines(w).join('\n');
    QVERIFY2(!all.contains(password), "the password reached the trace log");
    // The two tags are worded differently: "[Connect] to" a path, but "[Disconnect]" followed
    // directly by the path.
    QVERIFY2(all.contains("[Connect] to " + file->connectPath() + " as user TRACE_USER"),
             qPrintable(all));
    QVERIFY2(all.contains("[Disconnect] " + file->connectPath() + " as user TRACE_USER"),
             qPrintable(all));
    QVERIFY2(all.contains("]:[Error] "), qPrintable(all));
}

// The rows vary the case of the PASSWORD keyword, quote the user name and put clauses after the
// literal, since hiding the password must not depend on one spelling.
void TestSqlTrace::userStatementsShowNoPassword_data() {
    QTest::addColumn<QString>("sql");
    // Statements the server refuses (no such user, one that exists): the trace
    // shows them before they run, and the security database stays as it was.
    QTest::newRow("alter user, lower case")
        << "alter user no_such_trace_user password 'Tr4ce-Pw-9137'";
    QTest::newRow("alter user, upper case")
        << "ALTER USER NO_SUCH_TRACE_USER PASSWORD 'Tr4ce-Pw-9137'";
    QTest::newRow("create user, mixed case")
        << "Create User SYSDBA PassWord 'Tr4ce-Pw-9137' firstname 'x'";
    QTest::newRow("create or alter user, quoted name")
        << "create or alter user \"no such\" pAsSwOrD 'Tr4ce-Pw-9137' inactive";
}

void TestSqlTrace::userStatementsShowNoPassword() {
    QFETCH(QString, sql);
    db = std::make_unique<IBDatabase>();
    db->setDatabaseName(file->connectPath());
    db->setUsername("SYSDBA");
    workspace().database = db.get();
    auto* w = new TfrmSQLTrace();
    w->setMonitorActive(true);
    db->connect();
    IBDataSet ds(db.get());
    ds.setSQL(sql);
    // Whether the server refuses the statement does not matter here; only what the trace shows of
    // it is checked.
    try {
        ds.execute();
    } catch (const EIBError&) {
    }
    // Firebird applies user changes at commit, so rolling back keeps an accepted statement from
    // taking effect.
    db->rollbackWork();
    w->flushPendingItems();
    const QString all = logLines(w).join('\n');
    QVERIFY2(!all.contains("Tr4ce-Pw-9137"), qPrintable(all));
    // The text up to and including the opening quote must survive in its original case, for
    // example "alter user no_such_trace_user password '". This shows that the statement was logged
    // with its password hidden, not left out.
    QVERIFY2(all.contains(sql.left(sql.indexOf('\'')) + "'"), qPrintable(all));
}

void TestSqlTrace::saveWritesTheLogWithDefaultExtension() {
    // A monitor without a connection is enough, because report() feeds the log directly.
    IBMonitor monitor;
    auto* w = new TfrmSQLTrace(&monitor);
    w->setMonitorActive(true);
    w->show();
    monitor.report("[Execute] select 1 from rdb$database");
    w->flushPendingItems();

    QTemporaryDir dir;
    QString title, suffix;
    QStringList filters;
    // SaveToFile1Click() blocks in a modal dialog, so the answer is queued first and runs inside
    // the dialog's own event loop. Capturing by reference works because the locals outlive that
    // call.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        title = dialog->windowTitle();
        suffix = dialog->defaultSuffix();
        filters = dialog->nameFilters();
        // Given without an extension, so the default suffix has to turn "session" into
        // "session.log".
        dialog->selectFile(dir.filePath("session"));
        // accept() is protected in QFileDialog but public in QDialog; the call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    w->SaveToFile1Click();
    QCOMPARE(title, QString("Save SQL Trace Log"));
    QCOMPARE(suffix, QString("log"));
    QCOMPARE(filters, QStringList({"Text Files (*.txt)", "All Files (*.*)"}));
    QFile saved(dir.filePath("session.log"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Read without text mode, so the CR LF breaks, including the leading one, must have been
    // written unchanged.
    QCOMPARE(QString::fromUtf8(saved.readAll()), w->edTrace->text());

    // A folder that cannot be written: the reason comes back.
    QString error;
    QVERIFY(!w->saveLogTo(dir.filePath("no/such/folder/x.log"), &error));
    QVERIFY(!error.isEmpty());
}

void TestSqlTrace::menusFollowTheLog() {
    IBMonitor monitor;
    auto* w = new TfrmSQLTrace(&monitor);
    w->setMonitorActive(true);
    w->show();
    // Matches the full text including the "&" mnemonic; gives nullptr when no entry has it.
    auto item = [](QMenu* menu, const QString& text) -> QAction* {
        for (QAction* a : menu->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    };
    // Emitting aboutToShow by hand makes the menu refresh its entries without popping up. An entry
    // that is not found counts as disabled.
    auto enabledAfterOpening = [&](QMenu* menu, const QString& text) {
        Q_EMIT menu->aboutToShow();
        QAction* a = item(menu, text);
        return a && a->isEnabled();
    };

    // Empty log.
    QVERIFY(!enabledAfterOpening(w->mnuFile, "Save &To File..."));
    QVERIFY(!enabledAfterOpening(w->mnuEdit, "Se&lect All"));
    QVERIFY(!enabledAfterOpening(w->mnuEdit, "&Find"));
    QVERIFY(!enabledAfterOpening(w->mnuPopup, "Select All"));

    monitor.report("[Prepare] select 1 from rdb$database");
    w->flushPendingItems();
    QVERIFY(enabledAfterOpening(w->mnuFile, "Save &To File..."));
    QVERIFY(!enabledAfterOpening(w->mnuFile, "&Print"));
    QVERIFY(!enabledAfterOpening(w->mnuFile, "Open From F&ile..."));
    QVERIFY(enabledAfterOpening(w->mnuEdit, "Se&lect All"));
    QVERIFY(enabledAfterOpening(w->mnuEdit, "Find &Next"));
    // There is text now but no selection; Copy becomes available only after Select All below.
    QVERIFY(!enabledAfterOpening(w->mnuEdit, "&Copy"));
    QVERIFY(!enabledAfterOpening(w->mnuEdit, "&Undo"));
    QVERIFY(!enabledAfterOpening(w->mnuEdit, "&Replace"));
    QVERIFY(!enabledAfterOpening(w->mnuPopup, "Save To File..."));

    // trigger() does nothing on a disabled action, so this relies on the refresh above having
    // enabled Select All.
    item(w->mnuEdit, "Se&lect All")->trigger();
    QVERIFY(enabledAfterOpening(w->mnuEdit, "&Copy"));
    QVERIFY(enabledAfterOpening(w->mnuPopup, "Copy"));
    // Cut stays disabled even with a selection, since the log is read-only.
    QVERIFY(!enabledAfterOpening(w->mnuPopup, "Cut"));
}

void TestSqlTrace::toggleOffAndOnGivesNewEmptyLog() {
    // Never connected: the toggle and the monitor must work on a connection object alone.
    db = std::make_unique<IBDatabase>();
    workspace().database = db.get();
    strip = std::make_unique<TfrmTarnwellMain>();
    strip->show();
    QAction* toggle = strip->commandAction(Command::SqlTrace);

    strip->runCommand(Command::SqlTrace);
    QList<TarnwellWindow*> open = TarnwellWindow::openWindows(WindowKind::SqlTrace);
    QCOMPARE(open.size(), 1);
    // A QPointer turns null when the window is destroyed, which is how the deletion is checked
    // after the toggle goes off.
    QPointer<TfrmSQLTrace> first = qobject_cast<TfrmSQLTrace*>(open.first());
    QVERIFY(first);
    QVERIFY(first->isVisible());
    QVERIFY(toggle->isChecked());
    QVERIFY(db->monitor()->enabled());
    QCOMPARE(first->windowTitle(), QString("SQLTrace"));
    QCOMPARE(first->windowMenuItem()->text(), QString("&1 SQL Trace"));
    QVERIFY(strip->windowMenu()->actions().contains(first->windowMenuItem()));
    // Gives the first log some content, so that an empty second log proves nothing was carried
    // over.
    db->monitor()->report("an item of the first log");
    first->flushPendingItems();
    QVERIFY(!first->edTrace->text().isEmpty());

    // The same command closes the window when the trace is on.
    strip->runCommand(Command::SqlTrace);
    QVERIFY(!toggle->isChecked());
    QVERIFY(!db->monitor()->enabled());
    deleteClosedWindows();
    QVERIFY(first.isNull());
    QVERIFY(TarnwellWindow::openWindows(WindowKind::SqlTrace).isEmpty());

    strip->runCommand(Command::SqlTrace);
    open = TarnwellWindow::openWindows(WindowKind::SqlTrace);
    QCOMPARE(open.size(), 1);
    auto* second = qobject_cast<TfrmSQLTrace*>(open.first());
    QVERIFY(second);
    QVERIFY(toggle->isChecked());
    QVERIFY(db->monitor()->enabled());
    // Whatever is queued or pending would be in the log now.
    QCoreApplication::sendPostedEvents();
    second->flushPendingItems();
    QVERIFY2(second->edTrace->text().isEmpty(), qPrintable(second->edTrace->text()));
}

void TestSqlTrace::closingTheWindowUnchecksTheToggle() {
    db = std::make_unique<IBDatabase>();
    workspace().database = db.get();
    strip = std::make_unique<TfrmTarnwellMain>();
    strip->show();
    strip->runCommand(Command::SqlTrace);
    // value(0) gives a null pointer for an empty list, so a missing window fails the next check
    // instead of crashing.
    QPointer<TarnwellWindow> w = TarnwellWindow::openWindows(WindowKind::SqlTrace).value(0);
    QVERIFY(w);
    QVERIFY(strip->commandAction(Command::SqlTrace)->isChecked());

    w->close(); // the system close box and File > Close
    // Checked before the deferred deletion runs: the toggle and the monitor must follow the close
    // itself, not the window's destruction.
    QVERIFY(!strip->commandAction(Command::SqlTrace)->isChecked());
    QVERIFY(!db->monitor()->enabled());
    deleteClosedWindows();
    QVERIFY(w.isNull());

    // The next toggle opens a window again rather than closing nothing.
    strip->runCommand(Command::SqlTrace);
    QCOMPARE(TarnwellWindow::openWindows(WindowKind::SqlTrace).size(), 1);
}

void TestSqlTrace::disconnectLeavesTheTraceOpen() {
    db = std::make_unique<IBDatabase>();
    db->setDatabaseName(file->connectPath());
    db->setUsername("SYSDBA");
    workspace().database = db.get();
    strip = std::make_unique<TfrmTarnwellMain>();
    strip->show();
    db->connect();
    strip->applyState(StripState::Connected);
    strip->runCommand(Command::SqlTrace);
    QPointer<TfrmSQLTrace> w =
        qobject_cast<TfrmSQLTrace*>(TarnwellWindow::openWindows(WindowKind::SqlTrace).value(0));
    QVERIFY(w);

    // What disconnect and Close Project do to the windows and the connection.
    closeConnectionWindows();
    db->disconnect();
    strip->applyState(StripState::ProjectOpen);
    // A trace window that had been closed would still exist until its deletion ran, so this comes
    // before the checks that it survived.
    deleteClosedWindows();
    QVERIFY(!w.isNull());
    QVERIFY(w->isVisible());
    QVERIFY(strip->commandAction(Command::SqlTrace)->isChecked());
    QTRY_VERIFY(w->edTrace->text().contains("]:[Disconnect] " + file->connectPath()));

    // Tracing goes on with the next connection.
    db->connect();
    // The first connect came before the trace was switched on, so "[Connected]" can only stem from
    // this second one. Nothing switches tracing on again in between.
    QTRY_VERIFY(w->edTrace->text().contains("]:[Connected] " + file->connectPath()));
}

// The first thing a user does may be switching the trace on; the login through
// Open Project and every statement after it reach the log.
void TestSqlTrace::switchedOnBeforeAnyProjectCommandLogsTheLogin() {
    // Installed before the strip is made, and only here, because no other test opens a project.
    installProjectFeatures();
    ProjectStore::writeNew("TraceFirst", file->connectPath(), "UTF8");
    strip = std::make_unique<TfrmTarnwellMain>();
    strip->show();
    // The case under test: the trace is switched on while there is no connection to watch, so it
    // has to pick up the one Open Project brings.
    QVERIFY(!workspace().database);
    strip->runCommand(Command::SqlTrace);
    QPointer<TfrmSQLTrace> w =
        qobject_cast<TfrmSQLTrace*>(TarnwellWindow::openWindows(WindowKind::SqlTrace).value(0));
    QVERIFY(w);

    test::ModalDriver driver;
    // The answers are lined up before the command runs, because Open Project blocks in its
    // dialogs: first the project list, then the login. An unexpected dialog is closed so that the
    // run does not hang.
    driver
        .then([](QWidget* d) {
            auto* m = qobject_cast<TfrmTarnwellDatabases*>(d);
            if (!m)
                return void(d->close());
            m->selectItem("TraceFirst");
            m->btnOKClick();
        })
        .then([](QWidget* d) {
            auto* login = qobject_cast<TfrmConnect*>(d);
            if (!login)
                return void(d->close());
            login->edUserName->setText("SYSDBA");
            login->btnOKClick();
        });
    strip->runCommand(Command::OpenProject);
    QVERIFY(driver.allAnswered());
    ProjectController* controller = ProjectController::of(strip.get());
    QVERIFY(controller->Connected());
    // Uses the controller's own connection; db stays empty in this test.
    IBDataSet ds(&controller->IBObjDatabase());
    ds.setSQL("select count(*) from items");
    ds.open();
    ds.close();
    w->flushPendingItems();

    const QString all = logLines(w).join('\n');
    for (const QString& expected :
         {"]:[Connect] to " + file->connectPath() + " as user SYSDBA",
          "]:[Connected] " + file->connectPath(), QString("]:[Prepare] select count(*) from items"),
          QString("]:[Execute] select count(*) from items")})
        QVERIFY2(all.contains(expected), qPrintable(expected + "\n" + all));
    strip.reset(); // closes the project
}

// The QApplication variant, since these tests show windows. The macro destroys the test object,
// and with it the database file, before it shuts the Firebird client down.
TARNWELL_TEST_MAIN(TestSqlTrace)
#include "tst_sqltrace.moc"
