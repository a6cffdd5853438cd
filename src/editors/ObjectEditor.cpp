// The object editor frame: pages, menus and their enabling, status panels.
#include "editors/ObjectEditor.h"
#include "core/PrintHooks.h"
#include "shell/Availability.h"
#include "sqledit/TfrmSaveSnippetAs.h"

#include "catalog/ObjectCatalogue.h"
#include "core/Workspace.h"
#include "db/IBDatabase.h"
#include "editors/EditorKinds.h"
#include "editors/ReportList.h"
#include "shell/Commands.h"
#include "shell/ObjectIcons.h"
#include "shell/WindowOperations.h"
#include "sqledit/EditorDropTarget.h"
#include "sqledit/EditorMenus.h"
#include "textedit/EditorFiles.h"
#include "textedit/EditorSetup.h"
#include "textedit/EditorStatusBar.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QAction>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tarnwell {

namespace {
// Height of the error list under a source page while it is shown; showErrorPanel uses 0 when it is
// hidden.
constexpr int kErrorPanelHeight = 80;
} // namespace

// An empty name is what makes the object new, and NewObject then decides which pages open, what is
// read and which commands are on. Pages are not made here: the derived constructor adds them once
// this one has finished, so everything addPage uses must exist by the end of this body.
ObjectEditor::ObjectEditor(ObjectKind kind, const QString& name, QWidget* parent,
                           const QString& shownName)
    : TarnwellWindow(editorWindowKind(kind), parent), ObjectName(name), NewObject(name.isEmpty()),
      m_kind(kind), m_shownName(shownName) {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    pgEditor = new QTabWidget(central);
    pgEditor->setObjectName(QStringLiteral("pgEditor"));
    layout->addWidget(pgEditor);
    setCentralWidget(central);
    // Needed before any page is added, because addPage can call updateStatusBar, which writes to
    // these panels.
    stsEditor = addEditorStatusPanels(this, stsPanels);
    // Also needed before the pages: addPage appends to mnuView, and addDocumentationPage looks up
    // the Save Documentation item bound here.
    buildMenus();
    // Connected before a kind can add its own handlers, so pageChanged runs ahead of them;
    // showEvent adds updateMenuStates last.
    connect(pgEditor, &QTabWidget::currentChanged, this, &ObjectEditor::pageChanged);
    setWindowTitle(editorCaption(kind, NewObject ? shownName : name));
    setWindowMenuCaption(openedMenuItem(kind, name));
    // Both functions are evaluated when called, not now. edSource is still null at this point and
    // stays null in a kind without a source page, hence the test.
    m_recovery = std::make_unique<RecoveryRegistration>(
        [this] { return windowTitle(); },
        [this] { return edSource ? edSource->text() : QString(); });
}

ObjectEditor::~ObjectEditor() = default;

IBDatabase* ObjectEditor::database() const {
    return workspace().database;
}

// A kind with no entry in the editor texts gets context 0.
int ObjectEditor::helpContext() const {
    const EditorKindTexts* k = editorKindTexts(m_kind);
    return k ? k->helpContext : 0;
}

// The documentation page prints its own section. On every other page the kind's printSection
// decides, whichever page is in front.
void ObjectEditor::printPage(bool preview) {
    const EditorPage page = activePage();
    const ReportSection section =
        page == EditorPage::Documentation ? ReportSection::Documentation : printSection();
    showActivity(QStringLiteral("Preparing to Print..."));
    printObjectReport(m_kind, ObjectName, section, preview, this);
    showActivity(QString());
}

// An ordinary update would wait for the event loop, which blocking work does not return to, so the
// panel is repainted directly. The text is kept in m_activity because caret moves and edits also
// call updateStatusBar, which would otherwise overwrite it.
void ObjectEditor::showActivity(const QString& text) {
    m_activity = text;
    updateStatusBar();
    stsPanels[2]->repaint();
}

ReportSection ObjectEditor::printSection() const {
    switch (m_kind) {
    case ObjectKind::Procedure:
    case ObjectKind::Trigger:
        return ReportSection::Code;
    case ObjectKind::Table:
    case ObjectKind::View:
        return ReportSection::Structure;
    default:
        return ReportSection::Definition;
    }
}

// Does nothing for a null editor or an empty selection, so menu handlers can pass activeEditor()
// without a test.
void ObjectEditor::captureSelection(TSyntaxMemoWithStuff* editor) {
    if (editor && editor->hasSelectedText())
        captureCodeSnippet(this, editor->selectedText());
}

// The mark has to be set before close(), as the close query reads it to decide whether to ask.
void ObjectEditor::ForceClose() {
    setDroppedObjectMark(true);
    close();
}

// ---- menus ----------------------------------------------------------------------

void ObjectEditor::buildMenus() {
    // The items are registered with bind() as they are made. applyStates and the shortcut check in
    // event() see only registered items, so one that is not bound keeps whatever enabling it was
    // given.
    const TextFileMenu file = addTextFileMenu(QStringLiteral("C&onnect..."));
    mnuFile = file.menu;
    mnuFile->setToolTipsVisible(true);
    bind(EditorCommand::OpenFromFile, file.openFromFile);
    bind(EditorCommand::SaveToFile, file.saveToFile);
    bind(EditorCommand::Connect, file.connectItem);
    bind(EditorCommand::Print, file.print);
    bind(EditorCommand::PrintPreview, file.printPreview);
    connect(file.openFromFile, &QAction::triggered, this, &ObjectEditor::OpenFromFile1Click);
    connect(file.saveToFile, &QAction::triggered, this, &ObjectEditor::SaveToFile1Click);
    connect(file.print, &QAction::triggered, this, [this] { printPage(false); });
    connect(file.printPreview, &QAction::triggered, this, [this] { printPage(true); });
    // Printing may be absent, so these two items follow printingInstalled in addition to the state
    // table.
    for (QAction* print : {file.print, file.printPreview})
        bindAvailability(print, printingInstalled);

    using Item = EditorMenus::Item;
    mnuEdit = addMergedMenu(1, QStringLiteral("&Edit"));
    mnuEdit->setToolTipsVisible(true);
    // There is one Edit menu for the whole window: no editor is fixed, and the target function
    // asks for the active page's editor at the time of use.
    m_editMenus = new EditorMenus(nullptr, EditorMenus::Access::Editable, this);
    m_editMenus->setTarget([this] { return activeEditor(); });
    m_editMenus->addMenuItems(mnuEdit, {Item::Undo});
    QAction* capture = mnuEdit->addAction(QStringLiteral("Capture Code S&nippet..."));
    connect(capture, &QAction::triggered, this, [this] { captureSelection(activeEditor()); });
    bind(EditorCommand::CaptureSnippet, capture);
    m_editMenus->addMenuItems(mnuEdit,
                              {Item::Separator, Item::Cut, Item::Copy, Item::Paste, Item::SelectAll,
                               Item::Separator, Item::Find, Item::FindNext, Item::Replace});

    mnuView = addMergedMenu(1, QStringLiteral("&View"));
    addWindowCommands(mnuView, false);
    // Page items are appended after this separator as addPage runs.
    mnuView->addSeparator();

    mnuObject = addMergedMenu(3, QStringLiteral("&Object"));
    QAction* compile = mnuObject->addAction(QStringLiteral("&Compile"));
    compile->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F9));
    compile->setShortcutContext(Qt::WindowShortcut);
    connect(compile, &QAction::triggered, this, &ObjectEditor::Compile1Click);
    bind(EditorCommand::Compile, compile);
    QAction* drop = mnuObject->addAction(QStringLiteral("&Drop"));
    connect(drop, &QAction::triggered, this, &ObjectEditor::Drop1Click);
    bind(EditorCommand::Drop, drop);
    mnuObject->addSeparator();
    QAction* saveDoc = mnuObject->addAction(QStringLiteral("&Save Documentation"));
    connect(saveDoc, &QAction::triggered, this, &ObjectEditor::SaveDocumentation1Click);
    bind(EditorCommand::SaveDocumentation, saveDoc);
    // Only a kind with a documentation page has it (addDocumentationPage).
    saveDoc->setVisible(false);

    // Opening any of the four menus recomputes all their items, so they reflect the page and
    // selection of that moment.
    for (QMenu* menu : {mnuFile, mnuEdit, mnuView, mnuObject})
        connect(menu, &QMenu::aboutToShow, this, &ObjectEditor::updateMenuStates);
}

// A null action is ignored. popupOf names the editor whose pop-up holds the item; null marks an
// item of the main menus, and the two groups are enabled separately.
void ObjectEditor::bind(EditorCommand command, QAction* action, TSyntaxMemoWithStuff* popupOf) {
    if (action)
        m_bound.push_back({command, action, popupOf});
}

void ObjectEditor::addKindCommand(EditorCommand command, QAction* action) {
    bind(command, action);
}

// One command may be bound several times: Save To File sits in the File menu and in the pop-up of
// each watched editor. Skipping the pop-up entries makes the result the menu item.
QAction* ObjectEditor::commandAction(EditorCommand command) const {
    for (const Bound& b : m_bound)
        if (b.command == command && !b.popupOf)
            return b.action;
    return nullptr;
}

const std::vector<EditorStateRow>& ObjectEditor::menuStates() const {
    return defaultEditorStates();
}

// Enables one group of bound items from a single set of facts. With popup false it touches the
// main menu items only; with popup true it touches only those bound to this editor. Opening the
// pop-up of edDoco thus leaves the File menu and the pop-up of edSource as they were. A null
// editor counts as having no text, no selection and no free bookmark.
void ObjectEditor::applyStates(EditorPage page, const TSyntaxMemoWithStuff* editor, bool popup) {
    bool freeBookmark = false;
    // Becomes true as soon as one bookmark number is unused; with all kBookmarkCount set it stays
    // false.
    for (int i = 0; editor && i < TSyntaxMemoWithStuff::kBookmarkCount; ++i)
        freeBookmark = freeBookmark || !editor->isBookmarkSet(i);
    const unsigned facts =
        editorFacts(editor && editor->length() > 0, editor && editor->hasSelectedText(), !NewObject,
                    printingAvailable(), snippetsAvailable(), freeBookmark, kindFacts());
    const std::vector<EditorStateRow>& table = menuStates();
    for (const Bound& b : m_bound)
        if ((b.popupOf != nullptr) == popup && (!popup || b.popupOf == editor))
            b.action->setEnabled(editorCommandEnabled(table, b.command, page, facts));
}

// Lists a command once even when it is bound in a menu and in several pop-ups.
QList<EditorCommand> ObjectEditor::commandsWithoutRow() const {
    const std::vector<EditorStateRow>& table = menuStates();
    QList<EditorCommand> out;
    for (const Bound& b : m_bound)
        if (std::none_of(table.begin(), table.end(),
                         [&](const EditorStateRow& r) { return r.command == b.command; }) &&
            !out.contains(b.command))
            out.append(b.command);
    return out;
}

// Works in a fixed order: table items, then page items, then updateKindStates, so that a kind's
// own rules have the last word. Pop-up items are left out, as each pop-up updates itself when it
// opens.
void ObjectEditor::updateMenuStates() {
    applyStates(activePage(), activeEditor(), false);
    // Page items: the documentation page follows its own row, the others are on.
    const unsigned notNew = NewObject ? 0u : unsigned(Need::NotNew);
    for (int i = 0; i < int(m_pages.size()); ++i) {
        const Page& p = m_pages[i];
        p.viewItem->setEnabled((p.role != EditorPage::Documentation ||
                                editorCommandEnabled(menuStates(), EditorCommand::DocumentationView,
                                                     activePage(), notNew)) &&
                               !(NewObject && pageItemOffWhileNew(i)));
    }
    updateKindStates();
}

void ObjectEditor::showEvent(QShowEvent* e) {
    TarnwellWindow::showEvent(e);
    // The connections must be made once only, or each further show would add another refresh per
    // command. They cover the commands bound by then, so a kind should bind its items in its
    // constructor.
    if (!m_statesLive) {
        m_statesLive = true;
        // Connected last, so they run after the kind's own handlers of the
        // same signals have loaded the page or done the command.
        connect(pgEditor, &QTabWidget::currentChanged, this, &ObjectEditor::updateMenuStates);
        // A command may change what the rows read (compiled, editing, another
        // page): the next shortcut finds the enabling it leaves.
        for (const Bound& b : m_bound)
            connect(b.action, &QAction::triggered, this, [this] {
                // The command may have closed the window, and the facts are not read again after
                // that.
                if (!m_closed)
                    updateMenuStates();
            });
    }
    updateMenuStates();
}

// Menus refresh when they open, but a shortcut can fire without any menu being opened. The
// m_statesLive test keeps kindFacts and the other virtual functions from being asked before the
// window has first been shown. The event is always passed on to the base class.
bool ObjectEditor::event(QEvent* e) {
    // Sent before a key is matched against the shortcuts: the command of the
    // key is enabled or not by the facts of this moment.
    if (e->type() == QEvent::ShortcutOverride && m_statesLive && !m_closed) {
        const QKeySequence key(static_cast<QKeyEvent*>(e)->keyCombination());
        for (const Bound& b : m_bound)
            if (!b.popupOf && b.action->shortcuts().contains(key)) {
                // One call refreshes every menu item, so the search can stop at the first match.
                updateMenuStates();
                break;
            }
    }
    return TarnwellWindow::event(e);
}

// ---- pages ----------------------------------------------------------------------

int ObjectEditor::addPage(const QString& caption, QWidget* widget, EditorPage role,
                          TSyntaxMemoWithStuff* editor) {
    // The tab index is also the index into m_pages, and pageRole, activeEditor and pageChanged
    // rely on it. Each page is appended to both at once; the View item below captures the number
    // too, so tabs must not be removed, inserted or reordered.
    const int index = pgEditor->addTab(widget, caption);
    QAction* item = mnuView->addAction(QLatin1Char('&') + caption);
    connect(item, &QAction::triggered, this, [this, index] { pgEditor->setCurrentIndex(index); });
    m_pages.push_back({widget, role, editor, item});
    if (editor)
        watchEditor(editor);
    // Adding the first tab makes it current and emits currentChanged while m_pages is still empty,
    // so pageChanged found no editor and cleared the panels. This second call fills them now that
    // the page is recorded.
    if (index == 0)
        updateStatusBar();
    return index;
}

// Any index outside the list, including the -1 of an empty tab widget, counts as Other.
EditorPage ObjectEditor::pageRole(int index) const {
    return index >= 0 && index < int(m_pages.size()) ? m_pages[index].role : EditorPage::Other;
}

EditorPage ObjectEditor::activePage() const {
    return pageRole(pgEditor->currentIndex());
}

// Null means the page has no editor or there is no page yet; callers have to allow for it.
TSyntaxMemoWithStuff* ObjectEditor::activeEditor() const {
    const int index = pgEditor->currentIndex();
    return index >= 0 && index < int(m_pages.size()) ? m_pages[index].editor : nullptr;
}

TSyntaxMemoWithStuff* ObjectEditor::addSourcePage(const QString& caption) {
    // Taken before the page joins m_sources; only the first source page sets edSource, pnlResults
    // and lstResults.
    const bool first = m_sources.empty();
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* editor = new TSyntaxMemoWithStuff(page);
    editor->setObjectName(QStringLiteral("edSource"));
    layout->addWidget(editor, 1);

    auto* panel = new QWidget(page);
    panel->setObjectName(QStringLiteral("pnlResults"));
    auto* resultsLayout = new QVBoxLayout(panel);
    resultsLayout->setContentsMargins(0, 0, 0, 0);
    auto* list = new QTreeWidget(panel);
    list->setObjectName(QStringLiteral("lstResults"));
    list->setHeaderLabels({QStringLiteral("Error")});
    list->setColumnWidth(0, 600);
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resultsLayout->addWidget(list);
    layout->addWidget(panel);
    showErrorPanel(panel, false);
    // This is the position in m_sources, not the tab index. With a definition page at tab 0, the
    // first source page has sourcePage 0 and pageIndex 1. It must match the entry pushed at the
    // end of this method, since the click handler passes it on to lstResultsClick.
    const int sourcePage = int(m_sources.size());
    connect(list, &QTreeWidget::itemClicked, this,
            [this, sourcePage] { lstResultsClick(sourcePage); });

    EditorSetup::registerEditor(editor, SetupKind::Full);
    editor->clear();
    editor->setModified(false);
    // Typing makes the listed error positions out of date, so a key press in the editor clears the
    // errors of the last compile.
    connect(editor, &TSyntaxMemoWithStuff::keyDown, this,
            [this](int, Qt::KeyboardModifiers) { clearCompileErrors(false); });
    if (first) {
        edSource = editor;
        pnlResults = panel;
        lstResults = list;
    }
    // The page is added first because its tab index goes into the m_sources entry below.
    const int index = addPage(caption, page, EditorPage::Source, editor);
    m_sources.push_back({editor, panel, list, index});
    new EditorDropTarget(editor, stsPanels[2], [this] { return database(); });
    return editor;
}

void ObjectEditor::addDefinitionPage(const QString& caption, QWidget* page) {
    addPage(caption, page, EditorPage::Definition, nullptr);
}

// The page starts empty; finishOpening loads the description of an existing object into it. Call
// this before finishOpening, which skips the read while edDoco is null.
TSyntaxMemoWithStuff* ObjectEditor::addDocumentationPage(const QString& caption) {
    edDoco = new TSyntaxMemoWithStuff;
    edDoco->setObjectName(QStringLiteral("edDoco"));
    EditorSetup::registerEditor(edDoco, SetupKind::Light);
    // Plain text: the documentation is not SQL.
    edDoco->setActiveParser(1);
    edDoco->setModified(false);
    addPage(caption, edDoco, EditorPage::Documentation, edDoco);
    // The lookup result is used without a test, which holds because buildMenus always binds this
    // command.
    commandAction(EditorCommand::SaveDocumentation)->setVisible(true);
    return edDoco;
}

// The list is created empty and filled by pageChanged when the page comes to the front, so opening
// the window costs no dependency read.
void ObjectEditor::addDependenciesPage(const QString& caption) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* header = new QLabel(QStringLiteral("Depended On"), page);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);
    layout->addWidget(header);
    lvDependedOn = createReportList(page, "lvDependedOn",
                                    {QStringLiteral("Dependent"), QStringLiteral("Field")});
    layout->addWidget(lvDependedOn, 1);
    addPage(caption, page, EditorPage::Other, nullptr);
}

void ObjectEditor::addOtherPage(const QString& caption, QWidget* page) {
    addPage(caption, page, EditorPage::Other, nullptr);
}

void ObjectEditor::pageChanged(int index) {
    // Going back to the former page emits currentChanged again, and this nested call must not be
    // handled as a page change by the user.
    if (m_revertingPage)
        return;
    // A new object stays on its definition page until it is compiled.
    if (NewObject && index != 0 && !pageOpenWhileNew(index)) {
        // If a new object is on page 0 and tab 2 is clicked, index 2 is refused, the tab goes back
        // to m_currentPage, which is still 0, and the warning follows. The tab is restored first,
        // so the refused page is not left showing behind the modal box.
        m_revertingPage = true;
        pgEditor->setCurrentIndex(m_currentPage);
        m_revertingPage = false;
        QMessageBox::warning(this, QStringLiteral("Warning"), newObjectPageWarning());
        return;
    }
    // Recorded only for a page that was accepted, which makes it the page to return to after a
    // refusal.
    m_currentPage = index;
    // The dependencies page is recognised by containing lvDependedOn, not by its index or role. It
    // is read again on each visit, so it shows the dependents of that moment.
    if (index >= 0 && index < int(m_pages.size()) && m_pages[index].widget && lvDependedOn &&
        m_pages[index].widget->isAncestorOf(lvDependedOn))
        refreshDependencies();
    updateStatusBar();
}

QString ObjectEditor::newObjectPageWarning() const {
    return QStringLiteral("You cannot change to Documentation View until the object has been "
                          "compiled.");
}

// ---- editors and the status bar ---------------------------------------------------

void ObjectEditor::watchEditor(TSyntaxMemoWithStuff* editor) {
    // These two signals share one signature and fit in a single list; the two below carry
    // arguments and need their own connect calls.
    for (auto signal : {&QsciScintilla::textChanged, &QsciScintilla::selectionChanged})
        connect(editor, signal, this, &ObjectEditor::updateStatusBar);
    connect(editor, &QsciScintilla::modificationChanged, this, &ObjectEditor::updateStatusBar);
    connect(editor, &QsciScintilla::cursorPositionChanged, this, &ObjectEditor::updateStatusBar);
    createEditorPopup(editor);
}

// Each editor gets its own pop-up, and its items are bound with that editor as popupOf. They are
// therefore skipped by updateMenuStates and enabled only by the aboutToShow handler at the end.
QMenu* ObjectEditor::createEditorPopup(TSyntaxMemoWithStuff* editor) {
    auto* popup = new QMenu(this);
    popup->setToolTipsVisible(true);
    m_popups.insert(editor, popup);
    QAction* setBookmark = popup->addAction(QStringLiteral("Set Bookmark"));
    connect(setBookmark, &QAction::triggered, this,
            [this, editor] { setFreeBookmark(editor, this); });
    bind(EditorCommand::SetBookmark, setBookmark, editor);
    QMenu* gotoMenu = popup->addMenu(QStringLiteral("Goto Bookmark"));
    bind(EditorCommand::GotoBookmark, gotoMenu->menuAction(), editor);
    // An entry for every bookmark number is made once, in order, so item i stands for bookmark i.
    // The handler below depends on this when it hides the numbers that are not set.
    for (int i = 0; i < TSyntaxMemoWithStuff::kBookmarkCount; ++i)
        gotoMenu->addAction(QString::number(i), editor, [editor, i] { editor->gotoBookmark(i); });
    connect(gotoMenu, &QMenu::aboutToShow, gotoMenu, [gotoMenu, editor] {
        const QList<QAction*> items = gotoMenu->actions();
        for (int i = 0; i < items.size(); ++i)
            items[i]->setVisible(editor->isBookmarkSet(i));
    });
    QAction* capture = popup->addAction(QStringLiteral("Capture Code Snippet..."));
    connect(capture, &QAction::triggered, this, [this, editor] { captureSelection(editor); });
    bind(EditorCommand::CaptureSnippet, capture, editor);
    popup->addSeparator();
    // The clipboard items follow this editor, as the pop-up opens over it.
    auto* items = new EditorMenus(editor, EditorMenus::Access::Editable, this);
    using Item = EditorMenus::Item;
    items->addPopupItems(popup, {Item::Cut, Item::Copy, Item::Paste, Item::SelectAll});
    popup->addSeparator();
    QAction* save = popup->addAction(QStringLiteral("Save To File..."));
    connect(save, &QAction::triggered, this, [this, editor] { saveEditorToFile(editor, this); });
    bind(EditorCommand::SaveToFile, save, editor);
    popup->addSeparator();
    popup->addAction(QStringLiteral("Properties"), this,
                     [this] { runStripCommand(Command::Options, this); });
    items->showOnContextMenu(popup);
    // The role comes from the page that owns this editor, not from the active page, and stays
    // Other if no page has it.
    connect(popup, &QMenu::aboutToShow, this, [this, editor] {
        EditorPage page = EditorPage::Other;
        for (const Page& p : m_pages)
            if (p.editor == editor)
                page = p.role;
        applyStates(page, editor, true);
    });
    return popup;
}

// Shows the caret as line, then column: a caret with y 3 and x 7 reads "3:7". A page without an
// editor clears all three panels, yet a running activity is still written afterwards.
void ObjectEditor::updateStatusBar() {
    const TSyntaxMemoWithStuff* ed = activeEditor();
    if (!ed) {
        for (QLabel* panel : stsPanels)
            panel->clear();
    } else {
        const QPoint caret = ed->caretXY();
        stsPanels[0]->setText(QString::number(caret.y()) + QLatin1Char(':') +
                              QString::number(caret.x()));
        stsPanels[1]->setText(ed->isModified() ? QStringLiteral("Modified") : QString());
        stsPanels[2]->setText(ed->insertMode() ? QStringLiteral("Insert")
                                               : QStringLiteral("Overwrite"));
    }
    // What the window is busy with stays until it is done.
    if (!m_activity.isEmpty())
        stsPanels[2]->setText(m_activity);
}

// The height is fixed both ways, so the panel takes exactly 80 or nothing from the editor above
// it.
void ObjectEditor::showErrorPanel(QWidget* panel, bool show) {
    panel->setFixedHeight(show ? kErrorPanelHeight : 0);
    panel->setVisible(show);
}

// ---- opening --------------------------------------------------------------------

void ObjectEditor::finishOpening() {
    // A new object has nothing in the catalogue, so it skips the reads and its opening time stays
    // 0.
    if (!NewObject) {
        QElapsedTimer timer;
        timer.start();
        // This virtual call reaches the kind's override because finishOpening runs inside the
        // kind's own constructor, after the base is complete. An error thrown by the reads is not
        // caught here: it leaves that constructor, and the window is never placed.
        readObject();
        if (edDoco) {
            edDoco->setText(readDescription(database()->catalogue(), m_kind, ObjectName));
            // Loading the text marks the editor as modified; without this reset an untouched
            // description would show as "Modified".
            edDoco->setModified(false);
        }
        // Nanoseconds to seconds: 250,000,000 becomes 0.25. The time covers both readObject and
        // the description.
        m_openingReadSeconds = timer.nsecsElapsed() / 1e9;
    }
    placeAsEditor();
    updateStatusBar();
}

} // namespace tarnwell
