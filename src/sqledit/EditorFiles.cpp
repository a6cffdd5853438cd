/*
 * Runs the open and save dialogs for an editor and hands the chosen file to the editor's own load
 * or save. Cancelling ends the operation quietly, while a failed load or save shows the error text
 * the editor filled in. chooseSaveFile can also be used alone and returns an empty string on
 * cancel.
 */
#include "sqledit/EditorFiles.h"

#include "sqledit/SyntaxMemoWithStuff.h"

#include <QFileDialog>
#include <QMessageBox>

namespace tarnwell {

namespace {

const QStringList& textFilters() {
    static const QStringList filters = {QStringLiteral("SQL Files (*.sql)"),
                                        QStringLiteral("Text Files (*.txt)"),
                                        QStringLiteral("All Files (*.*)")};
    return filters;
}

} // namespace

QString chooseSaveFile(QWidget* parent, const QString& title) {
    QFileDialog dialog(parent, title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // In save mode Qt itself asks before an existing file is replaced, so no check follows here.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(textFilters());
    // Added to a name typed without an extension: "orders" becomes "orders.sql", while
    // "orders.txt" stays as it is.
    dialog.setDefaultSuffix(QStringLiteral("sql"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void openEditorFromFile(TSyntaxMemoWithStuff* editor, QWidget* parent) {
    // Asked before the file dialog, and just for an editor with text in it. No is the default
    // button, so Enter keeps the contents; so does cancelling the file dialog after a Yes.
    if (editor->length() > 0 &&
        QMessageBox::question(parent, QStringLiteral("Confirm"),
                              QStringLiteral("Opening from a text file will clear the current "
                                             "contents of the editor. Are you sure you want to "
                                             "do this?"),
                              QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) != QMessageBox::Yes)
        return;
    QFileDialog dialog(parent, QStringLiteral("Open File"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(textFilters());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString error;
    if (!editor->loadFromFile(dialog.selectedFiles().constFirst(), &error))
        QMessageBox::critical(parent, QStringLiteral("Error"), error);
}

void saveEditorToFile(TSyntaxMemoWithStuff* editor, QWidget* parent, const QString& title) {
    const QString file = chooseSaveFile(parent, title);
    if (file.isEmpty())
        return;
    QString error;
    if (!editor->saveToFile(file, &error))
        QMessageBox::critical(parent, QStringLiteral("Error"), error);
}

} // namespace tarnwell
