/*
 * Carries out the script menu commands by chaining questions, each of which can end the command
 * with null. Both recording commands first ask about an open script window, then for a file, and
 * end in openScriptWindow(), which turns a read failure into a message box. RecordNewScript() also
 * confirms an overwrite and writes the header before the window opens. installScriptCommands()
 * ties these functions, and the run and record calls of other units, to the menu.
 */
#include "scripts/ScriptCommands.h"

#include "core/Workspace.h"
#include "db/IBDatabase.h"
#include "db/ScriptFile.h"
#include "db/ScriptRecorder.h"
#include "scripts/ScriptRunWindow.h"
#include "scripts/TfrmScriptEditor.h"
#include "shell/Commands.h"

#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace tarnwell {

namespace {

// No is the default button, so pressing Enter without reading does not overwrite a file or start
// another script.
bool confirm(QWidget* parent, const QString& text) {
    return QMessageBox::question(parent, QStringLiteral("Confirm"), text,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void showError(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, QStringLiteral("Error"), text);
}

// Step 1 of both commands: an open script window is asked about.
bool mayStartAnotherScript(QWidget* parent) {
    if (!scriptWindowOpen())
        return true;
    const QString name = QLatin1Char('"') + currentScriptFileName() + QLatin1Char('"');
    const QString text =
        scriptWindowRecording()
            ? QStringLiteral("The script ") + name +
                  QStringLiteral(" is currently open and being recorded to. Are you sure you "
                                 "want to record a new script?")
            : QStringLiteral("The script ") + name +
                  QStringLiteral(" is currently open. Are you sure you want to record a new "
                                 "script?");
    return confirm(parent, text);
}

// An empty result stands for both a cancelled dialog and a folder that does not exist; callers end
// without a message in either case.
QString chooseScriptFile(QWidget* parent, const QString& title) {
    QFileDialog dialog(parent, title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The dialog's own overwrite question is off because RecordNewScript() asks it itself, and for
    // appending an existing file is the normal choice.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("SQL Files (*.sql)"),
                           QStringLiteral("Text Files (*.txt)"),
                           QStringLiteral("All Files (*.*)")});
    // Added only when the typed name has no suffix: demo becomes demo.sql, notes.txt stays.
    dialog.setDefaultSuffix(QStringLiteral("sql"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString file = dialog.selectedFiles().constFirst();
    // The folder has to exist.
    if (!QFileInfo(file).absoluteDir().exists())
        return QString();
    return file;
}

TfrmScriptEditor* openScriptWindow(QWidget* parent, const QString& fileName) {
    try {
        // The window gets no parent, so it does not go away with the window the command came from;
        // parent only carries the error box.
        auto* window = new TfrmScriptEditor(nullptr, fileName);
        window->show();
        return window;
    } catch (const EScriptFileError& e) {
        showError(parent, e.message());
        return nullptr;
    }
}

} // namespace

TfrmScriptEditor* RecordNewScript(QWidget* parent) {
    if (!mayStartAnotherScript(parent))
        return nullptr;
    const QString fileName = chooseScriptFile(parent, QStringLiteral("Record New Script"));
    if (fileName.isEmpty())
        return nullptr;
    if (QFileInfo::exists(fileName) &&
        !confirm(parent, QStringLiteral("The script \"") + fileName +
                             QStringLiteral("\" is exists. Overwrite?")))
        return nullptr;
    // Without a database the header is still written, with empty database and user names.
    const IBDatabase* db = workspace().database;
    const QString databaseName = db ? db->databaseName() : QString();
    const QString userName = db ? db->username() : QString();
    try {
        // Has to come before openScriptWindow(), which is given the file name only and reads the
        // header from disk.
        writeScriptFile(fileName, scriptHeaderText(databaseName, userName, QDate::currentDate()));
    } catch (const EScriptFileError& e) {
        showError(parent, e.message());
        return nullptr;
    }
    return openScriptWindow(parent, fileName);
}

TfrmScriptEditor* AppendToExistingScript(QWidget* parent) {
    if (!mayStartAnotherScript(parent))
        return nullptr;
    const QString fileName =
        chooseScriptFile(parent, QStringLiteral("Append to Existing Script..."));
    if (fileName.isEmpty())
        return nullptr;
    return openScriptWindow(parent, fileName);
}

void installScriptCommands() {
    setCommandHandler(Command::RecordNewScript, [](QWidget* sender) { RecordNewScript(sender); });
    setCommandHandler(Command::AppendToScript,
                      [](QWidget* sender) { AppendToExistingScript(sender); });
    setCommandHandler(Command::RecordScript, [](QWidget*) { recordAllScripts(); });
    setCommandHandler(Command::StopScript, [](QWidget*) { stopAllScripts(); });
    setCommandHandler(Command::RunScriptFile, [](QWidget* sender) { RunScriptFile(sender); });
}

} // namespace tarnwell
