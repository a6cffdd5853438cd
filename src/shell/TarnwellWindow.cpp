/*
 * Base behaviour of the program's windows: a shared list in activation order, menus lent to the
 * strip, placement on screen and the question before closing. Construction enters a window in the
 * list, and activation moves it to the front, merges its menus into the strip's bar and then
 * rebuilds the keys that open them. Closing runs through queryClose(), whose remembered answer
 * lets a command ask several windows first and close them afterwards without asking twice. Most
 * steps look the strip up afresh and have a path for when there is none.
 */
#include "shell/TarnwellWindow.h"
#include "shell/Availability.h"
#include "shell/Commands.h"
#include "shell/FramePlacement.h"
#include "shell/Help.h"
#include "shell/TfrmTarnwellMain.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace tarnwell {

namespace {

// Open windows, most recently activated first (the order Next Window and the
// window list walk).
QList<TarnwellWindow*>& registry() {
    // Holds plain pointers and owns nothing, so the destructor has to take each window out again.
    static QList<TarnwellWindow*> windows;
    return windows;
}

} // namespace

TarnwellWindow::TarnwellWindow(WindowKind kind, QWidget* parent)
    : QMainWindow(parent, Qt::Window), m_kind(kind) {
    setAttribute(Qt::WA_DeleteOnClose);
    // A new window goes last and moves to the front only when it is activated or brought forward.
    registry().append(this);

    auto* help = new QAction(this);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WindowShortcut);
    connect(help, &QAction::triggered, this, [this] { showHelpContext(helpContext()); });
    addAction(help);

    // This runs before any derived constructor body, so virtual functions called on the window
    // from here, helpContext() for instance, would give the base class answers.
    if (TfrmTarnwellMain* strip = mainWindow()) {
        m_windowMenuItem = new QAction(this);
        connect(m_windowMenuItem, &QAction::triggered, this, &TarnwellWindow::bringToFront);
        updateWindowMenuCaption();
        strip->onWindowRegistered(this);
    }
}

TarnwellWindow::~TarnwellWindow() {
    // Leaves the list first, so a lookup made while the strip drops the menus no longer finds this
    // window. The menus are children of the window and still exist at this point; QObject's
    // destructor frees them later.
    registry().removeAll(this);
    if (TfrmTarnwellMain* strip = mainWindow(); strip && strip->mergedWindow() == this)
        strip->mergeMenusOf(nullptr);
}

QMenu* TarnwellWindow::addMergedMenu(int group, const QString& title) {
    auto* menu = new QMenu(title, this);
    m_menus.append({group, menu});
    // Stable, so menus of one group stay in creation order: adding Edit (1), File (0) and View (1)
    // shows File, Edit, View.
    std::stable_sort(m_menus.begin(), m_menus.end(),
                     [](const MergedMenu& a, const MergedMenu& b) { return a.group < b.group; });
    // The menu is still empty here. Watching it from now on is what brings the actions added later
    // to the window.
    menu->installEventFilter(this);
    if (!mainWindow()) {
        // No strip to merge into: the window shows its menus itself.
        menuBar()->clear();
        // The bar is refilled from the start because a new menu of a low group may belong before
        // the ones already shown.
        for (QMenu* m : mergedMenus())
            menuBar()->addMenu(m);
    } else if (mainWindow()->mergedWindow() == this) {
        mainWindow()->mergeMenusOf(this);
    }
    return menu;
}

QList<QMenu*> TarnwellWindow::mergedMenus() const {
    QList<QMenu*> result;
    for (const MergedMenu& m : m_menus)
        result.append(m.menu);
    return result;
}

QAction* TarnwellWindow::addStripCommand(QMenu* menu, Command command) {
    auto* action = menu->addAction(commandCaption(command));
    action->setShortcut(commandShortcut(command));
    // The strip is looked up when the action fires, not when it is created, so the command falls
    // back to the plain handler if there is no strip by then.
    connect(action, &QAction::triggered, this, [this, command] {
        if (TfrmTarnwellMain* strip = mainWindow())
            strip->runCommand(command, this);
        else
            runCommandHandler(command, this);
    });
    if (TfrmTarnwellMain* strip = mainWindow()) {
        if (QAction* own = strip->commandAction(command)) {
            action->setEnabled(own->isEnabled());
            // With the action as context object, the connection ends when this menu item is
            // destroyed, even though the strip's own action lives on.
            connect(own, &QAction::changed, action,
                    [action, own] { action->setEnabled(own->isEnabled()); });
        }
    }
    bindAvailability(action, [command] { return commandAvailable(command); });
    return action;
}

void TarnwellWindow::closeAsDropped() {
    // Set before any close attempt, because queryClose() skips the save question only when it
    // finds this mark.
    setDroppedObjectMark(true);
    QWidget* modal = QApplication::activeModalWidget();
    bool ours = false; // isAncestorOf() stops at the dialog's own window
    // Follows QObject parents across window borders. Without a modal dialog the loop does not run,
    // and the window closes at once.
    for (QObject* o = modal; o && !ours; o = o->parent())
        ours = o == this;
    if (ours) {
        // Queued: by the time it runs the dialog's caller has finished with it.
        connect(modal, &QObject::destroyed, this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    close();
}

void TarnwellWindow::addProjectCommands(QMenu* file) {
    addStripCommand(file, Command::NewProject);
    addStripCommand(file, Command::OpenProject);
    addStripCommand(file, Command::CloseProject);
    file->addSeparator();
    addStripCommand(file, Command::NewObject);
    // The strip's own File menu is out of sight while any window is merged in,
    // and running a script needs the connection that such windows go with.
    addStripCommand(file, Command::RunScriptFile);
    file->addSeparator();
}

QAction* TarnwellWindow::addCloseCommands(QMenu* file) {
    QAction* close = file->addAction(QStringLiteral("C&lose"));
    connect(close, &QAction::triggered, this, &QWidget::close);
    addStripCommand(file, Command::Exit);
    return close;
}

TarnwellWindow::TextFileMenu TarnwellWindow::addTextFileMenu(const QString& connectCaption) {
    TextFileMenu file;
    file.menu = addMergedMenu(0, QStringLiteral("&File"));
    addProjectCommands(file.menu);
    file.openFromFile = file.menu->addAction(QStringLiteral("Open From F&ile..."));
    file.saveToFile = file.menu->addAction(QStringLiteral("Save &To File..."));
    file.menu->addSeparator();
    // Without a caption connectItem stays null, so callers that pass none must not use it.
    if (!connectCaption.isEmpty())
        file.connectItem = file.menu->addAction(connectCaption);
    addStripCommand(file.menu, Command::Disconnect);
    file.menu->addSeparator();
    addStripCommand(file.menu, Command::PrintSetup);
    file.print = file.menu->addAction(QStringLiteral("&Print"));
    file.printPreview = file.menu->addAction(QStringLiteral("Print Pre&view"));
    file.menu->addSeparator();
    file.close = addCloseCommands(file.menu);
    return file;
}

void TarnwellWindow::addWindowCommands(QMenu* view, bool followProject) {
    QAction* manager = addStripCommand(view, Command::DatabaseManager);
    QAction* options = addStripCommand(view, Command::ProjectOptions);
    addStripCommand(view, Command::NextWindow);
    if (!followProject)
        return;
    // Recomputed at each opening, over whatever state the strip's actions passed on. With a
    // project open but no connection, Project Options is on and Database Manager off; without a
    // strip both are off.
    connect(view, &QMenu::aboutToShow, this, [manager, options] {
        const TfrmTarnwellMain* strip = mainWindow();
        const bool projectOpen = strip && strip->state() != StripState::NoProject;
        options->setEnabled(projectOpen);
        manager->setEnabled(projectOpen && workspace().connected);
    });
}

void TarnwellWindow::setWindowMenuCaption(const QString& caption) {
    m_menuCaption = caption;
    // A flag of its own, since an empty caption that was set on purpose must not fall back to the
    // window title.
    m_captionSet = true;
    updateWindowMenuCaption();
}

void TarnwellWindow::updateWindowMenuCaption() {
    if (m_windowMenuItem)
        m_windowMenuItem->setText(QStringLiteral("&1 ") +
                                  (m_captionSet ? m_menuCaption : windowTitle()));
}

void TarnwellWindow::placeInLowerThird() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect full = screen->geometry();
    const QRect work = screen->availableGeometry();
    // On a 1920 x 1080 screen the top left corner is (484, 720): 1920 / 4 + 4 and 1080 / 3 * 2.
    QRect frame(QPoint(full.width() / 4 + 4, full.height() / 3 * 2), work.bottomRight());
    // A second window of this placement (script and trace) opens a title bar
    // lower, so neither hides the other.
    const int step = qMax(frameMarginsOf(this).top(), 24);
    // Each shift starts a new scan, as the next spot may be taken too. Only the top left corner
    // moves, so the frame shrinks: from a height of 320 with a step of 30, at most nine shifts
    // bring it to 50 and end the loop. The minimum step of 24 keeps the loop advancing when the
    // frame margins are still zero.
    for (bool taken = true; taken && frame.height() > 2 * step;) {
        taken = false;
        for (TarnwellWindow* w : openWindows())
            if (w != this && w->isVisible() && w->frameGeometry().topLeft() == frame.topLeft())
                taken = true;
        if (taken)
            frame.setTopLeft(frame.topLeft() + QPoint(step, step));
    }
    placeFrame(frame);
}

void TarnwellWindow::placeFrame(const QRect& frame) {
    // Keeps showEvent() from moving the window again.
    m_placed = true;
    placeByFrame(this, frame);
}

void TarnwellWindow::placeAsEditor() {
    QScreen* screen = QGuiApplication::primaryScreen();
    TfrmTarnwellMain* strip = mainWindow();
    if (!screen || !strip)
        return;
    const QRect full = screen->geometry();
    const QRect stripFrame = strip->frameGeometry();
    const int left = full.width() / 4 + 4;
    // QRect::bottom() is the last row inside the frame. A strip 100 pixels high at the top of a
    // 1920 x 1080 screen ends at row 99, so the editor starts at 101, 1436 wide and 640 high.
    placeFrame(QRect(left, stripFrame.bottom() + 2, full.width() - left,
                     full.height() / 2 + stripFrame.height()));
}

void TarnwellWindow::bringToFront() {
    // Counts as activated at once, so a repeated Next Window walks on even
    // before the window system has delivered the activation.
    registry().removeAll(this);
    registry().prepend(this);
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

bool TarnwellWindow::queryClose() {
    // A dropped object's editor has nothing left to save.
    if (!m_closeAllowed && !m_droppedMark)
        m_closeAllowed = mayClose();
    // The dropped mark is tested separately and not stored as a permission, so taking the mark off
    // brings the question back.
    return m_closeAllowed || m_droppedMark;
}

bool TarnwellWindow::queryCloseAll(const QList<TarnwellWindow*>& windows) {
    // Guarded pointers, because a question can run its own event loop, in which a window asked
    // earlier may be destroyed.
    QList<QPointer<TarnwellWindow>> asked;
    for (TarnwellWindow* w : windows) {
        asked.append(w);
        if (w->queryClose())
            continue;
        // Takes back permissions already given: if the first window agrees and the second refuses,
        // the first must ask again, since its text may change before the next close.
        for (const QPointer<TarnwellWindow>& earlier : asked)
            if (earlier)
                earlier->m_closeAllowed = false;
        return false;
    }
    return true;
}

QMessageBox::StandardButton TarnwellWindow::askSaveChanges(const QString& name) {
    // Comes first so the question appears over the window it is about, even if that was minimised.
    bringToFront();
    return QMessageBox::question(this, QStringLiteral("Confirm"),
                                 QStringLiteral("Save changes to ") + name + QLatin1Char('?'),
                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                 QMessageBox::Yes);
}

void TarnwellWindow::closeEvent(QCloseEvent* e) {
    if (!queryClose()) {
        // An ignored close leaves the window open, so WA_DeleteOnClose does not free it.
        e->ignore();
        return;
    }
    QMainWindow::closeEvent(e);
}

void TarnwellWindow::reloadCatalogue() {}
void TarnwellWindow::setMonitorActive(bool) {}

QList<TarnwellWindow*> TarnwellWindow::openWindows() {
    // Returns a copy, so a caller's loop is not disturbed when bringToFront() or a destructor
    // changes the list.
    return registry();
}

QList<TarnwellWindow*> TarnwellWindow::openWindows(WindowKind kind) {
    QList<TarnwellWindow*> result;
    for (TarnwellWindow* w : registry())
        if (w->windowKind() == kind)
            result.append(w);
    return result;
}

bool TarnwellWindow::event(QEvent* e) {
    switch (e->type()) {
    case QEvent::WindowActivate:
        registry().removeAll(this);
        registry().prepend(this);
        if (TfrmTarnwellMain* strip = mainWindow()) {
            // Must precede updateMenuKeys(), which reads its keys from the menus now in the
            // strip's bar.
            strip->mergeMenusOf(this);
            updateMenuKeys();
        }
        Q_EMIT windowActivated(this);
        break;
    case QEvent::WindowTitleChange:
        updateWindowMenuCaption();
        break;
    default:
        break;
    }
    return QMainWindow::event(e);
}

bool TarnwellWindow::eventFilter(QObject* watched, QEvent* e) {
    // Actions of merged menus also belong to the window so their shortcuts work
    // while it has the focus.
    if (e->type() == QEvent::ActionAdded) {
        QAction* action = static_cast<QActionEvent*>(e)->action();
        if (QMenu* sub = action->menu()) {
            sub->installEventFilter(this);
            // A submenu may have been filled before it was attached; the filter reports only later
            // additions, so the existing actions are collected here.
            adoptActions(sub);
        } else if (!action->isSeparator()) {
            addAction(action);
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

void TarnwellWindow::updateMenuKeys() {
    // The menus show in the strip's bar, whose access keys only work while the
    // strip itself is active: this window opens them with the same keys.
    qDeleteAll(m_menuKeys);
    m_menuKeys.clear();
    // Needs a strip; event() calls this only after checking for one.
    TfrmTarnwellMain* strip = mainWindow();
    for (QAction* barItem : strip->menuBar()->actions()) {
        // "&File" gives Alt+F. A title without a marked letter gives an empty key and gets no
        // opener.
        const QKeySequence key = QKeySequence::mnemonic(barItem->text());
        if (key.isEmpty() || !barItem->isVisible())
            continue;
        auto* opener = new QAction(this);
        opener->setShortcut(key);
        opener->setShortcutContext(Qt::WindowShortcut);
        // The bar's action may be deleted while this opener still exists, so the pointer is
        // guarded and tested when the key is pressed.
        QPointer<QAction> item = barItem;
        connect(opener, &QAction::triggered, this, [item] {
            if (TfrmTarnwellMain* s = mainWindow(); s && item)
                s->menuBar()->setActiveAction(item);
        });
        addAction(opener);
        m_menuKeys.append(opener);
    }
}

void TarnwellWindow::adoptActions(QMenu* menu) {
    for (QAction* action : menu->actions()) {
        if (QMenu* sub = action->menu()) {
            sub->installEventFilter(this);
            adoptActions(sub);
        } else if (!action->isSeparator()) {
            addAction(action);
        }
    }
}

void TarnwellWindow::showEvent(QShowEvent* e) {
    // Applies to the first show only, so a window the user has moved stays put when hidden and
    // shown again. The size is kept: with the area starting at row 120, a window at row 40 moves
    // down to 120.
    if (!m_placed) {
        m_placed = true;
        // Not placed by the window itself: at least below the strip.
        const QRect below = areaBelowStrip();
        if (mainWindow() && frameGeometry().top() < below.top())
            placeByFrame(
                this, QRect(QPoint(qMax(x(), below.left()), below.top()), frameGeometry().size()));
    }
    QMainWindow::showEvent(e);
}

void TarnwellWindow::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    // Maximised, a window leaves the strip in view above it.
    if (e->type() == QEvent::WindowStateChange && isMaximized() && mainWindow())
        placeByFrame(this, areaBelowStrip());
}

} // namespace tarnwell
