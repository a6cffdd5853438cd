// The object editor frame through a minimal editor kind on a real database:
// menus and their enabling by page, documentation, the close query, forced
// close and the compile dialog's outcomes.
#include "EditorTestKit.h"
#include "ModalDriver.h"
#include "TestEnvironment.h"
#include "core/SettingsStore.h"
#include "shell/FramePlacement.h"
#include "shell/TfrmTarnwellMain.h"
#include "shell/WindowOperations.h"
#include "textedit/ReplaceDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QTabWidget>
#include <QTreeWidget>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

// The tests rely on details of this schema. get_emp selects from emp, which gives the dependency
// list its one entry. Unquoted names are stored in upper case, hence GET_EMP in the tests, while
// "low proc" keeps its small letters and must be quoted in each statement.
const QStringList kSchema = {
    QStringLiteral("create table emp (id integer not null primary key, name varchar(20))"),
    QStringLiteral("create procedure get_emp returns (n integer) as begin "
                   "select count(*) from emp into :n; suspend; end"),
    QStringLiteral("create procedure \"low proc\" as begin end"),
};

// The caption has to match exactly, with its & mark. Only the menu's own actions are searched, not
// those of submenus, and null comes back when none matches.
QAction* item(QMenu* menu, const QString& caption) {
    for (QAction* a : menu->actions())
        if (a->text() == caption)
            return a;
    return nullptr;
}

// The enabled state of each named item after the menu opened.
QString states(QMenu* menu, const QStringList& captions) {
    // The enabling is worked out in answer to aboutToShow, so the signal is sent by hand and the
    // menu never has to appear. The result has one character per caption in the order given: 1
    // enabled, 0 disabled, ? for no such item.
    Q_EMIT menu->aboutToShow();
    QString out;
    for (const QString& c : captions) {
        QAction* a = item(menu, c);
        out += a ? (a->isEnabled() ? QLatin1Char('1') : QLatin1Char('0')) : QLatin1Char('?');
    }
    return out;
}

// Hidden actions are left out, so the list is what a user would see in the bar.
QStringList barTitles(QMenuBar* bar) {
    QStringList titles;
    for (QAction* a : bar->actions())
        if (a->isVisible())
            titles << a->text();
    return titles;
}

// A test editor whose compile dialog notes its busy bar while the kind's
// checks run, that is while the compile works.
class BarWatchingEditor : public TestEditor {
public:
    using TestEditor::TestEditor;
    // Both flags start at the opposite of what the test expects. If the dialog were never made or
    // its checks never ran, the test would fail instead of passing by default.
    bool busyWhileWorking = false;
    bool shownBeforeRun = true;

protected:
    std::unique_ptr<CompileObjectDialog>
    createCompileDialog(const CompileRequest& request) override {
        class Watching : public CompileObjectDialog {
        public:
            Watching(BarWatchingEditor* owner, const CompileRequest& request)
                : CompileObjectDialog(owner, StatusArea::Line, request), m_owner(owner) {}

        protected:
            bool checks(CompileRequest&) override {
                // A QProgressBar whose minimum and maximum are both 0 draws the moving busy
                // display, so visibility alone is not enough. This runs inside the compile, which
                // makes it the reading taken during the work.
                m_owner->busyWhileWorking = aniCompile->isVisible() && aniCompile->maximum() == 0;
                return true;
            }

        private:
            BarWatchingEditor* m_owner;
        };
        auto dialog = std::make_unique<Watching>(this, request);
        // The dialog is not on screen yet, so isVisible() would be false for any child and prove
        // nothing. isVisibleTo() asks whether the bar would show once the dialog does.
        shownBeforeRun = dialog->aniCompile->isVisibleTo(dialog.get());
        return dialog;
    }
};

} // namespace

// Each test function gets its own database and cleared settings through init(), so a test may
// change or replace procedures without regard to the others.
class TestObjectEditor : public QObject {
    Q_OBJECT
    std::unique_ptr<SchemaDatabase> m_db;

    // Reads the description straight from the system table, past the editor, so a test sees what
    // was really stored. The name goes into a quoted literal as it is: it must have its stored
    // case and contain no single quote.
    QString description(const QString& procedure) const {
        return m_db->file.queryValue("select rdb$description from rdb$procedures where "
                                     "rdb$procedure_name = '" +
                                     procedure + "'");
    }

private Q_SLOTS:
    void init() {
        clearSettings();
        m_db = std::make_unique<SchemaDatabase>(kSchema);
        QVERIFY2(m_db->connection, qPrintable(m_db->file.error()));
    }
    // QTest calls this after each test function, also after a failed one. Editors made on the
    // stack are already gone by then, so they never outlive the database.
    void cleanup() { m_db.reset(); }

    void opensWithCaptionsPagesAndMergedMenus() {
        // The strip has to be on screen before the editor is made, because the editor's position
        // is checked against it below.
        TfrmTarnwellMain strip;
        strip.setGeometry(0, 0, 1024, 120);
        strip.show();
        auto* w = new TestEditor("GET_EMP");
        QCOMPARE(w->readObjectCalls, 1);
        QCOMPARE(w->windowTitle(), QString("Stored Procedure - [GET_EMP]"));
        // The window's number comes first as the menu shortcut. An opened procedure has no dash in
        // this text, though its window title has one.
        QCOMPARE(w->WindowMenuItem()->text(), QString("&1 Stored Procedure [GET_EMP]"));
        QVERIFY(w->edSource->text().contains("count(*)"));
        QVERIFY(!w->NewObject);
        QCOMPARE(w->helpContext(), 11);
        QCOMPARE(w->pgEditor->count(), 3);
        QCOMPARE(w->pgEditor->tabText(1), QString("Documentation View"));
        // Placed below the strip, from a quarter of the screen to its edge.
        QCOMPARE(w->frameGeometry().top(), strip.frameGeometry().bottom() + 2);
        // QRect::bottom() is the last row inside the rectangle. A strip ending at row 119
        // therefore puts the editor at row 121, with one row free between them. The left edge is a
        // quarter of the screen plus 4: 260 on a screen 1024 wide.
        QCOMPARE(w->frameGeometry().left(), w->screen()->geometry().width() / 4 + 4);
        // Maximised it leaves the strip uncovered.
        w->showMaximized();
        // The window system may apply the new size only after some events have run, so the
        // comparison is retried instead of made once.
        QTRY_COMPARE(w->frameGeometry(), areaBelowStrip());
        QVERIFY(w->geometry().top() > strip.frameGeometry().bottom());
        w->showNormal();

        strip.mergeMenusOf(w);
        QCOMPARE(barTitles(strip.menuBar()),
                 QStringList({"&File", "&Edit", "&View", "&Object", "&Tools", "&Script", "&Window",
                              "&Help"}));
        // The strip shows the editor's own menu object and not a copy, so whatever the editor
        // enables in it takes effect in the bar directly.
        QCOMPARE(strip.menuBar()->actions().value(3)->menu(), w->mnuObject);
        // View: the window commands, then one item per page.
        QStringList view;
        for (QAction* a : w->mnuView->actions())
            if (!a->isSeparator())
                view << a->text();
        // Only the tail is compared, which leaves the window commands before it free to change.
        // The page items must stay last and in tab order.
        QCOMPARE(view.mid(view.size() - 3),
                 QStringList({"&Edit View", "&Documentation View", "&Dependencies"}));
        delete w;
    }

    // Every enabling rule is worked out when a menu opens, from the active page.
    void enablingFollowsThePage() {
        TestEditor w("GET_EMP");
        w.show();
        // The order of these lists fixes the meaning of the digits below. "11000" for the file
        // menu means that Open and Save are on and that Connect, Print and Print Preview are off.
        const QStringList file = {"Open From F&ile...", "Save &To File...", "C&onnect...", "&Print",
                                  "Print Pre&view"};
        const QStringList object = {"&Compile", "&Drop", "&Save Documentation"};
        const QStringList edit = {"&Undo",       "Capture Code S&nippet...",
                                  "Cu&t",        "&Copy",
                                  "Se&lect All", "&Find",
                                  "Find &Next",  "&Replace"};

        QCOMPARE(states(w.mnuFile, file), QString("11000"));
        // Printing is not installed in this test: Print waits for it.
        QCOMPARE(item(w.mnuFile, "&Print")->toolTip(), QString("Print (not available yet)"));
        QCOMPARE(states(w.mnuObject, object), QString("110"));
        // Undo is off because nothing was typed, and Snippet, Cut and Copy are off because nothing
        // is selected. The other four only need the text that is there. Selecting six characters
        // below turns on exactly the three that need a selection.
        QCOMPARE(states(w.mnuEdit, edit), QString("00001111"));
        w.edSource->setSel(0, 6);
        QCOMPARE(states(w.mnuEdit, edit), QString("01111111"));

        w.pgEditor->setCurrentIndex(1); // documentation, empty
        QCOMPARE(states(w.mnuFile, file), QString("10000"));
        QCOMPARE(states(w.mnuObject, object), QString("000"));
        QCOMPARE(states(w.mnuEdit, edit), QString("00000000"));
        QVERIFY(w.stsPanels[0]->text() == "1:1");
        // Typing into the page makes Undo possible and marks the text as modified. Snippet stays
        // off whatever is typed, as it belongs to the source page, so the edit menu reads
        // "10001111".
        w.edDoco->insertAtCaret("Counts the staff.");
        QCOMPARE(states(w.mnuFile, file), QString("11000"));
        QCOMPARE(states(w.mnuObject, object), QString("001"));
        QCOMPARE(states(w.mnuEdit, edit), QString("10001111"));
        QCOMPARE(w.stsPanels[1]->text(), QString("Modified"));

        // With no editor on the active page each listed command goes off and the caret panel is
        // emptied, although the documentation page still holds its unsaved text.
        w.pgEditor->setCurrentIndex(2); // dependencies: no editor
        QCOMPARE(states(w.mnuFile, file), QString("00000"));
        QCOMPARE(states(w.mnuObject, object), QString("000"));
        QCOMPARE(states(w.mnuEdit, edit), QString("00000000"));
        QCOMPARE(w.stsPanels[0]->text(), QString());
        w.edDoco->setModified(false);
    }

    void newObjectKeepsToItsDefinitionPage() {
        // An empty name makes a new object. Nothing is read from the catalogue, which the count of
        // 0 confirms, and the title shows a made-up name until the compile.
        TestEditor w("");
        w.show();
        QVERIFY(w.NewObject);
        QCOMPARE(w.readObjectCalls, 0);
        QCOMPARE(w.windowTitle(), QString("Stored Procedure - [new_procedure]"));
        QCOMPARE(states(w.mnuObject, {"&Compile", "&Drop"}), QString("10"));
        QCOMPARE(states(w.mnuView, {"&Edit View", "&Documentation View", "&Dependencies"}),
                 QString("101"));
        ModalDriver driver;
        // The answer has to be queued before the page changes, because the message box is modal
        // and setCurrentIndex() does not return until it is closed. Afterwards the editor is back
        // on page 0.
        driver.answer(QMessageBox::Ok);
        w.pgEditor->setCurrentIndex(1);
        QVERIFY(driver.allAnswered());
        QCOMPARE(driver.messages, QStringList({"You cannot change to Documentation View until "
                                               "the object has been compiled."}));
        QCOMPARE(w.pgEditor->currentIndex(), 0);
    }

    void documentationSavedReadBackAndCleared() {
        // The recording starts before the first editor, so it holds both statements: the one that
        // sets the text and the one that clears it. Each editor lives in its own block, so the
        // second has to fetch the text from the database.
        RecordingScript script;
        {
            TestEditor w("low proc");
            w.edDoco->setText("It's the \"low\" one.\nSecond line.");
            w.SaveDocumentation1Click();
            QVERIFY(!w.edDoco->isModified());
        }
        QCOMPARE(description("low proc"), QString("It's the \"low\" one.\nSecond line."));
        QVERIFY2(script.text().contains(
                     "COMMENT ON PROCEDURE \"low proc\" IS 'It''s the \"low\" one.\nSecond line.'"),
                 qPrintable(script.text()));
        {
            // Read back through the catalogue on opening.
            TestEditor w("low proc");
            QCOMPARE(w.edDoco->text(), QString("It's the \"low\" one.\nSecond line."));
            QVERIFY(!w.edDoco->isModified());
            // An emptied page saves as IS NULL, not as an empty literal. The description then
            // reads back as an empty string.
            w.edDoco->clear();
            w.SaveDocumentation1Click();
        }
        QCOMPARE(description("low proc"), QString());
        QVERIFY(script.text().contains("COMMENT ON PROCEDURE \"low proc\" IS NULL"));
    }

    void dependenciesListed() {
        // The editor is opened on the table's name, since the list shows what depends on the
        // object. GET_EMP selects from EMP and is the only entry.
        TestEditor w("EMP");
        w.show();
        w.pgEditor->setCurrentIndex(2);
        QTreeWidget* list = w.lvDependedOn;
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(list->topLevelItem(0)->text(0), QString("GET_EMP"));
        QCOMPARE(list->columnWidth(0), 300);
    }

    // Edit > Replace works on the editor of the active page; Replace All is
    // one step for Edit > Undo.
    void replaceOnTheActivePage() {
        TestEditor w("GET_EMP");
        w.show();
        const QString source = w.edSource->text();
        w.pgEditor->setCurrentIndex(1);
        w.edDoco->setText("staff count, staff list");
        w.edDoco->setFocus();
        QAction* replace = item(w.mnuEdit, "&Replace");
        QCOMPARE(replace->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
        // states() does more than check here: it refreshes the enabling, and a disabled QAction
        // ignores trigger(). The same holds for Undo further down.
        QCOMPARE(states(w.mnuEdit, {"&Replace"}), QString("1"));
        replace->trigger();
        // The dialog is a child of the text editor it works on. Finding it under edDoco and not
        // under edSource shows that the active page was chosen.
        auto* dialog = w.edDoco->findChild<ReplaceDialog*>();
        QVERIFY(dialog);
        QVERIFY(!w.edSource->findChild<ReplaceDialog*>());
        dialog->findChild<QLineEdit*>("edFindText")->setText("staff");
        dialog->findChild<QLineEdit*>("edReplaceText")->setText("people");
        dialog->findChild<QPushButton*>("btnReplaceAll")->click();
        QCOMPARE(w.edDoco->text(), QString("people count, people list"));
        // Replace All changed two places. A single Undo must restore both, which only works if
        // they were recorded as one step.
        QCOMPARE(states(w.mnuEdit, {"&Undo"}), QString("1"));
        item(w.mnuEdit, "&Undo")->trigger();
        QCOMPARE(w.edDoco->text(), QString("staff count, staff list"));
        QCOMPARE(w.edSource->text(), source);
        dialog->close();
        w.edDoco->setModified(false);
    }

    void closeQueryAsksTwoQuestionsInOrder() {
        // The window deletes itself once it has closed, so it is made with new, and the QPointer
        // turns null at that moment. Both texts are changed below, so that both questions are due.
        QPointer<TestEditor> w = new TestEditor("GET_EMP");
        w->show();
        w->edSource->insertAtCaret("-- changed\n");
        w->edDoco->insertAtCaret("doc");
        {
            // No to the first question keeps the window and asks nothing more.
            ModalDriver driver;
            driver.answer(QMessageBox::No);
            QVERIFY(!w->close());
            QVERIFY(driver.allAnswered());
            QCOMPARE(driver.messages, QStringList({"Exit without saving changes?"}));
        }
        {
            ModalDriver driver;
            // Yes to the source question leads on to the documentation question, and No there
            // still keeps the window open. Only two times Yes closes it.
            driver.answer(QMessageBox::Yes).answer(QMessageBox::No);
            QVERIFY(!w->close());
            QVERIFY(driver.allAnswered());
            QCOMPARE(driver.messages,
                     QStringList({"Exit without saving changes?",
                                  "Exit without saving changes to Documentation?"}));
        }
        {
            ModalDriver driver;
            driver.answer(QMessageBox::Yes).answer(QMessageBox::Yes);
            QVERIFY(w->close());
            QVERIFY(driver.allAnswered());
        }
        // The deletion comes later through the event loop, not inside close(), so the test waits
        // for it.
        QTRY_VERIFY(w.isNull());
    }

    void forcedCloseAsksNothing() {
        QPointer<TestEditor> w = new TestEditor("GET_EMP");
        w->show();
        w->edSource->insertAtCaret("-- changed\n");
        w->edDoco->insertAtCaret("doc");
        // No answer is queued, so any question would show up in driver.messages. The name below is
        // passed in small letters and still has to find the editor of GET_EMP.
        ModalDriver driver;
        // As the main window closes the editor of a dropped object.
        closeDroppedObjectEditor("get_emp", ObjectKind::Procedure);
        // The editor may be deleted already or only hidden. The null test comes first so that a
        // deleted editor is not touched.
        QVERIFY(w.isNull() || !w->isVisible());
        QVERIFY(w.isNull() || w->ForceCloseSet());
        QVERIFY(driver.allAnswered());
        QVERIFY(driver.messages.isEmpty());
        QTRY_VERIFY(w.isNull());
    }

    void compileSucceedsAndRenames() {
        RecordingScript script;
        TfrmTarnwellMain strip;
        TestEditor w("");
        // The menu text has empty brackets, since a new object has no name yet. After the compile
        // it takes the form with the dash and the stored name.
        QCOMPARE(w.WindowMenuItem()->text(), QString("&1 Stored Procedure []"));
        w.show();
        w.edSource->setText("create procedure p_new returns (x integer) as begin x = 1; end");
        // The source says p_new without quotes, which the server stores as P_NEW. This is the name
        // the editor must carry afterwards, and the catalogue query uses the same spelling.
        w.compiledName = "P_NEW";
        ModalDriver driver;
        QPointer<BusyDialog> seen;
        driver.then([&seen](QWidget* d) {
            seen = qobject_cast<BusyDialog*>(d);
            pressOkWhenDone()(d);
        });
        w.Compile1Click();
        QVERIFY(driver.allAnswered());
        QCOMPARE(driver.titles, QStringList({"Compiling..."}));
        QCOMPARE(m_db->file.queryValue("select count(*) from rdb$procedures where "
                                       "rdb$procedure_name = 'P_NEW'"),
                 QString("1"));
        QVERIFY(!w.NewObject);
        QCOMPARE(w.ObjectName, QString("P_NEW"));
        QCOMPARE(w.windowTitle(), QString("Stored Procedure - [P_NEW]"));
        QCOMPARE(w.WindowMenuItem()->text(), QString("&1 Stored Procedure - [P_NEW]"));
        QVERIFY(!w.edSource->isModified());
        QVERIFY(script.text().contains("create procedure p_new returns"));
        // Height 0 means that the results panel stays closed after a compile without errors. The
        // test with a server error expects 80.
        QCOMPARE(w.pnlResults->height(), 0);
    }

    // The busy bar shows only while the compile works: an empty bar before or
    // after it reads as a field to type into.
    void compileBusyBarOnlyWhileWorking() {
        BarWatchingEditor w("GET_EMP");
        w.show();
        w.edSource->setText("create or alter procedure get_emp returns (n integer) as begin "
                            "n = 1; suspend; end");
        // Starts as true, so the check fails if the step below never reads the bar. With the two
        // flags of BarWatchingEditor this gives three readings: before, during and after the work.
        bool shownAfter = true;
        ModalDriver driver;
        driver.then([&shownAfter](QWidget* d) {
            if (auto* b = qobject_cast<BusyDialog*>(d))
                shownAfter = b->aniCompile->isVisible();
            pressOkWhenDone()(d);
        });
        w.Compile1Click();
        QVERIFY(driver.allAnswered());
        QVERIFY(!w.shownBeforeRun);
        QVERIFY(w.busyWhileWorking);
        QVERIFY(!shownAfter);
    }

    void compileServerErrorListedAndMarked() {
        settings().ErrorLineBGColor = 0x0000ff;
        settings().ErrorLineFontColor = 0xffffff;
        RecordingScript script;
        TestEditor w("GET_EMP");
        w.show();
        // The error position can be counted: the third line is two blanks, then n = ; so the stray
        // semicolon stands in column 7. The server's message, the caret and the marked line must
        // agree on that.
        w.edSource->setText("create or alter procedure get_emp as\nbegin\n  n = ;\nend");
        QString status;
        ModalDriver driver;
        driver.then([&status](QWidget* d) {
            if (auto* b = qobject_cast<BusyDialog*>(d))
                status = b->statusText();
            pressOkWhenDone()(d);
        });
        w.Compile1Click();
        QVERIFY(driver.allAnswered());
        QCOMPARE(status, QString("Compile Completed - There Were Errors"));
        QCOMPARE(w.lstResults->topLevelItemCount(), 1);
        const QString error = w.lstResults->topLevelItem(0)->text(0);
        QVERIFY2(error.contains("line 3, column 7"), qPrintable(error));
        // The server's error text may span several lines, but an entry in the list must be a
        // single one.
        QVERIFY(!error.contains('\n'));
        QCOMPARE(w.pnlResults->height(), 80);
        QCOMPARE(w.ErrorLine, 3);
        // The point holds the column as x and the line as y, both counted from 1.
        QCOMPARE(w.edSource->caretXY(), QPoint(7, 3));
        QCOMPARE(w.edSource->lineAttribute(3).background, 0x0000ff);
        QVERIFY(w.edSource->isModified()); // kept for another try
        // Only statements that succeeded are recorded, so the refused source must not turn up in
        // the script.
        QVERIFY(!script.text().contains("n = ;"));
        // A key in the editor takes the mark off again.
        QTest::keyClick(w.edSource, Qt::Key_End);
        // A background of -1 means that the line has no colour of its own any more.
        QCOMPARE(w.edSource->lineAttribute(3).background, -1);
    }

    void compileAbortedByTheKindsCheck() {
        TestEditor w("GET_EMP");
        w.show();
        w.edSource->setText("create or alter procedure get_emp as begin end");
        // Makes the kind's own check refuse the compile with this text. The dialog shows it under
        // "Compile Aborted", and the stored procedure keeps its old source because no statement
        // reached the server.
        w.abortCheck = "Syntax Error";
        QString status;
        bool okShown = false;
        ModalDriver driver;
        driver.then([&](QWidget* d) {
            if (auto* b = qobject_cast<BusyDialog*>(d)) {
                status = b->statusText();
                okShown = !b->btnOK->isHidden();
            }
            pressOkWhenDone()(d);
        });
        w.Compile1Click();
        QVERIFY(driver.allAnswered());
        QCOMPARE(status, QString("Compile Aborted\r\nSyntax Error"));
        QVERIFY(okShown);
        // Nothing ran.
        QVERIFY(m_db->file
                    .queryValue("select rdb$procedure_source from rdb$procedures where "
                                "rdb$procedure_name = 'GET_EMP'")
                    .contains("count(*)"));
        w.edSource->setModified(false);
    }
};

TARNWELL_TEST_MAIN(TestObjectEditor)
#include "tst_objecteditor.moc"
