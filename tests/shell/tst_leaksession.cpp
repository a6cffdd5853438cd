// A whole working session, as a user would have it, over the loopback server:
// open the Demo project, log in, open every kind of window, execute, compile,
// drop, extract, record a script, disconnect and close the strip. In the
// sanitizer build this program alone runs with leak detection on (no embedded
// engine is loaded here, whose thread-local storage trips the leak scan), so a
// leak anywhere in the session fails it.
#include "EditorTestKit.h"
#include "ModalDriver.h"
#include "SqlFormRun.h"
#include "TestEnvironment.h"
#include "app/FeatureSetup.h"
#include "core/DataPaths.h"
#include "core/EditorOpeners.h"
#include "core/Workspace.h"
#include "db/IBDatabase.h"
#include "db/ResultSetModel.h"
#include "db/ScriptRecorder.h"
#include "db/ScriptRun.h"
#include "editors/TfrmDropObject.h"
#include "editors/TfrmStoredProcedure.h"
#include "extract/TIBMetaExtract.h"
#include "projects/ProjectController.h"
#include "projects/ProjectStore.h"
#include "projects/TfrmConnect.h"
#include "scripts/DemoProject.h"
#include "scripts/TfrmScriptEditor.h"
#include "shell/Commands.h"
#include "shell/TarnwellWindow.h"
#include "shell/TfrmTarnwellMain.h"
#include "sqledit/TfrmSQLForm.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

// Answers every box with Yes (or OK) and presses OK of a finished busy dialog.
ModalDriver::Step agree() {
    return [](QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            (yes ? yes : box->button(QMessageBox::Ok))->click();
            return;
        }
        pressOkWhenDone()(w);
    };
}

// Runs action with a driver that starts inside the modal loop it opens.
void withAnswers(const std::function<void()>& action, int answers) {
    QObject guard;
    std::unique_ptr<ModalDriver> driver;
    QTimer::singleShot(0, &guard, [&driver, answers] {
        driver = std::make_unique<ModalDriver>();
        for (int i = 0; i < answers; ++i)
            driver->then(agree());
    });
    action();
}

} // namespace

class TestLeakSession : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void wholeSession();

private:
    QTemporaryDir m_work;
    QString m_database;
};

void TestLeakSession::initTestCase() {
    installFeatures();
    QVERIFY(TestServer::requireRunning());
    // The Demo database, built from the shipped script on the server.
    m_database = TestServer::databaseDir() +
                 QStringLiteral("/leak-demo-%1.fdb").arg(QCoreApplication::applicationPid());
    QFile::remove(m_database);
    IBDatabase db;
    db.setDatabaseName(TestServer::host() + ':' + m_database);
    db.setUsername(QStringLiteral("SYSDBA"));
    db.setPassword(TestServer::sysdbaPassword());
    db.setCharSet(QStringLiteral("UTF8"));
    db.createDatabase();
    QFile script(dataFile(QStringLiteral("demo/demo.sql")));
    QVERIFY(script.open(QIODevice::ReadOnly));
    runScriptOrThrow(db, QString::fromUtf8(script.readAll()));
    db.disconnect();
    ProjectStore::writeNew(QString::fromLatin1(DemoProject::kProjectName),
                           TestServer::host() + ':' + m_database, QStringLiteral("UTF8"));
}

void TestLeakSession::wholeSession() {
    auto* strip = new TfrmTarnwellMain;
    strip->show();
    ProjectController* controller = ProjectController::of(strip);
    {
        ModalDriver driver;
        driver.then([](QWidget* w) {
            auto* dialog = qobject_cast<TfrmConnect*>(w);
            if (!dialog)
                return void(w->close());
            dialog->edUserName->setText(QStringLiteral("SYSDBA"));
            dialog->edPassword->setText(TestServer::sysdbaPassword());
            dialog->btnOKClick();
        });
        controller->OpenProject(QString::fromLatin1(DemoProject::kProjectName));
        controller->ConnectDatabase();
        QVERIFY(driver.allAnswered());
    }
    QVERIFY(controller->Connected());

    // A script window, recording what the editors change from here on.
    const QString recorded = m_work.filePath(QStringLiteral("session.sql"));
    {
        QFile f(recorded);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    auto* scriptWindow = new TfrmScriptEditor(strip, recorded);
    scriptWindow->show();
    recordAllScripts();

    // The tool windows.
    for (Command c :
         {Command::SqlEditor, Command::SqlTrace, Command::CodeSnippets, Command::SyntaxHelp})
        withAnswers([&] { strip->runCommand(c); }, 2);

    // Execute in the SQL editor.
    auto* editor = topLevel<TfrmSQLForm>();
    QVERIFY(editor);
    editor->edSQLStatement->setText(QStringLiteral(
        "select c.*, (select count(*) from orders o where o.customer_id = c.customer_id) "
        "from customer c"));
    executeAndWait(editor);
    QVERIFY(editor->mdlSQLStatement->rowCount() > 0);

    // An object made here, to drop below.
    editor->edSQLStatement->setText(QStringLiteral("create exception e_session 'Made here.'"));
    withAnswers([&] { executeAndWait(editor); }, 2);

    // Every object editor kind the demo has one of; table, view and trigger
    // editors join the session once they are there.
    const QList<QPair<ObjectKind, QString>> objects = {{ObjectKind::Procedure, "SP_RECALC_ORDER"},
                                                       {ObjectKind::Generator, "GEN_ORDER_ID"},
                                                       {ObjectKind::Exception, "E_NO_STOCK"},
                                                       {ObjectKind::Domain, "D_EMAIL"},
                                                       {ObjectKind::Table, "CUSTOMER"},
                                                       {ObjectKind::View, "V_CUSTOMER_ORDERS"},
                                                       {ObjectKind::Trigger, "CUSTOMER_BI"}};
    int opened = 0;
    for (const auto& [kind, name] : objects)
        withAnswers([&] { opened += openObjectEditor(kind, name) ? 1 : 0; }, 2);
    QVERIFY(opened >= 4);

    // Compile the procedure as it stands, then drop the exception.
    auto* procedure = topLevel<TfrmStoredProcedure>();
    QVERIFY(procedure);
    withAnswers([&] { procedure->Compile1Click(); }, 3);
    {
        TfrmDropObject drop(nullptr, true, int(ObjectKind::Exception), QStringLiteral("E_SESSION"));
        withAnswers([&] { drop.exec(); }, 3);
    }
    QCOMPARE(workspace().database->catalogue().value(
                 QStringLiteral("select count(*) from rdb$exceptions where rdb$exception_name = "
                                "'E_SESSION'")),
             QStringLiteral("0"));

    // Extract the whole schema with its data.
    TIBMetaExtract extract;
    extract.setDatabase(workspace().database);
    extract.Domains = extract.Tables = extract.Views = extract.StoredProcedures = extract.Triggers =
        extract.Generators = extract.Exceptions = extract.UDFs = true;
    extract.IncludeData = true;
    extract.FileName = m_work.filePath(QStringLiteral("demo-extract.sql"));
    QVERIFY2(extract.Extract(), qPrintable(extract.resultMessage()));

    stopAllScripts();
    QFile script(recorded);
    QVERIFY(script.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(script.readAll());
    QVERIFY2(text.contains(QStringLiteral("alter procedure")) &&
                 text.contains(QStringLiteral("drop exception")),
             qPrintable(text));

    // Disconnect (closing the connection's windows) and end like Exit does.
    withAnswers([&] { strip->runCommand(Command::Disconnect); }, 4);
    QVERIFY(!controller->Connected());
    const QPointer<TfrmTarnwellMain> gone(strip);
    withAnswers([&] { strip->close(); }, 4);
    delete gone.data();
    // A window may take others with it: hold them by guarded pointers.
    QList<QPointer<QWidget>> left;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TarnwellWindow*>(w))
            left << w;
    for (const QPointer<QWidget>& w : left)
        delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QFile::remove(m_database);
}

TARNWELL_TEST_MAIN(TestLeakSession)
#include "tst_leaksession.moc"
