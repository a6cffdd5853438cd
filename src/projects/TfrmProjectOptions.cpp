/*
 * Edits a project's properties on two tabs, one for the project and one for the server, without
 * reading or writing the stored values itself. The caller fills the public widgets before showing
 * the dialog and takes the values from them after OK. A read-only project name field makes
 * btnOKClick() skip the checks on the name. ProjectStore is asked only whether a new name can
 * serve as a key.
 */
#include "projects/TfrmProjectOptions.h"
#include "core/CharacterSets.h"
#include "projects/ProjectStore.h"
#include "shell/Help.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarnwell {

namespace {
constexpr int kHelpContext = 22;
}

TfrmProjectOptions::TfrmProjectOptions(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmProjectOptions"));
    setWindowTitle(QStringLiteral("Project Properties"));

    pages = new QTabWidget(this);
    auto* project = new QWidget;
    auto* projectLayout = new QFormLayout(project);
    edProjectName = new QLineEdit;
    edProjectName->setObjectName(QStringLiteral("edProjectName"));
    projectLayout->addRow(QStringLiteral("Project Name:"), edProjectName);
    chkShowSystem = new QCheckBox(QStringLiteral("Show System Tables"));
    chkShowSystem->setObjectName(QStringLiteral("chkShowSystem"));
    projectLayout->addRow(chkShowSystem);
    chkPrefixRelations =
        new QCheckBox(QStringLiteral("Use Relation Prefixes when dragging from SQL Assistant"));
    chkPrefixRelations->setObjectName(QStringLiteral("chkPrefixRelations"));
    projectLayout->addRow(chkPrefixRelations);
    pages->addTab(project, QStringLiteral("Project"));

    auto* server = new QWidget;
    auto* serverLayout = new QFormLayout(server);
    auto* nameRow = new QHBoxLayout;
    edDatabaseName = new QLineEdit;
    edDatabaseName->setObjectName(QStringLiteral("edDatabaseName"));
    auto* browse = new QToolButton;
    browse->setObjectName(QStringLiteral("btnBrowse"));
    browse->setText(QStringLiteral("..."));
    connect(browse, &QToolButton::clicked, this, &TfrmProjectOptions::btnBrowseClick);
    nameRow->addWidget(edDatabaseName, 1);
    nameRow->addWidget(browse);
    serverLayout->addRow(QStringLiteral("Database Name:"), nameRow);
    cmbCharSet = new QComboBox;
    cmbCharSet->setObjectName(QStringLiteral("cmbCharSet"));
    // Keeps the choice to the listed names, as free text could name a character set that is not in
    // the list.
    cmbCharSet->setEditable(false);
    cmbCharSet->addItems(characterSetNames());
    serverLayout->addRow(QStringLiteral("Charset:"), cmbCharSet);
    pages->addTab(server, QStringLiteral("Server"));

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = addOkCancelHelp(this, buttons, kHelpContext).ok;
    connect(ok, &QPushButton::clicked, this, &TfrmProjectOptions::btnOKClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(buttons);
    resize(420, 220);
}

// Some entry is always chosen when the list has any: an empty or unknown text falls back to entry
// 0 instead of keeping the previous selection.
void TfrmProjectOptions::selectCharSet(const QString& charSet) {
    const int at = charSet.isEmpty()
                       ? -1
                       : cmbCharSet->findText(charSet, Qt::MatchExactly | Qt::MatchCaseSensitive);
    cmbCharSet->setCurrentIndex(at < 0 ? 0 : at);
}

void TfrmProjectOptions::btnOKClick() {
    if (edDatabaseName->text().isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Error"),
                              QStringLiteral("Database Name must have a value"));
        return;
    }
    // A read-only name cannot have been changed in the dialog, so only the database name needs
    // checking here.
    if (edProjectName->isReadOnly()) {
        accept();
        return;
    }
    const QString name = edProjectName->text();
    if (name.isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Error"),
                              QStringLiteral("Project Name must have a value"));
        return;
    }
    // Comes after the empty check because nameProblem() answers a different question, whether the
    // name would make nested keys. Whether a project of that name already exists is not tested
    // here.
    const QString problem = ProjectStore::nameProblem(name);
    if (!problem.isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Error"), problem);
        return;
    }
    accept();
}

void TfrmProjectOptions::btnBrowseClick() {
    QFileDialog dialog(this, QStringLiteral("Interbase Database"));
    dialog.setDefaultSuffix(QStringLiteral("gdb"));
    dialog.setNameFilters(
        {QStringLiteral("Interbase Databases (*.gdb)"), QStringLiteral("All Files (*)")});
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Cancelling leaves the typed database name as it was. The list is checked before first(),
    // which must not be called on an empty one.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        edDatabaseName->setText(dialog.selectedFiles().first());
}

} // namespace tarnwell
