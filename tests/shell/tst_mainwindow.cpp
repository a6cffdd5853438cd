/*
 * Drives the strip, the application's main window, without a user and checks its state rules,
 * Window menu, window switching, merged menus and exit question. init builds a new strip for each
 * test and data row; cleanup deletes the editor windows, then the strip. Command handlers are set
 * in initTestCase and outlive a test, so a test that replaces one ends with a handler that refers
 * to none of its locals. Window tests rely on activation order, with openWindows() listing the
 * most recently active first. Modal boxes block their caller, so their answer is queued on a zero
 * timer beforehand.
 */
#include "TestEnvironment.h"
#include "app/FeatureSetup.h"
#include "core/SettingsStore.h"
#include "core/Workspace.h"
#include "shell/StripStates.h"
#include "shell/TarnwellWindow.h"
#include "shell/TfrmTarnwellMain.h"
#include "shell/TfrmTutorial.h"
#include "shell/TfrmWindowList.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include <memory>

using namespace tarnwell;

namespace {

// A stand-in for an editor window: File, Edit, View and Object menus, with
// F9 on the Object menu and the strip's New Project forwarded from File.
class ProbeWindow : public TarnwellWindow {
public:
    // The number given to addMergedMenu decides where a menu lands in the strip's bar. With 0, 1,
    // 1 and 3, mergedMenusSwapWithActiveWindow expects File, Edit and View to take the place of
    // the strip's own, and Object to come between them and Tools.
    explicit ProbeWindow(const QString& caption, WindowKind kind = WindowKind::SqlEditor)
        : TarnwellWindow(kind) {
        setWindowTitle(caption);
        QMenu* file = addMergedMenu(0, caption + " File");
        // This has to stay the first item of the first menu: windowShortcutAndForwardedCommand
        // finds it by that position.
        addStripCommand(file, Command::NewProject);
        addMergedMenu(1, caption + " Edit");
        addMergedMenu(1, caption + " View");
        QMenu* object = addMergedMenu(3, caption + " Object");
        execute = object->addAction("Execute");
        execute->setShortcut(QKeySequence(Qt::Key_F9));
        resize(300, 200);
    }
    // Public so that a test can spy on its triggered signal. The Object menu owns the action, so
    // it must not be used once the window is gone.
    QAction* execute = nullptr;
};

// The texts keep their mnemonic ampersands, so the strip's own menus compare as "&File" while the
// probe's compare as "A File".
QStringList barTitles(QMenuBar* bar) {
    QStringList titles;
    for (QAction* a : bar->actions())
        titles << a->text();
    return titles;
}

// Waits until the window really is active, because the tests read the activation order straight
// afterwards. A failing QVERIFY returns from this helper only: the calling test is marked as
// failed but still runs on.
void activate(QWidget* w) {
    w->show();
    w->raise();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase once and init
// and cleanup around each test or data row. A function ending in _data supplies the rows of the
// test it is named after.
class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void startsInNoProjectState();
    void enablingTable_data();
    void enablingTable();
    void scriptMenuFollowsConnection();
    void commandWaitsForItsHandler();

    void windowMenuRenumbersItems();
    void windowMenuItemGoesWithWindow();
    void nextWindow_data();
    void nextWindow();
    void nextWindowVisitsEveryCandidateAndSkipsMinimised();
    void windowListRefusesOkWithoutSelection();
    void windowListBringsChosenWindow();

    void mergedMenusSwapWithActiveWindow();
    void windowShortcutAndForwardedCommand();
    void exitAsksFirst();

private:
    std::unique_ptr<TfrmTarnwellMain> strip;
};

void TestMainWindow::initTestCase() {
    // The enabling rules are tested here, not which subsystems have landed:
    // every command does something.
    installFeatures();
    // Walks the commands by number, so a command is covered only if its value lies between
    // NewProject and About. Those that already have a handler keep it; the rest get one that does
    // nothing, since a command without a handler stays disabled in all states and would spoil the
    // enabling table.
    for (int c = int(Command::NewProject); c <= int(Command::About); ++c)
        if (!commandAvailable(Command(c)))
            setCommandHandler(Command(c), [](QWidget*) {});
}

void TestMainWindow::init() {
    // Clearing comes before the strip is built, so that nothing an earlier test stored can
    // influence its construction.
    test::clearSettings();
    strip = std::make_unique<TfrmTarnwellMain>();
    // The strip sits at the top of the screen with a known size; windowMenuItemGoesWithWindow
    // checks that a new window opens below it.
    strip->setGeometry(0, 0, 1024, 120);
    strip->show();
}

// The probe windows are made with a bare new and have no owner in the tests, so this also frees
// those left by a test that failed halfway. They go before the strip because their menus and
// Window menu items are shown in it.
void TestMainWindow::cleanup() {
    for (TarnwellWindow* w : TarnwellWindow::openWindows())
        delete w;
    strip.reset();
}

void TestMainWindow::startsInNoProjectState() {
    // No test hands the strip to anything, so this shows that creating and showing it is enough
    // for mainWindow() to find it.
    QCOMPARE(mainWindow(), strip.get());
    QCOMPARE(strip->windowTitle(), QString("Tarnwell"));
    QCOMPARE(strip->statusText(), QString("Idle"));
    QCOMPARE(strip->state(), StripState::NoProject);
    QVERIFY(!strip->tutorialWindow()->isVisible());
    QCOMPARE(workspace().keywords.size(), 97);
    QCOMPARE(workspace().characterSets.at(23), QString("UTF8"));
    // init asks for a window 120 high; the content below the title and menus must still add up to
    // 79.
    QCOMPARE(strip->centralWidget()->height() + strip->statusBar()->height(), 79);

    strip->setProjectCaption("Sales");
    QCOMPARE(strip->windowTitle(), QString("Tarnwell - Sales"));
    strip->SetStatusText("Connecting to database...");
    QCOMPARE(strip->statusText(), QString("Connecting to database..."));
    strip->SetIdleStatus();
    QCOMPARE(strip->statusText(), QString("Idle"));
}

// Each row names one menu item or one button and the states that enable it. In "010" for Connect
// the characters stand for no project, project open and connected, so it can be chosen only with a
// project open and no connection.
void TestMainWindow::enablingTable_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("button");    // the button rather than the menu item
    QTest::addColumn<QString>("states"); // expected in S0 S1 S2, 1 = enabled

    struct Row {
        const char* name;
        Command command;
        bool button;
        const char* states;
    };
    // An item and a button of the same command get rows of their own because their rules can
    // differ: the SQL Trace item is "111", while its button is "001".
    const Row rows[] = {
        {"New Project item", Command::NewProject, false, "111"},
        {"New Project button", Command::NewProject, true, "111"},
        {"Open Project button", Command::OpenProject, true, "111"},
        {"Close Project item", Command::CloseProject, false, "011"},
        {"Close Project button", Command::CloseProject, true, "011"},
        {"New...", Command::NewObject, false, "001"},
        {"Create Database", Command::CreateDatabase, false, "110"},
        {"Run Script File", Command::RunScriptFile, false, "001"},
        {"Connect item", Command::Connect, false, "010"},
        {"Connect button", Command::Connect, true, "010"},
        {"Disconnect button", Command::Disconnect, true, "001"},
        {"Database Manager item", Command::DatabaseManager, false, "001"},
        {"View Database Manager button", Command::DatabaseManager, true, "001"},
        {"Project Options", Command::ProjectOptions, false, "011"},
        {"Next Window", Command::NextWindow, false, "001"},
        {"SQL Editor item", Command::SqlEditor, false, "001"},
        {"SQL Editor button", Command::SqlEditor, true, "001"},
        {"Metadata Extract", Command::MetadataExtract, false, "001"},
        {"Search Metadata item", Command::SearchMetadata, false, "001"},
        {"Metadata Code Search button", Command::SearchMetadata, true, "001"},
        // Syntax Help is a hidden item, which Qt always reports as disabled.
        {"Code Snippets item", Command::CodeSnippets, false, "001"},
        {"Code Snippets button", Command::CodeSnippets, true, "001"},
        {"Record New Script button", Command::RecordNewScript, true, "001"},
        {"Append To Script button", Command::AppendToScript, true, "001"},
        {"SQL Trace item", Command::SqlTrace, false, "111"},
        {"SQL Trace button", Command::SqlTrace, true, "001"},
        {"Options", Command::Options, false, "111"},
        {"Print Setup", Command::PrintSetup, false, "111"},
        {"Exit", Command::Exit, false, "111"},
        {"Window List", Command::WindowList, false, "111"},
        {"Help Topics", Command::HelpTopics, false, "111"},
        {"About", Command::About, false, "111"},
    };
    // The command travels as an int and is cast back in the test, so its type need not be
    // registered with Qt's meta type system.
    for (const Row& r : rows)
        QTest::newRow(r.name) << int(r.command) << r.button << QString(r.states);
}

void TestMainWindow::enablingTable() {
    QFETCH(int, command);
    QFETCH(bool, button);
    QFETCH(QString, states);
    // Move through the states in an order that changes every item at least once.
    const StripState order[] = {StripState::Connected, StripState::NoProject,
                                StripState::ProjectOpen, StripState::Connected};
    for (StripState s : order) {
        strip->applyState(s);
        // The strip is asked again after each state change, and QVERIFY stops a row whose command
        // has no such button or item before the pointer is used.
        QObject* target = button ? static_cast<QObject*>(strip->commandButton(Command(command)))
                                 : strip->commandAction(Command(command));
        QVERIFY(target);
        const bool enabled = button ? static_cast<QWidget*>(target)->isEnabled()
                                    : static_cast<QAction*>(target)->isEnabled();
        // The state's number is the index into the string. For Create Database, "110", the loop
        // expects off when connected (index 2), on with no project (index 0), on with a project
        // open (index 1) and off again when connected.
        QCOMPARE(enabled, states.at(int(s)) == QLatin1Char('1'));
    }
    // The walk ends in the connected state, so the shared workspace must have followed the strip
    // there.
    QCOMPARE(workspace().connected, true);
}

void TestMainWindow::scriptMenuFollowsConnection() {
    strip->applyState(StripState::ProjectOpen);
    // The Script menu's items are brought up to date when the menu opens. The test never opens it,
    // so it calls the handler itself after each state change and before reading the items.
    strip->Script1Click();
    QVERIFY(!strip->commandAction(Command::RecordNewScript)->isEnabled());
    strip->applyState(StripState::Connected);
    strip->Script1Click();
    QVERIFY(strip->commandAction(Command::RecordNewScript)->isEnabled());
    QVERIFY(strip->commandAction(Command::AppendToScript)->isEnabled());
    // No script editor open: nothing to record into or stop.
    QVERIFY(!strip->commandAction(Command::RecordScript)->isEnabled());
    QVERIFY(!strip->commandAction(Command::StopScript)->isEnabled());

    // The always-off stand-ins stay off after the File menu opens.
    strip->File1Click();
    for (QAction* a : strip->fileMenu()->actions())
        if (a->text() == "&Print" || a->text() == "Open From F&ile...")
            QVERIFY(!a->isEnabled());
}

void TestMainWindow::commandWaitsForItsHandler() {
    // An empty handler takes the command away again, which initTestCase had made available.
    setCommandHandler(Command::SearchMetadata, {});
    auto* w = new ProbeWindow("A");
    // The item is added while the command has no handler, so it must start disabled and later be
    // enabled together with the strip's own item and button.
    QAction* forwarded = w->addStripCommand(w->mergedMenus().first(), Command::SearchMetadata);
    QAction* item = strip->commandAction(Command::SearchMetadata);
    QWidget* button = strip->commandButton(Command::SearchMetadata);
    strip->applyState(StripState::Connected);
    QVERIFY(!item->isEnabled());
    QVERIFY(!button->isEnabled());
    QVERIFY(!forwarded->isEnabled());
    QCOMPARE(item->toolTip(), QString("Search Metadata (not available yet)"));
    QCOMPARE(button->toolTip(), QString("Metadata Code Search (not available yet)"));
    int ran = 0;
    item->trigger();
    QCOMPARE(ran, 0);

    // Registering enables the items the state allows, at once.
    setCommandHandler(Command::SearchMetadata, [&ran](QWidget*) { ++ran; });
    QVERIFY(item->isEnabled());
    QVERIFY(button->isEnabled());
    QVERIFY(forwarded->isEnabled());
    QCOMPARE(button->toolTip(), QString("Metadata Code Search"));
    // One run comes from the button and one from the forwarded item, which makes two: both reach
    // the same handler, and neither runs it twice.
    QTest::mouseClick(button, Qt::LeftButton);
    forwarded->trigger();
    QCOMPARE(ran, 2);
    // ... and the state's rule still holds.
    strip->applyState(StripState::NoProject);
    QVERIFY(!item->isEnabled());
    QVERIFY(!button->isEnabled());

    // A state change while unavailable is kept for when it arrives.
    setCommandHandler(Command::SearchMetadata, {});
    strip->applyState(StripState::Connected);
    QVERIFY(!item->isEnabled());
    // The handler left behind captures nothing, because it stays registered after this test's
    // counter is gone.
    setCommandHandler(Command::SearchMetadata, [](QWidget*) {});
    QVERIFY(item->isEnabled());
}

void TestMainWindow::windowMenuRenumbersItems() {
    new ProbeWindow("Alpha");
    new ProbeWindow("Beta gamma");
    new ProbeWindow("Delta");
    QStringList before;
    // The first two entries belong to the menu itself, so mid(2) leaves only the window items. The
    // windows are never shown: being constructed is enough to be listed.
    for (QAction* a : strip->windowMenu()->actions().mid(2))
        before << a->text();
    // Each item is created with the number 1, whatever its place; the real numbers come only with
    // renumberWindowMenu, which counts in menu order.
    QCOMPARE(before, QStringList({"&1 Alpha", "&1 Beta gamma", "&1 Delta"}));

    strip->renumberWindowMenu();
    QStringList after;
    for (QAction* a : strip->windowMenu()->actions().mid(2))
        after << a->text();
    QCOMPARE(after, QStringList({"&1 Alpha", "&2 Beta gamma", "&3 Delta"}));
}

void TestMainWindow::windowMenuItemGoesWithWindow() {
    auto* w = new ProbeWindow("Alpha");
    w->show();
    // Two entries of the menu's own plus one for this window.
    QCOMPARE(strip->windowMenu()->actions().size(), 3);
    QVERIFY(w->y() >= strip->frameGeometry().bottom());
    w->showMinimized();
    w->windowMenuItem()->trigger();
    QVERIFY(!w->isMinimized());
    w->close(); // frees itself
    // The window may be deleted only when control returns to the event loop, so the check runs
    // events until the item is gone. The pointer w must not be used after close().
    QTRY_COMPARE(strip->windowMenu()->actions().size(), 2);
    QVERIFY(TarnwellWindow::openWindows().isEmpty());
}

void TestMainWindow::nextWindow_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("fromStrip");
    QTest::addColumn<int>("expected"); // index in activation order, -1 = nothing happens

    // Windows are activated 0, 1, 2 ...: the last one is the most recent.
    QTest::newRow("one window, from it") << 1 << false << -1;
    QTest::newRow("one window, from strip") << 1 << true << -1;
    QTest::newRow("two windows, from active") << 2 << false << 0;
    QTest::newRow("two windows, from strip") << 2 << true << 0;
    // After activating 0, 1 and 2 the order, most recent first, is 2, 1, 0. The command goes to
    // the end of that list, hence 0.
    QTest::newRow("three windows, from active") << 3 << false << 0;
    QTest::newRow("three windows, from strip") << 3 << true << 0;
}

void TestMainWindow::nextWindow() {
    QFETCH(int, count);
    QFETCH(bool, fromStrip);
    QFETCH(int, expected);
    strip->applyState(StripState::Connected);
    QList<TarnwellWindow*> windows;
    for (int i = 0; i < count; ++i) {
        windows << new ProbeWindow(QString("Editor %1").arg(i));
        activate(windows.last());
    }
    // An explorer is never a target.
    auto* explorer = new ProbeWindow("Explorer", WindowKind::DatabaseExplorer);
    activate(explorer);
    activate(windows.last());

    // The command is told which window it came from; the strip and the active editor must lead to
    // the same target.
    QWidget* sender = fromStrip ? static_cast<QWidget*>(strip.get()) : windows.last();
    strip->runCommand(Command::NextWindow, sender);
    if (expected < 0) {
        QCOMPARE(TarnwellWindow::openWindows().first(), windows.last());
    } else {
        QCOMPARE(TarnwellWindow::openWindows().first(), windows.at(expected));
        // The list of open windows has to change at once, but the window system may report the new
        // active window later, so only this check waits.
        QTRY_COMPARE(QApplication::activeWindow(), windows.at(expected));
    }
}

void TestMainWindow::nextWindowVisitsEveryCandidateAndSkipsMinimised() {
    QList<TarnwellWindow*> w;
    for (int i = 0; i < 4; ++i) {
        w << new ProbeWindow(QString("Editor %1").arg(i));
        activate(w.last());
    }
    w[1]->showMinimized();
    // Puts window 3 back in front, whatever minimising window 1 did to the activation.
    activate(w[3]);
    // Candidates, most recent first: 3, 2, 0. Each step goes to the last one.
    QList<TarnwellWindow*> visited;
    QWidget* from = w[3];
    // The order changes with each step: 3, 2, 0 goes to 0, giving 0, 3, 2; that goes to 2, giving
    // 2, 0, 3; that goes to 3. Going to the last one therefore visits all candidates before
    // repeating any.
    for (int step = 0; step < 3; ++step) {
        strip->NextWindow1Click(from);
        from = TarnwellWindow::openWindows().first();
        visited << static_cast<TarnwellWindow*>(from);
    }
    QCOMPARE(visited, QList<TarnwellWindow*>({w[0], w[2], w[3]}));
    QVERIFY(w[1]->isMinimized());
}

void TestMainWindow::windowListRefusesOkWithoutSelection() {
    new ProbeWindow("Alpha");
    TfrmWindowList dialog;
    QCOMPARE(dialog.list()->count(), 1);
    QString message;
    // Queued before btnOKClick, because the message box runs its own event loop inside that call
    // and the timer can fire only there.
    QTimer::singleShot(0, this, [&message] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            message = box->text();
            box->accept();
        }
    });
    // Shown rather than run with exec(), so that the test can call btnOKClick itself and then see
    // that the dialog is still open.
    dialog.show();
    dialog.btnOKClick();
    QCOMPARE(message, QString("You must select a window."));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(dialog.isVisible());
}

void TestMainWindow::windowListBringsChosenWindow() {
    auto* first = new ProbeWindow("Same");
    auto* second = new ProbeWindow("Same");
    activate(second);
    // Activated second, so this window heads the activation order and the dialog's row 0 must
    // stand for it, although both captions are the same.
    activate(first);
    first->showMinimized();
    QTimer::singleShot(0, this, [] {
        if (auto* list = qobject_cast<TfrmWindowList*>(QApplication::activeModalWidget())) {
            list->list()->setCurrentRow(0);
            list->btnOKClick();
        }
    });
    // Does not return until the timer above has picked a row and pressed OK in the modal list.
    strip->runCommand(Command::WindowList);
    // The first window of that caption in activation order is restored.
    QVERIFY(!first->isMinimized());
    QCOMPARE(TarnwellWindow::openWindows().first(), first);
}

void TestMainWindow::mergedMenusSwapWithActiveWindow() {
    QMenuBar* bar = strip->menuBar();
    const QStringList own = {"&File", "&Edit", "&View", "&Tools", "&Script", "&Window", "&Help"};
    QCOMPARE(barTitles(bar), own);

    auto* a = new ProbeWindow("A");
    auto* b = new ProbeWindow("B");
    activate(a);
    // The window's four menus replace the strip's File, Edit and View; Tools, Script, Window and
    // Help stay, which makes eight titles.
    QCOMPARE(barTitles(bar), QStringList({"A File", "A Edit", "A View", "A Object", "&Tools",
                                          "&Script", "&Window", "&Help"}));
    activate(b);
    QCOMPARE(barTitles(bar).mid(0, 4), QStringList({"B File", "B Edit", "B View", "B Object"}));
    QCOMPARE(strip->mergedWindow(), b);

    // A window without menus of its own shows the strip's.
    auto* plain = new TarnwellWindow(WindowKind::Other);
    activate(plain);
    QCOMPARE(barTitles(bar), own);
    activate(b);
    // The window is deleted while its menus are in the bar. The next check does not wait for
    // events, so the menus must be taken out during the deletion itself. Window A is still open,
    // yet its menus do not take over.
    delete b;
    QCOMPARE(barTitles(bar), own);
}

void TestMainWindow::windowShortcutAndForwardedCommand() {
    auto* w = new ProbeWindow("A");
    activate(w);
    QSignalSpy executed(w->execute, &QAction::triggered);
    // The shortcut belongs to a menu that is shown in the strip's bar, but the key goes to the
    // editor window and must still trigger it exactly once.
    QTest::keyClick(w, Qt::Key_F9);
    QCOMPARE(executed.size(), 1);

    QWidget* sender = nullptr;
    // Records which window the command is said to come from: it must be the editor that forwarded
    // it, not the strip.
    setCommandHandler(Command::NewProject, [&sender](QWidget* from) { sender = from; });
    QAction* forwarded = w->mergedMenus().first()->actions().first();
    QCOMPARE(forwarded->text(), QString("&New Project..."));
    forwarded->trigger();
    // Replaced before the comparison below, since a failing QCOMPARE returns at once and the
    // handler refers to a local variable.
    setCommandHandler(Command::NewProject, [](QWidget*) {});
    QCOMPARE(sender, w);

    // The forwarded item follows the strip's enabling.
    auto* close = w->addStripCommand(w->mergedMenus().first(), Command::Disconnect);
    strip->applyState(StripState::Connected);
    QVERIFY(close->isEnabled());
    strip->applyState(StripState::ProjectOpen);
    QVERIFY(!close->isEnabled());
}

void TestMainWindow::exitAsksFirst() {
    QString question;
    // Queues a click for the box that the next call opens, so it must be called before Exit1Click.
    // The inner lambda copies the button, as the parameter is gone when the timer fires, and
    // refers to the test's own question string.
    auto answer = [&question](QMessageBox::StandardButton button) {
        QTimer::singleShot(0, [&question, button] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                question = box->text();
                // Clicks the box's real button, so the box returns the same result as it would for
                // a user.
                box->button(button)->click();
            }
        });
    };
    answer(QMessageBox::No);
    strip->Exit1Click();
    QCOMPARE(question, QString("Are you sure you wish to quit Tarnwell?"));
    QVERIFY(strip->isVisible());
    // The same call must now hide the strip; after No it had to stay visible.
    answer(QMessageBox::Yes);
    strip->Exit1Click();
    QVERIFY(!strip->isVisible());
}

TARNWELL_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
