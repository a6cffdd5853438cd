/*
 * Connects the file dialogs with loading and saving in an editor. The whole commands first get a
 * file name and then pass it to openEditorText() or saveEditorText(), which show any error
 * themselves. An empty name stands for both cancelled and failed, so callers need no further
 * message.
 */
#include "textedit/EditorFiles.h"

#include "textedit/SyntaxMemoWithStuff.h"
#include "textedit/TextEncodingQuestion.h"

#include <QFileDialog>
#include <QMessageBox>

namespace tarnwell {

namespace {

// The first filter is the one the dialogs start with.
const QStringList& textFilters() {
    static const QStringList filters = {QStringLiteral("SQL Files (*.sql)"),
                                        QStringLiteral("Text Files (*.txt)"),
                                        QStringLiteral("All Files (*.*)")};
    return filters;
}

// Runs either dialog once its mode is set, using Qt's own dialog instead of the platform's. The
// test for an empty selection protects constFirst(), which needs at least one element.
QString chosen(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(textFilters());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString chooseTextFileToOpen(QWidget* parent) {
    QFileDialog dialog(parent, QStringLiteral("Open File"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosen(dialog);
}

QString chooseTextFileToSave(QWidget* parent, const QString& title) {
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Applies to names typed without an extension: "report" becomes "report.sql", while
    // "report.txt" stays.
    dialog.setDefaultSuffix(QStringLiteral("sql"));
    return chosen(dialog);
}

bool openEditorText(QWidget* parent, TSyntaxMemoWithStuff* editor, const QString& fileName) {
    QString error;
    if (editor->loadFromFile(fileName, &error))
        return true;
    QMessageBox::critical(parent, QStringLiteral("Error"), error);
    return false;
}

bool saveEditorText(QWidget* parent, TSyntaxMemoWithStuff* editor, const QString& fileName) {
    // Asked before anything is changed, so cancelling leaves both the file and the editor as they
    // were.
    const auto encoding =
        chooseSaveEncoding(parent, fileName, editor->text(), editor->fileEncoding());
    if (!encoding)
        return false;
    // saveToFile() takes no encoding argument, so the choice must be set on the editor first. The
    // old value is kept to undo this when the write fails; otherwise the editor would claim an
    // encoding that was never written.
    const TextEncoding before = editor->fileEncoding();
    editor->setFileEncoding(*encoding);
    QString error;
    if (editor->saveToFile(fileName, &error))
        return true;
    editor->setFileEncoding(before);
    QMessageBox::critical(parent, QStringLiteral("Error"), error);
    return false;
}

QString openEditorFromFile(TSyntaxMemoWithStuff* editor, QWidget* parent) {
    // An empty editor skips the question. No is the default button, so pressing Enter by habit
    // does not lose the text, and declining returns before the file dialog appears.
    if (editor->length() > 0 &&
        QMessageBox::question(parent, QStringLiteral("Confirm"),
                              QStringLiteral("Opening from a text file will clear the current "
                                             "contents of the editor. Are you sure you want to "
                                             "do this?"),
                              QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) != QMessageBox::Yes)
        return QString();
    const QString file = chooseTextFileToOpen(parent);
    // The && binds tighter than ?:, so a cancelled dialog skips the load and both cases give an
    // empty string.
    return !file.isEmpty() && openEditorText(parent, editor, file) ? file : QString();
}

QString saveEditorToFile(TSyntaxMemoWithStuff* editor, QWidget* parent, const QString& title) {
    const QString file = chooseTextFileToSave(parent, title);
    return !file.isEmpty() && saveEditorText(parent, editor, file) ? file : QString();
}

} // namespace tarnwell
