// The object editor frame's commands: compile, drop, documentation, files,
// the error list and the close query.
#include "catalog/ObjectCatalogue.h"
#include "core/TextHelpers.h"
#include "db/BusyCursor.h"
#include "db/CatalogueEvents.h"
#include "db/IBDatabase.h"
#include "editors/EditorKinds.h"
#include "editors/ObjectDdl.h"
#include "editors/ObjectEditor.h"
#include "editors/TfrmDropObject.h"
#include "shell/ObjectIcons.h"
#include "shell/WindowOperations.h"
#include "sqledit/EditorMenus.h"
#include "sqledit/TfrmCompileSQL.h"
#include "textedit/EditorFiles.h"
#include "textedit/ErrorLineMark.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QPointer>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>

namespace tarnwell {

namespace {
constexpr int kDependentImage = 10;
} // namespace

// Closing the box with Escape counts as No, because Qt takes the lone No button as the escape
// button. Callers may therefore treat false as "stop here".
bool ObjectEditor::ask(const QString& question) {
    return QMessageBox::question(this, QStringLiteral("Confirm"), question,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// ---- compile --------------------------------------------------------------------

std::optional<CompileRequest> ObjectEditor::compileRequest() {
    // Nothing to compile is told by an empty result, and Compile1Click() then returns without
    // opening a dialog. The test is on length, so a text of blanks alone still goes through.
    if (!edSource || edSource->length() == 0)
        return std::nullopt;
    return CompileRequest{edSource->text(), ObjectName, NewObject, {}};
}

std::unique_ptr<CompileObjectDialog>
ObjectEditor::createCompileDialog(const CompileRequest& request) {
    // Editors with a source list errors under it; the others show them in
    // the dialog.
    const auto area = edSource ? BusyDialog::StatusArea::Line : BusyDialog::StatusArea::Box;
    return std::make_unique<CompileObjectDialog>(this, area, request);
}

// The request and the dialog come from separate steps, so an editor such as PackageEditor can
// replace either and keep this sequence. The result of exec() is not read: compileEnded() runs
// after a failed compile as well and has to check for itself what state the object is in.
void ObjectEditor::Compile1Click() {
    const std::optional<CompileRequest> request = compileRequest();
    if (!request)
        return;
    std::unique_ptr<CompileObjectDialog> dialog = createCompileDialog(*request);
    dialog->exec();
    compileEnded();
    updateStatusBar();
    // However it was started: a first compile turns on what needs the object.
    if (m_statesLive)
        updateMenuStates();
}

// Takes the error mark off each source page. The error lists are emptied and their panels hidden
// when listsErrors is true; otherwise they stay as they are.
void ObjectEditor::clearCompileErrors(bool listsErrors) {
    for (SourcePage& source : m_sources) {
        // The old line number is handed over before it is reset, since it tells which line carries
        // the mark.
        clearErrorLine(source.editor, source.errorLine);
        source.errorLine = 0;
        if (listsErrors) {
            source.list->clear();
            showErrorPanel(source.panel, false);
        }
    }
    ErrorLine = 0;
}

// Adds one error under the source it belongs to and marks its line at once. sourcePage is a
// position in m_sources, while source.pageIndex is the position among the tabs; the two must not
// be mixed up. A sourcePage out of range is ignored.
void ObjectEditor::showCompileError(const QString& message, bool flatten, int sourcePage) {
    if (sourcePage < 0 || sourcePage >= int(m_sources.size()))
        return;
    const SourcePage& source = m_sources[sourcePage];
    pgEditor->setCurrentIndex(source.pageIndex);
    showErrorPanel(source.panel, true);
    auto* item = new QTreeWidgetItem(source.list);
    // lstResultsClick() reads the error's line back out of this item text, so whatever is put here
    // must still hold the position that markErrorLine() looks for.
    item->setText(0, flatten ? FlattenWhitespace(message) : message);
    item->setIcon(0, styleIcon(QStyle::SP_MessageBoxCritical));
    // The item has to be current and selected before the call below, which returns early
    // otherwise.
    source.list->setCurrentItem(item);
    lstResultsClick(sourcePage);
}

void ObjectEditor::lstResultsClick(int sourcePage) {
    if (sourcePage < 0 || sourcePage >= int(m_sources.size()))
        return;
    SourcePage& source = m_sources[sourcePage];
    QTreeWidgetItem* item = source.list->currentItem();
    if (!item || !item->isSelected())
        return;
    // The line marked before is passed along with the new message. A result of 0 means no line was
    // marked; the stored numbers then stay as they were and the focus does not move.
    const int marked =
        markErrorLine(source.editor, item->text(0), source.errorLine, errorLineShift());
    if (marked == 0)
        return;
    source.errorLine = marked;
    // ErrorLine follows the page marked last, while each SourcePage keeps a line of its own.
    ErrorLine = marked;
    source.editor->setFocus();
}

// Brings the editor in step with an object that has just been compiled. The name is taken over
// first, because the captions and the catalogue events below are built from it.
void ObjectEditor::compiled(const CompileRequest& request) {
    ObjectName = request.objectName;
    setWindowTitle(editorCaption(m_kind, ObjectName));
    setWindowMenuCaption(compiledMenuItem(m_kind, ObjectName));
    NewObject = false;
    DefinitionChanged = false;
    // Just the source pages are marked as saved. The documentation keeps its modified flag, which
    // PackageEditor::compileEnded() reads later to decide whether to store it.
    for (const SourcePage& source : m_sources)
        source.editor->setModified(false);
    // The events come last, so listeners find the editor with its new name and cleared flags.
    // Created or altered is decided by the request, as NewObject is already false by now.
    if (IBDatabase* db = database()) {
        if (request.creates)
            db->catalogueEvents().created(m_kind, ObjectName);
        else
            db->catalogueEvents().altered(m_kind, ObjectName);
    }
}

// ---- drop -----------------------------------------------------------------------

void ObjectEditor::Drop1Click() {
    if (!ask(dropQuestion(m_kind, ObjectName)))
        return;
    // The dialog runs its own event loop, in which this editor may be closed or deleted. The
    // QPointer turns null on deletion; m_closed covers a window that has closed but still exists.
    QPointer<ObjectEditor> self(this);
    hide();
    {
        TfrmDropObject dialog(this, false, int(m_kind), ObjectName);
        dialog.exec();
    }
    // The explorer may have closed this editor already on hearing of the drop.
    if (!self || m_closed)
        return;
    // A window kept by its close query comes back instead of staying hidden.
    if (!close())
        show();
}

// ---- documentation ---------------------------------------------------------------

void ObjectEditor::SaveDocumentation1Click() {
    if (!edDoco)
        return;
    const QString sql = commentOnStatement(m_kind, ObjectName, edDoco->text());
    QString note;
    try {
        // The cursor object ends with the try block, so the busy cursor is gone before either
        // message box opens.
        BusyCursor busy;
        note = executeAndRecord(database(), sql);
    } catch (const std::exception& e) {
        QMessageBox::critical(this, QStringLiteral("Error"), BusyDialog::messageOf(e));
        // Leaving here keeps the text marked as modified, so mayClose() still asks about it.
        return;
    }
    edDoco->setModified(false);
    if (!note.isEmpty())
        QMessageBox::warning(this, QStringLiteral("Warning"), note);
}

// Needs a connected editor, as database() is used without a test. refreshDependencies() checks it
// first and catches what the read throws.
QList<Dependent> ObjectEditor::readDependentRows() {
    return readDependents(database()->catalogue(), ObjectName);
}

void ObjectEditor::refreshDependencies() {
    if (!lvDependedOn || !database())
        return;
    // The rows are read in full before the list is cleared, so a failed read leaves the old
    // entries on screen.
    QList<Dependent> rows;
    try {
        rows = readDependentRows();
    } catch (const std::exception& e) {
        QMessageBox::critical(this, QStringLiteral("Error"), BusyDialog::messageOf(e));
        return;
    }
    // Painting is off while the list is rebuilt and must be turned on again at the end, or the
    // list would stay frozen.
    lvDependedOn->setUpdatesEnabled(false);
    lvDependedOn->clear();
    const QIcon icon = objectIcon(kDependentImage);
    for (const Dependent& d : rows) {
        auto* item = new QTreeWidgetItem(lvDependedOn, {d.name, d.field});
        item->setIcon(0, icon);
    }
    lvDependedOn->setColumnWidth(0, 300);
    lvDependedOn->setColumnWidth(1, 300);
    lvDependedOn->setUpdatesEnabled(true);
}

// ---- files ------------------------------------------------------------

void ObjectEditor::OpenFromFile1Click() {
    if (TSyntaxMemoWithStuff* ed = activeEditor())
        openEditorFromFile(ed, this);
}

void ObjectEditor::SaveToFile1Click() {
    if (TSyntaxMemoWithStuff* ed = activeEditor())
        saveEditorToFile(ed, this);
}

// ---- closing --------------------------------------------------------------------

bool ObjectEditor::definitionModified() const {
    // Documentation does not count here; mayClose() asks about it in a question of its own.
    return DefinitionChanged ||
           std::any_of(m_sources.begin(), m_sources.end(),
                       [](const SourcePage& source) { return source.editor->isModified(); });
}

// Asked through queryClose(), so Disconnect and Close Project ask it before
// anything goes, and No keeps the connection as well as the window.
bool ObjectEditor::mayClose() {
    // Puts up to two questions, and a No to the first ends the matter without the second. When
    // asksBeforeClose() is false the window may go with no question at all, even with changes in
    // it.
    if (!asksBeforeClose())
        return true;
    if (definitionModified() && !ask(QStringLiteral("Exit without saving changes?")))
        return false;
    return !(edDoco && edDoco->isModified() &&
             !ask(QStringLiteral("Exit without saving changes to Documentation?")));
}

void ObjectEditor::closeEvent(QCloseEvent* e) {
    // The base class decides whether the close is accepted, so it has to run before the event is
    // looked at. Drop1Click() relies on m_closed staying false after a refused close.
    TarnwellWindow::closeEvent(e);
    if (e->isAccepted())
        m_closed = true;
}

} // namespace tarnwell
