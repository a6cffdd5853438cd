/*
 * Runs the Create Database command of a strip and checks what its modal dialog offers, refuses and
 * creates. The command returns once the dialog has closed, so a test first queues its steps on a
 * ModalDriver, then runs the command, then checks what the steps noted in local variables and the
 * message boxes the driver recorded. Databases are made in temporary directories and, after a
 * successful creation, opened again over a separate IBDatabase to read what the server really gave
 * them. Settings are cleared before each strip is built, because the preselected character set
 * depends on the last project.
 */
#include "ModalDriver.h"
#include "TestEnvironment.h"
#include "db/CatalogueReader.h"
#include "db/IBDatabase.h"
#include "projects/ProjectController.h"
#include "projects/ProjectStore.h"
#include "projects/TfrmCreateDatabase.h"
#include "shell/TfrmTarnwellMain.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <memory>

using namespace tarnwell;
using tarnwell::test::ModalDriver;

namespace {

// Builds the step that fills the dialog and presses OK. The step runs after this function has
// returned, so it captures by value: [=] copies the strings behind the reference parameters, while
// a reference capture would dangle.
ModalDriver::Step fillAndOk(const QString& name, const QString& user, const QString& password,
                            const QString& pageSize = "8192", const QString& charSet = {}) {
    return [=](QWidget* w) {
        auto* d = qobject_cast<TfrmCreateDatabase*>(w);
        // Another window is closed instead of filled, so that it doesn't keep a modal loop
        // waiting. The test's own checks then fail.
        if (!d)
            return void(w->close());
        d->edDBName->setText(name);
        d->edUser->setText(user);
        d->edPassword->setText(password);
        d->cmbPageSize->setCurrentText(pageSize);
        d->cmbCharSet->setCurrentText(charSet);
        d->btnOKClick();
    };
}

} // namespace

class TestCreateDatabase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before init builds the first strip.
    void initTestCase() { installProjectFeatures(); }
    void init();
    void cleanup() { strip.reset(); }

    void offersFirebirdPageSizesAndEmptyCharsetWithoutProject();
    void preselectsCharsetOfLastProject();
    void refusesEmptyFields_data();
    void refusesEmptyFields();
    void createsWithPageSizeAndCharset_data();
    void createsWithPageSizeAndCharset();
    void showsServerErrorForExistingFile();

private:
    // Rebuilt by init for each test and, in the data-driven tests, for each row, so no project or
    // state carries over.
    std::unique_ptr<TfrmTarnwellMain> strip;
};

void TestCreateDatabase::init() {
    // Must come before the strip is built: a project remembered from an earlier test would change
    // the preselected character set.
    test::clearSettings();
    strip = std::make_unique<TfrmTarnwellMain>();
}

void TestCreateDatabase::offersFirebirdPageSizesAndEmptyCharsetWithoutProject() {
    QStringList sizes;
    // A value the dialog would not show, so an empty result at the end proves the box was read and
    // found empty, rather than that the step never ran.
    QString charSet = "not read";
    QString title;
    ModalDriver driver;
    driver.then([&](QWidget* w) {
        if (auto* d = qobject_cast<TfrmCreateDatabase*>(w)) {
            for (int i = 0; i < d->cmbPageSize->count(); ++i)
                sizes << d->cmbPageSize->itemText(i);
            // The smallest size, 4096, must be preselected. Any other index adds a fifth entry to
            // the list, which makes the comparison with the four expected sizes fail and names the
            // reason.
            if (d->cmbPageSize->currentIndex() != 0)
                sizes << "wrong preselection";
            charSet = d->cmbCharSet->currentText();
            title = d->windowTitle();
        }
        // Rejecting ends the dialog without creating anything and lets runCommand return.
        static_cast<QDialog*>(w)->reject();
    });
    strip->runCommand(Command::CreateDatabase);
    QVERIFY(driver.allAnswered());
    QCOMPARE(title, QString("Create Database"));
    QCOMPARE(sizes, (QStringList{"4096", "8192", "16384", "32768"}));
    QCOMPARE(charSet, QString());
}

void TestCreateDatabase::preselectsCharsetOfLastProject() {
    // Opening and then closing the project leaves none open but keeps it as the last one used.
    // Nothing connects, so the database path need not exist.
    ProjectStore::writeNew("P", "/p.fdb", "WIN1251");
    ProjectController* c = ProjectController::of(strip.get());
    c->OpenProject("P");
    c->CloseProject();
    QString charSet;
    ModalDriver driver;
    driver.then([&](QWidget* w) {
        if (auto* d = qobject_cast<TfrmCreateDatabase*>(w))
            charSet = d->cmbCharSet->currentText();
        static_cast<QDialog*>(w)->reject();
    });
    strip->runCommand(Command::CreateDatabase);
    QVERIFY(driver.allAnswered());
    QCOMPARE(charSet, QString("WIN1251"));
}

void TestCreateDatabase::refusesEmptyFields_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::newRow("name") << ""
                          << "SYSDBA"
                          << "pw"
                          << "Database must have a name.";
    QTest::newRow("user") << "x.fdb"
                          << ""
                          << "pw"
                          << "A user name is required for database creation.";
    QTest::newRow("password") << "x.fdb"
                              << "SYSDBA"
                              << ""
                              << "A password is required for database creation.";
    // With all three fields wrong, a single message is expected, which fixes the order of the
    // checks: the name comes first.
    QTest::newRow("all empty: name first") << ""
                                           << ""
                                           << ""
                                           << "Database must have a name.";
}

void TestCreateDatabase::refusesEmptyFields() {
    QFETCH(QString, name);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, message);
    // A file of the test's own: a database there would be one the dialog made.
    QTemporaryDir dir;
    // An empty name has to stay empty. dir.filePath("") would give the path of the directory
    // itself, and the missing name would no longer be tested.
    const QString path = name.isEmpty() ? QString() : dir.filePath(name);
    bool keptValues = false;
    ModalDriver driver;
    // Three steps in order: fill the fields and press OK, dismiss the refusal, then look at the
    // dialog again. It must still be visible with what was typed, and rejecting it is what ends
    // the command.
    driver.then(fillAndOk(path, user, password)).answer(QMessageBox::Ok).then([&](QWidget* w) {
        auto* d = qobject_cast<TfrmCreateDatabase*>(w);
        keptValues = d && d->isVisible() && d->edDBName->text() == path &&
                     d->edUser->text() == user && d->edPassword->text() == password;
        static_cast<QDialog*>(w)->reject();
    });
    strip->runCommand(Command::CreateDatabase);
    QVERIFY(driver.allAnswered());
    QCOMPARE(driver.messages, QStringList{message});
    QVERIFY(keptValues);
    QVERIFY(path.isEmpty() || !QFileInfo::exists(path));
}

void TestCreateDatabase::createsWithPageSizeAndCharset_data() {
    QTest::addColumn<QString>("pageSize");
    QTest::addColumn<QString>("charSet");
    QTest::addColumn<int>("expectedPageSize");
    QTest::addColumn<QString>("expectedCharset");
    QTest::addColumn<QString>("note");
    // The columns are the page size and character set chosen, the two values the finished database
    // must report, and the text added to the success message. No character set comes out as NONE.
    QTest::newRow("4096, no charset") << "4096"
                                      << "" << 4096 << "NONE"
                                      << "";
    QTest::newRow("8192 WIN1252") << "8192"
                                  << "WIN1252" << 8192 << "WIN1252"
                                  << "";
    QTest::newRow("16384 UTF8") << "16384"
                                << "UTF8" << 16384 << "UTF8"
                                << "";
    // Firebird 3 has no 32 KB pages: the message says what it made instead.
    QTest::newRow("32768 lowered by the server")
        << "32768"
        << "" << 16384 << "NONE"
        << " The server gave it a page size of 16384 instead of 32768.";
}

void TestCreateDatabase::createsWithPageSizeAndCharset() {
    QFETCH(QString, pageSize);
    QFETCH(QString, charSet);
    QFETCH(int, expectedPageSize);
    QFETCH(QString, expectedCharset);
    QFETCH(QString, note);
    QTemporaryDir dir;
    const QString path = dir.filePath("created.fdb");
    ModalDriver driver;
    // The Ok here dismisses the message that reports success.
    driver.then(fillAndOk(path, "SYSDBA", "masterkey", pageSize, charSet)).answer(QMessageBox::Ok);
    strip->runCommand(Command::CreateDatabase);
    QVERIFY(driver.allAnswered());
    QCOMPARE(driver.messages,
             QStringList{"Database \"" + path + "\" created successfully." + note});
    // Creating a database does not open a project for it.
    QCOMPARE(strip->state(), StripState::NoProject);

    // The short-lived connection is gone: the file opens again at once.
    IBDatabase check;
    check.setDatabaseName(path);
    check.setUsername("SYSDBA");
    check.setConnected(true);
    QCOMPARE(check.pageSize(), expectedPageSize);
    QCOMPARE(check.dialect(), 3);
    // The single row of rdb$database holds the default character set of the database. The trim
    // removes the padding of the fixed-length name column.
    QCOMPARE(check.catalogue().value("select trim(rdb$character_set_name) from rdb$database"),
             expectedCharset);
}

void TestCreateDatabase::showsServerErrorForExistingFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("twice.fdb");
    {
        // This driver lives in its own block, so it is gone before the second one below takes
        // over, and the messages checked at the end belong to the second attempt alone.
        ModalDriver driver;
        driver.then(fillAndOk(path, "SYSDBA", "pw")).answer(QMessageBox::Ok);
        strip->runCommand(Command::CreateDatabase);
        QVERIFY(driver.allAnswered());
    }
    ModalDriver driver;
    driver.then(fillAndOk(path, "SYSDBA", "pw")).answer(QMessageBox::Ok);
    strip->runCommand(Command::CreateDatabase);
    QVERIFY(driver.allAnswered());
    // One message means the error was shown and no success message followed it.
    QCOMPARE(driver.messages.size(), 1);
    // Either wording is accepted. On a mismatch the text actually shown is printed.
    QVERIFY2(driver.messages[0].contains("I/O error") || driver.messages[0].contains("exists"),
             qPrintable(driver.messages[0]));
}

TARNWELL_TEST_MAIN(TestCreateDatabase)
#include "tst_createdatabase.moc"
