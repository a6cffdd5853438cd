// The view editor: definition, columns, dependants, triggers, rows and
// description of one view.
#include "editors/TfrmViews.h"

#include "catalog/SchemaReader.h"
#include "catalog/ScriptWriter.h"
#include "core/EditorOpeners.h"
#include "db/BusyCursor.h"
#include "db/CatalogueReader.h"
#include "db/IBDatabase.h"
#include "editors/DataViewPage.h"
#include "editors/EditorKinds.h"
#include "editors/PrivilegesPage.h"
#include "editors/RelationPages.h"
#include "editors/TableColumnsPage.h"
#include "editors/TfrmCompileView.h"
#include "editors/TriggerTreePage.h"
#include "editors/ViewText.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tarnwell {

TfrmViews::TfrmViews(const QString& name, QWidget* parent)
    : ObjectEditor(ObjectKind::View, name, parent, QString::fromLatin1(kDefaultName)) {
    edSQLStatement = addSourcePage(QStringLiteral("SQL View"));
    edSQLStatement->setObjectName(QStringLiteral("edSQLStatement"));
    tsTableView = new TableColumnsPage(nullptr, database(), ObjectName);
    tsTableView->setObjectName(QStringLiteral("tsTableView"));
    addOtherPage(QStringLiteral("Table View"), tsTableView);
    addDependenciesPage(QStringLiteral("Dependencies View"));
    tsTriggerView = addTriggerViewPage(this);
    tsData = addDataViewPage(this);
    addDocumentationPage(QStringLiteral("Documentation"));
    addPrivilegesPage(this, ObjectKind::View);
    addObjectItems();
    // Connected after all pages exist, because loadPage uses tsData without a null check and
    // adding the first tab can itself emit currentChanged.
    connect(pgEditor, &QTabWidget::currentChanged, this, &TfrmViews::pageShown);
    if (NewObject) {
        ObjectName = QString::fromLatin1(kDefaultName);
        edSQLStatement->setText(newViewText());
        // The template text does not count as an edit by the user.
        edSQLStatement->setModified(false);
    }
    finishOpening();
    edSQLStatement->setFocus();
}

TfrmViews::~TfrmViews() = default;

void TfrmViews::addObjectItems() {
    // Object: Edit Definition, New, Drop (Trigger, View), Save Documentation.
    QAction* frameDrop = commandAction(EditorCommand::Drop);
    auto* edit = new QAction(QStringLiteral("&Edit Definition"), this);
    connect(edit, &QAction::triggered, this, &TfrmViews::EditDefinition1Click);
    auto* newMenu = new QMenu(QStringLiteral("&New"), this);
    QAction* newTrigger = newMenu->addAction(QStringLiteral("&Trigger..."));
    connect(newTrigger, &QAction::triggered, this, &TfrmViews::NewTrigger1Click);
    auto* dropMenu = new QMenu(QStringLiteral("&Drop"), this);
    m_dropTrigger = dropMenu->addAction(QStringLiteral("&Trigger"));
    connect(m_dropTrigger, &QAction::triggered, this, &TfrmViews::DropTrigger1Click);
    QAction* dropView = dropMenu->addAction(QStringLiteral("&View"));
    connect(dropView, &QAction::triggered, this, &TfrmViews::Drop1Click);
    mnuObject->insertAction(frameDrop, edit);
    mnuObject->insertMenu(frameDrop, newMenu);
    mnuObject->insertMenu(frameDrop, dropMenu);
    // Hidden rather than removed, as the submenu with Trigger and View takes its place in the menu
    // while the command itself remains registered.
    frameDrop->setVisible(false);
    addKindCommand(EditorCommand::Kind1, edit);
    addKindCommand(EditorCommand::Kind2, newTrigger);
    // Registering the submenu's own action lets one row in menuStates switch both drop entries off
    // for a new view.
    addKindCommand(EditorCommand::Kind3, dropMenu->menuAction());
    // Save To File on Data View exports its rows.
    connect(commandAction(EditorCommand::SaveToFile), &QAction::triggered, this, [this] {
        // The handler is tied to the shared Save To File command, so it checks the page and does
        // nothing unless Data View is showing.
        if (pgEditor->currentWidget() == tsData)
            tsData->saveToFile();
    });
    // Needs tsTriggerView, so the constructor must add that page before calling addObjectItems.
    attachTriggerPopup();
}

void TfrmViews::attachTriggerPopup() {
    auto* popup = new QMenu(this);
    QAction* add = popup->addAction(QStringLiteral("New..."), this, &TfrmViews::NewTrigger1Click);
    QAction* drop = popup->addAction(QStringLiteral("Drop"), this, &TfrmViews::DropTrigger1Click);
    QTreeWidget* tree = tsTriggerView->tvTriggers;
    connect(tree, &QWidget::customContextMenuRequested, this,
            [this, tree, popup, add, drop](const QPoint& pos) {
                // A right click does not have to land on the current node, so the node under the
                // pointer is made current before Drop is enabled or run. A click on empty space
                // keeps the earlier selection.
                if (QTreeWidgetItem* at = tree->itemAt(pos))
                    tree->setCurrentItem(at);
                add->setEnabled(!NewObject);
                drop->setEnabled(!tsTriggerView->selectedTrigger().isEmpty());
                popup->popup(tree->mapToGlobal(pos));
            });
}

// What the frame's table cannot say: Save To File on Data View, Drop > Trigger
// only with a trigger node selected.
void TfrmViews::updateKindStates() {
    const bool onData = pgEditor->currentWidget() == tsData;
    // This only switches the command on; on other pages the state worked out from the table
    // stands.
    if (onData)
        commandAction(EditorCommand::SaveToFile)->setEnabled(true);
    // Depends on the selected node, which the rows in menuStates do not express, so it is set
    // directly here.
    m_dropTrigger->setEnabled(!NewObject && pgEditor->currentWidget() == tsTriggerView &&
                              !tsTriggerView->selectedTrigger().isEmpty());
}

QString TfrmViews::newObjectPageWarning() const {
    return QStringLiteral("You must compile the view first before viewing details");
}

// ---- menu states ------------------------------------------------------------------

namespace Facts {
// KindA and KindB are general bits whose meaning each editor defines through its own kindFacts; in
// the UDF editor KindA means a current parameter row.
constexpr unsigned Compilable = Need::KindA; // new, or the definition open for changes
constexpr unsigned OnTriggers = Need::KindB; // the Trigger View page is showing
} // namespace Facts

const std::vector<EditorStateRow>& TfrmViews::menuStates() const {
    using C = EditorCommand;
    using namespace Need;
    //                                                Source  Definition Documentation Other
    static const std::vector<EditorStateRow> rows =
        withRows(defaultEditorStates(), {
                                            {C::Compile, {Facts::Compilable, Off, Off, Off}},
                                            {C::Drop, {NotNew, NotNew, NotNew, NotNew}},
                                            {C::Kind1, {NotNew, Off, Off, Off}},
                                            {C::Kind2, {Off, Off, Off, NotNew | Facts::OnTriggers}},
                                            {C::Kind3, {NotNew, NotNew, NotNew, NotNew}},
                                        });
    // One table serves every view editor, so the changing conditions come in through kindFacts.
    // Dropping is possible from any page once the view is not new, while Edit Definition is
    // offered on the source page alone.
    return rows;
}

unsigned TfrmViews::kindFacts() const {
    unsigned facts = 0;
    // The same condition guards compileRequest, so the menu and the command agree on when a view
    // can be compiled. Change both together.
    if (NewObject || EditingDefinition)
        facts |= Facts::Compilable;
    if (pgEditor->currentWidget() == tsTriggerView)
        facts |= Facts::OnTriggers;
    return facts;
}

// ---- pages ------------------------------------------------------------------------

void TfrmViews::readObject() {
    loadDefinition();
}

// Replaces the text with the catalogue's definition, locks it and ends any editing. Changes not
// yet compiled are lost, so a caller that may run during editing has to test EditingDefinition
// first, as loadPage does.
void TfrmViews::loadDefinition() {
    ExtractKinds kinds;
    kinds.Views = true;
    kinds.Privileges = false;
    BusyCursor busy;
    // The namespace qualifier is required: inside the class a plain readObject would find the
    // member function, which takes no arguments.
    const Schema schema = tarnwell::readObject(database()->catalogue(), kinds, ObjectName);
    QString text;
    // A view that is not found leaves the text empty.
    for (const View& v : schema.views)
        if (v.name == ObjectName)
            text = script::viewCreateText(v);
    edSQLStatement->setReadOnly(false);
    edSQLStatement->setText(text);
    edSQLStatement->setModified(false);
    edSQLStatement->setReadOnly(true);
    EditingDefinition = false;
}

// A new view has nothing in the catalogue to load. Errors are caught here because this runs as a
// slot, and an exception must not pass back through Qt's signal delivery.
void TfrmViews::pageShown(int index) {
    if (NewObject)
        return;
    try {
        loadPage(index);
    } catch (const std::exception& e) {
        QMessageBox::critical(this, QStringLiteral("Error"), BusyDialog::messageOf(e));
    }
}

void TfrmViews::loadPage(int index) {
    // Index 0 is SQL View because the constructor adds it first. This method and
    // EditDefinition1Click both rely on that position.
    QWidget* page = pgEditor->widget(index);
    // Runs on every move to another page, whether or not the rows were ever opened, so they stay
    // open only while Data View is showing.
    if (page != tsData)
        tsData->close();
    // Back on SQL View the definition is the catalogue's again, unless it is
    // being changed.
    if (index == 0 && !EditingDefinition)
        loadDefinition();
    else if (page == tsTableView)
        tsTableView->refresh();
    else if (page == tsTriggerView)
        tsTriggerView->refresh();
    else if (page == tsData)
        tsData->open();
}

// ---- commands ---------------------------------------------------------------------

void TfrmViews::EditDefinition1Click() {
    if (NewObject)
        return;
    // The page changes before the flag is set. Coming from another page, the switch triggers
    // loadDefinition, so editing starts from the catalogue's current text; that call also locks
    // the memo and clears the flag, which is why both are set afterwards. If SQL View is already
    // showing, no signal fires and its text is kept.
    pgEditor->setCurrentIndex(0);
    EditingDefinition = true;
    edSQLStatement->setReadOnly(false);
    edSQLStatement->setFocus();
}

void TfrmViews::NewTrigger1Click() {
    // No table preset: the trigger may be for this view or another.
    newTriggerFor(QString(), QString());
}

void TfrmViews::DropTrigger1Click() {
    tsTriggerView->dropSelectedTrigger();
}

// ---- compile ----------------------------------------------------------------------

std::optional<CompileRequest> TfrmViews::compileRequest() {
    // Cleared before anything else, so a refused or failed attempt cannot pass for an earlier
    // success when compileEnded runs.
    m_compiled = false;
    // An existing view compiles only after Edit Definition; otherwise its text is locked and there
    // is nothing to submit.
    if (!NewObject && !EditingDefinition)
        return std::nullopt;
    return ObjectEditor::compileRequest();
}

std::unique_ptr<CompileObjectDialog> TfrmViews::createCompileDialog(const CompileRequest& request) {
    return std::make_unique<TfrmCompileView>(this, request);
}

void TfrmViews::compiled(const CompileRequest& request) {
    // The base class goes first, so that the title set below is the one that stays and the pages
    // receive ObjectName as the base class leaves it.
    ObjectEditor::compiled(request);
    // A bare name shows as typed in lower case, a quoted one as spelt.
    const QString shown = viewShownName(request.statement);
    // When no name can be taken from the statement, the captions stay as they are.
    if (!shown.isEmpty()) {
        setWindowTitle(editorCaption(ObjectKind::View, shown));
        setWindowMenuCaption(compiledMenuItem(ObjectKind::View, shown));
    }
    // Compiling ends the editing, and the text stays locked until Edit Definition is chosen again.
    edSQLStatement->setReadOnly(true);
    EditingDefinition = false;
    m_compiled = true;
    // The three pages were created with the name known at construction, which for a new view was
    // not yet the compiled one. They load under the new name when next shown.
    tsTableView->setRelation(ObjectName);
    tsTriggerView->setRelation(ObjectName);
    tsData->setRelation(ObjectName);
}

void TfrmViews::compileEnded() {
    // The description goes onto the view just compiled, never onto another row.
    if (m_compiled && !edDoco->text().isEmpty())
        SaveDocumentation1Click();
    // The success counts for one compile only, so a later call cannot save the description on the
    // strength of this one.
    m_compiled = false;
}

// ---- registration -------------------------------------------------------------------

namespace {

// An empty name opens the editor on a new view. Construction is inside the try block because it
// can read the catalogue, and a failure there ends in a message with no window shown.
void showViewEditor(const QString& name) {
    try {
        auto* editor = new TfrmViews(name);
        editor->show();
    } catch (const std::exception& e) {
        QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Error"),
                              BusyDialog::messageOf(e));
    }
}

} // namespace

void installViewEditor() {
    EditorOpener opener;
    opener.open = [](const QString& name) { showViewEditor(name); };
    // The empty name is the request for a new view; no dialog comes first, unlike for a trigger.
    opener.create = [] { showViewEditor(QString()); };
    setEditorOpener(ObjectKind::View, opener);
}

} // namespace tarnwell
