/*
 * Drives the options dialog through its widgets and mouse clicks, then checks what reached the
 * settings tree, the template file and open editors. Before each test init() clears the settings,
 * writes a template file with two entries and stores an installed font, so the expected values are
 * known. The dialog works on its own copies: a test changes controls, clicks btnOK, and reads the
 * outcome back through stored(), settings() or a second parser. A click that opens a modal box
 * does not return until the box closes, so answerModal() has to be called before that click.
 */
#include "TestEnvironment.h"
#include "app/TTarnwellColorGrid.h"
#include "app/TfrmTarnwellOptions.h"
#include "core/SettingsStore.h"
#include "shell/Commands.h"
#include "textedit/BetterSyntaxMemoParser.h"
#include "textedit/EditorSetup.h"
#include "textedit/Highlighters.h"
#include "textedit/SQLInsightFile.h"
#include "textedit/SqlStyler.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>

using namespace tarnwell;

namespace {

using Values = QMap<QString, QString>;

// Every value of the settings tree as text.
Values allValues() {
    auto s = openSettingsRoot();
    Values out;
    // allKeys() also lists keys in sub-groups, with their full path such as "Settings/ShowNulls".
    // Comparing as text makes a number equal to the same number stored as a string.
    for (const QString& key : s->allKeys())
        out.insert(key, s->value(key).toString());
    return out;
}

// Reads the tree itself, not the copy that settings() keeps in memory. A missing key gives an
// invalid QVariant, whose toInt() is 0.
QVariant stored(const QString& key) {
    return openSettingsRoot()->value(key);
}

// A file that cannot be opened gives the same result as an empty one.
QByteArray fileContent(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Answers the next modal dialog from inside its event loop. The answer only
// acts on the dialog; the test checks the outcome afterwards.
void answerModal(std::function<void(QWidget*)> answer) {
    // The zero timer waits for the next event loop, which is the dialog's own once the following
    // click has opened it. The lambda holds a copy of the answer, because it runs after this
    // function has returned.
    QTimer::singleShot(0, [answer] {
        if (QWidget* w = QApplication::activeModalWidget())
            answer(w);
    });
}

// Changing the current item makes the dialog show that element's colours and attributes. A name
// that is not in the list leaves the selection as it was.
void selectElement(TfrmTarnwellOptions& d, const QString& name) {
    const auto items = d.lstElements->findItems(name, Qt::MatchExactly);
    if (!items.isEmpty())
        d.lstElements->setCurrentItem(items.first());
}

// The left button picks the text colour, the right one the background. Cells are numbered like
// foregroundIndex() and backgroundIndex(). The stored numbers have red in the low byte: cell 9
// (red) gives 255 and cell 12 (blue) gives 0xff0000.
void clickCell(TfrmTarnwellOptions& d, int cell, Qt::MouseButton button) {
    QTest::mouseClick(d.clrGrid, button, {}, d.clrGrid->cellRect(cell).center());
}

// Asks the Scintilla control for the colour it draws with, so a check fails if a style was stored
// but never applied to the editor.
int styleFore(TSyntaxMemoWithStuff& editor, int style) {
    return int(editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, style));
}

int styleBack(TSyntaxMemoWithStuff& editor, int style) {
    return int(editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, style));
}

// The order matters: the tests address "sf" as row 0 and "ins" as row 1, and "sf" is the one whose
// text shows when the dialog opens.
const TSQLInsightList kTemplates = {{"sf", "select from", {"select ^", "from"}},
                                    {"ins", "insert", {"insert into ^", "values ()"}}};

} // namespace

class TestOptions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls initTestCase() once before the tests, and init() and cleanup() around each
    // test function, for each data row too.
    void initTestCase();
    void init();
    void cleanup();

    void pagesAndFilling();
    void fontAndSizeShowInSample();
    void storedFontNotFixedPitchFallsBack();
    void okWithoutChangesRewritesEverything();
    void showingElementsChangesNoStyle();
    void defaultStyleBackgroundIsDefBackColor();
    // Qt Test calls a slot ending in _data to get the rows for the test of the same name; it is
    // not a test itself.
    void attributesTakeEffectAtColourChange_data();
    void attributesTakeEffectAtColourChange();
    void markedBlockAndErrorLineColours();
    void checkBoxesAndDelayStored();
    void emptyTemplateFileButtonsDoNothing();
    void templatesAddEditDeleteAndCode();
    void cancelDiscardsEverything();
    void openEditorChangesRightAfterOk();
    void toolsOptionsOpensTheDialog();

private:
    // This must be the name that the dialog uses inside TARNWELL_DATA_DIR, otherwise the tests
    // would prepare and check a file the dialog never touches.
    QString templateFile() const { return m_dataDir.filePath("sqlinsight.dat"); }

    QTemporaryDir m_dataDir;
    QString m_fixedFont;
    std::unique_ptr<Highlighters> m_highlighters;
    // Messages from EditorSetup's error reporter since the last init().
    QStringList m_reports;
};

void TestOptions::initTestCase() {
    // Set before the first dialog or settings access, so that templates are read from and written
    // to the temporary folder.
    qputenv("TARNWELL_DATA_DIR", m_dataDir.path().toLocal8Bit());
    EditorSetup::setErrorReporter([this](const QString& m) { m_reports << m; });
    const QStringList fonts = TfrmTarnwellOptions::fixedPitchFonts();
    // Tests take first() and last() of this list, which needs at least one entry. A failure here
    // makes Qt Test skip all the tests.
    QVERIFY2(!fonts.isEmpty(), "no fixed-pitch font installed");
    m_fixedFont = fonts.first();
}

void TestOptions::init() {
    test::clearSettings();
    m_reports.clear();
    // Written anew each time because tests that click OK replace the file's content.
    QVERIFY(saveSQLInsight(templateFile(), kTemplates));
    m_highlighters = std::make_unique<Highlighters>();
    openSettingsRoot()->setValue("Settings/Editor Font Name", m_fixedFont);
    // Comes after the font has been stored, so that settings() in memory agrees with the tree the
    // test starts from.
    loadSettings();
}

void TestOptions::cleanup() {
    m_highlighters.reset();
}

void TestOptions::pagesAndFilling() {
    TfrmTarnwellOptions d;
    QCOMPARE(d.windowTitle(), QStringLiteral("Tarnwell Options"));
    QStringList pages;
    for (int i = 0; i < d.pgcOptions->count(); ++i)
        pages << d.pgcOptions->tabText(i);
    QCOMPARE(pages, QStringList({"General", "Preferences", "Editor", "Display", "Colors"}));
    // "Preferences" is hidden but keeps its place, so the pages after it keep their indexes:
    // "Colors" stays at 4, which attributesTakeEffectAtColourChange() relies on.
    QVERIFY(!d.pgcOptions->isTabVisible(1));
    QStringList editorPages;
    for (int i = 0; i < d.pgcEditor->count(); ++i)
        editorPages << d.pgcEditor->tabText(i);
    QCOMPARE(editorPages, QStringList({"Editor Options", "ZORUzedur Options", "SQL Insight"}));

    // Sizes 7 to 30 make 30 - 7 + 1 = 24 entries, so the row of a size is the size less 7.
    QCOMPARE(d.cmbFontSize->count(), 24);
    QCOMPARE(d.cmbFontSize->itemText(0), QStringLiteral("7"));
    QCOMPARE(d.cmbFontSize->itemText(23), QStringLiteral("30"));
    QCOMPARE(d.cmbFontSize->currentText(), QStringLiteral("10"));
    QCOMPARE(d.cmbEditorFont->currentText(), m_fixedFont);
    QCOMPARE(d.pnlSample->text(), QStringLiteral("AaBbXxZz"));

    QStringList elements;
    for (int i = 0; i < d.lstElements->count(); ++i)
        elements << d.lstElements->item(i)->text();
    QCOMPARE(elements, QStringList({"Comment", "String", "SQL Keyword", "Operator", "Indentifier",
                                    "Number", "Default", "Marked Block", "Error Line"}));
    // Rows 0 to 6 are the syntax styles. Row 7 "Marked Block" and row 8 "Error Line" follow them
    // and are stored under keys of their own instead of a style's sub-key.
    QCOMPARE(d.lastStyleIndex(), 6);
    QCOMPARE(d.lstElements->currentRow(), 0);
    // Comment: dark green text, italic.
    QCOMPARE(d.clrGrid->foregroundIndex(), 2);
    QVERIFY(d.chkItalic->isChecked());
    QVERIFY(!d.chkBold->isChecked());
    QCOMPARE(d.memSample->lines(), 12);
    QVERIFY(d.memSample->isReadOnly());

    QVERIFY(d.chkShowTips->isChecked());
    QVERIFY(d.chkCompletion[0]->isChecked());
    for (int i = 1; i < TfrmTarnwellOptions::kCompletionSwitches; ++i)
        QVERIFY(!d.chkCompletion[i]->isChecked());
    QCOMPARE(d.trkDelay->value(), 1000);
    QCOMPARE(d.trkDelay->minimum(), 250);
    QCOMPARE(d.trkDelay->maximum(), 2000);

    QCOMPARE(d.lvTemplates->topLevelItemCount(), 2);
    QCOMPARE(d.lvTemplates->topLevelItem(1)->text(0), QStringLiteral("ins"));
    QCOMPARE(d.lvTemplates->topLevelItem(1)->text(1), QStringLiteral("insert"));
    // The first template is selected on opening without a click, which is why memCode already
    // shows its two lines.
    QCOMPARE(d.lvTemplates->currentItem(), d.lvTemplates->topLevelItem(0));
    QCOMPARE(d.memCode->textLines(), QStringList({"select ^", "from"}));
}

void TestOptions::fontAndSizeShowInSample() {
    TfrmTarnwellOptions d;
    d.cmbFontSize->setCurrentText("14");
    // The sample follows the controls at once, with no OK. The label, the memo and the parser each
    // hold a font of their own, so each is checked.
    QCOMPARE(d.pnlSample->font().pointSize(), 14);
    QCOMPARE(d.memSample->look().fontSize, 14);
    QCOMPARE(d.parOptions()->font(StyleKeyword).pointSize(), 14);
    // With a single fixed-pitch font installed this is row 0, already selected; the checks below
    // hold in that case too.
    const int last = d.cmbEditorFont->count() - 1;
    d.cmbEditorFont->setCurrentIndex(last);
    QCOMPARE(d.pnlSample->font().family(), d.cmbEditorFont->itemText(last));
    QCOMPARE(d.memSample->look().fontName, d.cmbEditorFont->itemText(last));
}

void TestOptions::storedFontNotFixedPitchFallsBack() {
    openSettingsRoot()->setValue("Settings/Editor Font Name", "No Such Font");
    // 99 lies outside the 7 to 30 the list offers. Like the unknown font, it falls back to row 0,
    // which is size 7 and not the usual 10.
    openSettingsRoot()->setValue("Settings/Editor Font Size", 99);
    loadSettings();
    TfrmTarnwellOptions d;
    QCOMPARE(d.cmbEditorFont->currentIndex(), 0);
    QCOMPARE(d.cmbFontSize->currentText(), QStringLiteral("7"));
    // OK stores what the controls show, so the fallbacks replace the unusable values in the tree.
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    QCOMPARE(stored("Settings/Editor Font Name").toString(), d.cmbEditorFont->itemText(0));
    QCOMPARE(stored("Settings/Editor Font Size").toInt(), 7);
}

void TestOptions::okWithoutChangesRewritesEverything() {
    const Values before = allValues();
    const QByteArray file = fileContent(templateFile());
    // A parser with the look the dialog starts from, black on white at size 10, gives the styles
    // that an untouched dialog is expected to store.
    TBetterSyntaxMemoParser reference(TBetterSyntaxMemoParser::Definition::Sql);
    reference.setEditorLook(m_fixedFont, 10, 0, 0xffffff);

    TfrmTarnwellOptions d;
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    QCOMPARE(d.result(), int(QDialog::Accepted));

    const Values after = allValues();
    // Covers only keys that existed before; a key added by OK is caught by the count at the end.
    for (auto it = before.begin(); it != before.end(); ++it)
        QCOMPARE(after.value(it.key()), it.value());
    QCOMPARE(fileContent(templateFile()), file);

    // One sub-key per style, holding the style as defined.
    auto s = openSettingsRoot();
    for (const QString& name : reference.styleNames()) {
        const auto st = reference.elementStyle(name);
        s->beginGroup("Settings/" + name);
        QCOMPARE(s->childKeys().size(), 5);
        // The fallback is the opposite of the expected value, so a missing key fails the check
        // instead of passing by chance. The -1 for the colours below does the same.
        QCOMPARE(readBool(*s, "Bold", !st.bold), st.bold);
        QCOMPARE(readBool(*s, "Italic", !st.italic), st.italic);
        QCOMPARE(readBool(*s, "Underline", !st.underline), st.underline);
        QCOMPARE(readInt(*s, "FGColor", -1), st.fgColor);
        QCOMPARE(readInt(*s, "BGColor", -1), st.bgColor);
        // Without this the next beginGroup() would nest inside the current style's group and look
        // for its keys there.
        s->endGroup();
    }
    // Nothing but the style keys and the grids' ShowNulls option was added.
    QCOMPARE(stored("Settings/ShowNulls").toInt(), 1);
    // Each style adds five keys and ShowNulls one. Seven styles, for example, make 5 * 7 + 1 = 36
    // new keys.
    QCOMPARE(after.size(), before.size() + 5 * reference.styleNames().size() + 1);
}

void TestOptions::showingElementsChangesNoStyle() {
    // "SQL Keyword" and "Operator" have colours outside the grid's palette:
    // showing them must not put the grid's colours into them.
    TBetterSyntaxMemoParser reference(TBetterSyntaxMemoParser::Definition::Sql);
    reference.setEditorLook(m_fixedFont, 10, 0, 0xffffff);
    TfrmTarnwellOptions d;
    // Each step refills the grid and the boxes from the newly shown element. That refill must not
    // count as a choice of colour by the user.
    for (int i = 0; i < d.lstElements->count(); ++i)
        d.lstElements->setCurrentRow(i);
    d.lstElements->setCurrentRow(0);
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    // A fresh parser filled from the stored keys shows what the next start would get, not what the
    // dialog still holds.
    TBetterSyntaxMemoParser reread(TBetterSyntaxMemoParser::Definition::Sql);
    reread.loadStyles(kSettingsGroup);
    for (const QString& name : reference.styleNames())
        QCOMPARE(reread.elementStyle(name), reference.elementStyle(name));
    // Both extra elements were shown as well, so their colours must also be unchanged: black (0)
    // behind the marked block and red (255) behind the error line.
    QCOMPARE(stored("Settings/MarkedBlockBGColor").toInt(), 0);
    QCOMPARE(stored("Settings/ErrorLineBGColor").toInt(), 255);
}

void TestOptions::defaultStyleBackgroundIsDefBackColor() {
    TfrmTarnwellOptions d;
    selectElement(d, "Default");
    clickCell(d, 11, Qt::RightButton); // yellow
    // Known to the dialog as soon as the cell is clicked, before OK. OK then stores the one choice
    // twice, as DefBackColor and as the "Default" style's own BGColor.
    QCOMPARE(d.defBackColor(), 0x00ffff);
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    QCOMPARE(stored("Settings/DefBackColor").toInt(), 0x00ffff);
    QCOMPARE(stored("Settings/DefForeColor").toInt(), 0);
    QCOMPARE(stored("Settings/Default/BGColor").toInt(), 0x00ffff);
    QCOMPARE(settings().DefBackColor, 0x00ffff);
}

void TestOptions::attributesTakeEffectAtColourChange_data() {
    QTest::addColumn<bool>("pickColour");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("fgColor");
    // With no colour picked, Comment keeps its dark green 0x008000. In the second row the picked
    // blue is 0xff0000, as red sits in the low byte.
    QTest::newRow("Bold alone changes nothing") << false << false << 0x008000;
    QTest::newRow("Bold then a colour stores bold") << true << true << 0xff0000;
}

void TestOptions::attributesTakeEffectAtColourChange() {
    QFETCH(bool, pickColour);
    QFETCH(bool, bold);
    QFETCH(int, fgColor);
    TfrmTarnwellOptions d;
    // The box has to be on the visible page and laid out, because the click below aims at a point
    // worked out from its height.
    d.pgcOptions->setCurrentIndex(4);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    selectElement(d, "Comment");
    // On the box itself: the control is wider than its box and caption.
    QTest::mouseClick(d.chkBold, Qt::LeftButton, {}, QPoint(6, d.chkBold->height() / 2));
    QVERIFY(d.chkBold->isChecked());
    // Ticking the box changes only the box. The style takes the attributes over when a colour is
    // picked, which the first row leaves out.
    QVERIFY(!d.parOptions()->elementStyle("Comment").bold);
    if (pickColour)
        clickCell(d, 12, Qt::LeftButton); // blue
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    auto s = openSettingsRoot();
    QCOMPARE(readBool(*s, "Settings/Comment/Bold", !bold), bold);
    // Comment is italic from the start. Picking a colour must keep that, since the Italic box was
    // filled from the style when the element was selected.
    QCOMPARE(readBool(*s, "Settings/Comment/Italic", false), true);
    QCOMPARE(readInt(*s, "Settings/Comment/FGColor", -1), fgColor);
}

void TestOptions::markedBlockAndErrorLineColours() {
    TfrmTarnwellOptions d;
    selectElement(d, "Marked Block");
    // Shows the selection colours: white on black.
    QCOMPARE(d.clrGrid->foregroundIndex(), 15);
    QCOMPARE(d.clrGrid->backgroundIndex(), 0);
    clickCell(d, 9, Qt::LeftButton);
    // Reaches the sample's selection colour at once, before OK.
    QCOMPARE(d.memSample->look().selectionForeColor, 255);
    selectElement(d, "Error Line");
    QCOMPARE(d.clrGrid->foregroundIndex(), 15);
    QCOMPARE(d.clrGrid->backgroundIndex(), 9);
    // Text and background are picked by separate clicks, in either order. Cell 14 gives 0xffff00
    // and cell 0 gives 0, the values checked after OK.
    clickCell(d, 14, Qt::RightButton);
    clickCell(d, 0, Qt::LeftButton);
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    QCOMPARE(stored("Settings/MarkedBlockFontColor").toInt(), 255);
    QCOMPARE(stored("Settings/MarkedBlockBGColor").toInt(), 0);
    QCOMPARE(stored("Settings/ErrorLineBGColor").toInt(), 0xffff00);
    QCOMPARE(stored("Settings/ErrorLineFontColor").toInt(), 0);
    // No style took these colours.
    QCOMPARE(stored("Settings/Comment/FGColor").toInt(), 0x008000);
}

void TestOptions::checkBoxesAndDelayStored() {
    TfrmTarnwellOptions d;
    // On although init() left no ShowNulls key in the tree, so it shows the default.
    QVERIFY(d.chkShowNulls->isChecked());
    d.chkShowNulls->setChecked(false);
    d.chkShowTips->setChecked(false);
    d.chkAutoIndent->setChecked(false);
    d.chkSyntaxHighlight->setChecked(false);
    d.chkCompletion[0]->setChecked(false);
    d.chkCompletion[3]->setChecked(true);
    // Within the slider's 250 to 2000; a value outside would be clamped and the checks on 1750
    // would fail.
    d.trkDelay->setValue(1750);
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    QCOMPARE(stored("Settings/ShowTips").toInt(), 0);
    QCOMPARE(stored("Settings/AutoIndent").toInt(), 0);
    // Not touched above, yet written by OK with its default of on.
    QCOMPARE(stored("Settings/InsertMode").toInt(), 1);
    QCOMPARE(stored("Settings/SyntaxHighlight").toInt(), 0);
    QCOMPARE(stored("Settings/ShowNulls").toInt(), 0);
    // OK updates settings() as well as the tree, so the new values count without a call to
    // loadSettings().
    QVERIFY(!settings().ShowNulls);
    QCOMPARE(stored("Settings/ListDelay").toInt(), 1750);
    QCOMPARE(stored("Settings/ZORUzedur/SQL Keywords").toInt(), 0);
    QCOMPARE(stored("Settings/ZORUzedur/SP Names").toInt(), 1);
    QCOMPARE(stored("Settings/ZORUzedur/Field Names").toInt(), 0);
    QVERIFY(!settings().ShowTips);
    QVERIFY(settings().ZoruSPNames);
    QCOMPARE(settings().ListDelay, 1750);
}

void TestOptions::emptyTemplateFileButtonsDoNothing() {
    // Replaces the two templates from init(), and must come before the dialog is created because
    // the list is filled then.
    QVERIFY(saveSQLInsight(templateFile(), {}));
    TfrmTarnwellOptions d;
    QCOMPARE(d.lvTemplates->topLevelItemCount(), 0);
    QVERIFY(d.lvTemplates->currentItem() == nullptr);

    QStringList opened;
    for (QPushButton* button : {d.btnAdd, d.btnEdit, d.btnDelete}) {
        // Should a dialog open after all, close it so the test goes on.
        answerModal([&opened](QWidget* w) {
            opened << w->windowTitle();
            w->close();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        // The queued answer runs here when no dialog's event loop ran it.
        QCoreApplication::sendPostedEvents();
    }
    QCOMPARE(opened, QStringList());
    QVERIFY(d.templates().isEmpty());
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    QCOMPARE(fileContent(templateFile()), QByteArray());
}

void TestOptions::templatesAddEditDeleteAndCode() {
    TfrmTarnwellOptions d;
    QStringList titles;
    // Builds an answer for answerModal(). The two texts are captured by value because the answer
    // runs after this call has returned; titles is shared so that the test can read it later.
    auto fillTemplateDialog = [&titles](const QString& shortcut, const QString& description) {
        return [&titles, shortcut, description](QWidget* w) {
            titles << w->windowTitle();
            auto* cut = w->findChild<QLineEdit*>("edShortCut");
            auto* desc = w->findChild<QLineEdit*>("edDescription");
            // close() returns a bool, so the other path ends with "return true" to give the lambda
            // a single return type. The value itself is not used.
            if (!cut || !desc)
                return w->close();
            // Notes the fields as they were before filling them: "|" for Add, where both are
            // empty, and "ins|insert" for Edit, which starts from the selected template.
            titles << cut->text() + "|" + desc->text();
            cut->setText(shortcut);
            desc->setText(description);
            // accept() is a slot, so it can be called by name although w is known only as a
            // QWidget.
            QMetaObject::invokeMethod(w, "accept");
            return true;
        };
    };

    answerModal(fillTemplateDialog("upd", "update"));
    QTest::mouseClick(d.btnAdd, Qt::LeftButton);
    QCOMPARE(d.lvTemplates->topLevelItemCount(), 3);
    QCOMPARE(d.lvTemplates->topLevelItem(2)->text(0), QStringLiteral("upd"));

    d.lvTemplates->setCurrentItem(d.lvTemplates->topLevelItem(1));
    QCOMPARE(d.memCode->textLines(), QStringList({"insert into ^", "values ()"}));
    answerModal(fillTemplateDialog("ii", "insert row"));
    QTest::mouseClick(d.btnEdit, Qt::LeftButton);
    QCOMPARE(titles, QStringList({"Add Code Template", "|", "Edit Code Template", "ins|insert"}));
    QCOMPARE(d.lvTemplates->topLevelItem(1)->text(0), QStringLiteral("ii"));
    QCOMPARE(d.lvTemplates->topLevelItem(1)->text(1), QStringLiteral("insert row"));

    // Editing "Code:" replaces the selected template's text.
    d.memCode->setTextLines({"insert into t", "values (^)"});

    // Moving to another row must not lose the text just typed for row 1; it is checked in the
    // saved file below.
    d.lvTemplates->setCurrentItem(d.lvTemplates->topLevelItem(0));
    QString question;
    answerModal([&question](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            question = box->text();
            // Anything other than a message box is closed instead, since a dialog left open would
            // hold up the test for good.
            box->button(QMessageBox::Yes)->click();
        } else {
            w->close();
        }
    });
    QTest::mouseClick(d.btnDelete, Qt::LeftButton);
    QCOMPARE(question, QStringLiteral("Are you sure you wish to delete the item \"sf\"?"));
    QCOMPARE(d.lvTemplates->topLevelItemCount(), 2);

    // Nothing reaches the file before OK.
    QCOMPARE(fileContent(templateFile()), formatSQLInsight(kTemplates));
    QTest::mouseClick(d.btnOK, Qt::LeftButton);
    TSQLInsightList saved;
    QVERIFY(loadSQLInsight(templateFile(), saved));
    // The list went from sf, ins to sf, ins, upd, then ins became ii and sf was deleted, leaving
    // ii and upd in that order.
    QCOMPARE(saved.size(), 2);
    QCOMPARE(saved[0].MatchItem, QStringLiteral("ii"));
    QCOMPARE(saved[0].Description, QStringLiteral("insert row"));
    QCOMPARE(saved[0].InsertText, QStringList({"insert into t", "values (^)"}));
    QCOMPARE(saved[1].MatchItem, QStringLiteral("upd"));
    // No code was entered for the added template, so it is saved with no lines.
    QCOMPARE(saved[1].InsertText, QStringList());
}

void TestOptions::cancelDiscardsEverything() {
    const Values before = allValues();
    {
        // The inner block destroys the dialog before the checks, so they would also notice
        // anything stored on destruction.
        TfrmTarnwellOptions d;
        d.chkShowTips->setChecked(false);
        d.cmbFontSize->setCurrentText("20");
        selectElement(d, "Default");
        clickCell(d, 11, Qt::RightButton);
        d.memCode->setTextLines({"changed"});
        answerModal([](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w))
                box->button(QMessageBox::Yes)->click();
            else
                w->close();
        });
        QTest::mouseClick(d.btnDelete, Qt::LeftButton);
        QTest::mouseClick(d.btnCancel, Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }
    QCOMPARE(allValues(), before);
    QCOMPARE(fileContent(templateFile()), formatSQLInsight(kTemplates));
    // The copy in memory must stay unchanged too, not just the tree and the file.
    QCOMPARE(settings().EditorFontSize, 10);
}

void TestOptions::openEditorChangesRightAfterOk() {
    TSyntaxMemoWithStuff editor;
    editor.setText("select 1 from rdb$database");
    // Registration is what lets OK reach this editor; the test never applies the new settings to
    // it itself.
    EditorSetup::registerEditor(&editor, SetupKind::Full);
    QVERIFY(editor.look().fontSize == 10);

    const QStringList fonts = TfrmTarnwellOptions::fixedPitchFonts();
    const QString newFont = fonts.last();
    {
        TfrmTarnwellOptions d;
        d.cmbEditorFont->setCurrentText(newFont);
        d.cmbFontSize->setCurrentText("16");
        selectElement(d, "SQL Keyword");
        clickCell(d, 9, Qt::LeftButton);   // red text
        clickCell(d, 10, Qt::RightButton); // on green
        selectElement(d, "Default");
        clickCell(d, 7, Qt::RightButton); // silver background
        selectElement(d, "Marked Block");
        clickCell(d, 4, Qt::RightButton);
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
    }
    // No reload between OK and these checks: the editor must have the new look as soon as the
    // click returns.
    QCOMPARE(editor.look().fontName, newFont);
    QCOMPARE(editor.look().fontSize, 16);
    QCOMPARE(editor.look().defaultBackColor, 0xc0c0c0);
    QCOMPARE(editor.look().selectionBackColor, 0x800000);
    // Asked of the control itself: red 255 on green 0x00ff00 for keywords, and silver behind
    // default text.
    QCOMPARE(styleFore(editor, StyleKeyword), 255);
    QCOMPARE(styleBack(editor, StyleKeyword), 0x00ff00);
    QCOMPARE(styleBack(editor, StyleDefault), 0xc0c0c0);
    QCOMPARE(int(editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETSIZE, int(StyleKeyword))), 16);
    // Applying the settings to the open editor must not have reported an error.
    QCOMPARE(m_reports, QStringList());
}

void TestOptions::toolsOptionsOpensTheDialog() {
    installOptionsCommand();
    QVERIFY(hasCommandHandler(Command::Options));
    QString title;
    answerModal([&title](QWidget* w) {
        title = w->windowTitle();
        if (auto* cancel = w->findChild<QPushButton*>("btnCancel"))
            cancel->click();
        else
            w->close();
    });
    // Returns only once the dialog has closed, so title is already filled in when it is compared.
    QVERIFY(runCommandHandler(Command::Options, nullptr));
    QCOMPARE(title, QStringLiteral("Tarnwell Options"));
    // Handlers outlive the test that installs them, so an empty one is put in place of the
    // dialog's.
    setCommandHandler(Command::Options, {});
}

TARNWELL_TEST_MAIN(TestOptions)
#include "tst_options.moc"
