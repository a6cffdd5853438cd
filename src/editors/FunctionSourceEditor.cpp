/*
 * Shows a function's create text in a read-only source page next to an editable documentation
 * page. The constructor adds the pages first, since it fills edSource afterwards, and calls
 * finishOpening() last. The menu table turns off what would change or compile the source.
 */
#include "editors/FunctionSourceEditor.h"

#include "textedit/SyntaxMemoWithStuff.h"

namespace tarnwell {

FunctionSourceEditor::FunctionSourceEditor(const QString& name, const QString& createText,
                                           QWidget* parent)
    : ObjectEditor(ObjectKind::Function, name, parent) {
    addSourcePage(QStringLiteral("Edit View"));
    addDocumentationPage();
    edSource->setText(createText);
    edSource->setReadOnly(true);
    // Loading the text is no edit by the user.
    edSource->setModified(false);
    finishOpening();
}

const std::vector<EditorStateRow>& FunctionSourceEditor::menuStates() const {
    using C = EditorCommand;
    using namespace Need;
    static const std::vector<EditorStateRow> rows =
        withRows(defaultEditorStates(), {
                                            {C::Compile, {Off, Off, Off, Off}},
                                            {C::OpenFromFile, {Off, Off, Always, Off}},
                                        });
    return rows;
}

} // namespace tarnwell
