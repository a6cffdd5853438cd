/*
 * Edits an exception's name and message and hands both to a compile dialog. readObject() fills the
 * fields from the catalogue; compileRequest() checks them and yields a request without a
 * statement; createCompileDialog() passes the message beside that request. The inherited
 * DefinitionChanged flag is set by typing, and from the start for a new exception.
 */
#include "editors/TfrmExceptions.h"

#include "catalog/SimpleObjectCatalogue.h"
#include "core/SqlQuoting.h"
#include "db/IBDatabase.h"
#include "editors/SimpleObjectDdl.h"
#include "editors/TfrmCompileException.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>

namespace tarnwell {

TfrmExceptions::TfrmExceptions(const QString& name, QWidget* parent)
    : ObjectEditor(ObjectKind::Exception, name, parent, QString::fromLatin1(kDefaultName)) {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    edExceptionName = new QLineEdit(page);
    edExceptionName->setObjectName(QStringLiteral("edExceptionName"));
    edExceptionText = new QLineEdit(page);
    edExceptionText->setObjectName(QStringLiteral("edExceptionText"));
    form->addRow(QStringLiteral("Exception Name:"), edExceptionName);
    form->addRow(QStringLiteral("Exception Text:"), edExceptionText);
    addDefinitionPage(QStringLiteral("Exception View"), page);
    addDocumentationPage();
    // A new exception counts as changed before any typing, since its default name is not in the
    // catalogue yet.
    if (NewObject) {
        edExceptionName->setText(QString::fromLatin1(kDefaultName));
        DefinitionChanged = true;
    }
    finishOpening();
    // textEdited fires for typing but not for setText(), so filling the fields from the catalogue
    // does not mark the definition as changed.
    for (QLineEdit* field : {edExceptionName, edExceptionText})
        connect(field, &QLineEdit::textEdited, this, [this] { DefinitionChanged = true; });
    if (NewObject)
        edExceptionText->setFocus();
}

const std::vector<EditorStateRow>& TfrmExceptions::menuStates() const {
    using C = EditorCommand;
    using namespace Need;
    constexpr unsigned printable = Text | Printing;
    // Built once and shared by all windows of this class, so the rows must not depend on a single
    // editor's state.
    static const std::vector<EditorStateRow> rows =
        withRows(defaultEditorStates(), {
                                            {C::OpenFromFile, {Off, Off, Off, Off}},
                                            {C::Print, {Off, Printing, printable, Off}},
                                            {C::PrintPreview, {Off, Printing, printable, Off}},
                                        });
    return rows;
}

void TfrmExceptions::readObject() {
    edExceptionName->setText(ObjectName);
    // An exception missing from the catalogue shows an empty message, which compileRequest() then
    // refuses.
    edExceptionText->setText(
        readExceptionMessage(database()->catalogue(), ObjectName).value_or(QString()));
}

std::optional<CompileRequest> TfrmExceptions::compileRequest() {
    if (edExceptionName->text().trimmed().isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Error"),
                              QStringLiteral("Exception must have a name."));
        edExceptionName->setFocus();
        return std::nullopt;
    }
    // Not trimmed, unlike the name test: a message of one blank passes.
    if (edExceptionText->text().isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Error"),
                              QStringLiteral("Exception must have a message."));
        edExceptionText->setFocus();
        return std::nullopt;
    }
    // The statement is chosen by the dialog once it knows whether it exists.
    return CompileRequest{QString(), CatalogueName(edExceptionName->text()), false};
}

std::unique_ptr<CompileObjectDialog>
TfrmExceptions::createCompileDialog(const CompileRequest& request) {
    return std::make_unique<TfrmCompileException>(this, request, edExceptionText->text());
}

// The base class runs first, so the caption set here is not overwritten and shows ObjectName as
// that call leaves it.
void TfrmExceptions::compiled(const CompileRequest& request) {
    ObjectEditor::compiled(request);
    // After a compile the caption names one exception.
    setWindowTitle(QStringLiteral("Exception - [") + ObjectName + QLatin1Char(']'));
}

} // namespace tarnwell
