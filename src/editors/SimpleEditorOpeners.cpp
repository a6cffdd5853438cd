/*
 * Connects object kinds with the windows that open and create them. The exception, generator and
 * function editors are made through showEditor, which also reports failures; domains use a modal
 * dialog with error handling of its own. In each case an empty name stands for a new object.
 */
#include "editors/SimpleEditorOpeners.h"

#include "core/EditorOpeners.h"
#include "editors/TfrmDomains.h"
#include "editors/TfrmExceptions.h"
#include "editors/TfrmGenerators.h"
#include "editors/TfrmUDF.h"
#include "sqledit/BusyDialog.h"

#include <QApplication>
#include <QMessageBox>

namespace tarnwell {

namespace {

void runDomainDialog(const QString& name) {
    try {
        TfrmDomains dialog(name, QApplication::activeWindow());
        dialog.exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Error"),
                              BusyDialog::messageOf(e));
    }
}

template <typename Editor> EditorOpener editorOpener() {
    // The inner lambda may hold name by reference because showEditor calls it before returning.
    return {[](const QString& name) { showEditor([&] { return new Editor(name); }); },
            [] { showEditor([] { return new Editor(QString()); }); }, nullptr};
}

} // namespace

void showEditor(const std::function<QWidget*()>& make) {
    try {
        if (QWidget* window = make())
            window->show();
    } catch (const std::exception& e) {
        QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Error"),
                              BusyDialog::messageOf(e));
    }
}

void installSimpleEditorOpeners() {
    setEditorOpener(ObjectKind::Exception, editorOpener<TfrmExceptions>());
    setEditorOpener(ObjectKind::Generator, editorOpener<TfrmGenerators>());
    // Functions take their create action from the template, but open goes through
    // openFunctionEditor, which picks the window from the name, so opening is not tied to TfrmUDF.
    EditorOpener functions = editorOpener<TfrmUDF>();
    functions.open = [](const QString& name) {
        showEditor([&] { return openFunctionEditor(name); });
    };
    setEditorOpener(ObjectKind::Function, functions);
    setEditorOpener(ObjectKind::Domain,
                    {runDomainDialog, [] { runDomainDialog(QString()); }, nullptr});
}

} // namespace tarnwell
