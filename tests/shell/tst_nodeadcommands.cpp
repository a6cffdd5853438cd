// No enabled command does nothing: every strip item and button, every item of
// the explorer's, the SQL editor's, the script window's and the trace's menus
// and pop-ups, in each of the three states, either is disabled or, chosen,
// opens a window or dialog, shows a message or changes some state.
#include "ModalDriver.h"
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "app/FeatureSetup.h"
#include "explorer/TfrmDatabaseExplorer.h"
#include "projects/ProjectController.h"
#include "projects/ProjectStore.h"
#include "projects/TfrmConnect.h"
#include "scripts/TfrmScriptEditor.h"
#include "shell/Availability.h"
#include "shell/Commands.h"
#include "shell/TarnwellWindow.h"
#include "shell/TfrmTarnwellMain.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

using namespace tarnwell;
using tarnwell::test::ModalDriver;

namespace {

// resetScene puts this text into the editors and selects its first six characters, the word
// "select".
const QString kText = QStringLiteral("select 1 from rdb$database");

// One item to try: where it is, for the failure message, and the action.
struct Item {
    // The path through the menus, with " > " between the levels, or the object name of a strip
    // button.
    QString where;
    // Becomes null if a command deletes the window that owns the action.
    QPointer<QAction> action;
};

// Goes down into submenus and collects only the items at the ends. An action that opens a submenu
// is not an item to try, but its text becomes part of the path of the items below it.
void menuItems(QMenu* menu, const QString& where, QList<Item>& items) {
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            continue;
        const QString name = where + " > " + a->text();
        if (a->menu())
            menuItems(a->menu(), name, items);
        else
            items.append({name, a});
    }
}

// Menus that are not submenus of another menu of the same window.
QList<QMenu*> rootMenus(QWidget* window) {
    // findChildren also returns nested menus, which menuItems reaches through their parents;
    // without this filter their items would be tried twice.
    QList<QMenu*> roots;
    for (QMenu* m : window->findChildren<QMenu*>()) {
        bool sub = false;
        // An action is associated with the widgets it was added to. A submenu's action therefore
        // has a menu among them, while that of a menu on the bar has only the bar, and that of a
        // pop-up may have none.
        for (QObject* o : m->menuAction()->associatedObjects())
            sub = sub || qobject_cast<QMenu*>(o);
        if (!sub)
            roots.append(m);
    }
    return roots;
}

// Whether a user can choose the action: its menu, and every menu above it, is
// enabled once the enabling rules ran as each opened.
bool reachable(QAction* action) {
    // Works from the outermost menu inwards: the recursive call sends aboutToShow for the menus
    // above before their own enabling is read. An action in no menu, such as one used only by a
    // button, is judged by the last line alone.
    for (QObject* o : action->associatedObjects()) {
        auto* menu = qobject_cast<QMenu*>(o);
        if (!menu)
            continue;
        for (QObject* p : menu->menuAction()->associatedObjects())
            if (qobject_cast<QMenu*>(p) && !reachable(menu->menuAction()))
                return false;
        // Sends the signal without showing the menu, so the enabling rules run but nothing pops up
        // and blocks the walk. The action's own state is read only after this.
        Q_EMIT menu->aboutToShow();
    }
    return action->isVisible() && action->isEnabled();
}

QString describe(QWidget* w) {
    return QString("%1 \"%2\"").arg(w->metaObject()->className(), w->windowTitle());
}

} // namespace

// The database and the script file are made once for all rows. The strip and its windows are built
// for each row, and again whenever a command has changed the state or closed one of them.
class TestNoDeadCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void everyEnabledItemDoesSomething_data();
    void everyEnabledItemDoesSomething();

private:
    // The strip in the state with the windows that state can have open; built
    // again when an item ended the state or closed one of them.
    void buildScene(StripState state);
    bool sceneIntact(StripState state) const;
    void tearDown();
    void closeNewWindows(const QList<QWidget*>& keep);
    // Texts, selections, the clipboard, the explorer's selection, the active
    // window: the same start for every item.
    void resetScene();
    QList<Item> items() const;
    // Everything a command could change that a user would see.
    QStringList observe() const;

    QTemporaryDir dir;
    std::unique_ptr<test::TempDatabase> database;
    // Guarded pointers here and in scene, because a command under test may delete the strip or a
    // window; sceneIntact then sees null instead of a dangling pointer.
    QPointer<TfrmTarnwellMain> strip;
    QList<QPointer<TarnwellWindow>> scene;
    QString scriptFile;
};

void TestNoDeadCommands::initTestCase() {
    installFeatures();
    database = std::make_unique<test::TempDatabase>("walk.fdb");
    QVERIFY2(database->isValid(), qPrintable(database->error()));
    // The name is not quoted, so the database stores it in capitals, and resetScene looks for
    // "CUSTOMER" in the explorer's tree.
    database->exec("create table customer (id integer not null primary key, name varchar(40))");
    scriptFile = dir.filePath("walk.sql");
    // The file object is local, so the text is written out and the file closed at the end of this
    // function, before a script window opens it.
    QFile f(scriptFile);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("create table t (id integer);\n");
}

void TestNoDeadCommands::cleanup() {
    tearDown();
}

void TestNoDeadCommands::tearDown() {
    // The windows are collected first, as guarded pointers, because deleting one may delete
    // another; deleting a null pointer does nothing.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TarnwellWindow*>(w))
            windows.append(w);
    for (const auto& w : windows)
        delete w.data();
    delete strip.data();
    // With nothing to keep, this closes whatever top-level windows are still visible.
    closeNewWindows({});
    // buildScene appends to this list, so it must be empty before the next scene is built.
    scene.clear();
}

// The pointers in keep are only compared, never followed, so it does no harm if a command has
// since deleted some of those windows.
void TestNoDeadCommands::closeNewWindows(const QList<QWidget*>& keep) {
    QList<QPointer<QWidget>> fresh;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!keep.contains(w) && w->isVisible())
            fresh.append(w);
    for (const auto& w : fresh)
        if (w)
            w->close();
    // Lets queued effects of the closing happen now, so that they are not taken for the next
    // item's doing.
    QApplication::processEvents();
}

void TestNoDeadCommands::buildScene(StripState state) {
    tearDown();
    // Settings are cleared first, so the project is written and the strip built on a clean start
    // each time.
    test::clearSettings();
    ProjectStore::writeNew("Walk", database->connectPath(), QString());
    strip = new TfrmTarnwellMain;
    strip->setGeometry(0, 0, 1200, 120);
    strip->show();
    // The states build on each other: connected needs the open project too, so only the no project
    // state skips this.
    if (state != StripState::NoProject)
        ProjectController::of(strip)->OpenProject("Walk");
    if (state == StripState::Connected) {
        // The login dialog is modal and blocks ConnectDatabase, so the step that fills it in has
        // to be in place before that call.
        ModalDriver driver;
        driver.then([](QWidget* w) {
            if (auto* login = qobject_cast<TfrmConnect*>(w)) {
                login->edUserName->setText("SYSDBA");
                login->edPassword->setText("any");
                login->btnOKClick();
            }
        });
        ProjectController::of(strip)->ConnectDatabase();
        QVERIFY2(driver.allAnswered(), qPrintable(driver.titles.join(", ")));
    }
    QCOMPARE(strip->state(), state);
    if (state == StripState::Connected) {
        // Connecting opens the explorer, possibly only after some events, so it is waited for; the
        // other windows are created here.
        QTRY_VERIFY(!TarnwellWindow::openWindows(WindowKind::DatabaseExplorer).isEmpty());
        scene.append(TarnwellWindow::openWindows(WindowKind::DatabaseExplorer).first());
        TarnwellWindow* sql = createWindow(WindowKind::SqlEditor);
        sql->show();
        scene.append(sql);
        auto* script = new TfrmScriptEditor(nullptr, scriptFile);
        script->show();
        scene.append(script);
    }
    // The trace window can be open without a project or connection, so it is part of all three
    // scenes. It is the only window there until the state is connected, which has four.
    TarnwellWindow* trace = createWindow(WindowKind::SqlTrace);
    trace->show();
    scene.append(trace);
    QApplication::processEvents();
}

// A hidden window counts as lost too. The strip is checked first, since its state cannot be read
// once it is deleted.
bool TestNoDeadCommands::sceneIntact(StripState state) const {
    if (!strip || strip->state() != state)
        return false;
    for (const auto& w : scene)
        if (!w || !w->isVisible())
            return false;
    return true;
}

void TestNoDeadCommands::resetScene() {
    for (const auto& w : scene) {
        for (auto* ed : w->findChildren<TSyntaxMemoWithStuff*>()) {
            // Read-only editors keep their content, as a user could not have typed there either.
            if (ed->isReadOnly())
                continue;
            ed->setText(kText);
            // A selection gives commands such as Cut and Copy something to work on.
            ed->setSelection(0, 0, 0, 6);
        }
        // Only the first tab widget found in each window is set back to its first page.
        if (auto* pages = w->findChild<QTabWidget*>())
            pages->setCurrentIndex(0);
        if (auto* explorer = qobject_cast<TfrmDatabaseExplorer*>(w.data())) {
            QTreeWidget* tree = explorer->tree();
            // The table nodes are made when their category is expanded.
            for (QTreeWidgetItem* tables :
                 tree->findItems("Tables", Qt::MatchExactly | Qt::MatchRecursive))
                tables->setExpanded(true);
            const auto found = tree->findItems("CUSTOMER", Qt::MatchExactly | Qt::MatchRecursive);
            if (!found.isEmpty())
                tree->setCurrentItem(found.first());
        }
    }
    // Different from the selected word, so that both copying and pasting leave a visible change.
    QApplication::clipboard()->setText("clip");
    // With the strip active, a command that does no more than bring another window to the front
    // still changes which window is active.
    strip->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), strip.data());
}

// The order must be the same for each build of the same scene, because the test keeps its place by
// index: the strip's menus, its buttons, then the menus of each scene window. The windows are used
// without a null check, so the scene must be intact.
QList<Item> TestNoDeadCommands::items() const {
    QList<Item> found;
    for (QMenu* m : rootMenus(strip))
        menuItems(m, "strip " + m->title(), found);
    // A command without a button gives null here and is left out. For the others the button's
    // default action is what gets triggered.
    for (int c = int(Command::NewProject); c <= int(Command::About); ++c)
        if (auto* b = qobject_cast<QToolButton*>(strip->commandButton(Command(c))))
            found.append({"strip button " + b->objectName(), b->defaultAction()});
    for (const auto& w : scene)
        for (QMenu* m : rootMenus(w))
            menuItems(m, describe(w) + " " + (m->title().isEmpty() ? "pop-up" : m->title()), found);
    return found;
}

// Returns plain strings so that two snapshots can be compared as a whole; a single differing line
// is enough to count as an effect. A kind of change that is not recorded here would make a working
// command look dead.
QStringList TestNoDeadCommands::observe() const {
    QStringList facts;
    facts << "state " + QString::number(int(strip->state())) << "strip " + strip->windowTitle()
          << "status " + strip->statusText();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            facts << "visible " + describe(w);
    if (QWidget* active = QApplication::activeWindow())
        facts << "active " + describe(active);
    for (TarnwellWindow* w : TarnwellWindow::openWindows()) {
        facts << "window " + describe(w) + (w->isRecording() ? " recording" : "");
        for (auto* ed : w->findChildren<TSyntaxMemoWithStuff*>()) {
            int l1, c1, l2, c2;
            ed->getSelection(&l1, &c1, &l2, &c2);
            // Caret and selection are recorded as well as the text, so that commands which only
            // move or select are seen to act.
            facts << QString("editor %1 [%2] sel %3:%4-%5:%6 caret %7")
                         .arg(describe(w), ed->text())
                         .arg(l1)
                         .arg(c1)
                         .arg(l2)
                         .arg(c2)
                         .arg(ed->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS));
            for (int i = 0; i < TSyntaxMemoWithStuff::kBookmarkCount; ++i)
                if (ed->isBookmarkSet(i))
                    facts << QString("bookmark %1").arg(i);
        }
        for (auto* pages : w->findChildren<QTabWidget*>())
            facts << "page " + QString::number(pages->currentIndex());
        for (auto* tree : w->findChildren<QTreeWidget*>())
            facts << QString("tree %1 items %2 current %3")
                         .arg(tree->objectName())
                         .arg(tree->topLevelItemCount())
                         .arg(tree->currentItem() ? tree->currentItem()->text(0) : QString());
        for (auto* bar : w->findChildren<QToolBar*>())
            facts << "toolbar " + bar->objectName() + (bar->isVisible() ? " shown" : "");
        for (auto* label : w->statusBar()->findChildren<QLabel*>())
            facts << "panel " + label->text();
    }
    // Only checkable actions are recorded, as a command may do no more than turn an option on or
    // off.
    for (QAction* a : strip->findChildren<QAction*>())
        if (a->isCheckable())
            facts << a->text() + (a->isChecked() ? " on" : " off");
    for (const auto& w : scene)
        if (w)
            for (QAction* a : w->findChildren<QAction*>())
                if (a->isCheckable())
                    facts << a->text() + (a->isChecked() ? " on" : " off");
    facts << "clipboard " + QApplication::clipboard()->text();
    return facts;
}

void TestNoDeadCommands::everyEnabledItemDoesSomething_data() {
    QTest::addColumn<int>("state");
    QTest::newRow("S0 no project") << int(StripState::NoProject);
    QTest::newRow("S1 project open") << int(StripState::ProjectOpen);
    QTest::newRow("S2 connected") << int(StripState::Connected);
}

void TestNoDeadCommands::everyEnabledItemDoesSomething() {
    QFETCH(int, state);
    const auto wanted = StripState(state);
    buildScene(wanted);
    QStringList dead;
    int tried = 0;
    // Counted once, from the fresh scene, as the limit of the walk. The list itself is fetched
    // again for each item, since a rebuilt scene has new actions.
    const int count = items().size();
    // Keeps the test from passing because the collecting found next to nothing; the check on tried
    // does the same for the enabled items.
    QVERIFY(count > 20);
    for (int i = 0; i < count; ++i) {
        // Closing the project in the connected state, for example, ends that state, so the next
        // item gets a newly built scene.
        if (!sceneIntact(wanted))
            buildScene(wanted);
        resetScene();
        const QList<Item> all = items();
        // The list can be shorter than it was at the start, if a menu now has fewer items.
        if (i >= all.size())
            break;
        const Item item = all.at(i);
        if (!reachable(item.action))
            continue;
        ++tried;
        // Taken after reachable has run the menus' enabling rules, so that what those rules change
        // is not counted as the command's effect.
        const QStringList before = observe();
        const QList<QWidget*> topsBefore = QApplication::topLevelWidgets();
        bool changed = false;
        {
            ModalDriver driver; // every dialog is shown, recorded and cancelled
            item.action->trigger();
            // A dialog counts by its recorded title, because once it is cancelled it may leave no
            // other trace in the snapshot.
            changed = !driver.titles.isEmpty() || observe() != before;
            if (!changed) {
                // Or the effect is queued: a window brought to the front is active
                // once the window system's events are handled.
                QCoreApplication::processEvents();
                changed = !driver.titles.isEmpty() || observe() != before;
            }
        }
        // Dead items are collected instead of failing at the first, so one run names all those
        // found in this state.
        if (!changed)
            dead << item.where;
        // Windows the item opened go before the next one.
        closeNewWindows(topsBefore);
    }
    qInfo("%d of %d items enabled and tried", tried, count);
    QVERIFY(tried > 10);
    QVERIFY2(dead.isEmpty(), qPrintable("enabled but did nothing:\n  " + dead.join("\n  ")));
}

TARNWELL_TEST_MAIN(TestNoDeadCommands)
#include "tst_nodeadcommands.moc"
