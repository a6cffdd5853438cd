/*
 * Tests the tip dialog, the memory text, the tutorial window and the help pages, with the settings
 * store as the link between steps. A test writes a value through openSettingsRoot() or starts from
 * an empty store, lets a dialog or main window act on it, then reads the result back through a
 * fresh handle. The tip index and heading functions are also tested directly, without a window.
 * The help test needs the shipped data files but no settings.
 */
#include "TestEnvironment.h"
#include "core/DataPaths.h"
#include "core/MemoryInfo.h"
#include "core/SettingsStore.h"
#include "shell/TfrmTarnwellMain.h"
#include "shell/TfrmTipOfTheDay.h"
#include "shell/TfrmTutorial.h"
#include "shell/TipList.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <limits>

using namespace tarnwell;

class TestAssistance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so a CurrentTip or ShowTips
    // stored by one test can't change the start of the next.
    void init() { test::clearSettings(); }

    void tipsWrapBothWays_data();
    void tipsWrapBothWays();
    void lastTipLeadsToFirstAndCloseStoresIt();
    void firstStartShowsTipsUntilUnticked();
    void headingsAndLineBreaks();

    void memoryLineUsesLocaleSeparator_data();
    void memoryLineUsesLocaleSeparator();

    void tutorialToggleIsStored();
    void everyHelpContextHasAPage_data();
    void everyHelpContextHasAPage();
};

void TestAssistance::tipsWrapBothWays_data() {
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("previous");
    // With 13 tips the valid indexes are 0 to 12, so the tip before 0 is 12 and the tip after 12
    // is 0.
    QTest::newRow("first") << 0 << 1 << 12;
    QTest::newRow("middle") << 5 << 6 << 4;
    QTest::newRow("last") << 12 << 0 << 11;
    // An index outside the list is not wrapped by remainder: 40 gives 0 in both directions, and -3
    // gives 12 in both.
    QTest::newRow("stored beyond the list") << 40 << 0 << 0;
    QTest::newRow("stored below zero") << -3 << 12 << 12;
    // Plain int arithmetic would overflow on max + 1 or min - 1. These two rows expect the same
    // answers as 40 and -3.
    QTest::newRow("stored at the top of int") << std::numeric_limits<int>::max() << 0 << 0;
    QTest::newRow("stored at the bottom of int") << std::numeric_limits<int>::min() << 12 << 12;
}

void TestAssistance::tipsWrapBothWays() {
    QFETCH(int, current);
    QFETCH(int, next);
    QFETCH(int, previous);
    // The rows are worked out for 13 tips. Adding or removing a tip fails here, and the expected
    // values above must then be recalculated.
    QCOMPARE(tipEntries().size(), 13);
    QCOMPARE(nextTipIndex(current, 13), next);
    QCOMPARE(previousTipIndex(current, 13), previous);
}

void TestAssistance::lastTipLeadsToFirstAndCloseStoresIt() {
    {
        // The block releases this handle before the dialog opens and reads the stored index.
        auto s = openSettingsRoot();
        s->setValue("Settings/CurrentTip", 12);
    }
    TfrmTipOfTheDay dialog;
    // The stored index is the tip shown last, so the dialog opens on the one after it: 12 leads to
    // 0.
    QCOMPARE(dialog.currentTip(), 0);
    QCOMPARE(dialog.heading(), QString("Did you know..."));
    QVERIFY(dialog.text().startsWith("You can print a report on a metadata object"));
    dialog.showPreviousTip();
    QCOMPARE(dialog.currentTip(), 12);
    QVERIFY(dialog.text().startsWith("You can access code templates"));
    // Back from 12 to 0, and closing stores 0, the tip on show, not the one to come.
    dialog.showNextTip();
    dialog.closeAndStore();
    auto s = openSettingsRoot();
    QCOMPARE(s->value("Settings/CurrentTip").toInt(), 0);
    // Nothing stored ShowTips beforehand, so the 1 comes from closing with the check box left as
    // it opened.
    QCOMPARE(s->value("Settings/ShowTips").toInt(), 1);
}

void TestAssistance::firstStartShowsTipsUntilUnticked() {
    TfrmTarnwellMain strip; // loads the settings of a clean profile
    QVERIFY(settings().ShowTips);

    QString shown;
    // Queued before the call below because that call blocks while the dialog is open; the lambda
    // then runs inside the dialog's own event loop.
    QTimer::singleShot(0, this, [&shown] {
        if (auto* tips = qobject_cast<TfrmTipOfTheDay*>(QApplication::activeModalWidget())) {
            shown = tips->windowTitle();
            tips->findChild<QCheckBox*>()->setChecked(false);
            tips->closeAndStore();
        }
    });
    strip.showTipOfTheDayIfWanted();
    // Stays empty if no tip dialog was the active modal widget, so a missing dialog fails here.
    QCOMPARE(shown, QString("Tip of the day"));
    {
        auto s = openSettingsRoot();
        QCOMPARE(s->value("Settings/ShowTips").toInt(), 0);
        // Without a stored index the count starts from 0, so the first dialog shows tip 1.
        QCOMPARE(s->value("Settings/CurrentTip").toInt(), 1);
    }

    // Next start: nothing modal appears.
    loadSettings();
    QVERIFY(!settings().ShowTips);
    bool appeared = false;
    QTimer::singleShot(0, this, [&appeared] {
        // Closing an unexpected dialog lets the test fail on the flag instead of hanging in the
        // modal loop.
        if (QWidget* w = QApplication::activeModalWidget()) {
            appeared = true;
            w->close();
        }
    });
    strip.showTipOfTheDayIfWanted();
    QCoreApplication::sendPostedEvents(); // the check above is queued: it runs here
    QVERIFY(!appeared);
}

void TestAssistance::headingsAndLineBreaks() {
    // The first character of a tip picks its heading; one that is not a known marker, such as x,
    // gives an empty string.
    QCOMPARE(tipHeading("!a"), QString("Today's joke..."));
    QCOMPARE(tipHeading("#a"), QString("Today's message..."));
    QCOMPARE(tipHeading("'a"), QString("Today's quote..."));
    QCOMPARE(tipHeading("^a"), QString("Today's tip..."));
    QCOMPARE(tipHeading("xa"), QString());
    // The marker is dropped and each %s becomes a line break, also at the very end.
    QCOMPARE(tipText("?one%stwo%s"), QString("one\ntwo\n"));
    // Long tips are cut: 300 letters after the marker come back as 254.
    QCOMPARE(tipText("?" + QString(300, 'a')).size(), 254);
}

void TestAssistance::memoryLineUsesLocaleSeparator_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("english") << QLocale(QLocale::English, QLocale::UnitedStates) << "65,536 KB";
    QTest::newRow("german") << QLocale(QLocale::German, QLocale::Germany) << "65.536 KB";
    // Qt's C locale leaves out group separators by default, so memoryText() has to switch them on
    // itself.
    QTest::newRow("C locale still groups") << QLocale::c() << "65,536 KB";
}

void TestAssistance::memoryLineUsesLocaleSeparator() {
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    // 64 MB is 65,536 KB; the extra 1023 bytes are dropped, where rounding up would give 65,537.
    QCOMPARE(memoryText(64LL * 1024 * 1024 + 1023, locale), expected);
    QVERIFY(physicalMemoryBytes() > 0);
}

void TestAssistance::tutorialToggleIsStored() {
    TfrmTarnwellMain strip;
    QVERIFY(!strip.tutorialWindow()->isVisible()); // never shown at start
    QVERIFY(strip.tutorialWindow()->text().startsWith("Welcome to Tarnwell!\n\n"));
    strip.SetTutorialText("Enter the details of the Database and click OK...");
    QCOMPARE(strip.tutorialWindow()->text(),
             QString("Enter the details of the Database and click OK..."));
    QVERIFY(!strip.tutorialWindow()->isVisible());

    QVERIFY(settings().Tutorial); // default on: the first toggle hides
    // The window starts hidden although the setting is on. The first toggle therefore only turns
    // the setting off, and the second turns it on and shows the window.
    strip.runCommand(Command::Tutorial);
    QVERIFY(!strip.tutorialWindow()->isVisible());
    strip.runCommand(Command::Tutorial);
    QVERIFY(strip.tutorialWindow()->isVisible());
    strip.Help1Click();
    QVERIFY(strip.commandAction(Command::Tutorial)->isChecked());
    auto s = openSettingsRoot();
    QCOMPARE(s->value("Settings/Tutorial").toInt(), 1);
}

void TestAssistance::everyHelpContextHasAPage_data() {
    QTest::addColumn<int>("context");
    // The list is kept by hand: a new help context needs an entry here as well as its page,
    // help/<number>.html.
    for (int c : {0,  3,  4,  6,  10, 11, 12, 14, 19, 20, 22, 26, 28, 29, 30, 31, 32, 33,
                  34, 36, 37, 38, 57, 58, 59, 60, 61, 62, 63, 65, 68, 71, 72, 74, 76})
        QTest::newRow(qPrintable(QString::number(c))) << c;
}

void TestAssistance::everyHelpContextHasAPage() {
    QFETCH(int, context);
    QFile page(dataFile(QString("help/%1.html").arg(context)));
    QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
    const QString html = QString::fromUtf8(page.readAll());
    QVERIFY(html.contains("<h1>"));
    QVERIFY(html.contains("index.html")); // a way back to the contents
    QVERIFY(QFile::exists(dataFile("help/index.html")));
}

TARNWELL_TEST_MAIN(TestAssistance)
#include "tst_assistance.moc"
