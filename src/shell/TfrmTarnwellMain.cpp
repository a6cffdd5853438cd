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

TfrmTarnwellMain* theStrip = nullptr;

constexpr int kClientHeight = 79;
constexpr int kButtonRowHeight = 52;
constexpr int kStatusHeight = 27;

} // namespace

TfrmTarnwellMain* mainWindow() {
    return theStrip;
}

TfrmTarnwellMain::TfrmTarnwellMain(QWidget* parent) : QMainWindow(parent) {
    theStrip = this;
    setWindowIcon(QIcon(programPicture(32)));

    buildMenus();
    buildButtons();

    tutorial_ = new TfrmTutorial(this);
    // Before loadSettings(): it loads the SQL highlighter's styles.
    highlighters_ = new Highlighters(this);
    installProgramFonts();

    setWindowTitle(QStringLiteral("Tarnwell"));
    SetIdleStatus();
    installHelpKey(this, 0);

    Workspace& ws = workspace();
    ws.caches.clear();
    ws.keywords = sqlKeywords();
    ws.characterSets = characterSetNames();

    SetTutorialText(QStringLiteral("Welcome to Tarnwell!\r\n\r\nTo get started with Tarnwell, "
                                   "Click the New project button to create a project."));
    loadSettings();
    applyState(StripState::NoProject);
    applyHeightRule();
    installDialogCentring(this);
}

TfrmTarnwellMain::~TfrmTarnwellMain() {
    if (theStrip == this)
        theStrip = nullptr;
    workspace().caches.clear();
}

// ---- building -------------------------------------------------------------

QAction* TfrmTarnwellMain::addCommand(QMenu* menu, Command command, const QString& caption,
                                      const QKeySequence& shortcut) {
    QAction* action = menu->addAction(caption.isEmpty() ? commandCaption(command) : caption);
    action->setShortcut(shortcut.isEmpty() ? commandShortcut(command) : shortcut);
    connect(action, &QAction::triggered, this, [this, command] { runCommand(command, this); });
    actions_.insert(int(command), action);
    bindAvailability(action, [command] { return commandAvailable(command); });
    return action;
}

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
    button->setDefaultAction(action);
    bindAvailability(action, [command] { return commandAvailable(command); });
    buttons_.insert(int(command), button);
    buttonActions_.insert(int(command), action);
    return button;
}

void TfrmTarnwellMain::buildMenus() {
    using C = Command;
    auto disabledItem = [](QMenu* menu, const QString& caption, const QKeySequence& key = {}) {
        QAction* a = menu->addAction(caption);
        a->setShortcut(key);
        a->setEnabled(false);
        return a;
    };

    mnuFile_ = new QMenu(QStringLiteral("&File"), this);
    addCommand(mnuFile_, C::NewProject, {});
    addCommand(mnuFile_, C::OpenProject, {});
    addCommand(mnuFile_, C::CloseProject, {});
    addCommand(mnuFile_, C::NewObject, {});
    disabledItem(mnuFile_, QStringLiteral("C&lose"));
    mnuFile_->addSeparator();
    addCommand(mnuFile_, C::CreateDatabase, {});
    addCommand(mnuFile_, C::RunScriptFile, {});
    mnuFile_->addSeparator();
    actOpenFromFile_ = disabledItem(mnuFile_, QStringLiteral("Open From F&ile..."));
    actSaveToFile_ = disabledItem(mnuFile_, QStringLiteral("Save &To File..."));
    mnuFile_->addSeparator();
    addCommand(mnuFile_, C::Connect, {});
    addCommand(mnuFile_, C::Disconnect, {});
    mnuFile_->addSeparator();
    addCommand(mnuFile_, C::PrintSetup, {});
    actPrint_ = disabledItem(mnuFile_, QStringLiteral("&Print"));
    actPrintPreview_ = disabledItem(mnuFile_, QStringLiteral("Print Pre&view"));
    mnuFile_->addSeparator();
    addCommand(mnuFile_, C::Exit, {});
    connect(mnuFile_, &QMenu::aboutToShow, this, &TfrmTarnwellMain::File1Click);

    // Stand-ins for the active editor window's Edit menu.
    mnuEdit_ = new QMenu(QStringLiteral("&Edit"), this);
    disabledItem(mnuEdit_, QStringLiteral("Undo"));
    mnuEdit_->addSeparator();
    disabledItem(mnuEdit_, QStringLiteral("Cut"), QKeySequence(Qt::CTRL | Qt::Key_X));
    disabledItem(mnuEdit_, QStringLiteral("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    disabledItem(mnuEdit_, QStringLiteral("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
    disabledItem(mnuEdit_, QStringLiteral("Select All"));
    mnuEdit_->addSeparator();
    disabledItem(mnuEdit_, QStringLiteral("Find"), QKeySequence(Qt::CTRL | Qt::Key_F3));
    disabledItem(mnuEdit_, QStringLiteral("Find Next"), QKeySequence(Qt::Key_F3));
    disabledItem(mnuEdit_, QStringLiteral("Replace"));

    mnuView_ = new QMenu(QStringLiteral("&View"), this);
    addCommand(mnuView_, C::DatabaseManager, {});
    addCommand(mnuView_, C::ProjectOptions, {});
    mnuView_->addSeparator();
    addCommand(mnuView_, C::NextWindow, {});

    mnuTools_ = new QMenu(QStringLiteral("&Tools"), this);
    addCommand(mnuTools_, C::SqlEditor, {});
    addCommand(mnuTools_, C::MetadataExtract, {});
    mnuTools_->addSeparator();
    addCommand(mnuTools_, C::SearchMetadata, {});
    mnuTools_->addSeparator();
    addCommand(mnuTools_, C::SyntaxHelp, {})->setVisible(false);
    addCommand(mnuTools_, C::CodeSnippets, {});
    mnuTools_->addSeparator();
    addCommand(mnuTools_, C::SqlTrace, {})->setCheckable(true);
    mnuTools_->addSeparator();
    addCommand(mnuTools_, C::Options, {});

    mnuScript_ = new QMenu(QStringLiteral("&Script"), this);
    addCommand(mnuScript_, C::RecordNewScript, {});
    addCommand(mnuScript_, C::AppendToScript, {});
    mnuScript_->addSeparator();
    addCommand(mnuScript_, C::RecordScript, {});
    addCommand(mnuScript_, C::StopScript, {});
    connect(mnuScript_, &QMenu::aboutToShow, this, &TfrmTarnwellMain::Script1Click);

    mnuWindow_ = new QMenu(QStringLiteral("&Window"), this);
    addCommand(mnuWindow_, C::WindowList, {});
    mnuWindow_->addSeparator();
    connect(mnuWindow_, &QMenu::aboutToShow, this, &TfrmTarnwellMain::renumberWindowMenu);

    mnuHelp_ = new QMenu(QStringLiteral("&Help"), this);
    addCommand(mnuHelp_, C::HelpTopics, {});
    QAction* tutorial = addCommand(mnuHelp_, C::Tutorial, {});
    tutorial->setCheckable(true);
    tutorial->setVisible(false);
    mnuHelp_->addSeparator();
    addCommand(mnuHelp_, C::About, {});
    connect(mnuHelp_, &QMenu::aboutToShow, this, &TfrmTarnwellMain::Help1Click);

    // Shortcuts of the strip's own items work while the strip is active even
    // when another window's menus are merged into the bar.
    for (QAction* a : actions_)
        addAction(a);

    mergeMenusOf(nullptr);
}

void TfrmTarnwellMain::buildButtons() {
    using C = Command;
    auto* client = new QWidget(this);
    auto* row = new QHBoxLayout(client);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto* projectPanel = new QWidget(client);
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

    statusLabel_ = new QLabel(this);
    statusLabel_->setObjectName(QStringLiteral("stsMainPanel0"));
    statusLabel_->setFrameShape(QFrame::StyledPanel);
    statusLabel_->setFrameShadow(QFrame::Sunken);
    statusLabel_->setContentsMargins(4, 0, 4, 0);
    statusBar()->addWidget(statusLabel_, 1);
    statusBar()->setSizeGripEnabled(false);
    statusBar()->setFixedHeight(kStatusHeight);
}

// ---- operations for other windows -------------------------------------------

void TfrmTarnwellMain::SetStatusText(const QString& text) {
    statusLabel_->setText(text);
    statusBar()->repaint();
}

void TfrmTarnwellMain::SetIdleStatus() {
    SetStatusText(QStringLiteral("Idle"));
}

QString TfrmTarnwellMain::statusText() const {
    return statusLabel_->text();
}

void TfrmTarnwellMain::SetTutorialText(const QString& text) {
    if (tutorial_)
        tutorial_->setText(text);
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

void TfrmTarnwellMain::NotifyExplorer(const QString& name, ObjectKind kind, int action) {
    IBDatabase* db = workspace().database;
    if (!db)
        return;
    if (action == 0)
        db->catalogueEvents().created(kind, name);
    else if (action == 1)
        db->catalogueEvents().dropped(kind, name);
}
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
    state_ = state;
    const int column = int(state);
    for (const StateRow& row : stateTable()) {
        const bool on = row.enabled[column];
        if (row.target != StateTarget::Button)
            if (QAction* a = commandAction(row.command))
                a->setEnabled(on);
        if (row.target != StateTarget::Item)
            if (QAction* b = buttonActions_.value(int(row.command)))
                b->setEnabled(on);
    }
    // Stand-ins for editor windows' items stay off in every state.
    for (QAction* a : {actOpenFromFile_, actSaveToFile_, actPrint_, actPrintPreview_})
        a->setEnabled(false);
    workspace().connected = state == StripState::Connected;
}

void TfrmTarnwellMain::setProjectCaption(const QString& projectName) {
    setWindowTitle(projectName.isEmpty() ? QStringLiteral("Tarnwell")
                                         : QStringLiteral("Tarnwell - ") + projectName);
}

QAction* TfrmTarnwellMain::commandAction(Command command) const {
    return actions_.value(int(command));
}

QWidget* TfrmTarnwellMain::commandButton(Command command) const {
    return buttons_.value(int(command));
}

void TfrmTarnwellMain::setSqlTraceChecked(bool checked) {
    commandAction(Command::SqlTrace)->setChecked(checked);
    traceChecked_ = checked;
}

// ---- commands ---------------------------------------------------------------

void TfrmTarnwellMain::runCommand(Command command, QWidget* sender) {
    // Keep check marks under the strip's control whatever the click did.
    commandAction(Command::SqlTrace)->setChecked(traceChecked_);
    commandAction(Command::Tutorial)->setChecked(settings().Tutorial);
    if (!sender)
        sender = this;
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
    for (QAction* a : {actOpenFromFile_, actSaveToFile_, actPrint_, actPrintPreview_})
        a->setEnabled(false);
}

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

void TfrmTarnwellMain::Tutorial1Click() {
    Settings& v = settings();
    if (v.Tutorial) {
        tutorial_->hide();
        v.Tutorial = false;
    } else {
        tutorial_->show();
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

void TfrmTarnwellMain::SQLTrace1Click() {
    if (traceChecked_) {
        setSqlTraceChecked(false);
        for (TarnwellWindow* w : TarnwellWindow::openWindows(WindowKind::SqlTrace)) {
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
    mnuWindow_->addAction(window->windowMenuItem());
}

void TfrmTarnwellMain::renumberWindowMenu() {
    const QList<QAction*> items = mnuWindow_->actions();
    if (items.size() <= 2)
        return;
    for (qsizetype p = 2; p < items.size(); ++p) {
        const QString old = items[p]->text();
        const qsizetype blank = old.indexOf(QLatin1Char(' '));
        const QString rest = blank < 0 ? QString() : old.mid(blank + 1, 200);
        items[p]->setText(QStringLiteral("&%1 ").arg(p - 1) + rest);
    }
}

void TfrmTarnwellMain::mergeMenusOf(TarnwellWindow* window) {
    merged_ = window;
    QMenuBar* bar = menuBar();
    bar->clear();
    const QList<QMenu*> theirs = window ? window->mergedMenus() : QList<QMenu*>();
    if (theirs.isEmpty()) {
        bar->addMenu(mnuFile_);
        bar->addMenu(mnuEdit_);
        bar->addMenu(mnuView_);
    } else {
        for (QMenu* m : theirs)
            bar->addMenu(m);
    }
    for (QMenu* m : {mnuTools_, mnuScript_, mnuWindow_, mnuHelp_})
        bar->addMenu(m);
}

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
    const int barHeight =
        menuBar()->isVisible() || !isVisible() ? menuBar()->heightForWidth(qMax(width(), 100)) : 0;
    const int wanted = qMax(barHeight, menuBar()->sizeHint().height()) + kClientHeight;
    const int screenWidth = screen() ? screen()->availableGeometry().width() : QWIDGETSIZE_MAX;
    setMinimumSize(100, wanted);
    setMaximumSize(screenWidth, wanted);
}

void TfrmTarnwellMain::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    heightOffset_ = kClientHeight - (height() - menuBar()->height());
    applyHeightRule();
}

void TfrmTarnwellMain::placeAsStrip() {
    const QRect area = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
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

void TfrmTarnwellMain::closeEvent(QCloseEvent* e) {
    if (!closing_) {
        closing_ = true;
        if (!runCommandHandler(Command::CloseProject, this))
            closeConnectionWindows();
        // Whatever is left (trace windows) ends with the program.
        for (TarnwellWindow* w : TarnwellWindow::openWindows())
            w->close();
        workspace().caches.clear();
        if (tutorial_)
            tutorial_->close();
    }
    QMainWindow::closeEvent(e);
}

} // namespace tarnwell
