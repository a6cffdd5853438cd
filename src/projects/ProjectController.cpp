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

ProjectController::ProjectController(TfrmTarnwellMain* strip) : QObject(strip), strip_(strip) {
    setObjectName(QStringLiteral("ProjectController"));
    // Closing the strip closes the project without the Close Project question;
    // this runs before the strip's own close handling.
    strip_->installEventFilter(this);
    connect(&lifecycle_.IBObjDatabase(), &IBDatabase::databaseDisconnected, this,
            [this](bool lost) {
                if (lost)
                    connectionLost();
            });
}

ProjectController* ProjectController::of(TfrmTarnwellMain* strip) {
    if (!strip)
        return nullptr;
    if (auto* existing =
            strip->findChild<ProjectController*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new ProjectController(strip);
}

bool ProjectController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == strip_ && event->type() == QEvent::Close) {
        // Unsaved work whose user cancels keeps the program running.
        if (!mayCloseConnectionWindows()) {
            event->ignore();
            return true;
        }
        CloseProject();
    }
    return QObject::eventFilter(watched, event);
}

bool ProjectController::confirm(const QString& question) {
    return QMessageBox::question(strip_, QStringLiteral("Confirm"), question,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

bool ProjectController::confirmClosingProject() {
    if (!lifecycle_.isProjectOpen())
        return true;
    return confirm(QStringLiteral("This will close any open connections and close all Editors - "
                                  "Are you sure you wish to do this?")) &&
           mayCloseConnectionWindows();
}

bool ProjectController::mayCloseConnectionWindows() {
    QList<TarnwellWindow*> windows;
    for (WindowKind kind : kindsClosedByDisconnect())
        if (saveQuestion(kind) == SaveQuestion::BeforeClosing)
            windows += TarnwellWindow::openWindows(kind);
    return TarnwellWindow::queryCloseAll(windows);
}

void ProjectController::showError(const QString& message) {
    QMessageBox::critical(strip_, QStringLiteral("Error"), message);
}

// ---- operations ------------------------------------------------------------

void ProjectController::OpenProject(const QString& name) {
    if (!lifecycle_.openProject(name))
        return;
    strip_->setProjectCaption(name);
    strip_->applyState(StripState::ProjectOpen);
}

void ProjectController::ConnectDatabase() {
    if (!lifecycle_.isProjectOpen())
        return;
    strip_->SetTutorialText(
        QStringLiteral("Enter your user name and password to connect to the Database..."));
    TfrmConnect login(CurrentProject().ProjectName, strip_);
    if (login.exec() != QDialog::Accepted)
        return;
    strip_->SetStatusText(QStringLiteral("Connecting to database..."));
    try {
        lifecycle_.connectAs(login.userName(), login.password());
    } catch (const EIBError& e) {
        showError(e.message());
        strip_->SetIdleStatus();
        return;
    }
    strip_->applyState(StripState::Connected);
    strip_->ShowDatabaseExplorer();
    strip_->SetIdleStatus();
}

void ProjectController::DisconnectDatabase() {
    lifecycle_.disconnect();
    strip_->applyState(StripState::ProjectOpen);
    for (WindowKind kind : kindsClosedByDisconnect()) {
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
    if (strip_->state() != StripState::Connected)
        return;
    strip_->applyState(StripState::ProjectOpen);
    strip_->SetStatusText(kConnectionLostStatus);
    // After the failing command has shown its error, not inside it.
    QTimer::singleShot(0, this, [this] {
        QMessageBox::warning(strip_, QStringLiteral("Warning"), kConnectionLostMessage);
    });
}

void ProjectController::CloseProject() {
    DisconnectDatabase();
    lifecycle_.closeProject();
    strip_->applyState(StripState::NoProject);
    strip_->setProjectCaption(QString());
}

QString ProjectController::NewProject() {
    TfrmProjectOptions dialog(strip_);
    dialog.setWindowTitle(QStringLiteral("New Project"));
    strip_->SetTutorialText(QStringLiteral("Enter the details of the Database and click OK..."));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // The two check boxes are not stored for a new project.
    const QString name = dialog.edProjectName->text();
    ProjectStore::writeNew(name, dialog.edDatabaseName->text(), dialog.cmbCharSet->currentText());
    return name;
}

std::pair<bool, bool> ProjectController::EditProjectProperties(const QString& projectName) {
    const auto stored = ProjectStore::readForEditing(projectName);
    if (!stored)
        return {false, false};
    TfrmProjectOptions dialog(strip_);
    dialog.edProjectName->setText(projectName);
    dialog.edProjectName->setReadOnly(true);
    dialog.edDatabaseName->setText(stored->DatabaseFilename);
    dialog.chkShowSystem->setChecked(stored->ShowSystem);
    dialog.chkPrefixRelations->setChecked(stored->PrefixRelations);
    dialog.selectCharSet(stored->LangDriver);
    if (dialog.exec() != QDialog::Accepted)
        return {true, false};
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
    CloseProject();
    strip_->SetTutorialText(QStringLiteral("Choose the project you wish to Open and click OK..."));
    TfrmTarnwellDatabases::Operations ops;
    ops.newProject = [this] { return NewProject(); };
    ops.editProperties = [this](const QString& name) { EditProjectProperties(name); };
    TfrmTarnwellDatabases manager(std::move(ops), strip_);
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
    const QString name = CurrentProject().ProjectName;
    const auto [succeeded, changed] = EditProjectProperties(name);
    if (succeeded && changed && Connected() && mayCloseConnectionWindows()) {
        DisconnectDatabase();
        OpenProject(name);
        ConnectDatabase();
    }
}

void ProjectController::CreateDatabase1Click() {
    TfrmCreateDatabase dialog(strip_);
    dialog.selectCharSet(CurrentProject().LangDriver);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.edDBName->text();
    int used = 0;
    try {
        used = createDatabaseFile(name, dialog.edUser->text(), dialog.edPassword->text(),
                                  dialog.pageSize(), dialog.charSet());
    } catch (const EIBError& e) {
        showError(e.message());
        return;
    }
    QMessageBox::information(strip_, QStringLiteral("Information"),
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
        ProjectController* c = ProjectController::of(mainWindow());
        return c && c->CurrentProject().ShowSystem;
    });
    for (const Entry& e : entries) {
        setCommandHandler(e.command, [handler = e.handler](QWidget*) {
            if (ProjectController* c = ProjectController::of(mainWindow()))
                (c->*handler)();
        });
    }
}

} // namespace tarnwell
