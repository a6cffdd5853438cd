/*
 * Checks how projects are kept in the settings and how the manager dialog lists, opens, deletes
 * and adds them. The settings are the state that the store and the dialog share, so a test that
 * needs existing projects writes them before it builds the dialog. It then drives the dialog
 * through its own methods, or in one case a real mouse click, and compares what it shows with what
 * the settings hold afterwards. Where a message box is expected, its answer is queued in a
 * ModalDriver before the call that opens it, because that call does not return until the box is
 * closed.
 */
#include "ModalDriver.h"
#include "TestEnvironment.h"
#include "core/CharacterSets.h"
#include "core/SettingsStore.h"
#include "projects/ProjectStore.h"
#include "projects/TfrmTarnwellDatabases.h"

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>
#include <QSettings>

using namespace tarnwell;
using tarnwell::test::ModalDriver;

// The project store and the project manager dialog over a real settings file.
class TestProjectManager : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so names such
    // as "P" and "Only" can be reused without seeing an earlier row's keys.
    void init() { test::clearSettings(); }

    void editingWritesDefaultsOfMissingValues();
    void openingKeepsOrEmptiesLangDriver_data();
    void openingKeepsOrEmptiesLangDriver();
    void missingProjectIsNotOpened();
    void emptyProfileShowsEmptyListInLargeIcons();
    void listShowsProjectsWithDatabaseAndFocusesFirst();
    void viewStyleIsRestoredAndWrittenOnClose_data();
    void viewStyleIsRestoredAndWrittenOnClose();
    void okWithoutSelectionSaysSo();
    void clickedItemIsChosen_data();
    void clickedItemIsChosen();
    void contextMenuEnablesItemsBySelection();
    void deleteAsksAndRemovesProject_data();
    void deleteAsksAndRemovesProject();
    void newProjectAddsItem();
};

void TestProjectManager::editingWritesDefaultsOfMissingValues() {
    {
        // Only the file name is stored, which leaves ShowSystem, PrefixRelations and LangDriver
        // missing when the project is read.
        auto s = openSettingsRoot();
        s->setValue("Projects/Old/Database Filename", "/data/old.gdb");
    }
    const auto values = ProjectStore::readForEditing("Old");
    QVERIFY(values);
    QCOMPARE(values->DatabaseFilename, QString("/data/old.gdb"));
    auto s = openSettingsRoot();
    QCOMPARE(s->value("Projects/Old/ShowSystem").toString(), QString("0"));
    QCOMPARE(s->value("Projects/Old/PrefixRelations").toString(), QString("0"));
    // An absent key would also read as an empty string, so contains() is what proves that the
    // empty default was really written.
    QVERIFY(s->contains("Projects/Old/LangDriver"));
    QCOMPARE(s->value("Projects/Old/LangDriver").toString(), QString());
    QVERIFY(!ProjectStore::readForEditing("Missing"));
}

void TestProjectManager::openingKeepsOrEmptiesLangDriver_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("kept");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("classic") << "ISO8859_1"
                             << "ISO8859_1";
    QTest::newRow("Firebird name") << "UTF8"
                                   << "UTF8";
    // Case does not matter for the match, and the stored spelling survives: "dos437" is not turned
    // into upper case.
    QTest::newRow("lower case") << "dos437"
                                << "dos437";
    QTest::newRow("misspelt") << "WIN-1252"
                              << "";
    // Nothing is trimmed, so one leading space is enough to make a known name unknown.
    QTest::newRow("padded") << " WIN1252"
                            << "";
}

void TestProjectManager::openingKeepsOrEmptiesLangDriver() {
    QFETCH(QString, stored);
    QFETCH(QString, kept);
    ProjectStore::writeNew("P", "/x.fdb", stored);
    const auto project = ProjectStore::loadForOpening("P", characterSetNames());
    QVERIFY(project);
    QCOMPARE(project->LangDriver, kept);
    // The settings must agree with the returned value: "WIN-1252" loads as empty, and the stored
    // key is empty afterwards too.
    QCOMPARE(openSettingsRoot()->value("Projects/P/LangDriver").toString(), kept);
}

void TestProjectManager::missingProjectIsNotOpened() {
    QVERIFY(!ProjectStore::loadForOpening("Nowhere", characterSetNames()));
    // A slash separates groups in QSettings keys, so this name would point at a group b inside a.
    QVERIFY(!ProjectStore::exists("a/b"));
    // Looking up projects that do not exist must not leave keys behind.
    QVERIFY(openSettingsRoot()->allKeys().isEmpty());
}

void TestProjectManager::emptyProfileShowsEmptyListInLargeIcons() {
    TfrmTarnwellDatabases manager({});
    QVERIFY(manager.itemCaptions().isEmpty());
    QCOMPARE(manager.viewStyle(), 1);
    QCOMPARE(manager.windowTitle(), QString("Tarnwell Databases..."));
}

void TestProjectManager::listShowsProjectsWithDatabaseAndFocusesFirst() {
    ProjectStore::writeNew("Beta", "server:/db/beta.fdb", "");
    // Beta is written first, so the expected order can only come from sorting, not from the order
    // of creation.
    ProjectStore::writeNew("Alpha", "/db/alpha.fdb", "");
    TfrmTarnwellDatabases manager({});
    QCOMPARE(manager.itemCaptions(), (QStringList{"Alpha", "Beta"}));
    QCOMPARE(manager.itemText(1, 1), QString("server:/db/beta.fdb"));
    QCOMPARE(manager.focusedCaption(), QString("Alpha"));
    // Focus is not selection: Alpha has the focus, yet OK would still find nothing chosen.
    QVERIFY(manager.selectedCaption().isEmpty());
}

void TestProjectManager::viewStyleIsRestoredAndWrittenOnClose_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<bool>("ok");
    QTest::newRow("details, then small icons, Cancel") << 4 << 2 << false;
    QTest::newRow("list, then details, OK") << 3 << 4 << true;
    QTest::newRow("out of range shows large icons") << 9 << 3 << false;
}

void TestProjectManager::viewStyleIsRestoredAndWrittenOnClose() {
    QFETCH(int, stored);
    QFETCH(int, chosen);
    QFETCH(bool, ok);
    ProjectStore::writeNew("Only", "/only.fdb", "");
    // The key is written directly so that the value 9 reaches the dialog, which must then fall
    // back to 1.
    writeInt(*openSettingsRoot(), "Projects/ViewStyle", stored);
    TfrmTarnwellDatabases manager({});
    QCOMPARE(manager.viewStyle(), stored <= 4 ? stored : 1);
    manager.setViewStyle(chosen);
    if (ok) {
        // OK accepts the dialog only with a selection, so this path needs one; Cancel does not.
        manager.selectItem("Only");
        manager.btnOKClick();
        QCOMPARE(manager.result(), int(QDialog::Accepted));
        QCOMPARE(manager.selectedProject(), QString("Only"));
    } else {
        manager.reject();
    }
    // Both ways of closing keep the style: with 4 stored and 2 chosen, Cancel still leaves 2.
    QCOMPARE(ProjectStore::viewStyle(), std::optional<int>(chosen));
}

void TestProjectManager::okWithoutSelectionSaysSo() {
    ProjectStore::writeNew("Only", "/only.fdb", "");
    TfrmTarnwellDatabases manager({});
    // The dialog is shown so that isVisible() can later prove that OK left it open.
    manager.show();
    ModalDriver driver;
    driver.answer(QMessageBox::Ok);
    manager.btnOKClick();
    QVERIFY(driver.allAnswered());
    QCOMPARE(driver.messages, QStringList("Select a project first."));
    QVERIFY(manager.isVisible());
    QVERIFY(manager.selectedProject().isEmpty());
}

void TestProjectManager::clickedItemIsChosen_data() {
    QTest::addColumn<int>("style");
    for (int style = 1; style <= 4; ++style)
        QTest::addRow("view style %d", style) << style;
}

// A user's click selects the item however the view shows it; OK then hands it back.
void TestProjectManager::clickedItemIsChosen() {
    QFETCH(int, style);
    ProjectStore::writeNew("Alpha", "/alpha.fdb", "");
    ProjectStore::writeNew("Beta", "/beta.fdb", "");
    TfrmTarnwellDatabases manager({});
    manager.setViewStyle(style);
    manager.show();
    // The item's rectangle is used as a click position, so the window has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&manager));
    auto* view = qobject_cast<QAbstractItemView*>(manager.lvDatabases());
    QVERIFY(view);
    // Row 1 is Beta. Clicking the first row would prove less, since Alpha already has the focus.
    const QRect rect = view->visualRect(view->model()->index(1, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(manager.selectedCaption(), QString("Beta"));
    manager.btnOKClick();
    QCOMPARE(manager.result(), int(QDialog::Accepted));
    QCOMPARE(manager.selectedProject(), QString("Beta"));
}

void TestProjectManager::contextMenuEnablesItemsBySelection() {
    ProjectStore::writeNew("Only", "/only.fdb", "");
    TfrmTarnwellDatabases manager({});
    // The menu is prepared anew on each call, so it reflects the current selection. Separators
    // have no text and are left out.
    auto itemsEnabled = [&] {
        QStringList on;
        for (QAction* a : manager.prepareContextMenu()->actions())
            if (a->isEnabled() && !a->text().isEmpty())
                on << a->text();
        return on;
    };
    QCOMPARE(itemsEnabled(), (QStringList{"View", "New Project..."}));
    manager.selectItem("Only");
    QCOMPARE(itemsEnabled(),
             (QStringList{"View", "New Project...", "Delete Project", "Properties..."}));
}

void TestProjectManager::deleteAsksAndRemovesProject_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
}

void TestProjectManager::deleteAsksAndRemovesProject() {
    QFETCH(bool, yes);
    ProjectStore::writeNew("Only", "/only.fdb", "");
    // The last login gives the deletion more to remove than the project's basic values.
    ProjectStore::writeLastLogin("Only", "SYSDBA");
    TfrmTarnwellDatabases manager({});
    manager.selectItem("Only");
    ModalDriver driver;
    driver.answer(yes ? QMessageBox::Yes : QMessageBox::No);
    manager.btnDeleteClick();
    QVERIFY(driver.allAnswered());
    QCOMPARE(driver.messages,
             QStringList{"Are you sure that you wish to delete the project Only?"});
    QCOMPARE(manager.itemCaptions().isEmpty(), yes);
    QCOMPARE(ProjectStore::exists("Only"), !yes);
    if (yes) {
        const QStringList left = openSettingsRoot()->allKeys();
        // The filter finds the name anywhere in a key, so leftovers outside the project's own
        // group fail the test as well.
        QVERIFY2(left.filter("Only").isEmpty(), qPrintable(left.join(',')));
    }
}

void TestProjectManager::newProjectAddsItem() {
    TfrmTarnwellDatabases::Operations ops;
    // Takes the place of the New Project step: it stores the project and returns the name, from
    // which the manager makes its item.
    ops.newProject = [] {
        ProjectStore::writeNew("Fresh", "/fresh.fdb", "");
        return QString("Fresh");
    };
    TfrmTarnwellDatabases manager(ops);
    manager.btnNewClick();
    QCOMPARE(manager.itemCaptions(), QStringList{"Fresh"});
    // The added item has only its caption; the database column is empty although "/fresh.fdb" was
    // stored.
    QVERIFY(manager.itemText(0, 1).isEmpty());
}

TARNWELL_TEST_MAIN(TestProjectManager)
#include "tst_projectmanager.moc"
