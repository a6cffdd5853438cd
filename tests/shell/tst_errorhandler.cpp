// An exception that escapes a slot or an event handler is shown in the error
// box, logged to the trace, and the program goes on.
#include "ConnectedWorkspace.h"
#include "ModalDriver.h"
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"
#include "db/IBMonitor.h"
#include "shell/Application.h"
#include "trace/TraceFeature.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <stdexcept>

using namespace tarnwell;
using tarnwell::test::ModalDriver;

// The slots throw from a click handler or a timer and never catch anything themselves; that is
// left to the TarnwellApplication created in main(). Answers are queued in a ModalDriver before
// each error is raised, since the error box blocks until it is closed.
class TestErrorHandler : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void errorFromSlotIsShownAndProgramGoesOn_data();
    void errorFromSlotIsShownAndProgramGoesOn();
    void errorFromTimerIsShown();
    void errorIsLoggedToTheTrace();
};

void TestErrorHandler::errorFromSlotIsShownAndProgramGoesOn_data() {
    // Chooses the exception type, so that both the program's own error class and a plain standard
    // exception are covered.
    QTest::addColumn<bool>("server");
    QTest::newRow("EIBError") << true;
    QTest::newRow("std::exception") << false;
}

void TestErrorHandler::errorFromSlotIsShownAndProgramGoesOn() {
    QFETCH(bool, server);
    QPushButton button("Look up");
    int clicks = 0;
    connect(&button, &QPushButton::clicked, &button, [&clicks, server] {
        // Counted before the throw, so a click whose handler fails is still included.
        ++clicks;
        if (server)
            throw EIBError("Unable to complete network request to host \"127.0.0.1\".\n"
                           "-Error writing data to the connection.",
                           -902);
        throw std::runtime_error("out of range");
    });
    button.show();
    ModalDriver driver;
    // One answer for each of the two clicks; allAnswered() later shows that both were used.
    driver.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    // Both clicks ran and each showed its box: the first error ended nothing.
    QCOMPARE(clicks, 2);
    QVERIFY(driver.allAnswered());
    QCOMPARE(driver.titles, QStringList({"Error", "Error"}));
    const QString expected = server ? "Unable to complete network request to host \"127.0.0.1\".\n"
                                      "-Error writing data to the connection."
                                    : "out of range";
    // The text must arrive whole, line break included, and without the error code -902.
    QCOMPARE(driver.messages, QStringList({expected, expected}));
}

void TestErrorHandler::errorFromTimerIsShown() {
    ModalDriver driver;
    driver.answer(QMessageBox::Ok);
    bool after = false;
    QTimer::singleShot(0, this, [] { throw EIBError("connection lost"); });
    // Fires after the failing timer and sets the flag only if the event loop is still running by
    // then.
    QTimer::singleShot(50, this, [&after] { after = true; });
    QTRY_VERIFY(after);
    QVERIFY(driver.allAnswered());
    QCOMPARE(driver.messages, QStringList("connection lost"));
}

void TestErrorHandler::errorIsLoggedToTheTrace() {
    test::TempDatabase file;
    QVERIFY2(file.isValid(), qPrintable(file.error()));
    // Declared after the file, so it is destroyed first and the connection ends before the
    // database goes.
    test::ConnectedWorkspace connection(file);
    installTraceFeatures();
    IBMonitor* monitor = connection.database()->monitor();
    monitor->setEnabled(true);
    // Attached after connecting and enabling, so the single item expected below is the error
    // itself.
    QSignalSpy items(monitor, &IBMonitor::monitorOutputItem);

    QPushButton button("Drop");
    connect(&button, &QPushButton::clicked, &button, [] { throw EIBError("no such table"); });
    ModalDriver driver;
    driver.answer(QMessageBox::Ok);
    QTest::mouseClick(&button, Qt::LeftButton);
    QVERIFY(driver.allAnswered());
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.at(0).at(0).toString(), QString("[Error] no such table"));
    monitor->setEnabled(false);
    // Clears the logger while the connection still exists, so later errors don't reach for a
    // monitor that has gone.
    setErrorLogger({});
}

int main(int argc, char* argv[]) {
    // Runs before the application object is built, because Qt reads its environment during
    // construction.
    tarnwell::test::prepareEnvironment();
    TarnwellApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestErrorHandler tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_errorhandler.moc"
