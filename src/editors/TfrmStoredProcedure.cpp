// The stored procedure editor: its text from the catalogue, compile, Execute
// with input values, the results page.
#include "editors/TfrmStoredProcedure.h"

#include "catalog/RoutineCatalogue.h"
#include "catalog/SchemaReader.h"
#include "catalog/ScriptWriter.h"
#include "catalog/SimpleObjectCatalogue.h"
#include "core/EditorOpeners.h"
#include "db/BusyCursor.h"
#include "db/CatalogueReader.h"
#include "db/IBDataSet.h"
#include "db/IBDatabase.h"
#include "db/ResultSetModel.h"
#include "editors/PrivilegesPage.h"
#include "editors/ProcedureText.h"
#include "editors/TextDataSet.h"
#include "editors/TfrmCompileStoredProc.h"
#include "editors/TfrmStoredProcParameters.h"
#include "sqledit/ResultRowActions.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace tarnwell {

namespace {
// Both the editor base and the privileges page are told the kind through this mapping; any routine
// that is not a function counts as a procedure.
ObjectKind objectKindOf(RoutineKind routine) {
    return routine == RoutineKind::Function ? ObjectKind::PsqlFunction : ObjectKind::Procedure;
}
} // namespace

TfrmStoredProcedure::TfrmStoredProcedure(const QString& name, QWidget* parent)
    : TfrmStoredProcedure(RoutineKind::Procedure, name, parent) {}

// Serves procedures and functions alike, with m_routine choosing the texts and catalogue queries.
// An empty name means a new routine. The pages are added before currentChanged is connected, so
// building them does not run pageShown().
TfrmStoredProcedure::TfrmStoredProcedure(RoutineKind routine, const QString& name, QWidget* parent)
    : ObjectEditor(objectKindOf(routine), name, parent, newRoutineName(routine)),
      m_routine(routine) {
    edStoredProc = addSourcePage(QStringLiteral("Edit View"));
    edStoredProc->setObjectName(QStringLiteral("edStoredProc"));
    addDocumentationPage(QStringLiteral("Documentation View"));
    buildResultsPage();
    addDependenciesPage(QStringLiteral("Dependencies"));
    addPrivilegesPage(this, objectKindOf(routine));
    addObjectItems();

    txtParameters = new TTextDataSet(this);
    txtParameters->FieldRoster = parameterRoster();
    // Answers with AllowParamRows, which GetProcedureParams() raises just while it fills the set
    // from the catalogue.
    txtParameters->OnNewRecord = [this] { return AllowParamRows; };

    connect(pgEditor, &QTabWidget::currentChanged, this, &TfrmStoredProcedure::pageShown);
    connect(commandAction(EditorCommand::SaveToFile), &QAction::triggered, this,
            &TfrmStoredProcedure::saveShownRows);
    // A new routine gets its template text here; the text of an existing one is loaded through
    // readObject().
    if (NewObject)
        LoadProcedureText(QString());
    finishOpening();
    edStoredProc->setFocus();
}

TfrmStoredProcedure::~TfrmStoredProcedure() = default;

void TfrmStoredProcedure::buildResultsPage() {
    tsExecute = new QWidget;
    auto* layout = new QVBoxLayout(tsExecute);
    layout->setContentsMargins(0, 0, 0, 0);
    qryResults = new IBDataSet(database(), this);
    dsResults = new ResultSetModel(this);
    grdResults = new QTableView(tsExecute);
    grdResults->setObjectName(QStringLiteral("grdResults"));
    grdResults->setModel(dsResults);
    grdResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdResults->verticalHeader()->setDefaultSectionSize(20);
    layout->addWidget(grdResults);
    connect(grdResults, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { showResultCell(this, dsResults, index); });
    // Taken before the page is added, when the count equals the index an appended page will get.
    // pageShown(), kindFacts() and Execute1Click() rely on this index.
    m_resultsPage = pgEditor->count();
    addOtherPage(QStringLiteral("Results View"), tsExecute);
}

void TfrmStoredProcedure::addObjectItems() {
    QAction* drop = commandAction(EditorCommand::Drop);
    auto* parameters = new QAction(QStringLiteral("&Parameters..."), this);
    connect(parameters, &QAction::triggered, this, &TfrmStoredProcedure::Parameters1Click);
    auto* execute = new QAction(QStringLiteral("&Execute..."), this);
    execute->setShortcut(QKeySequence(Qt::Key_F9));
    execute->setShortcutContext(Qt::WindowShortcut);
    connect(execute, &QAction::triggered, this, &TfrmStoredProcedure::Execute1Click);
    // Both go in before Drop, so the menu reads Parameters, Execute, Drop.
    mnuObject->insertAction(drop, parameters);
    mnuObject->insertAction(drop, execute);
    // Adding the action to the editor as well as to the menu ties F9 to the editor window.
    addAction(execute);
    // The Kind1 and Kind2 rows in menuStates() govern these two actions, so the pairing here must
    // match that table.
    addKindCommand(EditorCommand::Kind1, parameters);
    addKindCommand(EditorCommand::Kind2, execute);
}

// ---- menu states ------------------------------------------------------------------

const std::vector<EditorStateRow>& TfrmStoredProcedure::menuStates() const {
    using C = EditorCommand;
    using namespace Need;
    //                                                Source  Definition Documentation Other
    static const std::vector<EditorStateRow> rows =
        withRows(defaultEditorStates(), {
                                            {C::OpenFromFile, {Always, Off, Off, Off}},
                                            {C::SaveToFile, {Text, Off, Text, KindB}},
                                            {C::Compile, {Text, Off, Off, Off}},
                                            {C::Kind1, {NotNew | KindA, Off, Off, Off}},
                                            {C::Kind2, {Text | NotNew, Off, Off, Off}},
                                            {C::Drop, {NotNew, Off, Off, Off}},
                                        });
    // The table is built on the first call and shared by later ones, so it holds conditions and no
    // state of one editor. What differs between editors comes from kindFacts(): KindA for input
    // parameters, KindB for open results.
    return rows;
}

// Works out the two facts menuStates() refers to. KindB needs both the results page in front and
// an open query. KindA asks the catalogue, and is skipped for a new routine, which is not stored
// there yet.
unsigned TfrmStoredProcedure::kindFacts() const {
    unsigned facts = 0;
    if (pgEditor->currentIndex() == m_resultsPage && qryResults->isOpen())
        facts |= Need::KindB;
    // A lost connection leaves Parameters... off instead of failing the menu.
    try {
        if (!NewObject && HasInputParams())
            facts |= Need::KindA;
    } catch (const std::exception&) {
    }
    return facts;
}

QString TfrmStoredProcedure::newObjectPageWarning() const {
    return QStringLiteral("You cannot change from Edit View until the object has been compiled.");
}

// ---- the text -------------------------------------------------------------------

void TfrmStoredProcedure::readObject() {
    LoadProcedureText(ObjectName);
}

// Fills the editor either with the template of a new routine (empty name) or with the stored text,
// and sets ObjectName, NewObject, m_lineBreak and m_sourceLineOffset to match. The four belong
// together: compiling and cursor placement depend on them.
void TfrmStoredProcedure::LoadProcedureText(const QString& name) {
    QString text;
    if (name.isEmpty()) {
        ObjectName = newRoutineName(m_routine);
        text = newProcedureText(m_routine);
        m_sourceLineOffset = 0;
        m_lineBreak = lineBreakOf(QString());
        NewObject = true;
    } else {
        // Set before readRoutine(), which looks the routine up by ObjectName.
        ObjectName = name;
        QString charSet;
        std::optional<RoutineParts> routine = readRoutine(&charSet);
        if (!routine) {
            // Gone from the catalogue: the header of its name alone.
            Procedure procedure;
            StoredFunction function;
            procedure.name = function.name = name;
            routine = RoutineParts{m_routine == RoutineKind::Function
                                       ? functionCreateText(function, charSet)
                                       : procedureCreateText(procedure, charSet),
                                   QString(),
                                   {}};
        }
        // Remember the source's own line breaks before they are normalised for the editor;
        // compileRequest() puts them back.
        m_lineBreak = lineBreakOf(routine->source);
        // The number of lines the generated head takes up ahead of the stored source, used by
        // showSourcePosition() to turn a source line into an editor line.
        m_sourceLineOffset = int(routine->head.count(QStringLiteral("\r\n")));
        text = routine->head + script::normaliseLineBreaks(routine->source);
        NewObject = false;
    }
    edStoredProc->setText(text);
    // Loading is not an edit, so the modified mark set by the new text is cleared.
    edStoredProc->setModified(false);
    stsPanels[1]->clear();
}

void TfrmStoredProcedure::showSourcePosition(int line, int column) {
    pgEditor->setCurrentIndex(0);
    edStoredProc->setCursorPosition(m_sourceLineOffset + qMax(0, line), qMax(0, column - 1));
    edStoredProc->ensureLineVisible(m_sourceLineOffset + qMax(0, line));
    edStoredProc->setFocus();
}

std::optional<TfrmStoredProcedure::RoutineParts>
TfrmStoredProcedure::readRoutine(QString* defaultCharSet) {
    ExtractKinds kinds;
    // Ask for the one kind this editor handles, so a procedure and a function of the same name are
    // not mixed up.
    kinds.StoredProcedures = m_routine == RoutineKind::Procedure;
    kinds.UDFs = m_routine == RoutineKind::Function;
    // Qualified because the class has a readObject() of its own, which would hide the free
    // function. The character set is handed out before the search, so the caller has it even when
    // the routine is not found.
    Schema schema = tarnwell::readObject(database()->catalogue(), kinds, ObjectName);
    *defaultCharSet = schema.defaultCharSet;
    // The head is the create text of the routine without its source.
    for (Procedure& p : schema.procedures)
        if (p.name == ObjectName) {
            // The exchange moves the source out of p and leaves it empty. It has to come before
            // procedureCreateText(), or the head would contain the source and the editor would
            // show it twice.
            RoutineParts parts{QString(), std::exchange(p.source, QString()), p.inputs};
            parts.head = procedureCreateText(p, schema.defaultCharSet);
            return parts;
        }
    for (StoredFunction& f : schema.storedFunctions)
        if (f.name == ObjectName) {
            // The same order matters here: take the source out first, then build the head from
            // what is left.
            RoutineParts parts{QString(), std::exchange(f.source, QString()), f.inputs};
            parts.head = functionCreateText(f, schema.defaultCharSet);
            return parts;
        }
    return std::nullopt;
}

bool TfrmStoredProcedure::countParams(ParameterDirection direction) const {
    // A function always returns its value.
    CatalogueReader& cat = database()->catalogue();
    // For a function, asking about outputs is answered without counting anything in the catalogue;
    // only its inputs are counted.
    if (m_routine == RoutineKind::Function)
        return direction == ParameterDirection::Output || functionInputCount(cat, ObjectName) > 0;
    return procedureParameterCount(cat, ObjectName, direction) > 0;
}

bool TfrmStoredProcedure::HasInputParams() const {
    return countParams(ParameterDirection::Input);
}

bool TfrmStoredProcedure::HasOutputParams() const {
    return countParams(ParameterDirection::Output);
}

bool TfrmStoredProcedure::procedureExists() {
    CatalogueReader& cat = database()->catalogue();
    return m_routine == RoutineKind::Function ? functionExists(cat, ObjectName)
                                              : tarnwell::procedureExists(cat, ObjectName);
}

// ---- compile and documentation ------------------------------------------------------

std::unique_ptr<CompileObjectDialog>
TfrmStoredProcedure::createCompileDialog(const CompileRequest& request) {
    return std::make_unique<TfrmCompileStoredProc>(this, request);
}

std::optional<CompileRequest> TfrmStoredProcedure::compileRequest() {
    // The base may return no request; that passes through unchanged.
    std::optional<CompileRequest> request = ObjectEditor::compileRequest();
    // The editor shows CR LF; the catalogue gets the source's own line breaks
    // back, so compiling unchanged text changes nothing.
    if (request)
        request->statement = withLineBreaks(request->statement, m_lineBreak);
    return request;
}

void TfrmStoredProcedure::compileEnded() {
    // Only a changed text, and only onto a procedure that is there to take it.
    try {
        // Existence is checked in the catalogue because this also runs after a compile that
        // created nothing. The modified test comes first and spares that query when the
        // documentation is untouched.
        if (edDoco->isModified() && procedureExists())
            SaveDocumentation1Click();
    } catch (const std::exception& e) {
        QMessageBox::critical(this, QStringLiteral("Error"), BusyDialog::messageOf(e));
    }
}

// ---- pages ----------------------------------------------------------------------

void TfrmStoredProcedure::pageShown(int index) {
    // Leaving the results page for any other closes the query, so its rows do not stay open behind
    // another page.
    if (index != m_resultsPage)
        closeResults();
}

void TfrmStoredProcedure::closeResults() {
    // Detach the grid's model before closing the data set it reads from.
    dsResults->setDataSet(nullptr);
    qryResults->close();
}

void TfrmStoredProcedure::saveShownRows() {
    // Save to File is shared with the other pages, so this handler acts only while the results
    // page is in front.
    if (pgEditor->currentIndex() == m_resultsPage)
        saveResultRowsToFile(this, dsResults, grdResults);
}

// ---- Execute and its parameters --------------------------------------------------

bool TfrmStoredProcedure::GetProcedureParams(bool forceDialog, RoutineArguments* call) {
    std::vector<RoutineInput> inputs;
    {
        BusyCursor busy;
        QString charSet;
        const std::optional<RoutineParts> routine = readRoutine(&charSet);
        if (routine)
            inputs = routineInputs(routine->inputs, charSet);
        AllowParamRows = true;
        fillParameterSet(*txtParameters, inputs);
        AllowParamRows = false;
    }
    const QString nameField = QStringLiteral("param_name");
    bool allRemembered = true;
    // Remembered values are matched by parameter name. If A is remembered and B is new, A is
    // filled in but allRemembered ends false, so the dialog opens for B. A set with no rows counts
    // as all remembered.
    for (int r = 0; r < txtParameters->recordCount(); ++r) {
        bool found = false;
        ParameterChoice choice = ParameterChoice::Value;
        const QString value = rememberedValue(
            RememberedParams, txtParameters->fieldText(r, nameField), &found, &choice);
        if (found) {
            txtParameters->setFieldText(r, QStringLiteral("param_value"), value);
            setParameterChoice(*txtParameters, r, choice);
            txtParameters->setFieldText(r, QStringLiteral("match"), QStringLiteral("T"));
        }
        allRemembered = allRemembered && found;
    }
    // Parameters... forces the dialog; Execute opens it only when some value is not yet known.
    if (!allRemembered || forceDialog) {
        TfrmStoredProcParameters dialog(txtParameters, this);
        if (m_routine == RoutineKind::Function)
            dialog.setWindowTitle(QStringLiteral("Function Parameters"));
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    // Checked here as well as in the dialog, because the dialog is skipped when every value was
    // remembered, and a parameter's type may have changed since.
    const QString error = firstParameterError(*txtParameters);
    if (!error.isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Error"), error);
        return false;
    }
    // The list is replaced as a whole, so names the routine no longer has drop out.
    RememberedParams.clear();
    for (int r = 0; r < txtParameters->recordCount(); ++r)
        RememberedParams << rememberedEntry(
            txtParameters->fieldText(r, nameField),
            txtParameters->fieldText(r, QStringLiteral("param_value")),
            parameterChoice(*txtParameters, r));
    // Parameters1Click() passes no call, as it only wants the values remembered.
    if (call)
        *call = routineArguments(*txtParameters);
    return true;
}

void TfrmStoredProcedure::Parameters1Click() {
    try {
        // A routine without inputs has nothing to ask, so the command does nothing.
        if (HasInputParams())
            GetProcedureParams(true);
    } catch (const std::exception& e) {
        QMessageBox::critical(this, QStringLiteral("Error"), BusyDialog::messageOf(e));
    }
}

// Closes old results, gathers the inputs, then runs the call. A routine with outputs is opened as
// a query and shown on the results page; one without is just executed. If the inputs are cancelled
// or refused, nothing is run, though the old results are already gone.
void TfrmStoredProcedure::Execute1Click() {
    BusyCursor busy;
    const bool function = m_routine == RoutineKind::Function;
    showActivity(function ? QStringLiteral("Executing Function...")
                          : QStringLiteral("Executing Stored Procedure..."));
    closeResults();
    qryResults->clearSQL();
    try {
        const bool outputs = HasOutputParams();
        RoutineArguments call;
        // Without inputs the parameter step is skipped and call stays empty. Otherwise
        // GetProcedureParams() fills in both the argument texts and the values to bind.
        if (!HasInputParams() || GetProcedureParams(false, &call)) {
            qryResults->setSQL(function ? functionCall(ObjectName, call.arguments)
                                        : procedureCall(ObjectName, call.arguments, outputs));
            // The values belong to the statement just set, so they follow setSQL().
            qryResults->setParams(call.values);
            if (outputs) {
                qryResults->open();
                // The rows are attached before the page is brought up. pageShown() then gets the
                // results index and leaves them open.
                dsResults->setDataSet(qryResults);
                pgEditor->setCurrentIndex(m_resultsPage);
            } else {
                qryResults->execute();
            }
        }
    } catch (const std::exception& e) {
        // Go back to the source page, where the error is shown; the page change also closes any
        // results already opened.
        pgEditor->setCurrentIndex(0);
        showCompileError(BusyDialog::messageOf(e), false);
    }
    showActivity(QString());
}

// ---- registration -------------------------------------------------------------------

void installRoutineEditor(ObjectKind kind,
                          const std::function<TfrmStoredProcedure*(const QString&)>& make) {
    // Holds its own copy of make, because the openers registered below are called long after this
    // function returns. A failure while making or showing the editor is reported here and yields a
    // null pointer.
    auto open = [make](const QString& name) -> TfrmStoredProcedure* {
        try {
            TfrmStoredProcedure* editor = make(name);
            editor->show();
            return editor;
        } catch (const std::exception& e) {
            QMessageBox::critical(nullptr, QStringLiteral("Error"), BusyDialog::messageOf(e));
            return nullptr;
        }
    };
    EditorOpener opener;
    opener.open = [open](const QString& name) { open(name); };
    // An empty name makes the constructor start a new routine.
    opener.create = [open] { open(QString()); };
    opener.openAt = [open](const QString& name, int line, int column) {
        // Null means the error has already been reported, so there is no cursor to place.
        if (TfrmStoredProcedure* editor = open(name))
            editor->showSourcePosition(line, column);
    };
    setEditorOpener(kind, opener);
}

void installStoredProcedureEditor() {
    installRoutineEditor(ObjectKind::Procedure,
                         [](const QString& name) { return new TfrmStoredProcedure(name); });
}

} // namespace tarnwell
