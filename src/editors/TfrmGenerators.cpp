/*
 * Edits a sequence generator along two separate paths, chosen by NewObject. A new one is named and
 * goes through compileRequest and the compile dialog; an existing one has its value read by
 * readObject and changed by ResetValue1Click, which runs its statement directly. The constructor
 * builds the controls before finishOpening, because readObject writes into them. compileEnded
 * decides which of the two fields can be edited.
 */
#include "editors/TfrmGenerators.h"

#include "catalog/SimpleObjectCatalogue.h"
#include "core/SqlQuoting.h"
#include "db/CatalogueReader.h"
#include "db/IBDatabase.h"
#include "editors/SimpleObjectDdl.h"
#include "editors/TfrmCompileGenerator.h"
#include "sqledit/BusyDialog.h"
#include "sqledit/TfrmCompileSQL.h"

#include <QAction>
#include <QFormLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpressionValidator>

namespace tarnwell {

TfrmGenerators::TfrmGenerators(const QString& name, QWidget* parent)
    : ObjectEditor(ObjectKind::Generator, name, parent, QStringLiteral("new_generator")) {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    edGeneratorName = new QLineEdit(page);
    edGeneratorName->setObjectName(QStringLiteral("edGeneratorName"));
    udGenerator = new QLineEdit(QStringLiteral("0"), page);
    udGenerator->setObjectName(QStringLiteral("udGenerator"));
    // The pattern limits the shape and not the range: 9999999999999999999 has 19 digits and
    // passes, yet exceeds the 64-bit maximum of 9223372036854775807, so the result of value()
    // still has to be checked.
    udGenerator->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?[0-9]{1,19}")), udGenerator));
    form->addRow(QStringLiteral("Generator Name:"), edGeneratorName);
    form->addRow(QStringLiteral("Current Value:"), udGenerator);
    addDefinitionPage(QStringLiteral("Generator View"), page);

    mnuResetValue = mnuObject->addAction(QStringLiteral("&Reset Value..."));
    connect(mnuResetValue, &QAction::triggered, this, &TfrmGenerators::ResetValue1Click);
    addKindCommand(EditorCommand::Kind1, mnuResetValue);

    if (NewObject) {
        edGeneratorName->setText(QStringLiteral("new_generator"));
        DefinitionChanged = true;
    }
    finishOpening();
    // Called directly so that the fields start in the right state without a compile having run.
    compileEnded();
    // Only the user's changes count; the value read at opening does not.
    connect(udGenerator, &QLineEdit::textEdited, this, [this] { DefinitionChanged = true; });
    edGeneratorName->setFocus();
}

GeneratorValue TfrmGenerators::value() const {
    return parseGeneratorValue(udGenerator->text());
}

const std::vector<EditorStateRow>& TfrmGenerators::menuStates() const {
    using C = EditorCommand;
    using namespace Need;
    // Static because callers get a reference; the table is built on the first call and shared by
    // later ones.
    static const std::vector<EditorStateRow> rows =
        withRows(defaultEditorStates(), {
                                            {C::Compile, {Off, KindA, Off, Off}},
                                            {C::Print, {Off, Printing, Off, Off}},
                                            {C::PrintPreview, {Off, Printing, Off, Off}},
                                            {C::Kind1, {Off, NotNew, Off, Off}},
                                        });
    return rows;
}

// Supplies the KindA fact named in the Compile row of menuStates, which ties that command to new
// generators.
unsigned TfrmGenerators::kindFacts() const {
    return NewObject ? unsigned(Need::KindA) : 0u;
}

void TfrmGenerators::readObject() {
    CatalogueReader& reader = database()->catalogue();
    edGeneratorName->setText(ObjectName);
    // A generator that is not found leaves the value field as it was, which at opening is the
    // constructor's 0.
    if (generatorExists(reader, ObjectName))
        udGenerator->setText(QString::number(readGeneratorValue(reader, ObjectName)));
}

std::optional<CompileRequest> TfrmGenerators::compileRequest() {
    if (!NewObject)
        return std::nullopt;
    if (edGeneratorName->text().trimmed().isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Error"),
                              QStringLiteral("Generator must have a name."));
        edGeneratorName->setFocus();
        return std::nullopt;
    }
    // The statement and the request get the same catalogue form of the name, so both refer to one
    // generator.
    const QString name = CatalogueName(edGeneratorName->text());
    return CompileRequest{createGeneratorStatement(name), name, true};
}

std::unique_ptr<CompileObjectDialog>
TfrmGenerators::createCompileDialog(const CompileRequest& request) {
    return std::make_unique<TfrmCompileGenerator>(this, request);
}

void TfrmGenerators::compileEnded() {
    // An existing generator keeps its name (no statement renames one); a value
    // is set only on one that exists.
    edGeneratorName->setReadOnly(!NewObject);
    udGenerator->setEnabled(!NewObject);
}

// Parsing, confirmation and execution can each stop the reset. DefinitionChanged is cleared after
// the statement has succeeded, so a refused or failed value still counts as a pending change.
void TfrmGenerators::ResetValue1Click() {
    if (NewObject)
        return;
    const GeneratorValue typed = value();
    if (!typed.value) {
        QMessageBox::critical(this, QStringLiteral("Error"), typed.refusal);
        udGenerator->setFocus();
        return;
    }
    const qint64 v = *typed.value;
    if (QMessageBox::question(this, QStringLiteral("Confirm"), resetValueQuestion(ObjectName, v),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    QString note;
    try {
        note = executeAndRecord(database(), setGeneratorStatement(ObjectName, v));
    } catch (const std::exception& e) {
        QMessageBox::critical(this, QStringLiteral("Error"), BusyDialog::messageOf(e));
        return;
    }
    DefinitionChanged = false;
    // A note can come from a statement that did not throw, so it is shown as a warning once the
    // reset counts as done.
    if (!note.isEmpty())
        QMessageBox::warning(this, QStringLiteral("Warning"), note);
}

} // namespace tarnwell
