#pragma once

#include "editors/ObjectEditor.h"

class QLineEdit;
class QTreeWidget;

namespace tarnwell {

class PrivilegesPage;

// The role editor: its members (granted and revoked from Object > Grant
// Role... / Revoke Role... or the page's buttons), the privileges the role
// holds, its documentation; Compile creates a new role.
class RoleEditor : public ObjectEditor {
    Q_OBJECT
public:
    // name empty: a new role ("new_role").
    explicit RoleEditor(const QString& name, QWidget* parent = nullptr);

    QLineEdit* edRoleName = nullptr;
    PrivilegesPage* lvMembers = nullptr; // the grants of the role: its grantees
    QTreeWidget* lvHeld = nullptr;       // the privileges granted to the role

    void refreshHeld();

protected:
    const std::vector<EditorStateRow>& menuStates() const override;
    unsigned kindFacts() const override;
    void readObject() override;
    std::optional<CompileRequest> compileRequest() override;
    void compiled(const CompileRequest& request) override;
    bool printingAvailable() const override { return false; }
};

// Registers the editor with the explorer's openers.
void installRoleEditor();

} // namespace tarnwell
