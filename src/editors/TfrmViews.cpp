// The view editor: definition, columns, dependants, triggers, rows and
// description of one view.
#include "editors/TfrmViews.h"

#include "editors/EditorKinds.h"
#include "editors/TfrmTrigger.h"
#include "editors/ViewText.h"
#include "explorer/EditorOpeners.h"
#include "extract/SchemaReader.h"
#include "extract/ScriptWriter.h"
#include "projects/BusyCursor.h"
#include "projects/CatalogueReader.h"
#include "projects/IBDatabase.h"
#include "projects/IBError.h"
#include "sqledit/SyntaxMemoWithStuff.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tarnwell {

namespace {
bool viewExists(IBDatabase* db, const QString& name) {
    return db->catalogue().exists(QStringLiteral("select 1 from rdb$relations where "
                                                 "rdb$relation_name = ? and rdb$view_blr is not "
                                                 "null"),
                                  {name});
}
} // namespace

TfrmViews::TfrmViews(const QString& name, QWidget* parent)
    : TfrmObjectEditor(ObjectKind::View, name, parent, QString::fromLatin1(kDefaultName)) {
    edSQLStatement = addSourcePage(QStringLiteral("SQL View"));
    edSQLStatement->setObjectName(QStringLiteral("edSQLStatement"));
    tsTableView = addPlainPage(QStringLiteral("Table View"));
    addDependenciesPage(QStringLiteral("Dependencies View"));
    tsTriggerView = addPlainPage(QStringLiteral("Trigger View"));
    tsData = addPlainPage(QStringLiteral("Data View"));
    addDocumentationPage(QStringLiteral("Documentation"));
    addObjectItems();
    connect(pgEditor, &QTabWidget::currentChanged, this, &TfrmViews::pageShown);
    if (NewObject) {
        ObjectName = QString::fromLatin1(kDefaultName);
        edSQLStatement->setText(newViewText());
        edSQLStatement->setModified(false);
    }
    finishOpening();
    edSQLStatement->setFocus();
}

TfrmViews::~TfrmViews() = default;

QWidget* TfrmViews::addPlainPage(const QString& caption) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    addOtherPage(caption, page);
    return page;
}

void TfrmViews::addObjectItems() {
    QAction* drop = commandAction(EditorCommand::Drop);
    auto* edit = new QAction(QStringLiteral("&Edit Definition"), this);
    connect(edit, &QAction::triggered, this, &TfrmViews::EditDefinition1Click);
    QMenu* newMenu = new QMenu(QStringLiteral("&New"), this);
    QAction* newTrigger = newMenu->addAction(QStringLiteral("&Trigger..."));
    connect(newTrigger, &QAction::triggered, this, &TfrmViews::NewTrigger1Click);
    mnuObject->insertAction(drop, edit);
    mnuObject->insertMenu(drop, newMenu);
    addKindCommand(EditorCommand::Kind1, edit);
    addKindCommand(EditorCommand::Kind2, newTrigger);
}

QString TfrmViews::newObjectPageWarning() const {
    return QStringLiteral("You must compile the view first before viewing details");
}

// ---- menu states ------------------------------------------------------------------

namespace Facts {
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
                                        });
    return rows;
}

unsigned TfrmViews::kindFacts() const {
    unsigned facts = 0;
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

void TfrmViews::loadDefinition() {
    ExtractKinds kinds;
    kinds.Views = true;
    kinds.Privileges = false;
    BusyCursor busy;
    const Schema schema = tarnwell::readObject(database()->catalogue(), kinds, ObjectName);
    QString text;
    for (const View& v : schema.views)
        if (v.name == ObjectName)
            text = script::viewCreateText(v);
    edSQLStatement->setReadOnly(false);
    edSQLStatement->setText(text);
    edSQLStatement->setModified(false);
    edSQLStatement->setReadOnly(true);
    EditingDefinition = false;
}

void TfrmViews::pageShown(int index) {
    if (NewObject)
        return;
    // Back on SQL View the definition is the catalogue's again, unless it is
    // being changed.
    if (index == 0 && !EditingDefinition) {
        try {
            loadDefinition();
        } catch (const std::exception& e) {
            QMessageBox::critical(this, QStringLiteral("Error"), TfrmBusyDialog::messageOf(e));
        }
    }
}

// ---- commands ---------------------------------------------------------------------

void TfrmViews::EditDefinition1Click() {
    if (NewObject)
        return;
    pgEditor->setCurrentIndex(0);
    EditingDefinition = true;
    edSQLStatement->setReadOnly(false);
    edSQLStatement->setFocus();
}

void TfrmViews::NewTrigger1Click() {
    if (TfrmTrigger* editor = TfrmTrigger::startNew(QString(), QString(), this))
        editor->show();
}

// ---- compile ----------------------------------------------------------------------

std::optional<CompileRequest> TfrmViews::compileRequest() {
    m_compiled = false;
    if (!NewObject && !EditingDefinition)
        return std::nullopt;
    return TfrmObjectEditor::compileRequest();
}

std::unique_ptr<TfrmCompileObject> TfrmViews::createCompileDialog(const CompileRequest& request) {
    return std::make_unique<TfrmCompileView>(this, request);
}

void TfrmViews::compiled(const CompileRequest& request) {
    TfrmObjectEditor::compiled(request);
    // A bare name shows as typed in lower case, a quoted one as spelt.
    const QString shown = viewShownName(request.statement);
    if (!shown.isEmpty()) {
        setWindowTitle(editorCaption(ObjectKind::View, shown));
        setWindowMenuCaption(compiledMenuItem(ObjectKind::View, shown));
    }
    edSQLStatement->setReadOnly(true);
    EditingDefinition = false;
    m_compiled = true;
}

void TfrmViews::compileEnded() {
    // The description goes onto the view just compiled, never onto another row.
    if (m_compiled && !edDoco->text().isEmpty())
        SaveDocumentation1Click();
    m_compiled = false;
}

TfrmCompileView::TfrmCompileView(TfrmObjectEditor* owner, CompileRequest request)
    : TfrmCompileObject(owner, StatusArea::Line, std::move(request)) {}

bool TfrmCompileView::checks(CompileRequest& request) {
    IBDatabase* db = owner() ? owner()->database() : nullptr;
    if (!db)
        throw EIBError(QStringLiteral("Not connected to a database."));
    const QString stored = viewStoredName(request.statement);
    const bool isNew = request.creates;
    request.statement = viewCompileStatement(request.statement, request.objectName,
                                             !isNew && viewExists(db, stored));
    if (!stored.isEmpty())
        request.objectName = stored;
    return true;
}

// ---- registration -------------------------------------------------------------------

namespace {

void showViewEditor(const QString& name) {
    try {
        auto* editor = new TfrmViews(name);
        editor->show();
    } catch (const std::exception& e) {
        QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Error"),
                              TfrmBusyDialog::messageOf(e));
    }
}

} // namespace

void installViewEditor() {
    EditorOpener opener;
    opener.open = [](const QString& name) { showViewEditor(name); };
    opener.create = [] { showViewEditor(QString()); };
    setEditorOpener(ObjectKind::View, opener);
}

} // namespace tarnwell
