// Code snippets and syntax help: the snippet store (tree, operations, refused
// names, links), the syntax file format, the two tool windows with their
// shared geometry, capturing a selection from the SQL editor and dragging a
// node's text into it.
#include "ConnectedWorkspace.h"
#include "ModalDriver.h"
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "catalog/DropText.h"
#include "core/SettingsStore.h"
#include "shell/Commands.h"
#include "shell/TarnwellWindow.h"
#include "shell/WindowOperations.h"
#include "sqledit/SnippetStore.h"
#include "sqledit/SqlEditorFeature.h"
#include "sqledit/SyntaxHelpFile.h"
#include "sqledit/TfrmCodeSnippets.h"
#include "sqledit/TfrmInputDialog.h"
#include "sqledit/TfrmSQLForm.h"
#include "sqledit/TfrmSaveSnippetAs.h"
#include "sqledit/TfrmSyntaxHelp.h"
#include "textedit/EditorSetup.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <limits>
#include <memory>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

// Creates the missing parent folders first, so tests can name a deep path directly. A failed open
// writes nothing and shows up in the checks that follow.
void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

QString readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<none>");
}

// "name" for snippets, "name/" for folders, children indented by two blanks.
QStringList outline(const SnippetNode& node, int depth = 0) {
    // Each level adds two blanks: the root gives "Snippets/", a folder in it "  Sub/" and a
    // snippet in that "    b". Comparing the whole list checks names, nesting and order at once.
    QStringList out{QString(depth * 2, ' ') + node.name + (node.folder ? "/" : "")};
    for (const SnippetNode& c : node.children)
        out += outline(c, depth + 1);
    return out;
}

// The same indented list for a tree widget. The items give just their caption, so folders have no
// slash here.
QStringList outline(const QTreeWidgetItem* item, int depth = 0) {
    QStringList out{QString(depth * 2, ' ') + item->text(0)};
    for (int i = 0; i < item->childCount(); ++i)
        out += outline(item->child(i), depth + 1);
    return out;
}

// Searches all levels and returns the first match, or null when there is none. Captions looked up
// this way should be unique in the tree.
QTreeWidgetItem* findNode(QTreeWidget* tree, const QString& caption) {
    const auto found = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// Answers a TfrmInputDialog with a text.
ModalDriver::Step typeAndOk(const QString& text) {
    // The step runs later, when the dialog is up, so it holds its own copy of the text. Another
    // kind of window is left alone.
    return [text](QWidget* w) {
        if (auto* d = qobject_cast<TfrmInputDialog*>(w)) {
            d->edItem->setText(text);
            d->findChild<QPushButton*>("btnOK")->click();
        }
    };
}

} // namespace

// The tests share one data folder and one settings store, and init() empties the snippet folder
// and the settings in between. Modal dialogs are answered by a ModalDriver whose steps are queued
// before the call that opens them, because that call does not return until the dialog is closed.
class TestSnippets : public QObject {
    Q_OBJECT

    QTemporaryDir m_data; // the program's data folder for this run
    QString snippetsDir() const { return m_data.filePath("Snippets"); }

public:
    // Set in the constructor so that the folder is in place before initTestCase() loads the
    // settings.
    TestSnippets() { qputenv("TARNWELL_DATA_DIR", m_data.path().toLocal8Bit()); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_data.isValid());
        EditorSetup::setErrorReporter([](const QString&) {});
        loadSettings();
    }
    void init() {
        // Removes the folder itself and not just its contents; codeSnippetsWindow() starts by
        // checking that it does not exist.
        QDir(snippetsDir()).removeRecursively();
        // Stored window places would carry over otherwise, and the geometry test expects the
        // default size.
        clearSettings();
    }

    void storeTree() {
        QTemporaryDir dir;
        const QString root = dir.filePath("a/b/Snippets");
        SnippetStore store(root);
        QVERIFY(QFileInfo(root).isDir()); // created with its parents
        QCOMPARE(outline(store.readTree()), QStringList{"Snippets/"});

        writeFile(root + "/top.snp", "select 1\r\nfrom rdb$database");
        // Files that do not end in .snp must not turn up in the tree.
        writeFile(root + "/notes.txt", "ignored");
        writeFile(root + "/Sub/Deeper/inner.snp", "x");
        writeFile(root + "/Sub/b.snp", "");
        // A name starting with a dot is a hidden file on Unix, and it still has to be listed.
        store.saveSnippet({}, ".dot", "saved under a name starting with a dot");
        const SnippetNode tree = store.readTree();
        // Folders and snippets are sorted together by name: b comes before the folder Deeper, and
        // Sub stands between .dot and top.
        QCOMPARE(outline(tree), QStringList({"Snippets/", "  .dot", "  Sub/", "    b",
                                             "    Deeper/", "      inner", "  top"}));
        // The file was written with CR LF, and the store hands the text out with plain LF.
        QCOMPARE(tree.children.last().text, QStringLiteral("select 1\nfrom rdb$database"));
        QCOMPARE(outline(store.readFolders()), QStringList({"Snippets/", "  Sub/", "    Deeper/"}));
    }

    // Places are given as a list of names from the root, and an empty list is the root itself. For
    // renaming and deleting, the last name in the list is the item concerned.
    void storeOperations() {
        QTemporaryDir dir;
        SnippetStore store(dir.filePath("Snippets"));
        store.createFolder({}, "One");
        store.createFolder({"One"}, "Two");
        store.saveSnippet({"One", "Two"}, "q", "select 2");
        QCOMPARE(readFile(store.root() + "/One/Two/q.snp"), QStringLiteral("select 2"));
        store.saveSnippet({"One", "Two"}, "q", "select 3"); // overwritten
        QCOMPARE(readFile(store.root() + "/One/Two/q.snp"), QStringLiteral("select 3"));
        // The flag tells whether the path names a folder; here it is false for a snippet, and the
        // .snp ending is left to the store.
        store.rename({"One", "Two", "q"}, false, "r");
        store.rename({"One"}, true, "Uno");
        // Renaming the folder One to Uno takes its contents along, so the snippet renamed before
        // is now found under the new path.
        QCOMPARE(readFile(store.root() + "/Uno/Two/r.snp"), QStringLiteral("select 3"));
        store.deleteSnippet({"Uno", "Two", "r"});
        QVERIFY(!QFile::exists(store.root() + "/Uno/Two/r.snp"));
        store.saveSnippet({"Uno", "Two"}, "s", "x");
        store.deleteFolder({"Uno"});
        QCOMPARE(outline(store.readTree()), QStringList{"Snippets/"});
        // The empty path is the snippet folder itself, which can be neither deleted nor renamed.
        QVERIFY_THROWS_EXCEPTION(ESnippetError, store.deleteFolder({}));
        QVERIFY_THROWS_EXCEPTION(ESnippetError, store.rename({}, true, "x"));
        // Renaming onto an existing name is refused and changes nothing.
        store.saveSnippet({}, "a", "1");
        store.saveSnippet({}, "b", "2");
        QVERIFY_THROWS_EXCEPTION(ESnippetError, store.rename({"a"}, false, "b"));
        QCOMPARE(readFile(store.root() + "/b.snp"), QStringLiteral("2"));
    }

    // No name reaches outside the snippet folder, whichever operation takes it.
    void refusedNames_data() {
        QTest::addColumn<QString>("name");
        // Covers empty and dot names, both slashes, a drive prefix, control characters and blanks
        // at either end. The quotes in the row tag make the empty name and outer blanks visible in
        // the test output.
        for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "..\\..\\x", "/tmp/x", "c:x",
                                "tab\there", "new\nline", " lead", "trail "})
            QTest::newRow(QByteArray("\"") + bad + "\"") << QString::fromLatin1(bad);
    }
    void refusedNames() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        // The store lies one level down in s, so a name like "../x" that got through would land in
        // s, where the listing below would show it.
        SnippetStore store(dir.filePath("s/Snippets"));
        store.createFolder({}, "Sub");
        store.saveSnippet({"Sub"}, "keep", "k");
        writeFile(dir.filePath("s/outside.snp"), "outside");
        const auto before =
            QDir(dir.filePath("s")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        // The rule is checked on its own first, then through each operation that takes a name,
        // both as a new name and as a part of a path.
        QVERIFY_THROWS_EXCEPTION(ESnippetError, SnippetStore::checkName(name));
        QVERIFY_THROWS_EXCEPTION(ESnippetError, store.createFolder({}, name));
        QVERIFY_THROWS_EXCEPTION(ESnippetError, store.saveSnippet({}, name, "x"));
        QVERIFY_THROWS_EXCEPTION(ESnippetError, store.saveSnippet({name}, "x", "x"));
        QVERIFY_THROWS_EXCEPTION(ESnippetError, store.rename({"Sub"}, true, name));
        QVERIFY_THROWS_EXCEPTION(ESnippetError, store.rename({"Sub", "keep"}, false, name));
        QVERIFY_THROWS_EXCEPTION(ESnippetError, store.deleteFolder({name}));
        QVERIFY_THROWS_EXCEPTION(ESnippetError, store.deleteSnippet({name}));

        QCOMPARE(QDir(dir.filePath("s")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 before);
        QCOMPARE(readFile(dir.filePath("s/outside.snp")), QStringLiteral("outside"));
        // Nothing was added, renamed or removed inside the store either.
        QCOMPARE(outline(store.readTree()), QStringList({"Snippets/", "  Sub/", "    keep"}));
    }

    // Delete Folder removes a link it meets (or that the folder is), never
    // what the link points at.
    void deleteFolderKeepsLinkTargets() {
        QTemporaryDir dir;
        const QString outside = dir.filePath("outside");
        writeFile(outside + "/precious.snp", "keep me");
        SnippetStore store(dir.filePath("Snippets"));
        store.createFolder({}, "Sub");
        // One link lies inside a folder that gets deleted, the other directly under the root,
        // where the deleted folder is itself the link.
        QVERIFY(QFile::link(outside, store.root() + "/Sub/link"));
        QVERIFY(QFile::link(outside, store.root() + "/Linked"));
        // Linked folders are not listed as part of the store.
        QCOMPARE(outline(store.readTree()), QStringList({"Snippets/", "  Sub/"}));

        store.deleteFolder({"Sub"});
        QVERIFY(!QFileInfo::exists(store.root() + "/Sub"));
        // The link can be deleted by name although readTree() does not list it.
        store.deleteFolder({"Linked"});
        // Looks at the link itself; exists() would follow it and answer for the target.
        QVERIFY(!QFileInfo(store.root() + "/Linked").isSymLink());
        QCOMPARE(readFile(outside + "/precious.snp"), QStringLiteral("keep me"));
    }

    void syntaxFileFormat_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("entries"); // "title|text"
        QTest::newRow("entries in order, text lines end in CR LF")
            << QStringList{"===SELECT", "select 1", "from t", "---", "===DELETE", "delete", "---"}
            << QStringList{"SELECT|select 1\r\nfrom t\r\n", "DELETE|delete\r\n"};
        // An entry is stored when its "---" line comes. B never gets one, so just A is returned.
        QTest::newRow("last entry without --- is lost")
            << QStringList{"===A", "a", "---", "===B", "b"} << QStringList{"A|a\r\n"};
        // The expected text is "a" alone: the stray line does not appear in the entry.
        QTest::newRow("lines before the first title join the first entry")
            << QStringList{"stray", "===A", "a", "---"} << QStringList{"A|a\r\n"};
        // "----- end" starts with three dashes, so it closes A with an empty text. The title stays
        // in force, and x with the next "---" makes a second entry that is also called A.
        QTest::newRow("--- with text after it still ends the entry")
            << QStringList{"===A", "----- end", "x", "---"} << QStringList{"A|", "A|x\r\n"};
        QTest::newRow("empty file") << QStringList() << QStringList();
        // 1100 characters go in and 1024 come out. The entry itself is kept, with an empty text.
        QTest::newRow("title cut at 1024 characters")
            << QStringList{"===" + QString(1100, 'T'), "---"}
            << QStringList{QString(1024, 'T') + "|"};
    }
    void syntaxFileFormat() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, entries);
        QStringList got;
        for (const SyntaxEntry& e : parseSyntaxLines(lines))
            got << e.title + "|" + e.text;
        QCOMPARE(got, entries);
    }

    void codeSnippetsWindow() {
        QVERIFY(!QFileInfo::exists(snippetsDir()));
        auto* w = new TfrmCodeSnippets;
        // Turns null when the window is destroyed, which the end of the test waits for after
        // close().
        QPointer<TfrmCodeSnippets> guard(w);
        w->show();
        QVERIFY(QFileInfo(snippetsDir()).isDir()); // created when the window opens
        QTreeWidget* tree = w->tree();
        QCOMPARE(tree->topLevelItemCount(), 1);
        QTreeWidgetItem* root = tree->topLevelItem(0);
        QCOMPARE(root->text(0), QStringLiteral("Snippets"));

        // Emits aboutToShow by hand, so the menu sets its items for the current node without being
        // opened, and returns the captions of the enabled ones.
        auto popupState = [w] {
            Q_EMIT w->mnuPopup->aboutToShow();
            QStringList on;
            for (QAction* a : w->mnuPopup->actions())
                if (!a->isSeparator() && a->isEnabled())
                    on << a->text();
            return on;
        };
        tree->setCurrentItem(nullptr);
        QCOMPARE(popupState(), QStringList({"Stay On Top", "Close"}));
        tree->setCurrentItem(root);
        QCOMPARE(popupState(), QStringList({"Stay On Top", "New Folder...", "Close"}));

        // New Folder on the root; an empty name is refused first.
        ModalDriver driver;
        // The steps play in this order: OK with the field still empty, OK on the message, then a
        // name and OK again.
        driver
            .then([](QWidget* d) {
                if (auto* b = d->findChild<QPushButton*>("btnOK"))
                    b->click();
            })
            .answer(QMessageBox::Ok)
            .then(typeAndOk("Queries"));
        w->NewFolder1Click();
        QVERIFY(driver.allAnswered());
        QCOMPARE(driver.titles.first(), QStringLiteral("New Folder"));
        QCOMPARE(driver.messages, QStringList{"You must enter a value"});
        QVERIFY(QFileInfo(snippetsDir() + "/Queries").isDir());
        QCOMPARE(outline(root), QStringList({"Snippets", "  Queries"}));

        // A bad name is refused with a message and creates nothing.
        tree->setCurrentItem(root);
        driver.then(typeAndOk("../escape")).answer(QMessageBox::Ok);
        w->NewFolder1Click();
        QVERIFY(driver.allAnswered());
        QVERIFY(driver.messages.last().contains("is not a valid name"));
        // From the snippet folder, "../escape" would have ended up right here in the data folder.
        QVERIFY(!QFileInfo::exists(m_data.filePath("escape")));

        // Snippets written behind its back appear on reload; selecting shows text.
        writeFile(snippetsDir() + "/Queries/count.snp", "select count(*) from t");
        w->reloadCatalogue();
        // Reloading builds the tree anew, so the old root pointer must not be used any longer.
        root = tree->topLevelItem(0);
        QTreeWidgetItem* count = findNode(tree, "count");
        QVERIFY(count);
        tree->setCurrentItem(count);
        QCOMPARE(w->memo()->toPlainText(), QStringLiteral("select count(*) from t"));
        QCOMPARE(popupState(), QStringList({"Stay On Top", "Delete Snippet", "Rename", "Close"}));
        // The node's text is what a drag carries into an editor.
        std::unique_ptr<QMimeData> drag(tree->model()->mimeData({tree->currentIndex()}));
        QVERIFY(drag);
        QCOMPARE(dropText(drag.get(), nullptr), QStringLiteral("select count(*) from t"));

        // Rename the snippet, then its folder.
        driver.then(typeAndOk("rows"));
        w->Rename1Click();
        QCOMPARE(driver.titles.last(), QStringLiteral("Rename Folder/Snippet"));
        QCOMPARE(readFile(snippetsDir() + "/Queries/rows.snp"),
                 QStringLiteral("select count(*) from t"));
        // Renaming changes the caption of the existing item, so the pointer found earlier still
        // works, unlike after a reload.
        QCOMPARE(count->text(0), QStringLiteral("rows"));
        tree->setCurrentItem(findNode(tree, "Queries"));
        QCOMPARE(popupState(),
                 QStringList({"Stay On Top", "New Folder...", "Delete Folder", "Rename", "Close"}));
        driver.then(typeAndOk("Counts"));
        w->Rename1Click();
        QVERIFY(QFile::exists(snippetsDir() + "/Counts/rows.snp"));

        // Delete Snippet: No keeps it, Yes removes file and node.
        tree->setCurrentItem(findNode(tree, "rows"));
        driver.answer(QMessageBox::No);
        w->DeleteSnippet1Click();
        QCOMPARE(driver.messages.last(),
                 QStringLiteral("Are you sure you wish to delete the snippet \"rows\"?"));
        QVERIFY(QFile::exists(snippetsDir() + "/Counts/rows.snp"));
        driver.answer(QMessageBox::Yes);
        w->DeleteSnippet1Click();
        QVERIFY(!QFile::exists(snippetsDir() + "/Counts/rows.snp"));
        QVERIFY(!findNode(tree, "rows"));

        // Delete Folder with its contents.
        writeFile(snippetsDir() + "/Counts/Inner/x.snp", "x");
        tree->setCurrentItem(findNode(tree, "Counts"));
        driver.answer(QMessageBox::Yes);
        w->DeleteFolder1Click();
        QCOMPARE(driver.messages.last(),
                 QStringLiteral(
                     "Are you sure you wish to delete the folder \"Counts\" and its contents?"));
        QVERIFY(!QFileInfo::exists(snippetsDir() + "/Counts"));
        QCOMPARE(outline(tree->topLevelItem(0)), QStringList{"Snippets"});
        QVERIFY(driver.allAnswered());
        w->close();
        // The window is destroyed some time after close() returns, so this waits instead of
        // checking once.
        QTRY_VERIFY(guard.isNull());
    }

    // Both windows keep their place in the one SynHelp key: moving Code
    // Snippets and closing it opens Syntax Help at the same place.
    void sharedGeometryAndStayOnTop() {
        auto* snippets = new TfrmCodeSnippets;
        QCOMPARE(snippets->size(), QSize(238, 370));
        QVERIFY(snippets->stayOnTopAction()->isChecked());
        {
            // The default place is already stored when the window has been constructed. The block
            // ends this settings object before the window writes its new place.
            auto s = openSettingsRoot();
            s->beginGroup("Settings/SynHelp");
            QCOMPARE(s->value("Width").toInt(), 238);
            // 370 * 0.75 is 277.5, cut to a whole 277.
            QCOMPARE(s->value("SplitterPos").toInt(), 277); // three quarters of 370
        }
        snippets->show();
        snippets->setGeometry(40, 50, 300, 400);
        // Stay On Top is on by default, so one trigger turns it off, and the second window has to
        // pick that up.
        snippets->stayOnTopAction()->trigger();
        QVERIFY(!(snippets->windowFlags() & Qt::WindowStaysOnTopHint));
        snippets->close();

        ModalDriver driver; // both data files are missing here
        // The messages come up while the constructor runs, one for each data file, so both answers
        // are queued beforehand.
        driver.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        auto* help = new TfrmSyntaxHelp;
        QCOMPARE(driver.messages, QStringList({"Unable to open the SQL Reference data file.",
                                               "Unable to open the SQL Reference data file."}));
        QCOMPARE(help->geometry(), QRect(40, 50, 300, 400));
        QVERIFY(!help->stayOnTopAction()->isChecked());
        QCOMPARE(help->tree()->topLevelItemCount(), 0);
        delete help;
    }

    // Stored numbers are pulled into a range before use: positions to plus or minus 1 << 20, which
    // is 1048576, the height up to at least 1, and the splitter up to 0. With these bounds Left +
    // Width is at most 1 << 21, so such sums cannot overflow an int.
    void extremeStoredGeometry() {
        {
            auto s = openSettingsRoot();
            s->beginGroup("Settings/SynHelp");
            s->setValue("Left", std::numeric_limits<int>::max());
            s->setValue("Top", std::numeric_limits<int>::min());
            s->setValue("Width", std::numeric_limits<int>::max());
            s->setValue("Height", std::numeric_limits<int>::min());
            s->setValue("SplitterPos", std::numeric_limits<int>::min());
        }
        const SynHelpGeometry g = SynHelpGeometry::load(0.75);
        QCOMPARE(QRect(g.Left, g.Top, g.Width, g.Height), QRect(1 << 20, -(1 << 20), 1 << 20, 1));
        QCOMPARE(g.SplitterPos, 0);
    }

    void syntaxHelpWindow() {
        // LOST has no "---" after it, so the parser drops it and just SELECT appears. Both files
        // must exist before the window is constructed, as it reads them there.
        writeFile(m_data.filePath("sqlref.dta"), "===SELECT\nselect 1 from rdb$database\n---\n"
                                                 "===LOST\nno end line\n");
        writeFile(m_data.filePath("fnref.dta"), "");
        TfrmSyntaxHelp w;
        QTreeWidget* tree = w.tree();
        // A file without lines gets no root.
        QCOMPARE(tree->topLevelItemCount(), 1);
        QCOMPARE(outline(tree->topLevelItem(0)), QStringList({"SQL Syntax", "  SELECT"}));
        tree->setCurrentItem(tree->topLevelItem(0)->child(0));
        QCOMPARE(w.memo()->toPlainText(), QStringLiteral("select 1 from rdb$database\n"));
        // init() clears just the snippet folder, and sharedGeometryAndStayOnTop() counts on both
        // data files being missing.
        QFile::remove(m_data.filePath("sqlref.dta"));
        QFile::remove(m_data.filePath("fnref.dta"));
    }

    // The strip's commands reach the windows through their factories, one
    // window of each at most.
    void singleInstanceThroughFactories() {
        // Registers the factories through which showSingleInstance() creates the windows.
        installSqlEditorFeatures();
        TarnwellWindow* first = showSingleInstance(WindowKind::CodeSnippets);
        QVERIFY(qobject_cast<TfrmCodeSnippets*>(first));
        QCOMPARE(showSingleInstance(WindowKind::CodeSnippets), first);
        QCOMPARE(TarnwellWindow::openWindows(WindowKind::CodeSnippets).size(), 1);
        // Leaves no Code Snippets window open for a later test to find.
        delete first;
    }

    // Capture Code Snippet from the SQL editor into the root under "x": the
    // file is written and the open Code Snippets window shows it.
    void captureFromSqlEditor() {
        // Declared before the connection and so destroyed after it.
        TempDatabase file;
        QVERIFY2(file.isValid(), qPrintable(file.error()));
        ConnectedWorkspace connection(file);
        installSqlEditorFeatures();
        auto* snippets =
            qobject_cast<TfrmCodeSnippets*>(showSingleInstance(WindowKind::CodeSnippets));
        QVERIFY(snippets);
        auto* form = new TfrmSQLForm;
        form->show();
        form->edSQLStatement->setText("select 1 from rdb$database; -- tail");
        // The first 26 characters are "select 1 from rdb$database"; the semicolon and the comment
        // after it stay out of the snippet.
        form->edSQLStatement->setSel(0, 26);

        ModalDriver driver;
        // The save dialog stays open after each refusal, so the three steps work on the same one.
        // The name "x" set in the second step is still there in the third, which just chooses the
        // root folder.
        driver
            .then([](QWidget* w) { // no name yet
                if (auto* d = qobject_cast<TfrmSaveSnippetAs*>(w))
                    d->findChild<QPushButton*>("btnOK")->click();
            })
            .answer(QMessageBox::Ok)
            .then([](QWidget* w) { // no folder chosen
                if (auto* d = qobject_cast<TfrmSaveSnippetAs*>(w)) {
                    d->edSnippetName->setText("x");
                    d->tvFolder->clearSelection();
                    d->findChild<QPushButton*>("btnOK")->click();
                }
            })
            .answer(QMessageBox::Ok)
            .then([](QWidget* w) {
                if (auto* d = qobject_cast<TfrmSaveSnippetAs*>(w)) {
                    d->tvFolder->setCurrentItem(d->tvFolder->topLevelItem(0));
                    d->findChild<QPushButton*>("btnOK")->click();
                }
            });
        // Returns after the third step has been accepted.
        form->captureSelection();
        QVERIFY(driver.allAnswered());
        QCOMPARE(driver.titles.first(), QStringLiteral("Save Snippet As..."));
        QCOMPARE(driver.messages,
                 QStringList({"You must give the snippet a name.",
                              "Specify the folder you wish to save the snippet in."}));
        QCOMPARE(readFile(snippetsDir() + "/x.snp"), QStringLiteral("select 1 from rdb$database"));
        // The test does not reload the tree, so the node must come from the capture itself.
        QTreeWidgetItem* node = findNode(snippets->tree(), "x");
        QVERIFY(node);

        // The node dropped into the editor inserts its text.
        snippets->tree()->setCurrentItem(node);
        std::unique_ptr<QMimeData> drag(
            snippets->tree()->model()->mimeData({snippets->tree()->currentIndex()}));
        // Emptied first, so the text after the drop is what the drop inserted and nothing else.
        form->edSQLStatement->clear();
        form->dropAt(drag.get(), QPoint(-1, -1));
        QCOMPARE(form->edSQLStatement->text(), QStringLiteral("select 1 from rdb$database"));
        // Both windows go before the connection and the database, which end with the function.
        delete form;
        delete snippets;
    }
};

TARNWELL_TEST_MAIN(TestSnippets)
#include "tst_snippets.moc"
