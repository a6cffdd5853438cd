/*
 * Follows a project through its life on the strip: creating, opening, logging in, editing its
 * properties, disconnecting and closing. A test stores a project in the settings, queues answers
 * on a ModalDriver, runs a strip command or calls the controller, and then compares four places
 * that must agree: the stored values, the controller's current project, the state of the strip and
 * the connection itself. The steps must be queued before the call that opens the dialogs. Tests
 * that connect use temporary databases; the others get by with paths that are never opened.
 */
#include "ModalDriver.h"
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "core/SettingsStore.h"
#include "db/CatalogueReader.h"
#include "db/IBError.h"
#include "editors/TfrmExceptions.h"
#include "projects/ProjectController.h"
#include "projects/ProjectStore.h"
#include "projects/TfrmConnect.h"
#include "projects/TfrmProjectOptions.h"
#include "projects/TfrmTarnwellDatabases.h"
#include "shell/TarnwellWindow.h"
#include "shell/TfrmTarnwellMain.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <memory>

using namespace tarnwell;
using tarnwell::test::ModalDriver;
using tarnwell::test::TempDatabase;

namespace {

// Fills the login dialog and presses OK.
ModalDriver::Step login(const QString& user, const QString& password) {
    // Copies of the strings are captured because the step runs after login() has returned.
    return [user, password](QWidget* w) {
        auto* dialog = qobject_cast<TfrmConnect*>(w);
        if (!dialog) {
            w->close();
            return;
        }
        // The field may already hold the remembered name, so it is emptied first. The name is then
        // typed as key events, unlike the password, so that it passes through the field's own
        // handling of input: lastLoginIsUpperCasedAndPasswordNeverStored types "sysdba" and
        // expects "SYSDBA".
        dialog->edUserName->clear();
        QTest::keyClicks(dialog->edUserName, user);
        dialog->edPassword->setText(password);
        dialog->btnOKClick();
    };
}

// Dismisses whatever dialog is showing. Some tests queue it as a step, others call it as
// cancel()(w) at the end of a step that first inspects the dialog.
ModalDriver::Step cancel() {
    return [](QWidget* w) {
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
    };
}

// Stores a project without opening it, so no dialog appears and the strip stays as it is.
void storeProject(const QString& name, const QString& database, const QString& langDriver) {
    ProjectStore::writeNew(name, database, langDriver);
}

// Reads the settings rather than the controller's copy. A missing value reads as an empty string,
// so a comparison with "0" also proves that the value was written.
QString storedValue(const QString& project, const QString& value) {
    auto s = openSettingsRoot();
    return s->value("Projects/" + project + "/" + value).toString();
}

// A window that needs the connection and refuses to close, as an editor with
// unsaved changes whose user answers Cancel.
class StubbornEditor : public TarnwellWindow {
public:
    StubbornEditor() : TarnwellWindow(WindowKind::TableEditor) {}

protected:
    // An ignored close event leaves the window open. cleanup() therefore deletes windows instead
    // of closing them.
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
};

} // namespace

class TestProjectLifecycle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installProjectFeatures(); }
    void init();
    void cleanup();

    void newProjectWritesThreeValuesAndIgnoresCheckBoxes();
    void projectNameThatCannotBeAKeyIsRefused_data();
    void projectNameThatCannotBeAKeyIsRefused();
    void openProjectCancelLoginLeavesProjectOpen();
    void langDriverIsValidatedAndReachesConnection_data();
    void langDriverIsValidatedAndReachesConnection();
    void lastLoginIsUpperCasedAndPasswordNeverStored();
    void editingCheckBoxesWhileConnectedKeepsConnection();
    void optionsReadEachFlagFromItsOwnKey_data();
    void optionsReadEachFlagFromItsOwnKey();
    void changedDatabaseNameAsksAndReconnects_data();
    void changedDatabaseNameAsksAndReconnects();
    void changedDatabaseNameWhileNotConnectedAsksNothing();
    void wrongPasswordShowsServerMessageAndStaysOpen();
    void disconnectClosesConnectionWindowsButNotTrace();
    void disconnectAsksUnsavedEditorsFirst_data();
    void disconnectAsksUnsavedEditorsFirst();
    void closeProjectWithoutProjectAsksNothing();
    void commandsAskBeforeClosingOpenProject_data();
    void commandsAskBeforeClosingOpenProject();
    void closingStripClosesProjectWithoutAsking();

private:
    // Looked up from the current strip on each call, so it must not be used once the strip has
    // been reset.
    ProjectController* controller() { return ProjectController::of(strip.get()); }
    // Opens the project and logs in as SYSDBA; returns whether it is connected.
    bool openAndConnect(const QString& name);

    std::unique_ptr<TfrmTarnwellMain> strip;
};

void TestProjectLifecycle::init() {
    test::clearSettings();
    strip = std::make_unique<TfrmTarnwellMain>();
    strip->show();
}

void TestProjectLifecycle::cleanup() {
    // Deleting sends no close event, so an editor that refuses to close, or would ask about
    // unsaved changes, cannot block the end of a test. The windows go before the strip.
    for (TarnwellWindow* w : TarnwellWindow::openWindows())
        delete w;
    strip.reset();
}

// The login is queued first because ConnectDatabase waits in that dialog. True means both that the
// dialog appeared and that the connection stands. The password is arbitrary: the databases used
// with this helper accept it, and the test of a wrong password uses one on the server instead. The
// driver ends with this function, leaving the caller free to set up its own.
bool TestProjectLifecycle::openAndConnect(const QString& name) {
    ModalDriver driver;
    driver.then(login("SYSDBA", "any"));
    controller()->OpenProject(name);
    controller()->ConnectDatabase();
    return driver.allAnswered() && controller()->Connected();
}

void TestProjectLifecycle::newProjectWritesThreeValuesAndIgnoresCheckBoxes() {
    TempDatabase db;
    QVERIFY2(db.isValid(), qPrintable(db.error()));
    ModalDriver driver;
    QString caption;
    // Two dialogs come up one after the other: the project options, then the login, because a new
    // project is opened at once. Cancelling the login is why the state ends at ProjectOpen and not
    // Connected.
    driver
        .then([&](QWidget* w) {
            auto* d = qobject_cast<TfrmProjectOptions*>(w);
            if (!d)
                return void(w->close());
            caption = d->windowTitle();
            d->edProjectName->setText("Shop");
            d->edDatabaseName->setText(db.connectPath());
            d->chkShowSystem->setChecked(true);
            d->chkPrefixRelations->setChecked(true);
            d->selectCharSet("WIN1252");
            d->btnOKClick();
        })
        .then(cancel());
    strip->runCommand(Command::NewProject);
    QVERIFY(driver.allAnswered());
    QCOMPARE(caption, QString("New Project"));

    // Both boxes were ticked in the dialog, yet the flags are expected as "0": for a new project
    // the ticks are not saved.
    QCOMPARE(storedValue("Shop", "Database Filename"), db.connectPath());
    QCOMPARE(storedValue("Shop", "LangDriver"), QString("WIN1252"));
    QCOMPARE(storedValue("Shop", "PrefixRelations"), QString("0"));
    // Opening writes the missing ShowSystem as false.
    QCOMPARE(storedValue("Shop", "ShowSystem"), QString("0"));
    QVERIFY(!controller()->CurrentProject().ShowSystem);
    QVERIFY(!controller()->CurrentProject().PrefixRelations);
    QCOMPARE(strip->state(), StripState::ProjectOpen);
}

// Both characters act as separators in settings keys. "Sales/2024" would put its values under
// Projects/Sales/2024/..., a group 2024 inside a project Sales, instead of a project of that name.
void TestProjectLifecycle::projectNameThatCannotBeAKeyIsRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("slash") << "Sales/2024";
    QTest::newRow("backslash") << "Sales\\2024";
}

void TestProjectLifecycle::projectNameThatCannotBeAKeyIsRefused() {
    QFETCH(QString, name);
    ModalDriver driver;
    bool stayedOpen = false;
    // Remembers the dialog between two steps. It turns null if the dialog is destroyed, so a
    // second dialog opened in its place would not pass for the first.
    QPointer<TfrmProjectOptions> dialog;
    driver
        .then([&](QWidget* w) {
            dialog = qobject_cast<TfrmProjectOptions*>(w);
            if (!dialog)
                return void(w->close());
            dialog->edProjectName->setText(name);
            dialog->edDatabaseName->setText("/tmp/x.fdb");
            dialog->btnOKClick();
        })
        .answer(QMessageBox::Ok)
        .then([&](QWidget* w) {
            // After the message the very same dialog must be back on screen, so the user can
            // correct the name. Cancelling it then ends NewProject.
            stayedOpen = w == dialog.data() && w->isVisible();
            cancel()(w);
        });
    // Called directly rather than as a command, to get at the return value, which is empty when no
    // project was made.
    const QString result = controller()->NewProject();
    QVERIFY(driver.allAnswered());
    QVERIFY(result.isEmpty());
    QVERIFY(stayedOpen);
    QCOMPARE(driver.messages, QStringList{"A project name cannot contain \"/\" or \"\\\"."});
    QVERIFY(ProjectStore::names().isEmpty());
}

void TestProjectLifecycle::openProjectCancelLoginLeavesProjectOpen() {
    // A second project makes the selection of Shop a real choice in the list.
    storeProject("Alpha", "/tmp/alpha.fdb", "");
    storeProject("Shop", "/tmp/shop.fdb", "");
    // A marker: cancelling the login must leave the status text alone, whereas a login the server
    // refuses ends with "Idle".
    strip->SetStatusText("Before");
    ModalDriver driver;
    driver
        .then([](QWidget* w) {
            auto* m = qobject_cast<TfrmTarnwellDatabases*>(w);
            if (!m)
                return void(w->close());
            m->selectItem("Shop");
            m->btnOKClick();
        })
        .then(cancel());
    strip->runCommand(Command::OpenProject);
    QVERIFY(driver.allAnswered());
    QCOMPARE(strip->state(), StripState::ProjectOpen);
    QCOMPARE(strip->windowTitle(), QString("Tarnwell - Shop"));
    QCOMPARE(strip->statusText(), QString("Before"));
    QVERIFY(strip->commandAction(Command::Connect)->isEnabled());
    QVERIFY(strip->commandButton(Command::Connect)->isEnabled());
    QVERIFY(!strip->commandAction(Command::Disconnect)->isEnabled());
    QCOMPARE(controller()->CurrentProject().ProjectName, QString("Shop"));
}

// For each stored value, the rows give what the project keeps and what the connection uses.
// "win1252" is recognised without regard to case and kept as written, and the server reports it as
// WIN1252. "WIN1525" names no known set, so it is replaced by an empty string and the connection
// runs with NONE.
void TestProjectLifecycle::langDriverIsValidatedAndReachesConnection_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("connectionCharset");
    QTest::newRow("WIN1252") << "WIN1252"
                             << "WIN1252"
                             << "WIN1252";
    QTest::newRow("UTF8") << "UTF8"
                          << "UTF8"
                          << "UTF8";
    QTest::newRow("lower case keeps its case") << "win1252"
                                               << "win1252"
                                               << "WIN1252";
    QTest::newRow("misspelt") << "WIN1525"
                              << ""
                              << "NONE";
}

void TestProjectLifecycle::langDriverIsValidatedAndReachesConnection() {
    QFETCH(QString, stored);
    QFETCH(QString, kept);
    QFETCH(QString, connectionCharset);
    TempDatabase db;
    QVERIFY2(db.isValid(), qPrintable(db.error()));
    storeProject("Shop", db.connectPath(), stored);

    QVERIFY(openAndConnect("Shop"));
    QCOMPARE(controller()->CurrentProject().LangDriver, kept);
    // The correction reaches the settings too: after opening, the misspelt value is stored as an
    // empty string.
    QCOMPARE(storedValue("Shop", "LangDriver"), kept);
    // Asks the server which character set this attachment really has, instead of trusting the
    // value that was passed to the connection.
    const QString actual = controller()->IBObjDatabase().catalogue().value(
        "select trim(c.rdb$character_set_name) from mon$attachments a "
        "join rdb$character_sets c on c.rdb$character_set_id = a.mon$character_set_id "
        "where a.mon$attachment_id = current_connection");
    QCOMPARE(actual, connectionCharset);
    QCOMPARE(strip->state(), StripState::Connected);
    QCOMPARE(workspace().database, &controller()->IBObjDatabase());
}

void TestProjectLifecycle::lastLoginIsUpperCasedAndPasswordNeverStored() {
    TempDatabase db;
    QVERIFY2(db.isValid(), qPrintable(db.error()));
    storeProject("Shop", db.connectPath(), "");
    {
        // Logs in by hand rather than through openAndConnect, which always types SYSDBA: this
        // needs a lower-case name and a password distinctive enough to search for. The block ends
        // this driver before the next one is made.
        ModalDriver driver;
        driver.then(login("sysdba", "Secret-4711"));
        controller()->OpenProject("Shop");
        controller()->ConnectDatabase();
        QVERIFY(driver.allAnswered());
    }
    QVERIFY(controller()->Connected());
    QCOMPARE(storedValue("Shop", "Last Login"), QString("SYSDBA"));
    QCOMPARE(controller()->CurrentProject().UserName, QString("SYSDBA"));
    QCOMPARE(controller()->CurrentProject().Password, QString("Secret-4711"));

    // The next login offers the remembered name and starts in the password field.
    bool prefilled = false;
    ModalDriver again;
    again.then([&](QWidget* w) {
        auto* d = qobject_cast<TfrmConnect*>(w);
        // The focus proxy is the widget that gets the focus in place of the dialog, so this checks
        // where typing would start.
        prefilled = d && d->edUserName->text() == "SYSDBA" && d->focusProxy() == d->edPassword;
        cancel()(w);
    });
    // The step queued above has to meet the login dialog, so the controller must disconnect
    // without a question first. The question belongs to the strip's Disconnect command.
    controller()->DisconnectDatabase();
    controller()->ConnectDatabase();
    QVERIFY(again.allAnswered());
    QVERIFY(prefilled);

    controller()->CloseProject();
    // Closing the project must clear the login in both places that hold it: the current project
    // and the database object.
    QVERIFY(controller()->CurrentProject().Password.isEmpty());
    QVERIFY(controller()->CurrentProject().UserName.isEmpty());
    QVERIFY(controller()->IBObjDatabase().password().isEmpty());
    // Writes out pending changes, so that the file read below is up to date. Searching its raw
    // bytes finds the password under any key.
    openSettingsRoot()->sync();
    QFile ini(settingsLocation());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QVERIFY(!ini.readAll().contains("Secret-4711"));
}

void TestProjectLifecycle::editingCheckBoxesWhileConnectedKeepsConnection() {
    TempDatabase db;
    QVERIFY2(db.isValid(), qPrintable(db.error()));
    storeProject("Shop", db.connectPath(), "");
    QVERIFY(openAndConnect("Shop"));
    CatalogueReader& reader = controller()->IBObjDatabase().catalogue();
    // The number of this attachment. A new connection would get a different one, so finding the
    // same number after the edit proves that the connection was never dropped, even briefly.
    const QString attachment = reader.value("select current_connection from rdb$database");

    ModalDriver driver;
    driver.then([](QWidget* w) {
        auto* d = qobject_cast<TfrmProjectOptions*>(w);
        if (!d)
            return void(w->close());
        d->chkShowSystem->setChecked(true);
        d->chkPrefixRelations->setChecked(true);
        d->btnOKClick();
    });
    strip->runCommand(Command::ProjectOptions);
    QVERIFY(driver.allAnswered());
    QVERIFY(driver.messages.isEmpty());
    // Editing an existing project does save the ticks, unlike creating one.
    QCOMPARE(storedValue("Shop", "ShowSystem"), QString("1"));
    QCOMPARE(storedValue("Shop", "PrefixRelations"), QString("1"));
    QVERIFY(controller()->Connected());
    QCOMPARE(controller()->IBObjDatabase().catalogue().value(
                 "select current_connection from rdb$database"),
             attachment);
    // In memory the project keeps its values until it is opened again.
    QVERIFY(!controller()->CurrentProject().ShowSystem);
}

// The two flags differ in each row, so reading either one from the other's key gives a wrong
// value.
void TestProjectLifecycle::optionsReadEachFlagFromItsOwnKey_data() {
    QTest::addColumn<bool>("showSystem");
    QTest::addColumn<bool>("prefixRelations");
    QTest::newRow("ShowSystem on, PrefixRelations off") << true << false;
    QTest::newRow("ShowSystem off, PrefixRelations on") << false << true;
}

void TestProjectLifecycle::optionsReadEachFlagFromItsOwnKey() {
    QFETCH(bool, showSystem);
    QFETCH(bool, prefixRelations);
    storeProject("Shop", "/db/shop.fdb", "");
    {
        // The block releases this settings object before the project is loaded.
        auto s = openSettingsRoot();
        s->setValue("Projects/Shop/ShowSystem", showSystem ? 1 : 0);
        s->setValue("Projects/Shop/PrefixRelations", prefixRelations ? 1 : 0);
    }
    const auto project = ProjectStore::loadForOpening("Shop", {});
    QVERIFY(project);
    QCOMPARE(project->ShowSystem, showSystem);
    QCOMPARE(project->PrefixRelations, prefixRelations);

    // Both start as the opposite of what is expected, so a step that never ran cannot pass.
    bool shownSystem = !showSystem;
    bool shownPrefix = !prefixRelations;
    ModalDriver driver;
    driver.then([&](QWidget* w) {
        auto* d = qobject_cast<TfrmProjectOptions*>(w);
        if (!d)
            return void(w->close());
        shownSystem = d->chkShowSystem->isChecked();
        shownPrefix = d->chkPrefixRelations->isChecked();
        d->btnOKClick();
    });
    // With OK pressed and the database name left alone, the pair returned is (true, false).
    QCOMPARE(controller()->EditProjectProperties("Shop"), std::make_pair(true, false));
    QVERIFY(driver.allAnswered());
    QCOMPARE(shownSystem, showSystem);
    QCOMPARE(shownPrefix, prefixRelations);
    // OK writes each box back to its own key.
    QCOMPARE(storedValue("Shop", "ShowSystem"), QString(showSystem ? "1" : "0"));
    QCOMPARE(storedValue("Shop", "PrefixRelations"), QString(prefixRelations ? "1" : "0"));
}

void TestProjectLifecycle::changedDatabaseNameAsksAndReconnects_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void TestProjectLifecycle::changedDatabaseNameAsksAndReconnects() {
    QFETCH(bool, yes);
    TempDatabase first("first.fdb");
    TempDatabase second("second.fdb");
    QVERIFY2(first.isValid() && second.isValid(), qPrintable(first.error() + second.error()));
    // This table marks the second database, so that a query can later tell which of the two is
    // connected.
    second.exec("create table only_in_second (id integer)");
    storeProject("Shop", first.connectPath(), "");
    QVERIFY(openAndConnect("Shop"));

    ModalDriver driver;
    driver.then([&](QWidget* w) {
        auto* d = qobject_cast<TfrmProjectOptions*>(w);
        if (!d)
            return void(w->close());
        d->edDatabaseName->setText(second.connectPath());
        d->btnOKClick();
    });
    // The question follows OK. After Yes the project is connected again, which needs another
    // login; after No there must be no further dialog, so none is queued.
    driver.answer(yes ? QMessageBox::Yes : QMessageBox::No);
    if (yes)
        driver.then(login("SYSDBA", "any"));
    strip->runCommand(Command::ProjectOptions);
    QVERIFY(driver.allAnswered());
    QCOMPARE(driver.messages,
             QStringList{"You have changed the database name. This requires you to disconnect "
                         "from the database. Are you sure you wish to continue?"});
    QVERIFY(controller()->Connected());
    QCOMPARE(strip->state(), StripState::Connected);
    const QString tables = controller()->IBObjDatabase().catalogue().value(
        "select count(*) from rdb$relations where rdb$relation_name = 'ONLY_IN_SECOND'");
    // The count is 1 in the second database and 0 in the first.
    QCOMPARE(tables, QString(yes ? "1" : "0"));
    // No throws away the new name as well: the settings and the project in memory both keep the
    // first path, matching the connection that stayed open.
    QCOMPARE(storedValue("Shop", "Database Filename"),
             yes ? second.connectPath() : first.connectPath());
    QCOMPARE(controller()->CurrentProject().DatabaseFilename,
             yes ? second.connectPath() : first.connectPath());
}

void TestProjectLifecycle::changedDatabaseNameWhileNotConnectedAsksNothing() {
    storeProject("Shop", "/tmp/old.fdb", "");
    // Opened but not connected, so there is no connection to lose and the new name is saved
    // without a question.
    controller()->OpenProject("Shop");
    ModalDriver driver;
    driver.then([](QWidget* w) {
        auto* d = qobject_cast<TfrmProjectOptions*>(w);
        if (!d)
            return void(w->close());
        d->edDatabaseName->setText("/tmp/new.fdb");
        d->btnOKClick();
    });
    strip->runCommand(Command::ProjectOptions);
    QVERIFY(driver.allAnswered());
    QVERIFY(driver.messages.isEmpty());
    QCOMPARE(storedValue("Shop", "Database Filename"), QString("/tmp/new.fdb"));
    // Takes effect the next time the project is opened.
    QCOMPARE(controller()->CurrentProject().DatabaseFilename, QString("/tmp/old.fdb"));
    QCOMPARE(strip->state(), StripState::ProjectOpen);
}

void TestProjectLifecycle::wrongPasswordShowsServerMessageAndStaysOpen() {
    // Without a running test server there is nothing to check the password, so the test ends here.
    if (!test::TestServer::requireRunning())
        return;
    TempDatabase::Options options;
    options.onServer = true;
    TempDatabase db("login.fdb", options);
    QVERIFY2(db.isValid(), qPrintable(db.error()));
    // Built from the real password, so it is wrong whatever that password is.
    const QString wrong = test::TestServer::sysdbaPassword() + "x";
    QString expected;
    // Provokes the same refusal on a connection of the test's own, to learn the server's exact
    // text. The dialog's message is compared with it below. If no error were thrown, expected
    // would stay empty and the check after this block would fail.
    try {
        IBDatabase probe;
        probe.setDatabaseName(db.connectPath());
        probe.setUsername("SYSDBA");
        probe.setPassword(wrong);
        probe.setConnected(true);
    } catch (const EIBError& e) {
        expected = e.message();
    }
    QVERIFY(expected.contains("Your user name and password are not defined"));

    storeProject("Server", db.connectPath(), "");
    ModalDriver driver;
    driver.then(login("SYSDBA", wrong)).answer(QMessageBox::Ok);
    controller()->OpenProject("Server");
    controller()->ConnectDatabase();
    QVERIFY(driver.allAnswered());
    QCOMPARE(driver.messages, QStringList{expected});
    // A refused login returns to the open project, with both ways of connecting available for
    // another try.
    QCOMPARE(strip->state(), StripState::ProjectOpen);
    QVERIFY(!controller()->Connected());
    QVERIFY(strip->commandAction(Command::Connect)->isEnabled());
    QVERIFY(strip->commandButton(Command::Connect)->isEnabled());
    QCOMPARE(strip->statusText(), QString("Idle"));
    QCOMPARE(strip->windowTitle(), QString("Tarnwell - Server"));
}

void TestProjectLifecycle::disconnectClosesConnectionWindowsButNotTrace() {
    TempDatabase db;
    QVERIFY2(db.isValid(), qPrintable(db.error()));
    storeProject("Shop", db.connectPath(), "");
    QVERIFY(openAndConnect("Shop"));
    // One window of each sort: an editor that needs the connection and closes, a trace window that
    // does not need it, and an editor that refuses to close. The pointers turn null when their
    // windows are deleted.
    QPointer<TarnwellWindow> editor = new TarnwellWindow(WindowKind::SqlEditor);
    QPointer<TarnwellWindow> trace = new TarnwellWindow(WindowKind::SqlTrace);
    QPointer<TarnwellWindow> stubborn = new StubbornEditor;
    for (TarnwellWindow* w : {editor.data(), trace.data(), stubborn.data()})
        w->show();

    ModalDriver driver;
    driver.answer(QMessageBox::Yes);
    strip->runCommand(Command::Disconnect);
    QVERIFY(driver.allAnswered());
    QCOMPARE(driver.messages,
             QStringList{"This will close your current connection - Are you sure you wish to do "
                         "this?"});
    // The window may be deleted only once events are processed, so the check is repeated until it
    // holds or times out.
    QTRY_VERIFY(editor.isNull());
    QVERIFY(trace && trace->isVisible());
    // A window that refuses to close survives but does not hold up the disconnect: the connection
    // is gone all the same.
    QVERIFY(stubborn && stubborn->isVisible());
    QVERIFY(!controller()->Connected());
    QVERIFY(!controller()->IBObjDatabase().connected());
    QCOMPARE(strip->state(), StripState::ProjectOpen);
    QVERIFY(strip->commandAction(Command::CreateDatabase)->isEnabled());
}

// An object editor with unsaved changes asks before anything goes: No keeps
// the connection as well as the editor, Yes lets both go.
void TestProjectLifecycle::disconnectAsksUnsavedEditorsFirst_data() {
    QTest::addColumn<bool>("exit");
    QTest::newRow("No: stays connected, editor open") << false;
    QTest::newRow("Yes: editor closed, disconnected") << true;
}

void TestProjectLifecycle::disconnectAsksUnsavedEditorsFirst() {
    QFETCH(bool, exit);
    TempDatabase db;
    QVERIFY2(db.isValid(), qPrintable(db.error()));
    storeProject("Shop", db.connectPath(), "");
    QVERIFY(openAndConnect("Shop"));
    // An empty name opens the editor on a new exception, and the text entered below gives it
    // something to lose.
    QPointer<TfrmExceptions> editor = new TfrmExceptions(QString()); // new: unsaved
    editor->show();
    editor->edExceptionText->setText("Out of stock");

    bool connectedWhenAsked = false;
    {
        ModalDriver driver;
        // The first Yes agrees to disconnect; the second box is the editor's own. It is handled by
        // a step rather than by answer(), so that the connection can be looked at while the
        // question is still open.
        driver.answer(QMessageBox::Yes).then([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box)
                return void(w->close());
            connectedWhenAsked = controller()->IBObjDatabase().connected();
            box->button(exit ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        strip->runCommand(Command::Disconnect);
        QVERIFY(driver.allAnswered());
        // value(1) gives an empty string when there was no second box, so the comparison fails
        // instead of reading past the end of the list.
        QCOMPARE(driver.messages.value(1), QString("Exit without saving changes?"));
    }
    // The editor has to ask while the connection is still up, or No could not keep it.
    QVERIFY(connectedWhenAsked);
    if (exit) {
        QTRY_VERIFY(editor.isNull());
        QVERIFY(!controller()->Connected());
        QCOMPARE(strip->state(), StripState::ProjectOpen);
    } else {
        QVERIFY(editor && editor->isVisible());
        QVERIFY(controller()->Connected());
        QVERIFY(controller()->IBObjDatabase().connected());
        QCOMPARE(strip->state(), StripState::Connected);
        // Closing it later asks again.
        ModalDriver again;
        again.answer(QMessageBox::Yes);
        // True means the editor accepted the close, which it does after the Yes.
        QVERIFY(editor->close());
        QCOMPARE(again.messages, QStringList{"Exit without saving changes?"});
    }
}

void TestProjectLifecycle::closeProjectWithoutProjectAsksNothing() {
    // With no steps queued, the driver is here to record any box that comes up.
    ModalDriver driver;
    strip->runCommand(Command::CloseProject);
    // A box the command left queued would be shown, and recorded, here.
    QCoreApplication::sendPostedEvents();
    QVERIFY(driver.allAnswered());
    QVERIFY(driver.messages.isEmpty());
    QCOMPARE(strip->state(), StripState::NoProject);
    QCOMPARE(strip->windowTitle(), QString("Tarnwell"));
}

void TestProjectLifecycle::commandsAskBeforeClosingOpenProject_data() {
    // The command is passed as an int and cast back in the test, so the enum needs no registration
    // with Qt's type system.
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("yes");
    QTest::newRow("Close Project, No") << int(Command::CloseProject) << false;
    QTest::newRow("Close Project, Yes") << int(Command::CloseProject) << true;
    // New and Open have only a No row, since after a Yes they would go on to dialogs of their own.
    QTest::newRow("New Project, No") << int(Command::NewProject) << false;
    QTest::newRow("Open Project, No") << int(Command::OpenProject) << false;
}

void TestProjectLifecycle::commandsAskBeforeClosingOpenProject() {
    QFETCH(int, command);
    QFETCH(bool, yes);
    storeProject("Shop", "/tmp/shop.fdb", "");
    // The question is about the open project, so it is asked even though nothing is connected.
    controller()->OpenProject("Shop");
    ModalDriver driver;
    driver.answer(yes ? QMessageBox::Yes : QMessageBox::No);
    strip->runCommand(Command(command));
    QVERIFY(driver.allAnswered());
    QCOMPARE(driver.messages, QStringList{"This will close any open connections and close all "
                                          "Editors - Are you sure you wish to do this?"});
    // With No the strip must look untouched, its title still naming the project.
    QCOMPARE(strip->state(), yes ? StripState::NoProject : StripState::ProjectOpen);
    QCOMPARE(strip->windowTitle(), QString(yes ? "Tarnwell" : "Tarnwell - Shop"));
}

void TestProjectLifecycle::closingStripClosesProjectWithoutAsking() {
    TempDatabase db;
    QVERIFY2(db.isValid(), qPrintable(db.error()));
    storeProject("Shop", db.connectPath(), "");
    QVERIFY(openAndConnect("Shop"));
    QPointer<TarnwellWindow> editor = new TarnwellWindow(WindowKind::SqlEditor);
    editor->show();
    // Taken before the strip closes, to look at the same connection afterwards. This relies on
    // closing the strip not destroying it: the unique_ptr keeps it until cleanup().
    IBDatabase* connection = &controller()->IBObjDatabase();
    ModalDriver driver;
    strip->close();
    // A box that closing left queued would be shown, and recorded, here.
    QCoreApplication::sendPostedEvents();
    // Nothing was queued, so a box shown on closing would be one this test does not expect.
    QVERIFY(driver.allAnswered());
    QVERIFY(!connection->connected());
    QTRY_VERIFY(editor.isNull());
}

TARNWELL_TEST_MAIN(TestProjectLifecycle)
#include "tst_projectlifecycle.moc"
