#pragma once

#include "core/PrintHooks.h"
#include "core/RecoveryRegistration.h"

#include "editors/CompileObjectDialog.h"
#include "editors/EditorMenuStates.h"
#include "shell/TarnwellWindow.h"

#include <QHash>
#include <QList>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QTabWidget;
class QTreeWidget;

namespace tarnwell {

struct Dependent;
class EditorDropTarget;
class EditorMenus;
class IBDatabase;
class TSyntaxMemoWithStuff;

// The frame of every object editor: one window bound to one catalogue object,
// with its pages, the merged File / Edit / View / Object menus, the three
// status panels, the documentation, dependencies and source pages, the
// compile and drop flows and the close rules. A kind derives, adds its pages
// in its constructor (definition page first), adds its own Object items and
// ends its constructor with finishOpening().
class ObjectEditor : public TarnwellWindow {
    Q_OBJECT
public:
    // name empty: a new object (NewObject set; shownName is what the caption
    // shows meanwhile).
    ObjectEditor(ObjectKind kind, const QString& name, QWidget* parent = nullptr,
                 const QString& shownName = {});
    ~ObjectEditor() override;

    // --- What every editor holds -------------------------------------------
    QString ObjectName;
    bool NewObject = false;
    bool DefinitionChanged = false;
    int ErrorLine = 0; // the source line last marked as an error position (any source page)
    // The dropped-object mark: set, the close query asks nothing.
    bool ForceCloseSet() const { return droppedObjectMark(); }
    // Forced close: sets the mark, then closes.
    void ForceClose();
    // File > Print / Print Preview: the active page's report section.
    virtual void printPage(bool preview);
    // Capture Code Snippet...: the editor's selection saved as a snippet.
    void captureSelection(TSyntaxMemoWithStuff* editor);
    QAction* WindowMenuItem() const { return windowMenuItem(); }

    ObjectKind objectKind() const { return m_kind; }
    IBDatabase* database() const;
    int helpContext() const override;
    QString editedObjectName() const override { return ObjectName; }

    // --- Pages and controls ----------------------------------------------------
    QTabWidget* pgEditor = nullptr;
    TSyntaxMemoWithStuff* edSource = nullptr; // the (first) source page
    QWidget* pnlResults = nullptr;            // under the source: the error list
    QTreeWidget* lstResults = nullptr;
    // Every source page with its error list, in the order added (edSource,
    // pnlResults and lstResults are the first's).
    struct SourcePage {
        TSyntaxMemoWithStuff* editor;
        QWidget* panel;
        QTreeWidget* list;
        int pageIndex;
        int errorLine = 0;
    };
    const std::vector<SourcePage>& sourcePages() const { return m_sources; }
    TSyntaxMemoWithStuff* edDoco = nullptr; // documentation page
    QTreeWidget* lvDependedOn = nullptr;    // dependencies page
    QStatusBar* stsEditor = nullptr;
    QLabel* stsPanels[3] = {};

    QMenu* mnuFile = nullptr;
    QMenu* mnuEdit = nullptr;
    QMenu* mnuView = nullptr;
    QMenu* mnuObject = nullptr;

    // The page's role decides the enabling of its menus.
    EditorPage pageRole(int index) const;
    EditorPage activePage() const;
    // The editor of the active page, null on pages without one.
    TSyntaxMemoWithStuff* activeEditor() const;

    // The item of a command in the menus (null when the kind has none).
    QAction* commandAction(EditorCommand command) const;
    // Recomputes the enabling of every listed item for the active page. Runs
    // wherever a command can fire or its facts change, so a shortcut never
    // acts on an older page's enabling: when the window shows, a menu opens,
    // the page changes, after every command, and when a key that is some
    // command's shortcut is pressed (before the shortcut is matched).
    void updateMenuStates();
    // The commands with an item that the kind's state table has no row for
    // (such an item would stay disabled for good).
    QList<EditorCommand> commandsWithoutRow() const;

    // --- Operations other windows and the dialogs call ---------------------------
    // The error list: marks the position the selected error names (source
    // page sourcePage, in the order added).
    void lstResultsClick(int sourcePage = 0);
    // Compile dialog steps: clear the error lists (and their panels when
    // listsErrors) and the marked lines; list a server error; take a success.
    void clearCompileErrors(bool listsErrors);
    // flatten: the message on one line (compile errors); Execute lists it as is.
    // The error goes under source page sourcePage, which is brought forward.
    void showCompileError(const QString& message, bool flatten = true, int sourcePage = 0);
    virtual void compiled(const CompileRequest& request);

    // --- Commands ------------------------------------------------------------------
    void Compile1Click();
    void Drop1Click();
    void SaveDocumentation1Click();
    void OpenFromFile1Click();
    void SaveToFile1Click();
    // Refills the dependencies list.
    void refreshDependencies();

    // A page besides the frame's (results, privileges ...); its View item is on.
    void addOtherPage(const QString& caption, QWidget* page);

    // Shows what the window is busy with in the third status panel (where
    // the insert mode shows otherwise), painted at once for the work that
    // follows blocks; an empty text gives the panel back to the editor.
    void showActivity(const QString& text);

    // How long the catalogue reads of opening took, in seconds.
    double openingReadSeconds() const { return m_openingReadSeconds; }

protected:
    // --- Building, for the kind's constructor ----------------------------------------
    TSyntaxMemoWithStuff* addSourcePage(const QString& caption);
    void addDefinitionPage(const QString& caption, QWidget* page);
    TSyntaxMemoWithStuff*
    addDocumentationPage(const QString& caption = QStringLiteral("Documentation View"));
    void addDependenciesPage(const QString& caption = QStringLiteral("Dependencies"));
    // A kind's own Object item, enabled by the rows of its command.
    void addKindCommand(EditorCommand command, QAction* action);
    // Reads the catalogue of an existing object (readObject() and the
    // documentation; throws EIBError) and places the window.
    void finishOpening();

    // --- What kinds specialise --------------------------------------------------------
    // The kind's menu state table (defaultEditorStates() with its own rows).
    virtual const std::vector<EditorStateRow>& menuStates() const;
    // The kind's items whose enabling the table cannot say; called by
    // updateMenuStates() after the table's items.
    virtual void updateKindStates() {}
    // Need::KindA / KindB facts of the moment.
    virtual unsigned kindFacts() const { return 0; }
    // The kind's own catalogue reads for an existing object.
    virtual void readObject() {}
    // What Compile runs; nothing when there is nothing to compile.
    virtual std::optional<CompileRequest> compileRequest();
    // After every Compile, whatever its outcome.
    virtual void compileEnded() {}
    // The compile dialog of the kind.
    virtual std::unique_ptr<CompileObjectDialog> createCompileDialog(const CompileRequest& request);
    // Whether the definition counts as changed for the close query.
    virtual bool definitionModified() const;
    // Table and view editors close without asking.
    virtual bool asksBeforeClose() const { return true; }
    // A page besides documentation whose View item is off while the object is new.
    virtual bool pageItemOffWhileNew(int /*index*/) const { return false; }
    // A page a new object may show besides its first (a second source page).
    virtual bool pageOpenWhileNew(int /*index*/) const { return false; }
    // The warning shown when the user leaves the definition page of a new object.
    virtual QString newObjectPageWarning() const;
    // Lines of the last compiled statement before the source editor's first.
    virtual int errorLineShift() const { return 0; }
    // The pop-up menu of a page's editor.
    QMenu* editorPopup(TSyntaxMemoWithStuff* editor) const { return m_popups.value(editor); }
    // What the dependencies page lists (the objects that depend on this one).
    virtual QList<Dependent> readDependentRows();
    // The report section Print gives on the definition page.
    virtual ReportSection printSection() const;
    // Print and snippets are subsystems of their own that may be absent.
    virtual bool printingAvailable() const { return printingInstalled(); }
    virtual bool snippetsAvailable() const { return true; }

    bool mayClose() override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

private:
    struct Page {
        QWidget* widget;
        EditorPage role;
        TSyntaxMemoWithStuff* editor;
        QAction* viewItem;
    };
    struct Bound {
        EditorCommand command;
        QAction* action;
        TSyntaxMemoWithStuff* popupOf; // null: a menu item
    };
    void buildMenus();
    int addPage(const QString& caption, QWidget* widget, EditorPage role,
                TSyntaxMemoWithStuff* editor);
    void bind(EditorCommand command, QAction* action, TSyntaxMemoWithStuff* popupOf = nullptr);
    void applyStates(EditorPage page, const TSyntaxMemoWithStuff* editor, bool popup);
    QMenu* createEditorPopup(TSyntaxMemoWithStuff* editor);
    void watchEditor(TSyntaxMemoWithStuff* editor);
    void updateStatusBar();
    void pageChanged(int index);
    void showErrorPanel(QWidget* panel, bool show);
    bool ask(const QString& question);

    ObjectKind m_kind;
    QString m_shownName;
    std::vector<Page> m_pages;
    std::vector<Bound> m_bound;
    QHash<TSyntaxMemoWithStuff*, QMenu*> m_popups;
    EditorMenus* m_editMenus = nullptr;
    std::vector<SourcePage> m_sources;
    double m_openingReadSeconds = 0;
    int m_currentPage = 0;
    bool m_revertingPage = false;
    bool m_closed = false;
    // Set once the window shows: the kind's constructor has finished, so its
    // facts can be read.
    bool m_statesLive = false;
    QString m_activity; // showActivity()'s text, "" when idle
    // The source page's text, where the editor has one.
    std::unique_ptr<RecoveryRegistration> m_recovery;
};

} // namespace tarnwell
