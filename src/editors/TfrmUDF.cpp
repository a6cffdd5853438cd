/*
 * Edits an external function's declaration through form fields and a parameter list instead of
 * source text. readObject fills the widgets from the catalogue, and compileRequest reads the same
 * widgets back into one declaration statement. Each parameter row keeps its mechanism number as
 * item data beside the name shown, and that number is what gets compiled. DefinitionChanged
 * records edits; setParameterItem sets it even while loading, so readObject clears it last.
 * openFunctionEditor chooses between this form and the source editor.
 */
#include "editors/TfrmUDF.h"

#include "catalog/ScriptWriter.h"
#include "catalog/SimpleObjectCatalogue.h"
#include "core/SqlQuoting.h"
#include "db/IBDatabase.h"
#include "editors/FunctionSourceEditor.h"
#include "editors/TfrmCompileUDF.h"
#include "editors/TfrmUDFAddInput.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTreeWidget>

namespace tarnwell {

TfrmUDF::TfrmUDF(const QString& name, QWidget* parent)
    : ObjectEditor(ObjectKind::Function, name.isEmpty() ? QStringLiteral("new_udf") : name,
                   parent) {
    // This must be judged from the argument, since the base class was given new_udf in place of an
    // empty name.
    NewObject = name.isEmpty();
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    edUDFName = new QLineEdit(page);
    edEntryPoint = new QLineEdit(page);
    edLibraryName = new QLineEdit(page);
    edRtnParam = new QLineEdit(page);
    cmbRtnType = udfMechanismList(page, true);
    // Starts with no mechanism selected; chosenMechanism then falls back to 1.
    cmbRtnType->setCurrentIndex(-1);
    lvUDFParams = new QTreeWidget(page);
    lvUDFParams->setHeaderLabels(
        {QStringLiteral("Parameter"), QStringLiteral("Calling Mechanism")});
    lvUDFParams->setColumnWidth(0, 150);
    lvUDFParams->setColumnWidth(1, 180);
    lvUDFParams->setRootIsDecorated(false);
    lvUDFParams->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvUDFParams->setContextMenuPolicy(Qt::CustomContextMenu);
    edUDFName->setObjectName(QStringLiteral("edUDFName"));
    edEntryPoint->setObjectName(QStringLiteral("edEntryPoint"));
    edLibraryName->setObjectName(QStringLiteral("edLibraryName"));
    edRtnParam->setObjectName(QStringLiteral("edRtnParam"));
    cmbRtnType->setObjectName(QStringLiteral("cmbRtnType"));
    lvUDFParams->setObjectName(QStringLiteral("lvUDFParams"));
    form->addRow(QStringLiteral("Name:"), edUDFName);
    form->addRow(QStringLiteral("Entry Point:"), edEntryPoint);
    form->addRow(QStringLiteral("Library Name:"), edLibraryName);
    auto* returns = new QHBoxLayout;
    returns->addWidget(edRtnParam, 1);
    returns->addWidget(new QLabel(QStringLiteral("By:"), page));
    returns->addWidget(cmbRtnType);
    form->addRow(QStringLiteral("Returns:"), returns);
    form->addRow(new QLabel(QStringLiteral("Input Parameters:"), page));
    form->addRow(lvUDFParams);
    addDefinitionPage(QStringLiteral("UDF View"), page);
    addDocumentationPage();

    mnuObject->addSeparator();
    struct Item {
        const char* caption;
        QKeySequence key;
        EditorCommand command;
        void (TfrmUDF::*slot)();
    };
    const Item items[] = {
        {"&Add Input Parameter...", QKeySequence(Qt::Key_Insert), EditorCommand::Kind1,
         &TfrmUDF::AddInputParameter1Click},
        {"&Remove Input Parameter", QKeySequence(Qt::Key_Delete), EditorCommand::Kind2,
         &TfrmUDF::RemoveInputParameter1Click},
        {"&Parameter Properties...", QKeySequence(), EditorCommand::Kind3,
         &TfrmUDF::ParameterProperties1Click},
    };
    auto* popup = new QMenu(this);
    for (const Item& i : items) {
        QAction* a = mnuObject->addAction(QLatin1String(i.caption));
        a->setShortcut(i.key);
        // Together with adding the action to the list, this limits Insert and Delete to times when
        // the parameter list has the focus. In the line edits the keys keep their usual meaning.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        lvUDFParams->addAction(a);
        connect(a, &QAction::triggered, this, i.slot);
        addKindCommand(i.command, a);
        // The popup gets actions of its own, without shortcuts, so the keys are not claimed twice.
        // Their enabled state is therefore set separately, when the popup is requested.
        popup->addAction(i.command == EditorCommand::Kind3 ? QStringLiteral("Properties...")
                                                           : a->text(),
                         this, i.slot);
    }
    connect(lvUDFParams, &QWidget::customContextMenuRequested, this, [this, popup](QPoint at) {
        const bool selected = lvUDFParams->currentItem() != nullptr;
        const QList<QAction*> actions = popup->actions();
        // The positions follow the order of items: 0 adds, 1 removes, 2 shows properties. Adding
        // needs no current row, so action 0 is left alone. Reordering items means changing these
        // indices.
        actions[1]->setEnabled(selected);
        actions[2]->setEnabled(selected);
        // For a scrolling view the signal gives the position in viewport coordinates, so the
        // viewport does the mapping.
        popup->popup(lvUDFParams->viewport()->mapToGlobal(at));
    });
    connect(lvUDFParams, &QTreeWidget::itemDoubleClicked, this,
            &TfrmUDF::ParameterProperties1Click);

    if (NewObject) {
        edUDFName->setText(QStringLiteral("new_udf"));
        // A new function counts as changed from the start, even before the user types anything.
        DefinitionChanged = true;
    }
    finishOpening();
    // textEdited fires for typing but not for setText, so filling the fields from code does not
    // mark the definition as changed. The combo box's activated signal is likewise limited to
    // choices by the user.
    for (QLineEdit* field : {edUDFName, edEntryPoint, edLibraryName, edRtnParam})
        connect(field, &QLineEdit::textEdited, this, [this] { DefinitionChanged = true; });
    connect(cmbRtnType, &QComboBox::activated, this, [this] { DefinitionChanged = true; });
    // A result written into one of the arguments has no mechanism of its own.
    connect(edRtnParam, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmbRtnType->setEnabled(!returnsParameter(text)); });
    // Text set before the connection above raised no signal, so the initial state is worked out
    // once here.
    cmbRtnType->setEnabled(!returnsParameter(edRtnParam->text()));
    edUDFName->setFocus();
}

const std::vector<EditorStateRow>& TfrmUDF::menuStates() const {
    using C = EditorCommand;
    using namespace Need;
    // The form sits on the definition page, so the parameter commands are off everywhere else. The
    // table is shared by all UDF editors; whether a row is current in this one arrives through
    // KindA from kindFacts.
    static const std::vector<EditorStateRow> rows = withRows(
        defaultEditorStates(), {
                                   {C::Drop, {Off, Always, Off, Off}},
                                   {C::Print, {Off, Printing, Text | Printing, Off}},
                                   {C::PrintPreview, {Off, Printing, Text | Printing, Off}},
                                   {C::Kind1, {Off, Always, Off, Off}},
                                   {C::Kind2, {Off, KindA, Off, Off}},
                                   {C::Kind3, {Off, KindA, Off, Off}},
                               });
    return rows;
}

unsigned TfrmUDF::kindFacts() const {
    return lvUDFParams->currentItem() ? unsigned(Need::KindA) : 0u;
}

void TfrmUDF::readObject() {
    const std::optional<FunctionDeclaration> read =
        readFunction(database()->catalogue(), ObjectName);
    // A function that is missing or not external leaves the form as it stands.
    if (!read || !read->external)
        return;
    const ExternalFunction& f = read->declaration;
    edUDFName->setText(f.name);
    edEntryPoint->setText(f.entryPoint);
    edLibraryName->setText(f.moduleName);
    // A result returned through an argument ("returns parameter 2", and every
    // blob result) keeps that argument among the inputs.
    if (f.returnArgument != 0)
        edRtnParam->setText(QStringLiteral("parameter ") + QString::number(f.returnArgument));
    // With returnArgument 0, the argument at position 0 is the result and the rest are inputs:
    // positions 0, 1, 2 fill Returns and two rows. With returnArgument 2, every argument becomes a
    // row and Returns reads "parameter 2".
    for (const FunctionArgument& a : f.arguments) {
        const QString type = argumentTypeText(a, read->defaultCharSet);
        if (f.returnArgument == 0 && a.position == 0) {
            edRtnParam->setText(type);
            selectMechanism(cmbRtnType, a.mechanism);
            continue;
        }
        setParameterItem(new QTreeWidgetItem(lvUDFParams), type, a.mechanism);
    }
    // Must stay after the loop, because setParameterItem sets the flag for each row it fills.
    DefinitionChanged = false;
}

QList<UdfParameter> TfrmUDF::parameters() const {
    QList<UdfParameter> out;
    for (int i = 0; i < lvUDFParams->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvUDFParams->topLevelItem(i);
        // The number comes from the item data, as the text in column 1 is only its display name.
        // The order of the rows is the order of the parameters.
        out.append({item->text(0), item->data(1, Qt::UserRole).toInt()});
    }
    return out;
}

// The single place where a row is written, keeping the displayed name and the stored number in
// step. The type is put in lower case, whether it was read or typed.
void TfrmUDF::setParameterItem(QTreeWidgetItem* item, const QString& type, int mechanism) {
    item->setText(0, type.toLower());
    item->setText(1, script::mechanismName(mechanism));
    item->setData(1, Qt::UserRole, mechanism);
    DefinitionChanged = true;
}

void TfrmUDF::AddInputParameter1Click() {
    TfrmUDFAddInput dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Created only after OK, so cancelling leaves no blank row. Constructing it with the list as
    // parent appends it as the last parameter.
    auto* item = new QTreeWidgetItem(lvUDFParams);
    setParameterItem(item, dialog.edParameter->text(), chosenMechanism(dialog.cmbRtnType));
}

void TfrmUDF::RemoveInputParameter1Click() {
    QTreeWidgetItem* item = lvUDFParams->currentItem();
    if (!item || QMessageBox::question(this, QStringLiteral("Confirm"),
                                       QStringLiteral("Are you sure you want to delete this "
                                                      "Parameter?"),
                                       QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // Deleting the item also takes it out of the tree, so no separate removal is needed.
    delete item;
    DefinitionChanged = true;
}

// Also runs on a double click. It ignores the signal's arguments and works on the current item,
// with an early return when there is none.
void TfrmUDF::ParameterProperties1Click() {
    QTreeWidgetItem* item = lvUDFParams->currentItem();
    if (!item)
        return;
    TfrmUDFAddInput dialog(this);
    dialog.edParameter->setText(item->text(0));
    selectMechanism(dialog.cmbRtnType, item->data(1, Qt::UserRole).toInt());
    // OK rewrites the row and marks the definition changed even if nothing was altered. A
    // mechanism of 3 was preselected as 1, so it is stored as 1 from then on.
    if (dialog.exec() == QDialog::Accepted)
        setParameterItem(item, dialog.edParameter->text(), chosenMechanism(dialog.cmbRtnType));
}

bool TfrmUDF::required(QLineEdit* field, const QString& message) {
    if (!field->text().trimmed().isEmpty())
        return true;
    QMessageBox::critical(this, QStringLiteral("Error"), message);
    field->setFocus();
    return false;
}

std::optional<CompileRequest> TfrmUDF::compileRequest() {
    // The tests short-circuit from top to bottom, so the user gets one message at a time and the
    // focus lands on the first field left blank.
    if (!required(edUDFName, QStringLiteral("The UDF must have a name.")) ||
        !required(edEntryPoint, QStringLiteral("The UDF must have an Entry Point.")) ||
        !required(edLibraryName, QStringLiteral("The UDF must have a Library Name.")) ||
        !required(edRtnParam, QStringLiteral("The UDF must have a Return Parameter.")))
        return std::nullopt;
    // Taken from the field, not from ObjectName, so an edited name is the one declared.
    const QString name = CatalogueName(edUDFName->text());
    // The last value is true whatever NewObject says, as the statement is always a full
    // declaration.
    return CompileRequest{declareUdfStatement(name, parameters(), edRtnParam->text().trimmed(),
                                              chosenMechanism(cmbRtnType), edEntryPoint->text(),
                                              edLibraryName->text()),
                          name, true};
}

std::unique_ptr<CompileObjectDialog> TfrmUDF::createCompileDialog(const CompileRequest& request) {
    return std::make_unique<TfrmCompileUDF>(this, request);
}

// Returns null both when no database is open and when the function is not found, so callers must
// test the result. TfrmUDF receives just the name and reads the declaration again itself, while
// the source editor is handed the text already read here.
ObjectEditor* openFunctionEditor(const QString& name) {
    IBDatabase* db = workspace().database;
    if (!db)
        return nullptr;
    const std::optional<FunctionDeclaration> read = readFunction(db->catalogue(), name);
    if (!read)
        return nullptr;
    if (read->external)
        return new TfrmUDF(name);
    return new FunctionSourceEditor(name, read->createText);
}

} // namespace tarnwell
