#pragma once

#include "core/WindowKinds.h"
#include "core/Workspace.h"

#include <QList>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>

class QAction;
class QMenu;

namespace tarnwell {

enum class Command;

// Base of every non-modal top-level window of the program other than the strip.
//
// - registers itself with the strip's window list and gets an item in the
//   Window menu ("&1 " + caption; the strip renumbers on opening), removed
//   when the window goes;
// - opens below the strip;
// - its menus of group 0 (File), 1 (Edit, View) and 3 (Object) replace the
//   strip's File, Edit and View menus while the window is active; their
//   actions are also added to the window itself so shortcuts work while it has
//   the focus;
// - F1 opens helpContext();
// - frees itself when closed (WA_DeleteOnClose).
//
// Works without a strip (unit tests of single windows): its menus then show in
// its own menu bar and nothing is registered.
class TarnwellWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit TarnwellWindow(WindowKind kind, QWidget* parent = nullptr);
    ~TarnwellWindow() override;

    WindowKind windowKind() const { return m_kind; }

    // Help context number of the window (F1).
    virtual int helpContext() const { return 0; }

    // Creates a top-level menu merged into the strip's bar under the given
    // group: 0 File, 1 Edit and View, 3 Object. Menus show in group order,
    // then in creation order. Actions added to the menu later are picked up.
    QMenu* addMergedMenu(int group, const QString& title);
    QList<QMenu*> mergedMenus() const; // in display order

    // Adds an action to menu that runs the strip's command with this window as
    // sender (File: New Project, Open Project, Close Project, New, Disconnect,
    // Exit, Print Setup; View: Database Manager, Project Options, Next Window).
    // Caption, shortcut and enabled state follow the strip's own item.
    QAction* addStripCommand(QMenu* menu, Command command);
    // The File menu's head: New Project, Open Project, Close Project, New...,
    // each followed by a separator where the strip has one.
    void addProjectCommands(QMenu* file);
    // The File menu's tail: Close (this window) and Exit; returns Close.
    QAction* addCloseCommands(QMenu* file);
    // The File menu of a window that shows one text: the project commands,
    // Open From File..., Save To File..., a Connect item when connectCaption
    // is given, Disconnect, Print Setup, Print, Print Preview, Close and Exit.
    // The window connects and enables the text's items.
    struct TextFileMenu {
        QMenu* menu = nullptr;
        QAction* openFromFile = nullptr;
        QAction* saveToFile = nullptr;
        QAction* connectItem = nullptr;
        QAction* print = nullptr;
        QAction* printPreview = nullptr;
        QAction* close = nullptr;
    };
    TextFileMenu addTextFileMenu(const QString& connectCaption = {});
    // View: Database Manager, Project Options, Next Window. followProject:
    // the first two are enabled only while a project is open (and, for the
    // manager, connected), checked each time the menu opens.
    void addWindowCommands(QMenu* view, bool followProject);

    // The item of the strip's Window menu. Its caption is "&1 " + the caption
    // set here (the window title until set). Null without a strip.
    QAction* windowMenuItem() const { return m_windowMenuItem; }
    void setWindowMenuCaption(const QString& caption);

    // Places the window by its frame, title bar included (see FramePlacement).
    // A window that places nothing itself opens below the strip; maximised,
    // every window takes the work area below the strip.
    void placeFrame(const QRect& frame);
    // The lower third of the screen, right of the strip's explorer column;
    // a title bar lower while another window already opened there.
    void placeInLowerThird();

    // Editor windows: top 2 pixels below the strip, left a quarter of the
    // screen width in, to the right edge, half the screen plus the strip's
    // height high (frames, title bars included). Does nothing without a strip.
    void placeAsEditor();

    // Restores a minimised window, otherwise brings it to front.
    void bringToFront();

    // Object editors: the edited object's name (compared upper-cased by
    // closeDroppedObjectEditor) and the dropped-object mark that makes the
    // editor close without asking about unsaved changes.
    virtual QString editedObjectName() const { return {}; }
    bool droppedObjectMark() const { return m_droppedMark; }
    void setDroppedObjectMark(bool on) { m_droppedMark = on; }
    // Closes the editor of a dropped object without asking. While a dialog of
    // this window still runs (the drop dialog it opened), it closes once that
    // dialog is gone: freeing the window under the dialog's own event loop
    // would free the dialog too.
    void closeAsDropped();

    // Whether the window may close now. A window holding unsaved work asks
    // the user (mayClose()); once it has allowed, closing it does not ask
    // again. Disconnect, Close/Open/New Project and Exit ask every window they
    // would close before doing anything, so Cancel stops the whole command.
    bool queryClose();
    // Asks each window in turn; false at the first that refuses (the ones
    // asked before it then ask again when next closed).
    static bool queryCloseAll(const QList<TarnwellWindow*>& windows);

    // Hooks the strip calls on windows of particular kinds; the defaults do
    // nothing.
    virtual void reloadCatalogue();                    // code snippets
    virtual bool isRecording() const { return false; } // script editor
    virtual void setMonitorActive(bool on);            // SQL trace

    // All open windows, most recently activated first.
    static QList<TarnwellWindow*> openWindows();
    static QList<TarnwellWindow*> openWindows(WindowKind kind);

Q_SIGNALS:
    void windowActivated(TarnwellWindow* window);

protected:
    // The window's own close question: true when it may close. Windows with
    // text or objects the user may not have saved ask with askSaveChanges()
    // and save on Yes. The default allows.
    virtual bool mayClose() { return true; }
    // "Save changes to " + name + "?" with Yes, No and Cancel.
    QMessageBox::StandardButton askSaveChanges(const QString& name);
    // Refuses to close when queryClose() says no.
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void adoptActions(QMenu* menu);
    void updateWindowMenuCaption();
    void updateMenuKeys();

    WindowKind m_kind;
    struct MergedMenu {
        int group;
        QMenu* menu;
    };
    QList<MergedMenu> m_menus;
    QPointer<QAction> m_windowMenuItem;
    QList<QAction*> m_menuKeys; // Alt+letter openers of the strip's bar menus
    QString m_menuCaption;
    bool m_captionSet = false;
    bool m_placed = false;
    bool m_droppedMark = false;
    bool m_closeAllowed = false;
};

} // namespace tarnwell
