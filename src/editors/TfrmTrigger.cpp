// The trigger editor: header and body, compile, activate / deactivate.
#include "editors/TfrmTrigger.h"
#include "db/CatalogueEvents.h"

#include "catalog/ObjectCatalogue.h"
#include "catalog/SchemaReader.h"
#include "catalog/ScriptWriter.h"
#include "core/EditorOpeners.h"
#include "core/SqlQuoting.h"
#include "db/BusyCursor.h"
#include "db/CatalogueReader.h"
#include "db/IBDatabase.h"
#include "editors/EditorKinds.h"
#include "editors/ProcedureText.h"
#include "editors/TfrmCompileTrigger.h"
#include "editors/TfrmNewTrigger.h"
#include "editors/TriggerText.h"
#include "sqledit/TfrmCompileSQL.h"
#include "textedit/EditorSetup.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSpinBox>
#include <QSplitter>
#include <QVBoxLayout>

namespace tarnwell {

namespace {
// Starting height of the header pane. The body starts at 400 and, through the stretch factor set
// in build, takes the extra height when the window grows.
constexpr int kHeaderHeight = 69;
const QString kNewBody = QStringLiteral("as\r\nbegin\r\n\r\nend");
} // namespace

// The memos must exist before finishOpening, because readObject writes into edTrigger and
// edTriggerHeader without a null check.
TfrmTrigger::TfrmTrigger(const QString& name, QWidget* parent)
    : ObjectEditor(ObjectKind::Trigger, name, parent) {
    build();
    finishOpening();
    edTrigger->setFocus();
}

// Opens on a trigger that has no catalogue row yet. The header comes from the dialog's answers and
// the body from kNewBody, standing in for what readObject would otherwise take from the catalogue.
TfrmTrigger::TfrmTrigger(const NewTrigger& created, QWidget* parent)
    : ObjectEditor(ObjectKind::Trigger, QString(), parent, created.name) {
    ObjectName = created.name;
    setWindowTitle(editorCaption(ObjectKind::Trigger, ObjectName) + QStringLiteral("(New)"));
    setWindowMenuCaption(openedMenuItem(ObjectKind::Trigger, ObjectName));
    build();
    setHeader(created.header);
    // compileRequest hands this break to withLineBreaks. There is no stored source to take it
    // from, so it is set to match the breaks in kNewBody.
    m_lineBreak = QStringLiteral("\r\n");
    edTrigger->setText(kNewBody);
    // The template body does not count as an edit by the user.
    edTrigger->setModified(false);
    finishOpening();
    edTrigger->setFocus();
}

TfrmTrigger::~TfrmTrigger() = default;

// Runs the dialog modally and builds the editor only after OK. The active window stands in for a
// missing parent for the dialog alone; the editor gets the parent exactly as passed, so by default
// it has none.
TfrmTrigger* TfrmTrigger::startNew(const QString& table, const QString& firing, QWidget* parent) {
    TfrmNewTrigger dialog(parent ? parent : QApplication::activeWindow());
    dialog.edTriggerName->setText(QStringLiteral("new_trigger"));
    dialog.preset(table, firing);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    NewTrigger created;
    // The converted name goes into both the header text and the editor's ObjectName, so the
    // created trigger and later catalogue lookups agree on the spelling.
    created.name = CatalogueName(dialog.triggerName());
    // A database or DDL trigger has no table, whatever the list shows.
    const QString forTable = firingNeedsTable(dialog.firing()) ? dialog.tableName() : QString();
    created.header = newTriggerHeader(created.name, forTable, dialog.active(), dialog.firing(),
                                      dialog.position());
    return new TfrmTrigger(created, parent);
}

void TfrmTrigger::build() {
    edTrigger = addSourcePage(QStringLiteral("Edit View"));
    edTrigger->setObjectName(QStringLiteral("edTrigger"));
    // The header sits above the body, on a splitter of its own.
    QWidget* page = edTrigger->parentWidget();
    // The cast is unchecked and holds only while addSourcePage gives its page a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    auto* splitter = new QSplitter(Qt::Vertical, page);
    edTriggerHeader = new TSyntaxMemoWithStuff(splitter);
    edTriggerHeader->setObjectName(QStringLiteral("edTriggerHeader"));
    EditorSetup::registerEditor(edTriggerHeader, SetupKind::Full);
    edTriggerHeader->setReadOnly(true);
    // The body leaves the page's layout before the splitter adopts it. The header is added first,
    // so the body has index 1, the one given the stretch factor below.
    layout->removeWidget(edTrigger);
    splitter->addWidget(edTriggerHeader);
    splitter->addWidget(edTrigger);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({kHeaderHeight, 400});
    layout->insertWidget(0, splitter, 1);

    addDocumentationPage(QStringLiteral("Documentation View"));
    addDependenciesPage(QStringLiteral("Dependencies"));

    auto* properties = new QAction(QStringLiteral("&Properties..."), this);
    connect(properties, &QAction::triggered, this, &TfrmTrigger::Properties1Click);
    mnuObject->addSeparator();
    mnuObject->addAction(properties);
    // Registered as Kind1, so the Kind1 row in menuStates decides when this action is enabled. The
    // popup's item is a separate action and sets its own state.
    addKindCommand(EditorCommand::Kind1, properties);
    if (QMenu* popup = editorPopup(edTrigger)) {
        // On an empty popup value(0) yields null, and inserting before null appends. Otherwise the
        // item goes on top, with the separator between it and the former first action.
        QAction* first = popup->actions().value(0);
        QAction* item = new QAction(QStringLiteral("Trigger Properties..."), popup);
        connect(item, &QAction::triggered, this, &TfrmTrigger::Properties1Click);
        popup->insertAction(first, item);
        popup->insertSeparator(first);
        // NewObject is read each time the popup opens, so the item follows the editor's current
        // state. Using item as the context ends the connection when the item is destroyed.
        connect(popup, &QMenu::aboutToShow, item, [this, item] { item->setEnabled(!NewObject); });
    }
}

// Lifts read-only just for the replacement and clears the modified flag, so rebuilding the header
// never looks like an edit by the user.
void TfrmTrigger::setHeader(const QString& header) {
    edTriggerHeader->setReadOnly(false);
    edTriggerHeader->setText(script::normaliseLineBreaks(header));
    edTriggerHeader->setReadOnly(true);
    edTriggerHeader->setModified(false);
}

// ---- menu states ------------------------------------------------------------------

const std::vector<EditorStateRow>& TfrmTrigger::menuStates() const {
    using C = EditorCommand;
    using namespace Need;
    //                                                Source  Definition Documentation Other
    static const std::vector<EditorStateRow> rows =
        withRows(defaultEditorStates(), {
                                            {C::Compile, {Always, Off, Off, Off}},
                                            {C::Drop, {NotNew, Off, Off, Off}},
                                            {C::Kind1, {NotNew, Off, Off, Off}},
                                        });
    // The table is built on the first call and shared by all trigger editors, so its rows may hold
    // conditions but never the state of one editor. Compile is available on the source page for
    // new and existing triggers alike, while Drop and Properties need a trigger that is not new.
    return rows;
}

// ---- the catalogue ------------------------------------------------------------------

std::optional<Trigger> TfrmTrigger::readTrigger() const {
    ExtractKinds kinds;
    kinds.Triggers = true;
    kinds.Privileges = false;
    Schema schema = tarnwell::readObject(database()->catalogue(), kinds, ObjectName);
    // The comparison is exact, including case, so ObjectName must be in the catalogue's spelling.
    // The match is moved out of the local schema, which is about to be destroyed anyway.
    for (Trigger& t : schema.triggers)
        if (t.name == ObjectName)
            return std::move(t);
    return std::nullopt;
}

// Asks the catalogue instead of relying on NewObject, so compileEnded learns whether there really
// is a trigger to describe.
bool TfrmTrigger::triggerExists() const {
    return tarnwell::triggerExists(database()->catalogue(), ObjectName);
}

// Without a catalogue row the header is a bare create line and the body is empty. compileRequest
// refuses an empty body, so nothing can be compiled from that state until the user types one.
void TfrmTrigger::readObject() {
    const std::optional<Trigger> trigger = readTrigger();
    QString body;
    if (trigger) {
        setHeader(triggerHeaderText(*trigger));
        // The break has to come from the raw source. Once normalised, the text no longer shows
        // which break was stored.
        m_lineBreak = lineBreakOf(trigger->source);
        // Shown with CR LF; compiles give the source its own breaks back, so
        // an unchanged body compiles to the same catalogue row.
        body = script::normaliseLineBreaks(trigger->source);
    } else {
        setHeader(QStringLiteral("create trigger ") + script::lowerName(ObjectName));
        m_lineBreak = lineBreakOf(QString());
    }
    edTrigger->setText(body);
    edTrigger->setModified(false);
    stsPanels[1]->clear();
}

// ---- compile ------------------------------------------------------------------------

std::optional<CompileRequest> TfrmTrigger::compileRequest() {
    if (edTrigger->length() == 0)
        return std::nullopt;
    const QString header = edTriggerHeader->text();
    // NewObject and the header decide what precedes the body. The offset below must be worked out
    // from the same two values, because errorLineShift reports it for relating error lines to the
    // body.
    const QString statement = triggerCompileText(NewObject, header, ObjectName,
                                                 withLineBreaks(edTrigger->text(), m_lineBreak));
    m_bodyLineOffset = triggerBodyLineOffset(NewObject, header);
    return CompileRequest{statement, ObjectName, NewObject, {recordedProcedureCompile(statement)}};
}

std::unique_ptr<CompileObjectDialog>
TfrmTrigger::createCompileDialog(const CompileRequest& request) {
    return std::make_unique<TfrmCompileTrigger>(this, request);
}

void TfrmTrigger::compileEnded() {
    // Only a changed text, and only onto a trigger that is there to take it.
    try {
        // The catalogue is queried only when the description was modified, since the first test
        // short-circuits. A failure to save is reported here, so it does not escape into the code
        // that ran the compile.
        if (edDoco->isModified() && triggerExists())
            SaveDocumentation1Click();
    } catch (const std::exception& e) {
        QMessageBox::critical(this, QStringLiteral("Error"), BusyDialog::messageOf(e));
    }
}

// ---- properties ---------------------------------------------------------------------

bool TfrmTrigger::fillProperties(TfrmNewTrigger& dialog, const std::optional<Trigger>& row) {
    if (!row)
        return false;
    dialog.edTriggerName->setText(ObjectName);
    dialog.edTriggerName->setEnabled(false);
    // Clearing the selection first means no default table can linger if preset selects nothing.
    // The firing is passed empty because it is set from the row's type below.
    dialog.cmbTables->setCurrentIndex(-1);
    dialog.preset(row->relation, QString());
    dialog.cmbTables->setEnabled(false);
    // Index 0 stands for active and 1 for inactive.
    dialog.cmbActive->setCurrentIndex(row->inactive ? 1 : 0);
    // A type outside the list gives a negative index and is shown as free text instead, which
    // takes effect only while the combo box is editable.
    const int firing = triggerFiringIndex(row->type);
    if (firing >= 0)
        dialog.cmbTrigPos->setCurrentIndex(firing);
    else
        dialog.cmbTrigPos->setEditText(triggerFiringText(row->type));
    dialog.cmbTrigPos->setEnabled(false);
    dialog.edPosition->setValue(row->position);
    // With name, table, firing and position disabled, the active state is the one value set here
    // that the user can still change, and the one that Properties1Click reads back.
    dialog.edPosition->setEnabled(false);
    return true;
}

void TfrmTrigger::Properties1Click() {
    TfrmNewTrigger dialog(this);
    dialog.setWindowTitle(QStringLiteral("Properties for ") + ObjectName);
    std::optional<Trigger> row;
    try {
        // The busy cursor lives only inside the try block, so it is gone before an error box or
        // the dialog appears.
        BusyCursor busy;
        row = readTrigger();
    } catch (const std::exception& e) {
        QMessageBox::critical(this, QStringLiteral("Error"), BusyDialog::messageOf(e));
        return;
    }
    // fillProperties returns false without a row, which keeps row->inactive from being read on an
    // empty optional. A missing row therefore counts as inactive.
    const bool wasActive = fillProperties(dialog, row) && !row->inactive;
    if (dialog.exec() != QDialog::Accepted)
        return;
    const bool activate = dialog.active();
    // OK without a change runs no statement: for an inactive trigger left inactive, both values
    // are false.
    if (activate == wasActive)
        return;
    const QString question =
        activate ? QStringLiteral("Activate Trigger?") : QStringLiteral("Deactivate Trigger?");
    if (QMessageBox::question(this, QStringLiteral("Confirm"), question,
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    QString note;
    try {
        BusyCursor busy;
        note = executeAndRecord(database(), triggerActivationStatement(ObjectName, activate));
    } catch (const std::exception& e) {
        showCompileError(BusyDialog::messageOf(e));
        return;
    }
    // The header is rebuilt from a copy of the row read earlier with just the active state
    // changed, which saves a second read. Without a row, a default Trigger carrying the name takes
    // its place.
    Trigger shown = row ? *row : Trigger();
    shown.name = ObjectName;
    shown.inactive = !activate;
    setHeader(triggerHeaderText(shown));
    // Listeners are told before the warning is shown, because that box blocks until the user
    // dismisses it.
    database()->catalogueEvents().altered(ObjectKind::Trigger, ObjectName);
    if (!note.isEmpty())
        QMessageBox::warning(this, QStringLiteral("Warning"), note);
}

// ---- registration -------------------------------------------------------------------

namespace {

// Takes a factory rather than a finished editor so that exceptions from the constructor are caught
// here too. A null result means the user cancelled, and nothing is shown.
void showTriggerEditor(const std::function<TfrmTrigger*()>& make) {
    try {
        if (TfrmTrigger* editor = make())
            editor->show();
    } catch (const std::exception& e) {
        QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Error"),
                              BusyDialog::messageOf(e));
    }
}

} // namespace

void installTriggerEditor() {
    EditorOpener opener;
    opener.open = [](const QString& name) {
        // Capturing by reference is sound because showTriggerEditor calls the factory before it
        // returns.
        showTriggerEditor([&] { return new TfrmTrigger(name); });
    };
    opener.create = [] { showTriggerEditor([] { return TfrmTrigger::startNew(); }); };
    opener.openAt = [](const QString& name, int line, int column) {
        showTriggerEditor([&] {
            auto* editor = new TfrmTrigger(name);
            editor->edTrigger->setCursorPosition(qMax(0, line), qMax(0, column - 1));
            return editor;
        });
    };
    setEditorOpener(ObjectKind::Trigger, opener);
    // This opener carries a relation and an event, which startNew uses to preset the dialog; the
    // plain create opener above starts it without a preset.
    setNewTriggerOpener([](const QString& relation, const QString& event) {
        showTriggerEditor([&] { return TfrmTrigger::startNew(relation, event); });
    });
}

} // namespace tarnwell
