/*
 * Carries out the project and connection commands of the main strip. A command first asks its
 * questions, then runs operations that ask nothing about closing, such as CloseProject and
 * DisconnectDatabase. Dialogs collect the input, ProjectStore keeps the settings, m_lifecycle
 * changes the open project and its connection, and the strip is moved to the matching state.
 * Commands arrive through the handlers that installProjectFeatures registers, which look up the
 * strip's controller on each call.
 */
#include "projects/ProjectController.h"
#include "db/IBError.h"
#include "explorer/TfrmDatabaseExplorer.h"
#include "projects/ProjectStore.h"
#include "projects/TfrmConnect.h"
#include "projects/TfrmCreateDatabase.h"
#include "projects/TfrmProjectOptions.h"
#include "projects/TfrmTarnwellDatabases.h"
#include "shell/Commands.h"
#include "shell/TarnwellWindow.h"
#include "shell/TfrmTarnwellMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace tarnwell {

ProjectController::ProjectController(TfrmTarnwellMain* strip) : QObject(strip), m_strip(strip) {
    setObjectName(QStringLiteral("ProjectController"));
    // Closing the strip closes the project without the Close Project question;
    // this runs before the strip's own close handling.
    m_strip->installEventFilter(this);
    // A signal whose argument is false needs no work here, because DisconnectDatabase updates the
    // strip itself.
    connect(&m_lifecycle.IBObjDatabase(), &IBDatabase::databaseDisconnected, this,
            [this](bool lost) {
                if (lost)
                    connectionLost();
            });
}

ProjectController* ProjectController::of(TfrmTarnwellMain* strip) {
    if (!strip)
        return nullptr;
    // The constructor makes the controller a direct child of the strip, so the next call finds it
    // here and a strip gets no second one from this function.
    if (auto* existing =
            strip->findChild<ProjectController*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new ProjectController(strip);
}

bool ProjectController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_strip && event->type() == QEvent::Close) {
        // Unsaved work whose user cancels keeps the program running.
        if (!mayCloseConnectionWindows()) {
            // ignore() tells Qt to leave the window open, and returning true keeps the event from
            // the strip's own handler, which could otherwise accept it.
            event->ignore();
            return true;
        }
        CloseProject();
    }
    return QObject::eventFilter(watched, event);
}

// No is the default button, so pressing Enter without choosing stops the command.
bool ProjectController::confirm(const QString& question) {
    return QMessageBox::question(m_strip, QStringLiteral("Confirm"), question,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

// With no project open this is true at once and nothing is asked. A No to the first question also
// skips the questions about unsaved work.
bool ProjectController::confirmClosingProject() {
    if (!m_lifecycle.isProjectOpen())
        return true;
    return confirm(QStringLiteral("This will close any open connections and close all Editors - "
                                  "Are you sure you wish to do this?")) &&
           mayCloseConnectionWindows();
}

// Takes just the window kinds that must be asked before closing starts; the other kinds are left
// to their own close handling in DisconnectDatabase. All windows go into one queryCloseAll call,
// so a single answer covers the whole set.
bool ProjectController::mayCloseConnectionWindows() {
    QList<TarnwellWindow*> windows;
    for (WindowKind kind : kindsClosedByDisconnect())
        if (saveQuestion(kind) == SaveQuestion::BeforeClosing)
            windows += TarnwellWindow::openWindows(kind);
    return TarnwellWindow::queryCloseAll(windows);
}

void ProjectController::showError(const QString& message) {
    QMessageBox::critical(m_strip, QStringLiteral("Error"), message);
}

// ---- operations ------------------------------------------------------------

void ProjectController::OpenProject(const QString& name) {
    // A failed open leaves the caption and the strip state as they were.
    if (!m_lifecycle.openProject(name))
        return;
    m_strip->setProjectCaption(name);
    m_strip->applyState(StripState::ProjectOpen);
}

// Does nothing without an open project, so New1Click and Open1Click can call it straight after
// OpenProject without checking whether that succeeded. Cancelling the login leaves the project
// open and unconnected.
void ProjectController::ConnectDatabase() {
    if (!m_lifecycle.isProjectOpen())
        return;
    m_strip->SetTutorialText(
        QStringLiteral("Enter your user name and password to connect to the Database..."));
    TfrmConnect login(CurrentProject().ProjectName, m_strip);
    if (login.exec() != QDialog::Accepted)
        return;
    m_strip->SetStatusText(QStringLiteral("Connecting to database..."));
    try {
        m_lifecycle.connectAs(login.userName(), login.password());
    } catch (const EIBError& e) {
        // The strip state is not touched on failure, so the project stays open and Connect can be
        // tried again. SetIdleStatus replaces the "Connecting to database..." text.
        showError(e.message());
        m_strip->SetIdleStatus();
        return;
    }
    m_strip->applyState(StripState::Connected);
    m_strip->ShowDatabaseExplorer();
    m_strip->SetIdleStatus();
}

// Asks nothing beforehand: callers run mayCloseConnectionWindows first if the user is to have a
// chance to stop. The project itself stays open.
void ProjectController::DisconnectDatabase() {
    m_lifecycle.disconnect();
    m_strip->applyState(StripState::ProjectOpen);
    for (WindowKind kind : kindsClosedByDisconnect()) {
        // Closing a window can change the set of open windows or delete one still waiting in the
        // list. The loop therefore walks its own copy, and a QPointer turns null when its window
        // is gone, which the check before close() skips.
        QList<QPointer<TarnwellWindow>> windows;
        for (TarnwellWindow* w : TarnwellWindow::openWindows(kind))
            windows.append(w);
        // Each window's own close handling applies; one may refuse and stay.
        for (const QPointer<TarnwellWindow>& w : windows)
            if (w)
                w->close();
    }
}

// The server went away under a statement. The statement's own window shows the
// server's reason; here the strip leaves the connected state and says so once.
// Windows stay open with what they show (unsaved text, rows already fetched) and
// work again after Connect.
void ProjectController::connectionLost() {
    // The first signal moves the strip to ProjectOpen, so a second one for the same loss returns
    // here and shows no second warning.
    if (m_strip->state() != StripState::Connected)
        return;
    m_strip->applyState(StripState::ProjectOpen);
    m_strip->SetStatusText(kConnectionLostStatus);
    // After the failing command has shown its error, not inside it.
    QTimer::singleShot(0, this, [this] {
        // With this as the timer's context object, the call is dropped if the controller is
        // destroyed before it runs.
        QMessageBox::warning(m_strip, QStringLiteral("Warning"), kConnectionLostMessage);
    });
}

// The order matters: DisconnectDatabase sets the strip to ProjectOpen, so NoProject has to be
// applied after it. Callers ask the user first.
void ProjectController::CloseProject() {
    DisconnectDatabase();
    m_lifecycle.closeProject();
    m_strip->applyState(StripState::NoProject);
    m_strip->setProjectCaption(QString());
}

QString ProjectController::NewProject() {
    TfrmProjectOptions dialog(m_strip);
    dialog.setWindowTitle(QStringLiteral("New Project"));
    m_strip->SetTutorialText(QStringLiteral("Enter the details of the Database and click OK..."));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // The two check boxes are not stored for a new project.
    QString name = dialog.edProjectName->text();
    ProjectStore::writeNew(name, dialog.edDatabaseName->text(), dialog.cmbCharSet->currentText());
    // The project is stored but not opened. New1Click opens it by the returned name, while
    // Open1Click hands this method to the manager dialog as its way to add a project.
    return name;
}

// The pair is {false, false} when the project does not exist or the user refuses to disconnect,
// and nothing is saved then. It is {true, false} after Cancel or a save that keeps the database
// name, and {true, true} after a save with a new one. Reconnecting is left to
// ProjectOptions1Click.
std::pair<bool, bool> ProjectController::EditProjectProperties(const QString& projectName) {
    const auto stored = ProjectStore::readForEditing(projectName);
    if (!stored)
        return {false, false};
    TfrmProjectOptions dialog(m_strip);
    dialog.edProjectName->setText(projectName);
    // The name is the key the values are stored under, so it is shown but cannot be edited.
    dialog.edProjectName->setReadOnly(true);
    dialog.edDatabaseName->setText(stored->DatabaseFilename);
    dialog.chkShowSystem->setChecked(stored->ShowSystem);
    dialog.chkPrefixRelations->setChecked(stored->PrefixRelations);
    dialog.selectCharSet(stored->LangDriver);
    if (dialog.exec() != QDialog::Accepted)
        return {true, false};
    // An exact text comparison: a difference in letter case alone counts as a change.
    const bool changed = dialog.edDatabaseName->text() != stored->DatabaseFilename;
    if (changed && Connected() &&
        !confirm(QStringLiteral("You have changed the database name. This requires you to "
                                "disconnect from the database. Are you sure you wish to "
                                "continue?")))
        return {false, false};
    ProjectStore::ProjectValues values;
    values.DatabaseFilename = dialog.edDatabaseName->text();
    values.PrefixRelations = dialog.chkPrefixRelations->isChecked();
    values.ShowSystem = dialog.chkShowSystem->isChecked();
    values.LangDriver = dialog.cmbCharSet->currentText();
    ProjectStore::writeValues(projectName, values);
    return {true, changed};
}

// ---- commands --------------------------------------------------------------

void ProjectController::New1Click() {
    if (!confirmClosingProject())
        return;
    // Closed before the dialog appears, so cancelling New Project leaves no project open.
    CloseProject();
    const QString name = NewProject();
    if (name.isEmpty())
        return;
    OpenProject(name);
    ConnectDatabase();
}

void ProjectController::Open1Click() {
    if (!confirmClosingProject())
        return;
    // As in New1Click, cancelling the dialog afterwards leaves no project open.
    CloseProject();
    m_strip->SetTutorialText(QStringLiteral("Choose the project you wish to Open and click OK..."));
    TfrmTarnwellDatabases::Operations ops;
    // These let the dialog add and edit projects through this controller. The result pair of an
    // edit is dropped, since the project was closed above and there is no connection to renew.
    ops.newProject = [this] { return NewProject(); };
    ops.editProperties = [this](const QString& name) { EditProjectProperties(name); };
    TfrmTarnwellDatabases manager(std::move(ops), m_strip);
    if (manager.exec() != QDialog::Accepted)
        return;
    OpenProject(manager.selectedProject());
    ConnectDatabase();
}

void ProjectController::Close1Click() {
    if (!confirmClosingProject())
        return;
    CloseProject();
}

void ProjectController::Connect1Click() {
    ConnectDatabase();
}

void ProjectController::Disconnect1Click() {
    if (confirm(QStringLiteral("This will close your current connection - Are you sure you wish "
                               "to do this?")) &&
        mayCloseConnectionWindows())
        DisconnectDatabase();
}

void ProjectController::ProjectOptions1Click() {
    // A copy, because CurrentProject() returns a reference into the lifecycle, whose project is
    // reopened below under this name.
    const QString name = CurrentProject().ProjectName;
    const auto [succeeded, changed] = EditProjectProperties(name);
    // Only a new database name on a live connection leads to a reconnect. Changing just the
    // character set, for example, gives {true, false}: the value is stored and the connection
    // stays.
    if (succeeded && changed && Connected() && mayCloseConnectionWindows()) {
        DisconnectDatabase();
        OpenProject(name);
        ConnectDatabase();
    }
}

// Needs no open project and opens none; the current project only supplies the character set
// selected at the start.
void ProjectController::CreateDatabase1Click() {
    TfrmCreateDatabase dialog(m_strip);
    dialog.selectCharSet(CurrentProject().LangDriver);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.edDBName->text();
    // Declared outside the try block because the closing message takes it together with the
    // requested page size.
    int used = 0;
    try {
        used = createDatabaseFile(name, dialog.edUser->text(), dialog.edPassword->text(),
                                  dialog.pageSize(), dialog.charSet());
    } catch (const EIBError& e) {
        showError(e.message());
        return;
    }
    QMessageBox::information(m_strip, QStringLiteral("Information"),
                             databaseCreatedText(name, dialog.pageSize(), used));
}

// ---- registration ------------------------------------------------------------

void installProjectFeatures() {
    struct Entry {
        Command command;
        void (ProjectController::*handler)();
    };
    static const Entry entries[] = {
        {Command::NewProject, &ProjectController::New1Click},
        {Command::OpenProject, &ProjectController::Open1Click},
        {Command::CloseProject, &ProjectController::Close1Click},
        {Command::Connect, &ProjectController::Connect1Click},
        {Command::Disconnect, &ProjectController::Disconnect1Click},
        {Command::ProjectOptions, &ProjectController::ProjectOptions1Click},
        {Command::CreateDatabase, &ProjectController::CreateDatabase1Click},
    };
    // New explorers list system tables when the open project says so.
    TfrmDatabaseExplorer::setShowSystemSource([] {
        // Evaluated each time the source is asked, so it follows whichever project is open then.
        // Without a main window the answer is false.
        ProjectController* c = ProjectController::of(mainWindow());
        return c && c->CurrentProject().ShowSystem;
    });
    for (const Entry& e : entries) {
        // The member pointer is captured by value and the controller is looked up when the command
        // runs. Registration therefore works before a strip exists, and a command without one does
        // nothing.
        setCommandHandler(e.command, [handler = e.handler](QWidget*) {
            if (ProjectController* c = ProjectController::of(mainWindow()))
                (c->*handler)();
        });
    }
}

} // namespace tarnwell
