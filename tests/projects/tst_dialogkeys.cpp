// The project dialogs open with the focus in their first field and Return
// presses OK.
#include "ModalDriver.h"
#include "TestEnvironment.h"
#include "projects/TfrmConnect.h"
#include "projects/TfrmCreateDatabase.h"
#include "projects/TfrmProjectOptions.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <memory>

using namespace tarnwell;
using tarnwell::test::ModalDriver;

class TestDialogKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { test::clearSettings(); }
    void firstFieldHasFocusAndReturnPressesOk_data();
    void firstFieldHasFocusAndReturnPressesOk();
};

// The first column picks the dialog class in the test below, the second is the object name of the
// field expected to have the focus.
void TestDialogKeys::firstFieldHasFocusAndReturnPressesOk_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("field");
    QTest::newRow("New Project / Project Properties") << "options"
                                                      << "edProjectName";
    QTest::newRow("Create Database") << "create"
                                     << "edDBName";
    QTest::newRow("Connect") << "connect"
                             << "edUserName";
}

void TestDialogKeys::firstFieldHasFocusAndReturnPressesOk() {
    QFETCH(QString, dialog);
    QFETCH(QString, field);
    std::unique_ptr<QDialog> d;
    if (dialog == "options")
        d = std::make_unique<TfrmProjectOptions>();
    else if (dialog == "create")
        d = std::make_unique<TfrmCreateDatabase>();
    else
        d = std::make_unique<TfrmConnect>("Sales");
    // Shown with show() rather than exec(), so the test keeps control and can send keys itself.
    // The wait matters because focusWidget() is null until a window of the application is active.
    d->show();
    d->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QCOMPARE(focus->objectName(), field);

    auto* ok = d->findChild<QPushButton*>("btnOK");
    QVERIFY(ok);
    // Connected before the key is sent, or the click would be missed.
    QSignalSpy pressed(ok, &QPushButton::clicked);
    ModalDriver driver; // what OK says about the empty fields is not the point here
    // The key goes to the field, not to the button, so the click counted below has to come from
    // the dialog passing Return on to OK.
    QTest::keyClick(focus, Qt::Key_Return);
    QCOMPARE(pressed.size(), 1);
}

TARNWELL_TEST_MAIN(TestDialogKeys)
#include "tst_dialogkeys.moc"
