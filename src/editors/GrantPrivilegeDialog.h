#pragma once

#include "catalog/SchemaModel.h"
#include "core/Workspace.h"
#include "shell/Help.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace tarnwell {

// "Grant Privilege" / "Revoke Privilege" ("Grant Role" / "Revoke Role" on a
// role): the privilege, its column, the grantee and the option, with the
// statement they make shown as it is built. The caller runs the statement.
class GrantPrivilegeDialog : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Grant, Revoke };
    // from: the grant the fields start from (Revoke: the selected one).
    GrantPrivilegeDialog(Mode mode, ObjectKind kind, const QString& object, const Privilege& from,
                         QWidget* parent = nullptr);

    QComboBox* cbPrivilege = nullptr;
    QLineEdit* edColumn = nullptr;
    QComboBox* cbGranteeType = nullptr;
    QLineEdit* edGrantee = nullptr;
    QCheckBox* chkOption = nullptr; // with grant / admin option; Revoke: the option only
    QPlainTextEdit* edStatement = nullptr;
    DialogButtons buttons;

    // The grant the fields describe (names as the catalogue keeps them).
    Privilege privilege() const;
    // The statement OK runs; "" while a field is missing.
    QString statement() const;

private:
    void updateStatement();
    void okClick();

    Mode m_mode;
    ObjectKind m_kind;
    QString m_object;
};

} // namespace tarnwell
