/*
 * Shows who has been granted a role and which privileges it holds, and creates new roles. The
 * constructor builds the pages and menu commands, and NewObject decides which of them can be used.
 * For a new role compileRequest turns the typed name into a create statement, and compiled then
 * locks the name and opens up the grantee list. An existing role yields no request. The privileges
 * held are read each time their page becomes current.
 */
#include "editors/RoleEditor.h"

#include "catalog/Privileges.h"
#include "core/EditorOpeners.h"
#include "core/SqlQuoting.h"
#include "db/IBDatabase.h"
#include "editors/PrivilegesPage.h"
#include "editors/ReportList.h"
#include "editors/SimpleObjectDdl.h"
#include "sqledit/BusyDialog.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tarnwell {

RoleEditor::RoleEditor(const QString& name, QWidget* parent)
    : ObjectEditor(ObjectKind::Role, name, parent, QStringLiteral("new_role")) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    edRoleName = new QLineEdit(page);
    edRoleName->setObjectName(QStringLiteral("edRoleName"));
    form->addRow(QStringLiteral("Role Name:"), edRoleName);
    layout->addLayout(form);
    auto* members = new QLabel(QStringLiteral("Granted To"), page);
    QFont bold = members->font();
    bold.setBold(true);
    members->setFont(bold);
    layout->addWidget(members);
    lvMembers = new PrivilegesPage(this, ObjectKind::Role);
    lvMembers->btnGrant->setText(QStringLiteral("&Grant Role..."));
    lvMembers->btnRevoke->setText(QStringLiteral("&Revoke Role..."));
    layout->addWidget(lvMembers, 1);
    addDefinitionPage(QStringLiteral("Role View"), page);

    auto* held = new QWidget;
    auto* heldLayout = new QVBoxLayout(held);
    lvHeld = createReportList(held, "lvHeld",
                              {QStringLiteral("Object"), QStringLiteral("Object Type"),
                               QStringLiteral("Privilege"), QStringLiteral("Column"),
                               QStringLiteral("Grant Option"), QStringLiteral("Grantor")});
    heldLayout->addWidget(lvHeld);
    addOtherPage(QStringLiteral("Privileges"), held);
    addDocumentationPage(QStringLiteral("Documentation View"));
    connect(pgEditor, &QTabWidget::currentChanged, this, [this, held] {
        if (pgEditor->currentWidget() == held)
            refreshHeld();
    });

    // Both actions are inserted before Drop, so the menu reads Grant, Revoke, Drop. They call the
    // same slots of the grantee page that it offers for granting and revoking, and are registered
    // as Kind1 and Kind2 so that the rows in menuStates govern them.
    QAction* drop = commandAction(EditorCommand::Drop);
    auto* grant = new QAction(QStringLiteral("&Grant Role..."), this);
    connect(grant, &QAction::triggered, lvMembers, &PrivilegesPage::Grant1Click);
    auto* revoke = new QAction(QStringLiteral("&Revoke Role..."), this);
    connect(revoke, &QAction::triggered, lvMembers, &PrivilegesPage::Revoke1Click);
    mnuObject->insertAction(drop, grant);
    mnuObject->insertAction(drop, revoke);
    addKindCommand(EditorCommand::Kind1, grant);
    addKindCommand(EditorCommand::Kind2, revoke);

    // A role that does not exist yet cannot be granted, so the grantee page stays disabled until
    // compiled enables it. DefinitionChanged is set at once because the proposed name alone is
    // already something to compile. An existing role's name is read-only, since compileRequest has
    // no statement for renaming.
    if (NewObject) {
        edRoleName->setText(QStringLiteral("new_role"));
        lvMembers->setEnabled(false);
        DefinitionChanged = true;
    } else {
        edRoleName->setReadOnly(true);
    }
    finishOpening();
    edRoleName->setFocus();
}

// The rows replace defaults for the commands where a role differs. Compile asks for KindA, which
// kindFacts reports only for a new role, while Grant and Drop ask for NotNew. The table is static
// and shared by all role editors, so whatever depends on one role has to come through kindFacts
// instead.
const std::vector<EditorStateRow>& RoleEditor::menuStates() const {
    using C = EditorCommand;
    using namespace Need;
    //                                                Source  Definition Documentation Other
    static const std::vector<EditorStateRow> rows =
        withRows(defaultEditorStates(), {
                                            {C::Compile, {Off, KindA, Off, Off}},
                                            {C::Print, {Off, Off, Off, Off}},
                                            {C::PrintPreview, {Off, Off, Off, Off}},
                                            {C::Kind1, {Off, NotNew, Off, Off}},
                                            {C::Kind2, {Off, NotNew | KindB, Off, Off}},
                                            {C::Drop, {Off, NotNew, Off, Off}},
                                        });
    return rows;
}

// Supplies the facts that menuStates refers to: KindA while the role is new, KindB while the
// grantee list has a current row for Revoke to act on.
unsigned RoleEditor::kindFacts() const {
    unsigned facts = NewObject ? unsigned(Need::KindA) : 0u;
    if (lvMembers->lvPrivileges->currentItem())
        facts |= Need::KindB;
    return facts;
}

void RoleEditor::readObject() {
    edRoleName->setText(ObjectName);
    lvMembers->refresh();
}

// Reads the privileges granted to this role, with the role as grantee. A new role has none to
// read, and without a database there is no catalogue to ask, so both cases leave the list alone.
void RoleEditor::refreshHeld() {
    if (NewObject || !database())
        return;
    std::vector<Privilege> rows;
    // The rows are read completely before the list is cleared, so a failed read keeps the earlier
    // contents on screen. The error is caught here because this runs from a Qt signal, which an
    // exception must not leave.
    try {
        rows = readGranteePrivileges(database()->catalogue(), ObjectName,
                                     privilegeObjectType(ObjectKind::Role));
    } catch (const std::exception& e) {
        QMessageBox::critical(this, QStringLiteral("Error"), BusyDialog::messageOf(e));
        return;
    }
    lvHeld->clear();
    // The values must keep the order of the headers given in the constructor. The list is each
    // item's parent and owns it, so the next clear deletes them.
    for (const Privilege& p : rows)
        new QTreeWidgetItem(lvHeld, {p.object, objectTypeWord(p.objectType),
                                     privilegeWord(p.privilege), p.field,
                                     p.grantOption ? QStringLiteral("Yes") : QString(), p.grantor});
    for (int c = 0; c < lvHeld->columnCount(); ++c)
        lvHeld->resizeColumnToContents(c);
}

std::optional<CompileRequest> RoleEditor::compileRequest() {
    if (!NewObject)
        return std::nullopt;
    if (edRoleName->text().trimmed().isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Error"),
                              QStringLiteral("Role must have a name."));
        edRoleName->setFocus();
        return std::nullopt;
    }
    // The typed text is converted once, and the same catalogue name goes into both the statement
    // and the request, so the two cannot disagree.
    const QString name = CatalogueName(edRoleName->text());
    return CompileRequest{createRoleStatement(name), name, true};
}

// The base class goes first; the field is then filled from ObjectName rather than keeping what was
// typed. From here on the role exists, so its grantees can be read and changed.
void RoleEditor::compiled(const CompileRequest& request) {
    ObjectEditor::compiled(request);
    edRoleName->setText(ObjectName);
    edRoleName->setReadOnly(true);
    lvMembers->setEnabled(true);
    lvMembers->refresh();
}

// ---- registration -------------------------------------------------------------------

void installRoleEditor() {
    // The constructor may throw while reading the catalogue; the failure ends in a message box and
    // no window is shown. An empty name, as create passes it, opens the editor for a new role.
    auto show = [](const QString& name) {
        try {
            (new RoleEditor(name))->show();
        } catch (const std::exception& e) {
            QMessageBox::critical(nullptr, QStringLiteral("Error"), BusyDialog::messageOf(e));
        }
    };
    EditorOpener opener;
    opener.open = show;
    opener.create = [show] { show(QString()); };
    setEditorOpener(ObjectKind::Role, opener);
}

} // namespace tarnwell
