// The test helper that answers modal dialogs: an answer waits for its message
// box, past a dialog that is active before the box comes.
#include "ModalDriver.h"
#include "TestEnvironment.h"

#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace tarnwell::test;

class TestModalDriver : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A dialog that asks only after a while, as a compile dialog does once its
    // checks start: the driver has met the dialog first.
    void answerWaitsForItsBox() {
        QDialog dialog;
        QMessageBox::StandardButton asked = QMessageBox::NoButton;
        QTimer::singleShot(100, &dialog, [&] {
            asked = QMessageBox::question(&dialog, "Confirm", "Go on?",
                                          QMessageBox::Yes | QMessageBox::No);
        });
        ModalDriver driver;
        driver.answer(QMessageBox::No).then([](QWidget* w) {
            if (auto* d = qobject_cast<QDialog*>(w))
                d->accept();
        });
        dialog.exec();
        QCOMPARE(asked, QMessageBox::No);
        QCOMPARE(driver.messages, QStringList{"Go on?"});
        QVERIFY(driver.allAnswered());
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
                QTest::qWait(100); // the dialog's own work before it closes
                dialog.accept();
            })
            .answer(QMessageBox::Yes);
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(asked, QMessageBox::Yes);
        QVERIFY2(driver.allAnswered(), qPrintable(driver.unexpected.join('|')));
    }
};

TARNWELL_TEST_MAIN(TestModalDriver)
#include "tst_modaldriver.moc"
