// Keys in the editing windows: Alt+letter opens the strip's (merged) menus
// from every window, and the menus' shortcuts win over the editor control's
// own key bindings.
#include "ConnectedWorkspace.h"
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "explorer/TfrmDatabaseExplorer.h"
#include "scripts/TfrmScriptEditor.h"
#include "shell/TfrmTarnwellMain.h"
#include "sqledit/TfrmSQLForm.h"
#include "textedit/SyntaxMemoWithStuff.h"
#include "trace/TfrmSQLTrace.h"

#include "textedit/QsciHeaders.h"
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <memory>

using namespace tarnwell;

namespace {

// The window system grants activation some time after the request, so this waits for it. Key
// events for menus and shortcuts depend on the active window.
void activate(QWidget* w) {
    w->show();
    w->raise();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// The bar menu open after an Alt key, or null; closes it.
QString openedMenu(TfrmTarnwellMain* strip) {
    // The title is read before the menu is closed and keeps its ampersand, as in "&File". Closing
    // matters because an open menu would take the next key press for itself.
    QAction* active = strip->menuBar()->activeAction();
    if (!active || !active->menu() || !active->menu()->isVisible())
        return {};
    const QString title = active->text();
    active->menu()->close();
    return title;
}

} // namespace

// The database and its connection serve the whole run, while the strip and the windows are new for
// each test. Members are destroyed in reverse order, so the connection goes before the database
// that it is open on.
class TestWindowKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void altLetterOpensMergedMenus_data();
    void altLetterOpensMergedMenus();
    void altBackspaceClearsTheEditBuffer();
    void menuShortcutsAreNotTakenByTheEditor();

private:
    QWidget* openWindow(const QString& kind);
    std::unique_ptr<test::TempDatabase> file;
    std::unique_ptr<test::ConnectedWorkspace> connection;
    std::unique_ptr<TfrmTarnwellMain> strip;
    QTemporaryDir dir;
};

void TestWindowKeys::initTestCase() {
    file = std::make_unique<test::TempDatabase>();
    QVERIFY2(file->isValid(), qPrintable(file->error()));
    connection = std::make_unique<test::ConnectedWorkspace>(*file);
}

// No project is opened here. The strip is put into the Connected state directly, and the
// connection made in initTestCase() stands behind it.
void TestWindowKeys::init() {
    strip = std::make_unique<TfrmTarnwellMain>();
    strip->setGeometry(0, 0, 1024, 120);
    strip->applyState(StripState::Connected);
    strip->show();
}

// The windows go before the strip, whose menu bar shows their menus.
void TestWindowKeys::cleanup() {
    for (TarnwellWindow* w : TarnwellWindow::openWindows())
        delete w;
    strip.reset();
}

// Makes one window of the given kind; a name that is not listed gives the explorer. The caller
// leaves the window to cleanup(), which deletes all open ones.
QWidget* TestWindowKeys::openWindow(const QString& kind) {
    if (kind == "sql")
        return new TfrmSQLForm();
    if (kind == "script") {
        const QString path = dir.filePath("keys.sql");
        QFile f(path);
        // Opening for writing creates the file, or empties the one left by an earlier test, so the
        // script window finds an empty file at its path.
        f.open(QIODevice::WriteOnly);
        return new TfrmScriptEditor(nullptr, path);
    }
    if (kind == "trace")
        return new TfrmSQLTrace();
    return new TfrmDatabaseExplorer();
}

void TestWindowKeys::altLetterOpensMergedMenus_data() {
    QTest::addColumn<QString>("window");
    for (const char* w : {"sql", "script", "trace", "explorer"})
        QTest::newRow(w) << QString(w);
}

void TestWindowKeys::altLetterOpensMergedMenus() {
    QFETCH(QString, window);
    QWidget* w = openWindow(window);
    activate(w);
    // A window without an editor control gives null here. The keys then go to the window itself,
    // and the checks on the text are skipped.
    auto* editor = w->findChild<TSyntaxMemoWithStuff*>();
    QWidget* focus = editor ? static_cast<QWidget*>(editor) : w;
    if (editor) {
        editor->setText("select");
        editor->setFocus();
    }
    const QString before = editor ? editor->text() : QString();

    // The window's own File and View, and the strip's Tools and Help.
    const QList<QPair<Qt::Key, QString>> keys = {
        {Qt::Key_F, "&File"}, {Qt::Key_V, "&View"}, {Qt::Key_T, "&Tools"}, {Qt::Key_H, "&Help"}};
    // openedMenu() closes the menu in each round, so the next Alt key starts from a closed menu
    // bar.
    for (const auto& [key, title] : keys) {
        QTest::keyClick(focus, key, Qt::AltModifier);
        QCOMPARE(openedMenu(strip.get()), title);
        // The merged menu is the window's own, not the strip's.
        if (title == "&File")
            QVERIFY(strip->menuBar()->actions().first()->menu() != strip->fileMenu());
    }
    if (editor)
        QCOMPARE(editor->text(), before); // no letters typed
}

void TestWindowKeys::altBackspaceClearsTheEditBuffer() {
    auto* w = new TfrmSQLForm();
    // A menu shortcut works only in the active window, so the form is activated and its editor
    // focused before the key is sent.
    activate(w);
    w->edSQLStatement->setFocus();
    w->edSQLStatement->setText("select 1 from rdb$database");
    // QScintilla's own Alt+Backspace is Undo, which would do nothing here.
    w->edSQLStatement->SendScintilla(QsciScintilla::SCI_EMPTYUNDOBUFFER);
    QTest::keyClick(w->edSQLStatement, Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(w->edSQLStatement->text(), QString());
    // Once more: the clearing is not undone by the same key.
    QTest::keyClick(w->edSQLStatement, Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(w->edSQLStatement->text(), QString());
}

// No key is sent here: the shortcuts of the menus are compared with the editor's table of
// bindings. Ctrl+Z passes because both sides mean Undo. A menu key that the editor also binds but
// that is missing from the table below yields Command(-1), which equals no binding, and fails.
void TestWindowKeys::menuShortcutsAreNotTakenByTheEditor() {
    // Where QScintilla binds a menu's key, it must do what the menu item does.
    const QHash<int, QsciCommand::Command> same = {
        {Qt::CTRL | Qt::Key_Z, QsciCommand::Undo},
        {Qt::CTRL | Qt::Key_X, QsciCommand::SelectionCut},
        {Qt::CTRL | Qt::Key_C, QsciCommand::SelectionCopy},
        {Qt::CTRL | Qt::Key_V, QsciCommand::Paste},
    };
    int checked = 0;
    // The editor is used below without a null check, so each kind listed here must contain one.
    for (const char* kind : {"sql", "script", "trace"}) {
        QWidget* w = openWindow(kind);
        auto* editor = w->findChild<TSyntaxMemoWithStuff*>();
        // Both sets are needed, because the window's own shortcuts and those of the strip work at
        // the same time.
        QList<QAction*> actions = w->actions() + strip->actions();
        for (QAction* a : actions) {
            for (const QKeySequence& key : a->shortcuts()) {
                // Only the first key of a sequence is looked up, as one int of key and modifiers,
                // the form that boundTo() takes.
                const int code = key[0].toCombined();
                QsciCommand* bound = editor->standardCommands()->boundTo(code);
                ++checked;
                if (!bound)
                    continue;
                QVERIFY2(same.value(code, QsciCommand::Command(-1)) == bound->command(),
                         qPrintable(QString("%1: %2 is also the editor's %3")
                                        .arg(kind, key.toString(), bound->description())));
            }
        }
    }
    // Guards against passing on nothing: if the windows had no actions, the loops would run
    // without a single comparison.
    QVERIFY(checked > 20);
}

TARNWELL_TEST_MAIN(TestWindowKeys)
#include "tst_windowkeys.moc"
