// Menus, pop-ups, the toolbar and their enabling rules of the SQL editor.
#include "core/EditorOpeners.h"
#include "core/PrintHooks.h"
#include "core/SettingsStore.h"
#include "db/IBDataSet.h"
#include "db/ResultSetModel.h"
#include "shell/Availability.h"
#include "shell/Commands.h"
#include "shell/TfrmTarnwellMain.h"
#include "shell/WindowOperations.h"
#include "sqledit/EditorMenus.h"
#include "sqledit/TfrmSQLForm.h"
#include "sqledit/TfrmSaveSnippetAs.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

namespace tarnwell {

// Looks up by the exact caption used at registration, access key and dots included. An unknown
// caption gives a null pointer, and the menu handlers below use the result unchecked, so a renamed
// menu item must be renamed there too.
QAction* TfrmSQLForm::action(const QString& caption) const {
    return m_actions.value(caption);
}

// The key is the text the action has at this moment; changing the text later does not move it. A
// second action with the same key replaces the first in the table, hence the prefix for pop-up
// items.
void TfrmSQLForm::remember(const QList<QAction*>& actions, const QString& prefix) {
    for (QAction* a : actions)
        m_actions.insert(prefix + a->text(), a);
}

// Has to run before buildMenus(), which connects to this toolbar's visibility signal.
void TfrmSQLForm::buildToolbar() {
    tlbrSQLEditor = new QToolBar(QStringLiteral("SQL Editor"), this);
    tlbrSQLEditor->setObjectName(QStringLiteral("tlbrSQLEditor"));
    addToolBar(tlbrSQLEditor);
    // The slot parameter is generic because each button passes its own member function. Every
    // button starts disabled, so whatever makes its command possible must enable it, as
    // scriptFinished() does for the history buttons.
    auto button = [this](const QString& caption, const QString& name, auto slot) {
        auto* b = new QToolButton(tlbrSQLEditor);
        b->setText(caption);
        b->setToolTip(caption);
        b->setObjectName(name);
        b->setEnabled(false);
        connect(b, &QToolButton::clicked, this, slot);
        tlbrSQLEditor->addWidget(b);
        return b;
    };
    btnExecute = button(QStringLiteral("Execute"), QStringLiteral("btnExecute"),
                        &TfrmSQLForm::Execute1Click);
    btnClear = button(QStringLiteral("Clear Edit Buffer"), QStringLiteral("btnClear"),
                      &TfrmSQLForm::ClearEditBuffer1Click);
    btnNext = button(QStringLiteral("Next"), QStringLiteral("btnNext"), &TfrmSQLForm::Next1Click);
    btnPrevious = button(QStringLiteral("Previous"), QStringLiteral("btnPrevious"),
                         &TfrmSQLForm::Previous1Click);
    btnHistory = button(QStringLiteral("History"), QStringLiteral("btnHistory"),
                        &TfrmSQLForm::History1Click);
    btnCaptureCode = button(QStringLiteral("Capture Code Snippet"),
                            QStringLiteral("btnCaptureCode"), &TfrmSQLForm::captureSelection);
    btnCaptureCode->setToolTip(QStringLiteral("Show History"));
    btnStop = button(QStringLiteral("Stop"), QStringLiteral("btnStop"), &TfrmSQLForm::Stop1Click);
    btnStop->setToolTip(QStringLiteral("Stop the running statement (Esc)"));
    btnCommit =
        button(QStringLiteral("Commit"), QStringLiteral("btnCommit"), &TfrmSQLForm::Commit1Click);
    btnRollback = button(QStringLiteral("Rollback"), QStringLiteral("btnRollback"),
                         &TfrmSQLForm::Rollback1Click);
    // Hidden until the user picks View > Toolbar, whose check mark follows the toolbar's
    // visibility.
    tlbrSQLEditor->hide();
}

// Needs the editor and the toolbar to exist already. It also creates m_editorMenus, which
// buildPopupMenus() uses, so it must run first of the two. The enabled states are mostly left to
// the aboutToShow handlers, which find their actions by the captions given here.
void TfrmSQLForm::buildMenus() {
    // Registers the action under its caption without a prefix. The triggered signal carries the
    // check state: slots that take a bool, such as setAutoCommit(), receive it, and the others
    // ignore it.
    auto add = [this](QMenu* menu, const QString& caption, auto slot,
                      const QKeySequence& key = {}) {
        QAction* a = menu->addAction(caption);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WindowShortcut);
        }
        connect(a, &QAction::triggered, this, slot);
        m_actions.insert(caption, a);
        return a;
    };
    const TextFileMenu file = addTextFileMenu(QStringLiteral("C&onnect..."));
    mnuFile = file.menu;
    // These actions come ready made from the shared file menu, so fileMenuPopup() depends on their
    // captions staying as they are there.
    remember({file.openFromFile, file.saveToFile, file.connectItem, file.print, file.printPreview,
              file.close});
    connect(file.openFromFile, &QAction::triggered, this, &TfrmSQLForm::openTextFromFile);
    connect(file.saveToFile, &QAction::triggered, this, &TfrmSQLForm::saveShownPage);
    connect(file.print, &QAction::triggered, this, [this] { printShownPage(false); });
    connect(file.printPreview, &QAction::triggered, this, [this] { printShownPage(true); });
    connect(mnuFile, &QMenu::aboutToShow, this, &TfrmSQLForm::fileMenuPopup);
    for (QAction* print : {file.print, file.printPreview})
        bindAvailability(print, printingInstalled);

    using Item = EditorMenus::Item;
    m_editorMenus = new EditorMenus(edSQLStatement, EditorMenus::Access::Editable, this);
    // The predicate looks at the page when it is called, so its answer follows the user from one
    // page to the other.
    m_editorMenus->setEditorShown([this] { return !onResultsView(); });
    mnuEdit = addMergedMenu(1, QStringLiteral("&Edit"));
    // The editor's items are added in two calls so that Capture Code Snippet comes right after
    // Undo, ahead of the clipboard and search groups.
    remember(m_editorMenus->addMenuItems(mnuEdit, {Item::Undo}));
    add(mnuEdit, QStringLiteral("Capture Code S&nippet..."), &TfrmSQLForm::captureSelection);
    remember(m_editorMenus->addMenuItems(mnuEdit, {Item::Separator, Item::Cut, Item::Copy,
                                                   Item::Paste, Item::SelectAll, Item::Separator,
                                                   Item::Find, Item::FindNext, Item::Replace}));
    connect(mnuEdit, &QMenu::aboutToShow, this, &TfrmSQLForm::editMenuPopup);

    mnuView = addMergedMenu(1, QStringLiteral("&View"));
    actToolbar = add(mnuView, QStringLiteral("&Toolbar"),
                     [this](bool on) { tlbrSQLEditor->setVisible(on); });
    actToolbar->setCheckable(true);
    // Keeps the check mark right when the toolbar is shown or hidden by other means than this
    // item. No loop arises, because setChecked() emits toggled and not triggered, which is what
    // the item's slot listens to.
    connect(tlbrSQLEditor, &QToolBar::visibilityChanged, actToolbar, &QAction::setChecked);
    mnuView->addSeparator();
    addWindowCommands(mnuView, false);
    mnuView->addSeparator();
    add(mnuView, QStringLiteral("&Previous"), &TfrmSQLForm::Previous1Click,
        QKeySequence(Qt::CTRL | Qt::Key_P));
    add(mnuView, QStringLiteral("&Next"), &TfrmSQLForm::Next1Click,
        QKeySequence(Qt::CTRL | Qt::Key_N));
    add(mnuView, QStringLiteral("&History..."), &TfrmSQLForm::History1Click);
    mnuView->addSeparator();
    // Page 0 holds the statement text and page 1 the results; the other places that switch pages
    // by number rely on this order.
    add(mnuView, QStringLiteral("&Edit View"), [this] { pgSQLStatement->setCurrentIndex(0); });
    add(mnuView, QStringLiteral("&Results View"), [this] { pgSQLStatement->setCurrentIndex(1); });
    connect(mnuView, &QMenu::aboutToShow, this, &TfrmSQLForm::viewMenuPopup);

    mnuObject = addMergedMenu(3, QStringLiteral("&Object"));
    add(mnuObject, QStringLiteral("&Execute..."), &TfrmSQLForm::Execute1Click,
        QKeySequence(Qt::Key_F9));
    add(mnuObject, QStringLiteral("Execute &Script"), &TfrmSQLForm::ExecuteScript1Click,
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F9));
    // Esc stops through the window's key filter, only while a statement runs: as a
    // shortcut it would take the key from the editor, whose Esc cancels its lists.
    actStop = add(mnuObject, QStringLiteral("S&top"), &TfrmSQLForm::Stop1Click);
    // Text after the tab is drawn in the menu's shortcut column but registers no shortcut. The
    // table still holds this action under the caption without the tab.
    actStop->setText(QStringLiteral("S&top\tEsc"));
    actStop->setEnabled(false);
    mnuObject->addSeparator();
    // The slot hangs on triggered, so checking the item in code below does not call
    // setAutoCommit(); only a choice by the user does.
    actAutoCommit = add(mnuObject, QStringLiteral("&Auto Commit"), &TfrmSQLForm::setAutoCommit);
    actAutoCommit->setCheckable(true);
    actAutoCommit->setChecked(true);
    // Commit and Rollback start disabled because Auto Commit starts on, when there is no
    // transaction of the editor's own to end. objectMenuPopup() leaves both alone.
    add(mnuObject, QStringLiteral("Co&mmit"), &TfrmSQLForm::Commit1Click,
        QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C))
        ->setEnabled(false);
    add(mnuObject, QStringLiteral("&Rollback"), &TfrmSQLForm::Rollback1Click,
        QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R))
        ->setEnabled(false);
    // Needs no action of its own: ExecuteScript1Click() copies the check state when it starts a
    // run, so a change during a run counts from the next one.
    actContinueAfterErrors = add(mnuObject, QStringLiteral("Continue after &Errors"), [] {});
    actContinueAfterErrors->setCheckable(true);
    add(mnuObject, QStringLiteral("&Clear Edit Buffer"), &TfrmSQLForm::ClearEditBuffer1Click,
        QKeySequence(Qt::ALT | Qt::Key_Backspace));
    mnuObject->addSeparator();
    actShowQueryPlan =
        add(mnuObject, QStringLiteral("&Show Query Plan"), &TfrmSQLForm::toggleQueryPlan);
    actShowQueryPlan->setCheckable(true);
    // Setting the mark from the stored setting does not emit triggered, so toggleQueryPlan() does
    // not write the value straight back.
    actShowQueryPlan->setChecked(settings().ShowQueryPlan);
    connect(mnuObject, &QMenu::aboutToShow, this, &TfrmSQLForm::objectMenuPopup);
}

// Uses m_editorMenus, so buildMenus() must have run before. It builds one pop-up for the editor
// and one for the result grid.
void TfrmSQLForm::buildPopupMenus() {
    auto add = [this](QMenu* menu, const QString& caption, auto slot) {
        QAction* a = menu->addAction(caption);
        connect(a, &QAction::triggered, this, slot);
        // The prefix keeps pop-up items apart from menu bar items in the shared table: the item
        // "Execute" here is found as "popup:Execute", while the Object menu's is "&Execute...".
        m_actions.insert(QStringLiteral("popup:") + caption, a);
        return a;
    };
    TSyntaxMemoWithStuff* ed = edSQLStatement;
    mnuEditorPopup = new QMenu(this);
    add(mnuEditorPopup, QStringLiteral("Execute"), &TfrmSQLForm::Execute1Click);
    add(mnuEditorPopup, QStringLiteral("Clear Edit Buffer"), &TfrmSQLForm::ClearEditBuffer1Click);
    mnuEditorPopup->addSeparator();
    add(mnuEditorPopup, QStringLiteral("Next"), &TfrmSQLForm::Next1Click);
    add(mnuEditorPopup, QStringLiteral("Previous"), &TfrmSQLForm::Previous1Click);
    add(mnuEditorPopup, QStringLiteral("History..."), &TfrmSQLForm::History1Click);
    mnuEditorPopup->addSeparator();
    actSetBookmark = add(mnuEditorPopup, QStringLiteral("Set Bookmark"), &TfrmSQLForm::setBookmark);
    mnuGotoBookmark = mnuEditorPopup->addMenu(QStringLiteral("Goto Bookmark"));
    // One item per bookmark number, registered as "popup:0", "popup:1" and so on. The number is
    // captured by value, so each item keeps its own; editorPopupPopup() hides those whose bookmark
    // is not set.
    for (int i = 0; i < TSyntaxMemoWithStuff::kBookmarkCount; ++i)
        add(mnuGotoBookmark, QString::number(i), [ed, i] { ed->gotoBookmark(i); });
    mnuEditorPopup->addSeparator();
    add(mnuEditorPopup, QStringLiteral("Capture Code Snippet..."), &TfrmSQLForm::captureSelection);
    mnuEditorPopup->addSeparator();
    // Without the prefix, an item whose text equals that of its Edit menu counterpart would take
    // over that entry in the table.
    remember(m_editorMenus->addPopupItems(mnuEditorPopup,
                                          {EditorMenus::Item::Cut, EditorMenus::Item::Copy,
                                           EditorMenus::Item::Paste, EditorMenus::Item::SelectAll}),
             QStringLiteral("popup:"));
    mnuEditorPopup->addSeparator();
    add(mnuEditorPopup, QStringLiteral("Save To File..."), &TfrmSQLForm::saveShownPage);
    mnuEditorPopup->addSeparator();
    add(mnuEditorPopup, QStringLiteral("Properties"),
        [this] { runStripCommand(Command::Options, this); });
    connect(mnuEditorPopup, &QMenu::aboutToShow, this, &TfrmSQLForm::editorPopupPopup);
    m_editorMenus->showOnContextMenu(mnuEditorPopup);

    mnuGridPopup = new QMenu(this);
    add(mnuGridPopup, QStringLiteral("Edit View"), [this] { pgSQLStatement->setCurrentIndex(0); });
    add(mnuGridPopup, QStringLiteral("Save To File"), &TfrmSQLForm::saveResultRows);
    connect(mnuGridPopup, &QMenu::aboutToShow, this,
            [this] { action(QStringLiteral("popup:Edit View"))->setEnabled(onResultsView()); });
    // A scroll area reports this position in viewport coordinates. Mapping it through the table
    // itself would shift the menu by the size of the headers.
    connect(grdSQLStatement, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        mnuGridPopup->popup(grdSQLStatement->viewport()->mapToGlobal(at));
    });
}

// The rules follow the page shown, as saveShownPage() and printShownPage() do. Opening a file is
// possible only on the edit page, since it replaces the editor's text.
void TfrmSQLForm::fileMenuPopup() {
    const bool results = onResultsView();
    const bool hasText = edSQLStatement->length() > 0;
    action(QStringLiteral("Save &To File..."))->setEnabled(results ? resultsHaveRows() : hasText);
    action(QStringLiteral("Open From F&ile..."))->setEnabled(!results);
    // Printing results asks only for an open dataset, whereas saving them asks for rows: an open
    // result without rows can be printed but not saved.
    const bool printable = results ? qrySQLStatement->isOpen() : hasText;
    action(QStringLiteral("&Print"))->setEnabled(printable);
    action(QStringLiteral("Print Pre&view"))->setEnabled(printable);
    action(QStringLiteral("C&onnect..."))->setEnabled(false);
}

void TfrmSQLForm::editMenuPopup() {
    action(QStringLiteral("Capture Code S&nippet..."))
        ->setEnabled(!onResultsView() && edSQLStatement->hasSelectedText());
}

// History steps replace the editor's text, so they are offered only while the edit page is shown
// and the history has an entry to go to.
void TfrmSQLForm::viewMenuPopup() {
    const bool edit = !onResultsView();
    action(QStringLiteral("&Previous"))->setEnabled(edit && History.canPrevious());
    action(QStringLiteral("&Next"))->setEnabled(edit && History.canNext());
    action(QStringLiteral("&History..."))->setEnabled(edit && History.canChoose());
    actToolbar->setChecked(tlbrSQLEditor->isVisible());
    // Choosing the page already shown would do nothing.
    action(QStringLiteral("&Edit View"))->setEnabled(!edit);
    action(QStringLiteral("&Results View"))->setEnabled(edit);
}

void TfrmSQLForm::objectMenuPopup() {
    // False on the results page too, even when the editor holds text, so a statement cannot be
    // executed from this menu while it is out of sight.
    const bool hasText = !onResultsView() && edSQLStatement->length() > 0;
    action(QStringLiteral("&Execute..."))->setEnabled(hasText);
    action(QStringLiteral("Execute &Script"))->setEnabled(hasText);
    action(QStringLiteral("&Clear Edit Buffer"))->setEnabled(hasText);
}

// Applies the history and text rules of the menu bar to the "popup:" actions. The captions passed
// to set() must match those in buildPopupMenus() letter for letter, as a miss yields a null
// action.
void TfrmSQLForm::editorPopupPopup() {
    const bool edit = !onResultsView();
    const bool hasText = edSQLStatement->length() > 0;
    const bool selection = edSQLStatement->hasSelectedText();
    auto set = [this](const char* caption, bool on) {
        action(QStringLiteral("popup:") + QLatin1String(caption))->setEnabled(on);
    };
    set("Capture Code Snippet...", selection);
    set("Save To File...", hasText);
    set("Execute", hasText);
    set("Clear Edit Buffer", hasText);
    set("Previous", edit && History.canPrevious());
    set("Next", edit && History.canNext());
    set("History...", edit && History.canChoose());
    // Set Bookmark is offered while at least one number is free. With only bookmark 0 set, Goto
    // Bookmark lists just 0 and the other numbers leave anyUnset true; with all of them set it
    // stays false and the item is disabled.
    bool anyUnset = false;
    for (int i = 0; i < TSyntaxMemoWithStuff::kBookmarkCount; ++i) {
        const bool isSet = edSQLStatement->isBookmarkSet(i);
        anyUnset = anyUnset || !isSet;
        action(QStringLiteral("popup:") + QString::number(i))->setVisible(isSet);
    }
    actSetBookmark->setEnabled(anyUnset);
}

// The toolbar button and both menus lead here, so the selection is tested again instead of relying
// on their enabled states.
void TfrmSQLForm::captureSelection() {
    if (edSQLStatement->hasSelectedText())
        captureCodeSnippet(this, edSQLStatement->selectedText());
}

void TfrmSQLForm::toggleQueryPlan() {
    // The action has flipped its own check mark already.
    auto s = openSettingsRoot();
    // The group must be closed again before the sync, which writes the value out at once instead
    // of at some later moment.
    s->beginGroup(QLatin1String(kSettingsGroup));
    writeBool(*s, QStringLiteral("ShowQueryPlan"), actShowQueryPlan->isChecked());
    s->endGroup();
    s->sync();
    // The settings in memory are updated as well, because buildMenus() reads the initial check
    // mark from there when another editor window opens.
    settings().ShowQueryPlan = actShowQueryPlan->isChecked();
}

} // namespace tarnwell
