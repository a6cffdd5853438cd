/*
 * Follows settings from the store to open editors: the tests write keys, call loadSettings() and
 * check what the highlighters and the registered editors then show. An editor is set up when it is
 * registered and again at loadSettings(), either fully (highlighter choice, look, word list,
 * templates) or lightly (look, with lists and highlighter left alone). The settings store, the
 * workspace and the editor registry are shared by the whole process, so init() rebuilds the first
 * two and the highlighters before each test. Messages from the set-up are collected in m_reports.
 */
#include "TestEnvironment.h"

#include "core/SettingsStore.h"
#include "core/Workspace.h"
#include "textedit/BetterSyntaxMemoParser.h"
#include "textedit/EditorSetup.h"
#include "textedit/Highlighters.h"
#include "textedit/SQLInsightFile.h"
#include "textedit/SqlStyler.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

using namespace tarnwell;

namespace {

using ElementStyle = TBetterSyntaxMemoParser::ElementStyle;

// Scintilla styles text lazily, when it is about to be painted, and these editors are not shown.
// Colourising from 0 to -1 (the end of the document) forces the styling before it is read;
// position counts bytes.
int styleAt(TSyntaxMemoWithStuff& editor, int position) {
    editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0L, -1L);
    return static_cast<int>(editor.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, position));
}

// The result is in Scintilla's order, 0xBBGGRR, the same as ElementStyle's colours, so the two can
// be compared directly.
int foreColourOfStyle(TSyntaxMemoWithStuff& editor, int style) {
    return static_cast<int>(editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, style));
}

// The settings handle is released on return, before the caller goes on to loadSettings().
void setSetting(const QString& key, const QVariant& value) {
    auto s = openSettingsRoot();
    s->setValue(key, value);
}

} // namespace

class TestEditorSetup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void elementNames();
    void stylesSaveAndLoad();
    void elementWithoutKeyKeepsDefinition();
    void loadSettingsLoadsMainStyles();
    void syntaxHighlightSwitchAndReload();
    void fullSetupAppliesLookListsAndTemplates();
    void missingTemplateFileReportedOnce();
    void destroyedEditorsLeaveTheRegistry();

private:
    QTemporaryDir m_dataDir;
    std::unique_ptr<Highlighters> m_highlighters;
    // Filled by the reporter installed in initTestCase() and emptied by init(), so a test counts
    // its own messages.
    QStringList m_reports;
};

void TestEditorSetup::initTestCase() {
    // Before anything asks for the data folder: the templates file lives here.
    qputenv("TARNWELL_DATA_DIR", m_dataDir.path().toLocal8Bit());
    // Installed once for the whole class; the lambda keeps this, which outlives all the test
    // functions.
    EditorSetup::setErrorReporter([this](const QString& m) { m_reports << m; });
}

void TestEditorSetup::init() {
    test::clearSettings();
    workspace() = Workspace();
    m_reports.clear();
    // One template, matched by "sf", is on disk before any editor is registered. Tests that remove
    // the file get it back here for the next one.
    QVERIFY(saveSQLInsight(m_dataDir.filePath("sqlinsight.dat"),
                           {{"sf", "select from", {"select ^", "from"}}}));
    // The highlighters must exist before loadSettings(), which loads the stored styles into them.
    m_highlighters = std::make_unique<Highlighters>();
    loadSettings();
}

void TestEditorSetup::cleanup() {
    // Without this, init() would construct the next set while the old one was still alive, because
    // make_unique runs before the assignment. A test that has already reset the pointer does no
    // harm here.
    m_highlighters.reset();
}

void TestEditorSetup::elementNames() {
    // These names are also the group names under "Settings" in the store, so they have to stay
    // spelled exactly so, "Indentifier" included. A changed spelling would no longer find the
    // styles already saved.
    QCOMPARE(m_highlighters->parMain()->styleNames(),
             QStringList({"Comment", "String", "SQL Keyword", "Operator", "Indentifier", "Number",
                          "Default"}));
    QCOMPARE(QString(m_highlighters->parMain()->language()), QStringLiteral("SQL"));
    QCOMPARE(m_highlighters->parPlain()->styleNames(), QStringList{"Default"});
    QCOMPARE(QString(m_highlighters->parPlain()->language()), QStringLiteral("Plain text"));
    QCOMPARE(m_highlighters->parMain()->fontFamily(), QStringLiteral("Courier New"));
}

void TestEditorSetup::stylesSaveAndLoad() {
    TBetterSyntaxMemoParser* parser = m_highlighters->parMain();
    // In order: bold, italic, underline, background, foreground. Colours are 0xBBGGRR, so 0x00ffff
    // is yellow and 0x0000ff is red.
    const ElementStyle keyword{false, true, true, 0x00ffff, 0x0000ff};
    parser->setElementStyle("SQL Keyword", keyword);
    parser->saveStyles(kSettingsGroup);

    {
        // The default of -1 tells a missing value from a stored 0, which matters for Bold. The
        // enclosing block releases this handle before the styles are read back.
        auto s = openSettingsRoot();
        s->beginGroup("Settings/SQL Keyword");
        QCOMPARE(readInt(*s, "Bold", -1), 0);
        QCOMPARE(readInt(*s, "Italic", -1), 1);
        QCOMPARE(readInt(*s, "Underline", -1), 1);
        QCOMPARE(readInt(*s, "BGColor", -1), 0x00ffff);
        QCOMPARE(readInt(*s, "FGColor", -1), 0x0000ff);
        // Groups nest, so without this the next beginGroup() would look inside "Settings/SQL
        // Keyword".
        s->endGroup();
        // Every element gets its key.
        s->beginGroup("Settings");
        for (const QString& name : parser->styleNames())
            QVERIFY2(s->childGroups().contains(name), qPrintable(name));
    }

    // A fresh highlighter (the options dialog's own, say) reads them back.
    TBetterSyntaxMemoParser other(TBetterSyntaxMemoParser::Definition::Sql);
    // Shows that the fresh highlighter starts out different; otherwise the comparison after
    // loading would pass even if nothing was loaded.
    QVERIFY(!(other.elementStyle("SQL Keyword") == keyword));
    other.loadStyles(kSettingsGroup);
    QCOMPARE(other.elementStyle("SQL Keyword"), keyword);
    QCOMPARE(other.font(StyleKeyword).italic(), true);
    QCOMPARE(other.font(StyleKeyword).underline(), true);
    // The stored 0x0000ff comes back as QColor(255, 0, 0): the low byte is red.
    QCOMPARE(other.color(StyleKeyword), QColor(255, 0, 0));
    QCOMPARE(other.paper(StyleKeyword), QColor(255, 255, 0));
}

void TestEditorSetup::elementWithoutKeyKeepsDefinition() {
    // Just two values are stored for Comment and none for String, which covers both a partly
    // filled key and an absent one.
    setSetting("Settings/Comment/Bold", 1);
    setSetting("Settings/Comment/FGColor", 0x123456);
    TBetterSyntaxMemoParser parser(TBetterSyntaxMemoParser::Definition::Sql);
    // Taken before loadStyles(), so the comparisons are against the built-in definition, whatever
    // its values are.
    const ElementStyle stringBefore = parser.elementStyle("String");
    const ElementStyle commentBefore = parser.elementStyle("Comment");
    parser.loadStyles(kSettingsGroup);
    QCOMPARE(parser.elementStyle("String"), stringBefore);
    const ElementStyle comment = parser.elementStyle("Comment");
    QVERIFY(comment.bold);
    QCOMPARE(comment.fgColor, 0x123456);
    // Values missing inside an existing key stay as they were.
    QCOMPARE(comment.italic, commentBefore.italic);
    QCOMPARE(comment.bgColor, commentBefore.bgColor);
}

void TestEditorSetup::loadSettingsLoadsMainStyles() {
    TSyntaxMemoWithStuff editor;
    editor.setText("select 1");
    EditorSetup::registerEditor(&editor, SetupKind::Full);
    QCOMPARE(styleAt(editor, 0), int(StyleKeyword));
    QCOMPARE(foreColourOfStyle(editor, StyleKeyword),
             m_highlighters->parMain()->elementStyle("SQL Keyword").fgColor);

    // Changed while the editor is open and registered; the reload has to update the highlighter
    // first and then the editor's own style table, and both are checked.
    setSetting("Settings/SQL Keyword/FGColor", 0x00ff00);
    loadSettings();
    QCOMPARE(m_highlighters->parMain()->elementStyle("SQL Keyword").fgColor, 0x00ff00);
    // The open editor repaints with the new colour.
    QCOMPARE(foreColourOfStyle(editor, StyleKeyword), 0x00ff00);
}

void TestEditorSetup::syntaxHighlightSwitchAndReload() {
    // Switched off before the editors are registered, so the full set-up picks the plain
    // highlighter for them.
    setSetting("Settings/SyntaxHighlight", 0);
    loadSettings();

    TSyntaxMemoWithStuff sqlEditor;    // full set-up, like the SQL editor's statement
    TSyntaxMemoWithStuff docEditor;    // light set-up, a documentation pane
    TSyntaxMemoWithStuff scriptEditor; // full at creation, light at reload
    for (auto* e : {&sqlEditor, &docEditor, &scriptEditor})
        e->setText("select x from t /* c */");
    // Light set-up does not choose a highlighter, so this pane is given its pair by hand; index 1
    // is the plain one.
    docEditor.setParsers(m_highlighters->parMain(), m_highlighters->parPlain());
    docEditor.setActiveParser(1);
    EditorSetup::registerEditor(&sqlEditor, SetupKind::Full);
    EditorSetup::registerEditor(&docEditor, SetupKind::Light);
    // The first kind applies now and the second at each loadSettings(). The full set-up at
    // creation gives it the plain highlighter, and the light one at reload leaves that in place.
    EditorSetup::registerEditor(&scriptEditor, SetupKind::Full, SetupKind::Light);

    QCOMPARE(sqlEditor.activeParser(), m_highlighters->parPlain());
    QCOMPARE(styleAt(sqlEditor, 0), int(StyleDefault));
    QCOMPARE(styleAt(sqlEditor, 18), int(StyleDefault));

    setSetting("Settings/SyntaxHighlight", 1);
    loadSettings();
    QCOMPARE(sqlEditor.activeParser(), m_highlighters->parMain());
    QCOMPARE(styleAt(sqlEditor, 0), int(StyleKeyword));
    QCOMPARE(styleAt(sqlEditor, 7), int(StyleIdentifier));
    QCOMPARE(styleAt(sqlEditor, 18), int(StyleComment));
    QCOMPARE(docEditor.activeParser(), m_highlighters->parPlain());
    QCOMPARE(styleAt(docEditor, 0), int(StyleDefault));
    // Still plain although the switch is now on, because its reload was a light one.
    QCOMPARE(scriptEditor.activeParser(), m_highlighters->parPlain());

    // Light set-up still follows the look.
    setSetting("Settings/MarkedBlockBGColor", 0x0000ff);
    loadSettings();
    QCOMPARE(docEditor.look().selectionBackColor, 0x0000ff);
    QCOMPARE(scriptEditor.look().selectionBackColor, 0x0000ff);
}

void TestEditorSetup::fullSetupAppliesLookListsAndTemplates() {
    setSetting("Settings/Editor Font Name", "DejaVu Sans Mono");
    setSetting("Settings/Editor Font Size", 13);
    setSetting("Settings/AutoIndent", 0);
    setSetting("Settings/InsertMode", 0);
    // With keywords off, the word list holds nothing but names: one table and one procedure give
    // the size of 2 checked below.
    setSetting("Settings/ZORUzedur/SQL Keywords", 0);
    setSetting("Settings/ZORUzedur/Table Names", 1);
    setSetting("Settings/ZORUzedur/SP Names", 1);
    loadSettings();
    // Filled before registerEditor(), which builds the word list from these caches at that moment.
    workspace().caches.TableNames = {"EMPLOYEE"};
    workspace().caches.ProcedureNames = {"GET_EMP"};

    TSyntaxMemoWithStuff editor;
    EditorSetup::registerEditor(&editor, SetupKind::Full);
    QCOMPARE(editor.look().fontName, QStringLiteral("DejaVu Sans Mono"));
    QCOMPARE(editor.activeParser()->font(StyleDefault).pointSize(), 13);
    QVERIFY(!editor.autoIndent());
    QVERIFY(!editor.insertMode());
    QCOMPARE(editor.ListDelay(), 800); // the stored "ListDelay" does not reach editors
    QCOMPARE(editor.WordList().size(), 2);
    // Tables come before procedures in the list.
    QCOMPARE(editor.WordList()[0].ItemType, itTable);
    QCOMPARE(editor.WordList()[1].ItemType, itProcedure);
    QCOMPARE(editor.SQLInsightList().size(), 1);
    QCOMPARE(editor.SQLInsightList()[0].MatchItem, QStringLiteral("sf"));

    // Names added later reach the editor only when its set-up runs again.
    workspace().caches.TableNames << "DEPARTMENT";
    QCOMPARE(editor.WordList().size(), 2);
    loadSettings();
    QCOMPARE(editor.WordList().size(), 3);

    // Light set-up leaves lists alone.
    TSyntaxMemoWithStuff pane;
    EditorSetup::registerEditor(&pane, SetupKind::Light);
    QVERIFY(pane.WordList().isEmpty());
    QVERIFY(pane.SQLInsightList().isEmpty());
}

void TestEditorSetup::missingTemplateFileReportedOnce() {
    const QString file = m_dataDir.filePath("sqlinsight.dat");
    QVERIFY(QFile::remove(file));
    TSyntaxMemoWithStuff a, b;
    EditorSetup::registerEditor(&a, SetupKind::Full);
    EditorSetup::registerEditor(&b, SetupKind::Full);
    // With the two registrations this makes four full set-ups without the file, yet one message is
    // expected.
    loadSettings();
    QCOMPARE(m_reports.size(), 1);
    QVERIFY2(m_reports[0].contains(file), qPrintable(m_reports[0]));
    QVERIFY(a.SQLInsightList().isEmpty());
    QCOMPARE(a.WordList().isEmpty(), false); // the rest of the set-up still ran

    // Back again, it loads; gone again, it is reported again.
    QVERIFY(saveSQLInsight(file, {{"x", "y", {"z"}}}));
    // A successful load ends the silence about the missing file, so the next removal counts as a
    // new problem.
    loadSettings();
    QCOMPARE(a.SQLInsightList().size(), 1);
    QVERIFY(QFile::remove(file));
    loadSettings();
    // One more message, not two, although both editors were set up again.
    QCOMPARE(m_reports.size(), 2);
}

void TestEditorSetup::destroyedEditorsLeaveTheRegistry() {
    // On the heap so that it can be deleted halfway through the test, after the editor in the
    // block below has gone.
    auto* kept = new TSyntaxMemoWithStuff;
    {
        TSyntaxMemoWithStuff gone;
        EditorSetup::registerEditor(&gone, SetupKind::Full);
        EditorSetup::registerEditor(kept, SetupKind::Light);
        QVERIFY(EditorSetup::registeredEditors().contains(&gone));
    }
    // The exact comparison also shows that editors from earlier tests, all of them locals, have
    // left the registry.
    QCOMPARE(EditorSetup::registeredEditors(), QList<TSyntaxMemoWithStuff*>{kept});
    loadSettings(); // must not touch the destroyed editor
    delete kept;
    QVERIFY(EditorSetup::registeredEditors().isEmpty());
    // Editors outliving the highlighters fall back to no highlighter.
    TSyntaxMemoWithStuff editor;
    EditorSetup::registerEditor(&editor, SetupKind::Full);
    // The editor was registered while the highlighters existed, so it was using one that is
    // destroyed here.
    m_highlighters.reset();
    editor.setText("select");
    editor.refreshHighlighting();
    QCOMPARE(editor.activeParser(), nullptr);
    // With no highlighter attached, nothing styles the text and it keeps style 0.
    QCOMPARE(styleAt(editor, 0), 0);
}

TARNWELL_TEST_MAIN(TestEditorSetup)
#include "tst_editorsetup.moc"
