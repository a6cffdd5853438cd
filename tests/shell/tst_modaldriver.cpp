// The test helper that answers modal dialogs: an answer waits for its message
// box, past a dialog that is active before the box comes.
#include "ModalDriver.h"
#include "TestEnvironment.h"

#include <QDialog>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace tarnwell::test;

namespace {

// A dialog's own work that takes a while: events run until the driver has looked
// at the modals twice. Plain event processing, not a nested event loop: the
// driver tells those apart.
void workWhileTheDriverLooks(ModalDriver& driver) {
    QSignalSpy looks(&driver, &ModalDriver::looked);
    while (looks.count() < 2)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace

class TestModalDriver : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A dialog that asks only after a while, as a compile dialog does once its
    // checks start: the driver has met the dialog first.
    void answerWaitsForItsBox() {
        QDialog dialog;
        QMessageBox::StandardButton asked = QMessageBox::NoButton;
        ModalDriver driver;
        // Asks once the driver has looked at the dialog (from the event loop: the
        // driver's own look must not wait for the box).
        connect(
            &driver, &ModalDriver::looked, &dialog,
            [&] {
                QTimer::singleShot(0, &dialog, [&] {
                    asked = QMessageBox::question(&dialog, "Confirm", "Go on?",
                                                  QMessageBox::Yes | QMessageBox::No);
                });
            },
            Qt::SingleShotConnection);
        driver.answer(QMessageBox::No).then([](QWidget* w) {
            if (auto* d = qobject_cast<QDialog*>(w))
                d->accept();
        });
        dialog.exec();
        QCOMPARE(asked, QMessageBox::No);
        QCOMPARE(driver.messages, QStringList{"Go on?"});
        QVERIFY(driver.allAnswered());
    }

    // An answered box is hidden a moment before its exec() returns, and the
    // dialog under it is active again while the work after the box (a compile
    // dialog's finish) has not run: the next step meets the dialog only then.
    void dialogUnderAnsweredBoxMetAfterTheBoxReturned() {
        QDialog dialog;
        bool workDone = false;
        ModalDriver driver;
        QTimer::singleShot(0, &dialog, [&] {
            QMessageBox box(QMessageBox::Question, "Confirm", "Go on?",
                            QMessageBox::Yes | QMessageBox::No, &dialog);
            // Events run between the box hiding and its exec() returning, as
            // they may on a loaded machine: the driver looks meanwhile.
            connect(&box, &QDialog::finished, &box, [&] { workWhileTheDriverLooks(driver); });
            box.exec();
            workDone = true;
        });
        bool metDone = false;
        driver.answer(QMessageBox::Yes).then([&](QWidget* w) {
            metDone = w == &dialog && workDone;
            if (auto* d = qobject_cast<QDialog*>(w))
                d->accept();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY(metDone);
        QVERIFY2(driver.allAnswered(), qPrintable(driver.unexpected.join('|')));
    }

    // A dialog that asks before it closes (a file dialog's "replace?") is active
    // again for a moment after the box: it is not a dialog nobody answered.
    void answeredDialogClosingAfterItsBox() {
        QDialog dialog;
        QMessageBox::StandardButton asked = QMessageBox::NoButton;
        ModalDriver driver;
        driver
            .then([&](QWidget* w) {
                if (w != &dialog)
                    return;
                asked = QMessageBox::question(&dialog, "Save File", "Replace it?",
                                              QMessageBox::Yes | QMessageBox::No);
                workWhileTheDriverLooks(driver); // the dialog's own work before it closes
                dialog.accept();
            })
            .answer(QMessageBox::Yes);
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(asked, QMessageBox::Yes);
        QVERIFY2(driver.allAnswered(), qPrintable(driver.unexpected.join('|')));
    }

    // A step left for a message box that meets another dialog records it as
    // unexpected and closes it; it never takes it for a box.
    void answerMeetingAnotherDialogRecordsIt() {
        QDialog dialog;
        dialog.setWindowTitle("Not a box");
        ModalDriver driver;
        driver.setPatience(0);
        driver.answer(QMessageBox::Yes);
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(driver.unexpected, QStringList{"Not a box"});
        QVERIFY(!driver.allAnswered());
    }
};

TARNWELL_TEST_MAIN(TestModalDriver)
#include "tst_modaldriver.moc"
