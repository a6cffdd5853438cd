#pragma once

#include "core/Workspace.h"
#include "shell/Commands.h"
#include "shell/TarnwellWindow.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QIcon;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;

namespace tarnwell {

class TarnwellWindow;
class TfrmTutorial;

// The three states every command is enabled by.
enum class StripState {
    NoProject,   // S0
    ProjectOpen, // S1: project open, not connected
    Connected,   // S2
};

// The main window: a strip across the top of the screen with the menu bar,
// the project buttons, the secondary toolbar and the status bar. It owns what
// the whole run shares (see Workspace) and offers the operations below to the
// other windows.
class Highlighters;

class TfrmTarnwellMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmTarnwellMain(QWidget* parent = nullptr);
    ~TfrmTarnwellMain() override;

    // Status panel 0, repainted at once (callers are in the middle of long work).
    void SetStatusText(const QString& text);
    void SetIdleStatus();
    QString statusText() const;

    // Replaces the tutorial window's text; does not change its visibility.
    void SetTutorialText(const QString& text);
    TfrmTutorial* tutorialWindow() const { return m_tutorial; }

    // Single-instance tool windows (see showSingleInstance()).
    void ShowDatabaseExplorer();
    void ShowSyntaxHelp();
    void ShowCodeSnippets();

    void NotifyExplorer(const QString& name, ObjectKind kind, int action);
    void CloseDroppedObjectEditor(const QString& name, ObjectKind kind);
    void RefreshCodeSnippets();
    bool IsScriptEditorOpen() const;
    bool IsScriptRecording() const;

    // Applies the enabling table of a state and sets Connected (S2) in the
    // workspace. Items the table does not list keep their state.
    void applyState(StripState state);
    StripState state() const { return m_state; }
    // Caption rule: "Tarnwell" without a project, "Tarnwell - " + name with one.
    void setProjectCaption(const QString& projectName);

    // Runs a command as if its menu item was chosen, with the given sender
    // (the strip when null). Editor windows forward through this.
    void runCommand(Command command, QWidget* sender = nullptr);
    // The strip's own menu item of a command (enabled state, caption, shortcut).
    QAction* commandAction(Command command) const;
    // The project or toolbar button of a command, null when it has none.
    QWidget* commandButton(Command command) const;

    // Tools > SQL Trace check mark; the trace window unchecks it when closed.
    void setSqlTraceChecked(bool checked);

    // The Window menu and its renumbering (run each time the menu opens).
    QMenu* windowMenu() const { return m_mnuWindow; }
    void renumberWindowMenu();
    QMenu* fileMenu() const { return m_mnuFile; }
    QMenu* scriptMenu() const { return m_mnuScript; }
    QMenu* helpMenu() const { return m_mnuHelp; }

    // Menu merging: shows the window's group 0/1/3 menus in place of the
    // strip's File, Edit and View (null restores the strip's own).
    void mergeMenusOf(TarnwellWindow* window);
    TarnwellWindow* mergedWindow() const { return m_merged; }

    // Window list dialog, then restore/bring to front the chosen window.
    void showWindowList();

    // Handlers of the strip's own commands.
    void Exit1Click();
    void NextWindow1Click(QWidget* sender);
    void File1Click();
    void Script1Click();
    void Help1Click();
    void Tutorial1Click();
    void About1Click();
    void SQLTrace1Click();

    int helpContext() const { return 0; }

    // The height rule: client area 79 pixels; only the width changes.
    int heightOffset() const { return m_heightOffset; }
    // Full screen width at the top of the screen (the maximised strip).
    void placeAsStrip();
    // Shows the tip of the day modally when the ShowTips setting is on.
    void showTipOfTheDayIfWanted();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;

private:
    friend class TarnwellWindow;
    void buildMenus();
    void buildButtons();
    QAction* addCommand(QMenu* menu, Command command, const QString& caption,
                        const QKeySequence& shortcut = {});
    QToolButton* addButton(QWidget* parent, Command command, const QString& caption,
                           const QString& hint, const QIcon& icon, const QString& name);
    void applyHeightRule();
    void onWindowRegistered(TarnwellWindow* window);

    StripState m_state = StripState::NoProject;
    QHash<int, QAction*> m_actions;
    QHash<int, QWidget*> m_buttons;
    QHash<int, QAction*> m_buttonActions;
    QMenu* m_mnuFile = nullptr;
    QMenu* m_mnuEdit = nullptr;
    QMenu* m_mnuView = nullptr;
    QMenu* m_mnuTools = nullptr;
    QMenu* m_mnuScript = nullptr;
    QMenu* m_mnuWindow = nullptr;
    QMenu* m_mnuHelp = nullptr;
    QAction* m_actOpenFromFile = nullptr;
    QAction* m_actSaveToFile = nullptr;
    QAction* m_actPrint = nullptr;
    QAction* m_actPrintPreview = nullptr;
    QLabel* m_statusLabel = nullptr;
    TfrmTutorial* m_tutorial = nullptr;
    Highlighters* m_highlighters = nullptr; // parMain and parPlain
    QPointer<TarnwellWindow> m_merged;
    int m_heightOffset = 0;
    bool m_closing = false;
    bool m_traceChecked = false;
};

// The strip of the running program; null before it exists and in unit tests
// that create no strip.
TfrmTarnwellMain* mainWindow();

} // namespace tarnwell
