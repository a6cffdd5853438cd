// Where windows open: by their frame, below the strip, not on top of each
// other; maximised below the strip; dialogs centred over their window; help
// usable while a modal dialog is open.
//
// Offscreen there are no frames. Run by hand under a window manager to check
// real frames (without one there is no frame to wait for), e.g.:
//   Xvfb :54 -screen 0 1600x1000x24 & DISPLAY=:54 openbox &
//   QT_QPA_PLATFORM=xcb DISPLAY=:54 ./tst_windowplacement
#include "ConnectedWorkspace.h"
#include "ModalDriver.h"
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "app/TfrmTarnwellOptions.h"
#include "explorer/TfrmDatabaseExplorer.h"
#include "projects/TfrmCreateDatabase.h"
#include "projects/TfrmProjectOptions.h"
#include "projects/TfrmTarnwellDatabases.h"
#include "scripts/TfrmScriptEditor.h"
#include "shell/FramePlacement.h"
#include "shell/TfrmAboutBox.h"
#include "shell/TfrmTarnwellMain.h"
#include "shell/TfrmTipOfTheDay.h"
#include "shell/TfrmWindowList.h"
#include "sqledit/TfrmSQLForm.h"
#include "trace/TfrmSQLTrace.h"

#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <memory>

using namespace tarnwell;
using tarnwell::test::ModalDriver;

namespace {

QString text(const QRect& r) {
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool offscreen() {
    return QGuiApplication::platformName() == "offscreen";
}

// Tells of each move and resize of a window: a window manager frames, places
// and maximises windows after the program asked, in its own time.
class GeometryWatch : public QObject {
    Q_OBJECT
public:
    explicit GeometryWatch(QWidget* window) { window->installEventFilter(this); }

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Move || e->type() == QEvent::Resize)
            Q_EMIT changed();
        return false;
    }
};

void showAndWait(QWidget* w) {
    GeometryWatch watch(w);
    QSignalSpy changes(&watch, &GeometryWatch::changed);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Under a window manager the frame arrives later, with a move; the window is
    // placed by it once more as that move is handled. Offscreen there is none.
    if (offscreen())
        return;
    while (w->frameGeometry() == w->geometry())
        QVERIFY(changes.wait());
}

QTextBrowser* helpBrowser() {
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == "helpBrowser")
            return static_cast<QTextBrowser*>(w);
    return nullptr;
}

} // namespace

class TestWindowPlacement : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void windowsOpenBelowTheStripByTheirFrame();
    void scriptAndTraceDoNotCoverEachOther();
    void maximisedWindowsLeaveTheStripInView();
    void dialogsAreCentredOverTheirWindow();
    void helpFromModalDialogCanBeUsed_data();
    void helpFromModalDialogCanBeUsed();

private:
    std::unique_ptr<test::TempDatabase> file;
    std::unique_ptr<test::ConnectedWorkspace> connection;
    std::unique_ptr<TfrmTarnwellMain> strip;
    QTemporaryDir dir;
};

void TestWindowPlacement::initTestCase() {
    file = std::make_unique<test::TempDatabase>();
    QVERIFY2(file->isValid(), qPrintable(file->error()));
    connection = std::make_unique<test::ConnectedWorkspace>(*file);
}

void TestWindowPlacement::init() {
    strip = std::make_unique<TfrmTarnwellMain>();
    strip->placeAsStrip();
    showAndWait(strip.get());
    strip->applyState(StripState::Connected);
}

void TestWindowPlacement::cleanup() {
    for (TarnwellWindow* w : TarnwellWindow::openWindows())
        delete w;
    strip.reset();
}

void TestWindowPlacement::windowsOpenBelowTheStripByTheirFrame() {
    const QRect work = strip->screen()->availableGeometry();
    const QRect stripFrame = strip->frameGeometry();
    // The strip's whole frame is on screen, at the top, full width.
    QCOMPARE(text(stripFrame.topLeft() == work.topLeft() ? QRect() : stripFrame), text(QRect()));
    QCOMPARE(stripFrame.width(), work.width());

    auto* explorer = new TfrmDatabaseExplorer();
    auto* sql = new TfrmSQLForm();
    for (TarnwellWindow* w :
         {static_cast<TarnwellWindow*>(explorer), static_cast<TarnwellWindow*>(sql)}) {
        showAndWait(w);
        const QRect frame = w->frameGeometry();
        // Nothing of it, title bar included, covers the strip's status bar.
        QVERIFY2(frame.top() > stripFrame.bottom(),
                 qPrintable(text(frame) + " / " + text(stripFrame)));
        QVERIFY2(work.contains(frame), qPrintable(text(frame)));
    }
    const int left = strip->screen()->geometry().width() / 4 + 4;
    QCOMPARE(sql->frameGeometry().topLeft(), QPoint(left, stripFrame.bottom() + 2));
    QCOMPARE(explorer->frameGeometry().topLeft(), QPoint(work.left(), stripFrame.bottom() + 2));
}

void TestWindowPlacement::scriptAndTraceDoNotCoverEachOther() {
    const QString path = dir.filePath("placement.sql");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    auto* script = new TfrmScriptEditor(nullptr, path);
    showAndWait(script);
    auto* trace = new TfrmSQLTrace();
    showAndWait(trace);
    const QRect a = script->frameGeometry();
    const QRect b = trace->frameGeometry();
    const QRect screen = strip->screen()->geometry();
    QCOMPARE(a.topLeft(), QPoint(screen.width() / 4 + 4, screen.height() / 3 * 2));
    QVERIFY2(b.topLeft() != a.topLeft(), qPrintable(text(a) + " / " + text(b)));
    // The second's title bar is below the first's, so both can be reached.
    QVERIFY(b.top() >= a.top() + 20);
    const QRect work = strip->screen()->availableGeometry();
    QVERIFY2(work.contains(b), qPrintable(text(b)));
}

void TestWindowPlacement::maximisedWindowsLeaveTheStripInView() {
    auto* trace = new TfrmSQLTrace();
    showAndWait(trace);
    GeometryWatch watch(trace);
    QSignalSpy changes(&watch, &GeometryWatch::changed);
    trace->showMaximized();
    const QRect below = areaBelowStrip();
    while (text(trace->frameGeometry()) != text(below))
        QVERIFY2(changes.wait(), qPrintable(text(trace->frameGeometry())));
    QCOMPARE(text(trace->frameGeometry()), text(below));
    QVERIFY(trace->frameGeometry().top() > strip->frameGeometry().bottom());
}

void TestWindowPlacement::dialogsAreCentredOverTheirWindow() {
    auto* sql = new TfrmSQLForm();
    showAndWait(sql);
    sql->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(sql));
    QPoint centre;
    auto recordCentre = [&centre](QWidget* w) {
        centre = w->frameGeometry().center();
        static_cast<QDialog*>(w)->reject();
    };
    const int slack = 30; // the box's own frame and rounding
    {
        ModalDriver driver;
        driver.then(recordCentre);
        QMessageBox::information(sql, "Information", "Over the editor.");
        QVERIFY((centre - sql->frameGeometry().center()).manhattanLength() < slack);
    }
    {
        // A box of the strip's, asked for from the editor: over the editor.
        sql->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(sql));
        ModalDriver driver;
        driver.then(recordCentre);
        QMessageBox::information(strip.get(), "Information", "Over the editor too.");
        QVERIFY((centre - sql->frameGeometry().center()).manhattanLength() < slack);
    }
    {
        // From the strip itself: over the work area below it, not at the top.
        strip->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(strip.get()));
        ModalDriver driver;
        driver.then(recordCentre);
        QMessageBox::information(strip.get(), "Information", "Below the strip.");
        QVERIFY((centre - areaBelowStrip().center()).manhattanLength() < slack);
    }
}

void TestWindowPlacement::helpFromModalDialogCanBeUsed_data() {
    QTest::addColumn<QString>("dialog");
    for (const char* d : {"Options", "Project Properties", "project manager", "Create Database",
                          "Window List", "tip", "about"})
        QTest::newRow(d) << QString(d);
}

void TestWindowPlacement::helpFromModalDialogCanBeUsed() {
    if (!offscreen())
        QSKIP("Offscreen only: a window manager activates the modal dialog too late for F1");
    QFETCH(QString, dialog);
    std::unique_ptr<QDialog> d;
    if (dialog == "Options")
        d = std::make_unique<TfrmTarnwellOptions>(strip.get());
    else if (dialog == "Project Properties")
        d = std::make_unique<TfrmProjectOptions>(strip.get());
    else if (dialog == "project manager")
        d = std::make_unique<TfrmTarnwellDatabases>(TfrmTarnwellDatabases::Operations{},
                                                    strip.get());
    else if (dialog == "Create Database")
        d = std::make_unique<TfrmCreateDatabase>(strip.get());
    else if (dialog == "Window List")
        d = std::make_unique<TfrmWindowList>(strip.get());
    else if (dialog == "tip")
        d = std::make_unique<TfrmTipOfTheDay>(strip.get());
    else
        d = std::make_unique<TfrmAboutBox>(strip.get());

    bool helpShown = false, helpOwnedByDialog = false, scrolled = false;
    ModalDriver driver;
    driver.then([&](QWidget* w) {
        // F1 is a window shortcut: the dialog must be the active window.
        w->activateWindow();
        [[maybe_unused]] const bool dialogActive = QTest::qWaitForWindowActive(w);
        QTest::keyClick(w, Qt::Key_F1);
        QTextBrowser* browser = helpBrowser();
        if (browser) {
            QWidget* help = browser->window();
            helpShown = help->isVisible();
            helpOwnedByDialog = help->parentWidget() == w;
            // Small, so the page scrolls; keys go through the window system,
            // which drops them for windows a modal dialog blocks.
            help->resize(200, 80);
            [[maybe_unused]] const bool helpActive = QTest::qWaitForWindowActive(help);
            browser->setFocus();
            QCoreApplication::processEvents(); // the resize and the focus handled
            const int before = browser->verticalScrollBar()->value();
            if (browser->verticalScrollBar()->maximum() > 0) {
                QTest::keyClick(help->windowHandle(), Qt::Key_End);
                scrolled = browser->verticalScrollBar()->value() != before;
            }
        }
        static_cast<QDialog*>(w)->reject();
    });
    d->exec();
    QVERIFY(driver.allAnswered());
    QVERIFY(helpShown);
    QVERIFY(scrolled);
    QVERIFY(helpOwnedByDialog);
    // The help stays open after the dialog, on its own.
    QTextBrowser* browser = helpBrowser();
    QVERIFY(browser && browser->window()->isVisible());
    QVERIFY(!browser->window()->parentWidget());
    browser->window()->close();
}

TARNWELL_TEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
