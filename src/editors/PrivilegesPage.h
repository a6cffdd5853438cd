#pragma once

#include "catalog/SchemaModel.h"
#include "core/Workspace.h"

#include <QWidget>
#include <vector>

class QPushButton;
class QTreeWidget;

namespace tarnwell {

class ObjectEditor;

// The "Privileges" page of an object editor: the grants on the editor's object
// (grantee, its kind, privilege, column, grant option, grantor), read whenever
// the page is shown, with Grant... and Revoke... building the statement in
// their dialog and running it through the execute dialog, which records it.
// On a role the grants listed are its members and the dialogs grant the role.
class PrivilegesPage : public QWidget {
    Q_OBJECT
public:
    PrivilegesPage(ObjectEditor* editor, ObjectKind kind);

    QTreeWidget* lvPrivileges = nullptr;
    QPushButton* btnGrant = nullptr;
    QPushButton* btnRevoke = nullptr;

    // The grants listed, in the order shown.
    const std::vector<Privilege>& privileges() const { return m_rows; }
    void refresh();
    void Grant1Click();
    // Revokes the selected grant (the fields start from it).
    void Revoke1Click();

private:
    void runStatement(const QString& sql);

    ObjectEditor* m_editor;
    ObjectKind m_kind;
    std::vector<Privilege> m_rows;
};

// Adds the "Privileges" page to an editor of a kind with grants (table, view,
// procedure, function, package, role) and keeps it filled while shown.
PrivilegesPage* addPrivilegesPage(ObjectEditor* editor, ObjectKind kind);

} // namespace tarnwell
