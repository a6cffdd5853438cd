/*
 * Builds the program's main strip and routes its commands. The constructor creates menus and
 * buttons from the same Command values, and a click on either ends in runCommand(), which offers
 * the command to plugged-in handlers before its own switch. What is enabled comes from
 * applyState(), which walks the state table, with availability rules bound to each command's
 * action as well. The menu bar is refilled by mergeMenusOf() when another window's menus take the
 * place of File, Edit and View. The shared Workspace is filled during construction, and its caches
 * are emptied when the strip closes and again when it is destroyed.
 */
#include "shell/TfrmTarnwellMain.h"
#include "core/CharacterSets.h"
#include "core/KeywordList.h"
#include "core/SettingsStore.h"
#include "db/CatalogueEvents.h"
#include "db/IBDatabase.h"
#include "shell/Availability.h"
#include "shell/FontSetup.h"
#include "shell/FramePlacement.h"
#include "shell/Help.h"
#include "shell/StripPictures.h"
#include "shell/StripStates.h"
#include "shell/TarnwellWindow.h"
#include "shell/TfrmAboutBox.h"
#include "shell/TfrmTipOfTheDay.h"
#include "shell/TfrmTutorial.h"
#include "shell/TfrmWindowList.h"
#include "shell/WindowOperations.h"
#include "textedit/Highlighters.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace tarnwell {

namespace {

// Set by the constructor and cleared by the destructor; it does not own the strip. A strip built
// later takes the pointer over from an earlier one.
TfrmTarnwellMain* theStrip = nullptr;

// The client height is the sum of the two rows below it: 52 for the buttons plus 27 for the status
// bar gives 79. Change one and the other must follow, or the height rule cuts into a row or leaves
// a gap.
constexpr int kClientHeight = 79;
constexpr int kButtonRowHeight = 52;
constexpr int kStatusHeight = 27;

} // namespace

TfrmTarnwellMain* mainWindow() {
    return theStrip;
}

// The order matters. SetIdleStatus() writes to the label made in buildButtons(), SetTutorialText()
// needs the tutorial window, and applyState() looks up actions that both build methods register.
TfrmTarnwellMain::TfrmTarnwellMain(QWidget* parent) : QMainWindow(parent) {
    // Set before anything is built, so code called from here on already gets this strip from
    // mainWindow().
    theStrip = this;
    setWindowIcon(QIcon(programPicture(32)));

    buildMenus();
    buildButtons();

    m_tutorial = new TfrmTutorial(this);
    // Before loadSettings(): it loads the SQL highlighter's styles.
    m_highlighters = new Highlighters(this);
    installProgramFonts();

    setWindowTitle(QStringLiteral("Tarnwell"));
    SetIdleStatus();
    installHelpKey(this, 0);

    // The workspace outlives the strip, so caches left by an earlier strip are dropped before the
    // keyword and character set lists are filled.
    Workspace& ws = workspace();
    ws.caches.clear();
    ws.keywords = sqlKeywords();
    ws.characterSets = characterSetNames();

    SetTutorialText(QStringLiteral("Welcome to Tarnwell!\r\n\r\nTo get started with Tarnwell, "
                                   "Click the New project button to create a project."));
    loadSettings();
    // Starts with no project open, which also sets the workspace's connected flag to false.
    applyState(StripState::NoProject);
    applyHeightRule();
    installDialogCentring(this);
}

TfrmTarnwellMain::~TfrmTarnwellMain() {
    // Clears the pointer only if it still refers to this strip; destroying an older one must not
    // hide a newer one from mainWindow().
    if (theStrip == this)
        theStrip = nullptr;
    workspace().caches.clear();
}

// ---- building -------------------------------------------------------------

QAction* TfrmTarnwellMain::addCommand(QMenu* menu, Command command, const QString& caption,
                                      const QKeySequence& shortcut) {
    // An empty caption or shortcut means the command's standard one. The menu owns the new action;
    // m_actions keeps only a pointer for lookup.
    QAction* action = menu->addAction(caption.isEmpty() ? commandCaption(command) : caption);
    action->setShortcut(shortcut.isEmpty() ? commandShortcut(command) : shortcut);
    // The command is captured by value and the signal's checked argument is dropped, since
    // runCommand() sets the check marks itself.
    connect(action, &QAction::triggered, this, [this, command] { runCommand(command, this); });
    m_actions.insert(int(command), action);
    bindAvailability(action, [command] { return commandAvailable(command); });
    return action;
}

// Makes a button with a separate action, so the table can treat a command's button and menu item
// differently. With an empty caption the hint serves as the action's text, as for the secondary
// toolbar's buttons.
QToolButton* TfrmTarnwellMain::addButton(QWidget* parent, Command command, const QString& caption,
                                         const QString& hint, const QIcon& icon,
                                         const QString& name) {
    // The button shows an action of its own (its enabled state and tool tip),
    // so it is enabled by the state table and by availability like a menu item.
    auto* action = new QAction(icon, caption.isEmpty() ? hint : caption, this);
    action->setToolTip(hint);
    connect(action, &QAction::triggered, this, [this, command] { runCommand(command, this); });
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    // The default action passes its icon, text, tool tip and enabled state to the button, so later
    // code changes the action and leaves the widget alone.
    button->setDefaultAction(action);
    bindAvailability(action, [command] { return commandAvailable(command); });
    // Two lookups by command: the widget for commandButton(), the action for applyState().
    m_buttons.insert(int(command), button);
    m_buttonActions.insert(int(command), action);
    return button;
}

// Creates each menu once and keeps it for the strip's whole life; the bar only refers to them.
// Fixed items go through addCommand(), placeholders through disabledItem().
void TfrmTarnwellMain::buildMenus() {
    using C = Command;
    // A placeholder has no command and no connection, and it is not entered in m_actions, so the
    // state table cannot switch it on. While disabled, its shortcut does not fire either. The
    // action is returned for callers that need to keep it.
    auto disabledItem = [](QMenu* menu, const QString& caption, const QKeySequence& key = {}) {
        QAction* a = menu->addAction(caption);
        a->setShortcut(key);
        a->setEnabled(false);
        return a;
    };

    m_mnuFile = new QMenu(QStringLiteral("&File"), this);
    addCommand(m_mnuFile, C::NewProject, {});
    addCommand(m_mnuFile, C::OpenProject, {});
    addCommand(m_mnuFile, C::CloseProject, {});
    addCommand(m_mnuFile, C::NewObject, {});
    disabledItem(m_mnuFile, QStringLiteral("C&lose"));
    m_mnuFile->addSeparator();
    addCommand(m_mnuFile, C::CreateDatabase, {});
    addCommand(m_mnuFile, C::RunScriptFile, {});
    m_mnuFile->addSeparator();
    m_actOpenFromFile = disabledItem(m_mnuFile, QStringLiteral("Open From F&ile..."));
    m_actSaveToFile = disabledItem(m_mnuFile, QStringLiteral("Save &To File..."));
    m_mnuFile->addSeparator();
    addCommand(m_mnuFile, C::Connect, {});
    addCommand(m_mnuFile, C::Disconnect, {});
    m_mnuFile->addSeparator();
    addCommand(m_mnuFile, C::PrintSetup, {});
    m_actPrint = disabledItem(m_mnuFile, QStringLiteral("&Print"));
    m_actPrintPreview = disabledItem(m_mnuFile, QStringLiteral("Print Pre&view"));
    m_mnuFile->addSeparator();
    addCommand(m_mnuFile, C::Exit, {});
    connect(m_mnuFile, &QMenu::aboutToShow, this, &TfrmTarnwellMain::File1Click);

    // Stand-ins for the active editor window's Edit menu.
    m_mnuEdit = new QMenu(QStringLiteral("&Edit"), this);
    disabledItem(m_mnuEdit, QStringLiteral("Undo"));
    m_mnuEdit->addSeparator();
    disabledItem(m_mnuEdit, QStringLiteral("Cut"), QKeySequence(Qt::CTRL | Qt::Key_X));
    disabledItem(m_mnuEdit, QStringLiteral("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    disabledItem(m_mnuEdit, QStringLiteral("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
    disabledItem(m_mnuEdit, QStringLiteral("Select All"));
    m_mnuEdit->addSeparator();
    disabledItem(m_mnuEdit, QStringLiteral("Find"), QKeySequence(Qt::CTRL | Qt::Key_F3));
    disabledItem(m_mnuEdit, QStringLiteral("Find Next"), QKeySequence(Qt::Key_F3));
    disabledItem(m_mnuEdit, QStringLiteral("Replace"));

    m_mnuView = new QMenu(QStringLiteral("&View"), this);
    addCommand(m_mnuView, C::DatabaseManager, {});
    addCommand(m_mnuView, C::ProjectOptions, {});
    m_mnuView->addSeparator();
    addCommand(m_mnuView, C::NextWindow, {});

    m_mnuTools = new QMenu(QStringLiteral("&Tools"), this);
    addCommand(m_mnuTools, C::SqlEditor, {});
    addCommand(m_mnuTools, C::MetadataExtract, {});
    m_mnuTools->addSeparator();
    addCommand(m_mnuTools, C::SearchMetadata, {});
    m_mnuTools->addSeparator();
    // Hidden but still registered, so commandAction() finds it and the command can be run from
    // elsewhere.
    addCommand(m_mnuTools, C::SyntaxHelp, {})->setVisible(false);
    addCommand(m_mnuTools, C::CodeSnippets, {});
    m_mnuTools->addSeparator();
    // Qt flips a checkable item's mark before it emits triggered, so by the time runCommand() runs
    // the mark no longer tells the old state. That is why m_traceChecked exists.
    addCommand(m_mnuTools, C::SqlTrace, {})->setCheckable(true);
    m_mnuTools->addSeparator();
    addCommand(m_mnuTools, C::Options, {});

    m_mnuScript = new QMenu(QStringLiteral("&Script"), this);
    addCommand(m_mnuScript, C::RecordNewScript, {});
    addCommand(m_mnuScript, C::AppendToScript, {});
    m_mnuScript->addSeparator();
    addCommand(m_mnuScript, C::RecordScript, {});
    addCommand(m_mnuScript, C::StopScript, {});
    connect(m_mnuScript, &QMenu::aboutToShow, this, &TfrmTarnwellMain::Script1Click);

    m_mnuWindow = new QMenu(QStringLiteral("&Window"), this);
    // This item and the separator after it take positions 0 and 1. renumberWindowMenu() counts
    // window items from position 2, so another fixed entry here needs a change there.
    addCommand(m_mnuWindow, C::WindowList, {});
    m_mnuWindow->addSeparator();
    connect(m_mnuWindow, &QMenu::aboutToShow, this, &TfrmTarnwellMain::renumberWindowMenu);

    m_mnuHelp = new QMenu(QStringLiteral("&Help"), this);
    addCommand(m_mnuHelp, C::HelpTopics, {});
    QAction* tutorial = addCommand(m_mnuHelp, C::Tutorial, {});
    tutorial->setCheckable(true);
    tutorial->setVisible(false);
    m_mnuHelp->addSeparator();
    addCommand(m_mnuHelp, C::About, {});
    connect(m_mnuHelp, &QMenu::aboutToShow, this, &TfrmTarnwellMain::Help1Click);

    // Shortcuts of the strip's own items work while the strip is active even
    // when another window's menus are merged into the bar.
    for (QAction* a : m_actions)
        addAction(a);

    // Fills the bar for the first time, with the strip's own File, Edit and View.
    mergeMenusOf(nullptr);
}

// Lays out the central row, with the project panel on the left and the toolbar taking the
// remaining width, then the status bar. Both sets of buttons come from tables whose row order is
// the order on screen.
void TfrmTarnwellMain::buildButtons() {
    using C = Command;
    auto* client = new QWidget(this);
    auto* row = new QHBoxLayout(client);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto* projectPanel = new QWidget(client);
    // Five buttons of 69 pixels make 345, and the side margins of 2 each bring that to 349. In
    // height, 50 plus margins of 1 above and below gives the row's 52. Another button or a wider
    // one needs a new panel width.
    projectPanel->setFixedSize(349, kButtonRowHeight);
    auto* projectRow = new QHBoxLayout(projectPanel);
    projectRow->setContentsMargins(2, 1, 2, 1);
    projectRow->setSpacing(0);
    struct ProjectButton {
        C command;
        const char* caption;
        const char* hint;
        Glyph glyph;
        const char* name;
    };
    const ProjectButton project[] = {
        {C::NewProject, "New Project", "Create New Project...", Glyph::NewProject,
         "tlbrMainNewProject"},
        {C::OpenProject, "Open Project", "Open Existing Project...", Glyph::OpenProject,
         "tlbrMainOpenProject"},
        {C::CloseProject, "Close Project", "Close Project", Glyph::CloseProject,
         "tlbrMainCloseProject"},
        {C::Connect, "Connect", "Connect", Glyph::Connect, "tlbrMainConnect"},
        {C::Disconnect, "Disconnect", "Disconnect", Glyph::Disconnect, "tlbrMainDisconnect"},
    };
    // A narrow face so the captions fit the 69-pixel buttons.
    QFont captionFont(QStringLiteral("Tahoma"));
    captionFont.setPixelSize(11);
    captionFont.setStretch(QFont::SemiCondensed);
    for (const ProjectButton& b : project) {
        QToolButton* button =
            addButton(projectPanel, b.command, QLatin1String(b.caption), QLatin1String(b.hint),
                      glyphIcon(b.glyph), QLatin1String(b.name));
        button->setFont(captionFont);
        button->setIconSize(QSize(24, 24));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setFixedSize(69, 50);
        projectRow->addWidget(button);
    }
    projectRow->addStretch(1);
    row->addWidget(projectPanel);

    auto* toolbar = new QToolBar(client);
    toolbar->setObjectName(QStringLiteral("tlbrSecondary"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setIconSize(QSize(20, 20));
    struct ToolButton {
        C command;
        const char* hint;
        Glyph glyph;
        const char* name;
        bool separatorBefore;
    };
    const ToolButton tools[] = {
        {C::DatabaseManager, "View Database Manager...", Glyph::DatabaseManager,
         "tlbrSecViewDBManager", false},
        {C::SqlEditor, "SQL Editor...", Glyph::SqlEditor, "tlbrSecSQLEditor", false},
        {C::RecordNewScript, "Record New Script File...", Glyph::RecordScript,
         "tlbrSecRecordNewScript", true},
        {C::AppendToScript, "Append To Existing Script File...", Glyph::AppendScript,
         "tlbrSecAppendToExistingScript", false},
        {C::SearchMetadata, "Metadata Code Search", Glyph::MetaSearch, "tlbrSecMetaSearch", true},
        {C::CodeSnippets, "Code Snippets", Glyph::CodeSnippets, "tlbrSecCodeSnippets", false},
        {C::SqlTrace, "SQL Trace", Glyph::SqlTrace, "tlbrSecSQLTrace", true},
    };
    for (const ToolButton& t : tools) {
        // The flag puts the gap in front of its own button, which splits this table into groups of
        // two, two, two and one.
        if (t.separatorBefore)
            toolbar->addSeparator();
        QToolButton* button = addButton(toolbar, t.command, {}, QLatin1String(t.hint),
                                        glyphIcon(t.glyph), QLatin1String(t.name));
        button->setAutoRaise(true);
        button->setFixedSize(25, 25);
        toolbar->addWidget(button);
    }
    row->addWidget(toolbar, 1, Qt::AlignTop);
    client->setFixedHeight(kButtonRowHeight);
    setCentralWidget(client);

    m_statusLabel = new QLabel(this);
    m_statusLabel->setObjectName(QStringLiteral("stsMainPanel0"));
    m_statusLabel->setFrameShape(QFrame::StyledPanel);
    m_statusLabel->setFrameShadow(QFrame::Sunken);
    m_statusLabel->setContentsMargins(4, 0, 4, 0);
    statusBar()->addWidget(m_statusLabel, 1);
    statusBar()->setSizeGripEnabled(false);
    // Fixed so that the status bar takes just its share of the client height; a style with a
    // taller bar would otherwise break the height rule.
    statusBar()->setFixedHeight(kStatusHeight);
}

// ---- operations for other windows -------------------------------------------

void TfrmTarnwellMain::SetStatusText(const QString& text) {
    m_statusLabel->setText(text);
    statusBar()->repaint();
}

void TfrmTarnwellMain::SetIdleStatus() {
    SetStatusText(QStringLiteral("Idle"));
}

QString TfrmTarnwellMain::statusText() const {
    return m_statusLabel->text();
}

void TfrmTarnwellMain::SetTutorialText(const QString& text) {
    // The pointer is null until the constructor has created the tutorial window, so an earlier
    // call is ignored.
    if (m_tutorial)
        m_tutorial->setText(text);
}

void TfrmTarnwellMain::ShowDatabaseExplorer() {
    showSingleInstance(WindowKind::DatabaseExplorer);
}
void TfrmTarnwellMain::ShowSyntaxHelp() {
    showSingleInstance(WindowKind::SyntaxHelp);
}
void TfrmTarnwellMain::ShowCodeSnippets() {
    showSingleInstance(WindowKind::CodeSnippets);
}

// Passes a change on to the database's catalogue events: action 0 reports a created object, 1 a
// dropped one, and other values are ignored. Without a database there is nobody to tell and the
// call does nothing.
void TfrmTarnwellMain::NotifyExplorer(const QString& name, ObjectKind kind, int action) {
    IBDatabase* db = workspace().database;
    if (!db)
        return;
    if (action == 0)
        db->catalogueEvents().created(kind, name);
    else if (action == 1)
        db->catalogueEvents().dropped(kind, name);
}
// Forwards to the free function whose name differs only in the case of its first letter. The same
// holds for the three methods after it, so a change of case in a call would turn it into endless
// recursion.
void TfrmTarnwellMain::CloseDroppedObjectEditor(const QString& name, ObjectKind kind) {
    closeDroppedObjectEditor(name, kind);
}
void TfrmTarnwellMain::RefreshCodeSnippets() {
    refreshCodeSnippets();
}
bool TfrmTarnwellMain::IsScriptEditorOpen() const {
    return isScriptEditorOpen();
}
bool TfrmTarnwellMain::IsScriptRecording() const {
    return isScriptRecording();
}

// ---- states -----------------------------------------------------------------

void TfrmTarnwellMain::applyState(StripState state) {
    m_state = state;
    // The enum value is the column index in the table: NoProject reads column 0, ProjectOpen 1 and
    // Connected 2. Reordering StripState would silently pick the wrong column.
    const int column = int(state);
    for (const StateRow& row : stateTable()) {
        const bool on = row.enabled[column];
        // A row aimed at Button skips the menu item, one aimed at Item skips the button, and any
        // other target sets both. Commands without that menu item or button are passed over by the
        // null checks.
        if (row.target != StateTarget::Button)
            if (QAction* a = commandAction(row.command))
                a->setEnabled(on);
        if (row.target != StateTarget::Item)
            if (QAction* b = m_buttonActions.value(int(row.command)))
                b->setEnabled(on);
    }
    // Stand-ins for editor windows' items stay off in every state.
    for (QAction* a : {m_actOpenFromFile, m_actSaveToFile, m_actPrint, m_actPrintPreview})
        a->setEnabled(false);
    // Script1Click() reads this flag, so the connected state should be changed through this method
    // to keep the menus and the workspace in step.
    workspace().connected = state == StripState::Connected;
}

void TfrmTarnwellMain::setProjectCaption(const QString& projectName) {
    setWindowTitle(projectName.isEmpty() ? QStringLiteral("Tarnwell")
                                         : QStringLiteral("Tarnwell - ") + projectName);
}

// Null for a command without a menu item. Callers here use the SqlTrace, Tutorial and script items
// without a check, so buildMenus() must keep creating those.
QAction* TfrmTarnwellMain::commandAction(Command command) const {
    return m_actions.value(int(command));
}

QWidget* TfrmTarnwellMain::commandButton(Command command) const {
    return m_buttons.value(int(command));
}

// m_traceChecked is the real state and the menu item only shows it; setting both here keeps
// SQLTrace1Click() from acting on a stale value.
void TfrmTarnwellMain::setSqlTraceChecked(bool checked) {
    commandAction(Command::SqlTrace)->setChecked(checked);
    m_traceChecked = checked;
}

// ---- commands ---------------------------------------------------------------

void TfrmTarnwellMain::runCommand(Command command, QWidget* sender) {
    // Keep check marks under the strip's control whatever the click did.
    commandAction(Command::SqlTrace)->setChecked(m_traceChecked);
    commandAction(Command::Tutorial)->setChecked(settings().Tutorial);
    if (!sender)
        sender = this;
    // Plugged-in handlers come first, so one registered for a command handled below replaces the
    // strip's behaviour. The switch runs only if none took it.
    if (runCommandHandler(command, sender))
        return;
    switch (command) {
    case Command::Exit:
        Exit1Click();
        break;
    case Command::DatabaseManager:
        ShowDatabaseExplorer();
        break;
    case Command::NextWindow:
        NextWindow1Click(sender);
        break;
    case Command::SqlEditor:
        if (TarnwellWindow* w = createWindow(WindowKind::SqlEditor))
            w->show();
        break;
    case Command::SyntaxHelp:
        ShowSyntaxHelp();
        break;
    case Command::CodeSnippets:
        ShowCodeSnippets();
        break;
    case Command::SqlTrace:
        SQLTrace1Click();
        break;
    case Command::WindowList:
        showWindowList();
        break;
    case Command::HelpTopics:
        showHelpContents();
        break;
    case Command::Tutorial:
        Tutorial1Click();
        break;
    case Command::About:
        About1Click();
        break;
    default:
        break; // plugged in by the subsystem that owns it
    }
}

// No is the default button, so pressing Enter keeps the program running. The question belongs to
// this command alone: closing the window by other means goes straight to closeEvent() without
// asking.
void TfrmTarnwellMain::Exit1Click() {
    if (QMessageBox::question(this, QStringLiteral("Confirm"),
                              QStringLiteral("Are you sure you wish to quit Tarnwell?"),
                              QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) == QMessageBox::Yes)
        close();
}

void TfrmTarnwellMain::NextWindow1Click(QWidget* sender) {
    activateNextWindow(sender);
}

void TfrmTarnwellMain::File1Click() {
    for (QAction* a : {m_actOpenFromFile, m_actSaveToFile, m_actPrint, m_actPrintPreview})
        a->setEnabled(false);
}

// Refreshes the script items each time the menu opens, as recording can start or stop without a
// state change. While connected with an open editor that is recording, Record is off and Stop is
// on; once recording ends they swap. When not connected all four are off, and the editor is not
// asked.
void TfrmTarnwellMain::Script1Click() {
    const bool connected = workspace().connected;
    const bool open = connected && IsScriptEditorOpen();
    const bool recording = connected && IsScriptRecording();
    commandAction(Command::RecordNewScript)->setEnabled(connected);
    commandAction(Command::AppendToScript)->setEnabled(connected);
    commandAction(Command::RecordScript)->setEnabled(open && !recording);
    commandAction(Command::StopScript)->setEnabled(recording);
}

void TfrmTarnwellMain::Help1Click() {
    commandAction(Command::Tutorial)->setChecked(settings().Tutorial);
}

// Decides by the setting and not by the check mark, which runCommand() has already reset. The new
// value goes to the window, the settings in memory, the stored settings and the mark, so the
// choice survives a restart.
void TfrmTarnwellMain::Tutorial1Click() {
    Settings& v = settings();
    if (v.Tutorial) {
        m_tutorial->hide();
        v.Tutorial = false;
    } else {
        m_tutorial->show();
        v.Tutorial = true;
    }
    auto s = openSettingsRoot();
    s->beginGroup(kSettingsGroup);
    writeBool(*s, QStringLiteral("Tutorial"), v.Tutorial);
    commandAction(Command::Tutorial)->setChecked(v.Tutorial);
}

void TfrmTarnwellMain::About1Click() {
    TfrmAboutBox box(this);
    box.exec();
}

// Works as a toggle on m_traceChecked. Switching off closes each trace window; switching on reuses
// the first open one and creates a window only if there is none.
void TfrmTarnwellMain::SQLTrace1Click() {
    if (m_traceChecked) {
        // Cleared before the windows close, so the state is already off when their closing reports
        // back to the strip.
        setSqlTraceChecked(false);
        for (TarnwellWindow* w : TarnwellWindow::openWindows(WindowKind::SqlTrace)) {
            // Monitoring stops before the window is asked to close.
            w->setMonitorActive(false);
            w->close();
        }
        return;
    }
    setSqlTraceChecked(true);
    const auto open = TarnwellWindow::openWindows(WindowKind::SqlTrace);
    if (!open.isEmpty()) {
        open.first()->setMonitorActive(true);
        open.first()->bringToFront();
    } else if (TarnwellWindow* w = createWindow(WindowKind::SqlTrace)) {
        w->setMonitorActive(true);
        w->show();
    }
}

// ---- windows ------------------------------------------------------------------

void TfrmTarnwellMain::onWindowRegistered(TarnwellWindow* window) {
    // Appended after the fixed entries, so windows are listed in the order they registered. The
    // number in the text is set the next time the menu opens.
    m_mnuWindow->addAction(window->windowMenuItem());
}

// Numbers the window items from 1 by position, replacing everything up to the first blank. At
// position 2, "&3 SQL Editor" becomes "&1 SQL Editor", which closes the gap left by windows that
// have gone. A text without a blank keeps only its number, and the rest is limited to 200
// characters.
void TfrmTarnwellMain::renumberWindowMenu() {
    const QList<QAction*> items = m_mnuWindow->actions();
    if (items.size() <= 2)
        return;
    for (qsizetype p = 2; p < items.size(); ++p) {
        const QString old = items[p]->text();
        const qsizetype blank = old.indexOf(QLatin1Char(' '));
        const QString rest = blank < 0 ? QString() : old.mid(blank + 1, 200);
        items[p]->setText(QStringLiteral("&%1 ").arg(p - 1) + rest);
    }
}

// Rebuilds the whole bar, since menus must stand in a fixed order. Clearing it only takes the
// menus off; the strip's own stay alive and can be added again. A window that offers no menus is
// treated like null for the bar, though mergedWindow() still returns it.
void TfrmTarnwellMain::mergeMenusOf(TarnwellWindow* window) {
    m_merged = window;
    QMenuBar* bar = menuBar();
    bar->clear();
    const QList<QMenu*> theirs = window ? window->mergedMenus() : QList<QMenu*>();
    if (theirs.isEmpty()) {
        bar->addMenu(m_mnuFile);
        bar->addMenu(m_mnuEdit);
        bar->addMenu(m_mnuView);
    } else {
        for (QMenu* m : theirs)
            bar->addMenu(m);
    }
    for (QMenu* m : {m_mnuTools, m_mnuScript, m_mnuWindow, m_mnuHelp})
        bar->addMenu(m);
}

// The dialog hands back a caption, not a window, so the match is by title and the first window
// with that title is brought forward. If none has it any more, nothing happens.
void TfrmTarnwellMain::showWindowList() {
    TfrmWindowList dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString caption = dialog.selectedCaption();
    for (TarnwellWindow* w : TarnwellWindow::openWindows()) {
        if (w->windowTitle() == caption) {
            w->bringToFront();
            return;
        }
    }
}

// ---- size and life ------------------------------------------------------------

void TfrmTarnwellMain::applyHeightRule() {
    // The bar may wrap onto more lines when the strip is narrow, so its height is asked for the
    // current width. Before the strip is shown the bar counts as not visible, but its height is
    // still needed.
    const int barHeight =
        menuBar()->isVisible() || !isVisible() ? menuBar()->heightForWidth(qMax(width(), 100)) : 0;
    // The size hint is a lower limit, which keeps room for one line of menus even when the bar
    // reports less.
    const int wanted = qMax(barHeight, menuBar()->sizeHint().height()) + kClientHeight;
    const int screenWidth = screen() ? screen()->availableGeometry().width() : QWIDGETSIZE_MAX;
    setMinimumSize(100, wanted);
    setMaximumSize(screenWidth, wanted);
}

void TfrmTarnwellMain::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // Zero when the area below the menu bar is 79 high. With a strip of 111 and a bar of 22 it is
    // 79 - 89 = -10.
    m_heightOffset = kClientHeight - (height() - menuBar()->height());
    // Repeated after each resize because a new width can change how many lines the menu bar needs.
    applyHeightRule();
}

void TfrmTarnwellMain::placeAsStrip() {
    const QRect area = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    // Must come first: the minimum height read below is the value this call sets. With a minimum
    // of 101 and frame margins of 30 and 8, the outer height is 139.
    applyHeightRule();
    const QMargins frame = frameMarginsOf(this);
    placeByFrame(this, QRect(area.left(), area.top(), area.width(),
                             minimumHeight() + frame.top() + frame.bottom()));
}

void TfrmTarnwellMain::showTipOfTheDayIfWanted() {
    if (!settings().ShowTips)
        return;
    TfrmTipOfTheDay tips(this);
    tips.exec();
}

bool TfrmTarnwellMain::event(QEvent* e) {
    return QMainWindow::event(e);
}

// Shuts down in order: project, remaining windows, caches, tutorial window. The strip's own close
// follows last.
void TfrmTarnwellMain::closeEvent(QCloseEvent* e) {
    // The flag is set before any window is closed, so a second close event, even one arriving
    // during the shutdown, skips straight to the base class.
    if (!m_closing) {
        m_closing = true;
        // The plugged-in close command gets the first chance to end the project; only when no
        // handler takes it are the connection windows closed directly.
        if (!runCommandHandler(Command::CloseProject, this))
            closeConnectionWindows();
        // Whatever is left (trace windows) ends with the program.
        for (TarnwellWindow* w : TarnwellWindow::openWindows())
            w->close();
        workspace().caches.clear();
        if (m_tutorial)
            m_tutorial->close();
    }
    QMainWindow::closeEvent(e);
}

} // namespace tarnwell
