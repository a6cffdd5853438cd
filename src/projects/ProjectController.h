#pragma once

#include "projects/ConnectionLifecycle.h"

#include <QObject>
#include <QString>
#include <utility>

class QWidget;

namespace tarnwell {

class TfrmTarnwellMain;

inline const QString kConnectionLostMessage =
    QStringLiteral("The connection to the database was lost. The open windows keep what they "
                   "show; choose Connect to connect again.");
inline const QString kConnectionLostStatus = QStringLiteral("Connection lost");

// The strip's project and connection operations and the commands that drive
// them (New, Open and Close Project, Connect, Disconnect, Project Options,
// Create Database). Owned by the strip as its child; holds the open project and
// the single connection through ConnectionLifecycle.
class ProjectController : public QObject {
    Q_OBJECT
public:
    explicit ProjectController(TfrmTarnwellMain* strip);

    // The controller of the strip, created on first use; null without a strip.
    static ProjectController* of(TfrmTarnwellMain* strip);

    ConnectionLifecycle& lifecycle() { return m_lifecycle; }
    IBDatabase& IBObjDatabase() { return m_lifecycle.IBObjDatabase(); }
    const TTarnwellProject& CurrentProject() const { return m_lifecycle.CurrentProject(); }
    bool Connected() const { return m_lifecycle.Connected(); }

    void OpenProject(const QString& name);
    void ConnectDatabase();
    void DisconnectDatabase();
    void CloseProject();
    // The typed project name, or empty when cancelled.
    QString NewProject();
    // (succeeded, databaseNameChanged).
    std::pair<bool, bool> EditProjectProperties(const QString& projectName);

    void New1Click();
    void Open1Click();
    void Close1Click();
    void Connect1Click();
    void Disconnect1Click();
    void ProjectOptions1Click();
    void CreateDatabase1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool confirm(const QString& question);
    // The project question, then each window that closing would close
    // (unsaved work); false when the user stopped the command.
    bool confirmClosingProject();
    // Asks the windows Disconnect closes whether they may close.
    bool mayCloseConnectionWindows();
    void showError(const QString& message);
    void connectionLost();

    TfrmTarnwellMain* m_strip;
    ConnectionLifecycle m_lifecycle;
};

// Registers the project commands with the strip's command table.
void installProjectFeatures();

} // namespace tarnwell
