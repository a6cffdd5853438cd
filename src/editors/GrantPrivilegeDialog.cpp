/*
 * Lets the user put together one GRANT or REVOKE and shows it as it takes shape. Each change of a
 * field runs updateStatement(), which reads the fields through privilege() and has the script
 * writer turn the result into SQL. OK only checks that there is a statement and closes; running it
 * is left to the opener, which can read it from statement(). The mode and the object kind are
 * fixed at construction and decide the captions, the rows and the text.
 */
#include "editors/GrantPrivilegeDialog.h"

#include "catalog/Privileges.h"
#include "catalog/ScriptWriter.h"
#include "core/SqlQuoting.h"
#include "shell/TarnwellWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarnwell {

GrantPrivilegeDialog::GrantPrivilegeDialog(Mode mode, ObjectKind kind, const QString& object,
                                           const Privilege& from, QWidget* parent)
    : QDialog(parent), m_mode(mode), m_kind(kind), m_object(object) {
    const bool role = kind == ObjectKind::Role;
    const bool grant = mode == Mode::Grant;
    setWindowTitle((grant ? QStringLiteral("Grant ") : QStringLiteral("Revoke ")) +
                   (role ? QStringLiteral("Role") : QStringLiteral("Privilege")));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);

    cbPrivilege = new QComboBox(this);
    cbPrivilege->setObjectName(QStringLiteral("cbPrivilege"));
    // The word is what the user sees; the privilege letter is kept as item data. Lookups and
    // privilege() go by the letter, so the wording and order of the list can change freely.
    for (QChar p : grantablePrivileges(kind))
        cbPrivilege->addItem(privilegeWord(p), QVariant(p));
    const int at = cbPrivilege->findData(QVariant(from.privilege));
    // A privilege that is not offered for this kind, or an empty one, falls back to the first
    // entry instead of leaving the box without a selection.
    cbPrivilege->setCurrentIndex(at < 0 ? 0 : at);
    // The field holds the name as it is written in SQL; privilege() turns it back with
    // CatalogueName(). Putting the raw catalogue name here would break names that need quotes.
    edColumn = new QLineEdit(from.field.isEmpty() ? QString() : QuoteIdentifier(from.field), this);
    edColumn->setObjectName(QStringLiteral("edColumn"));
    edColumn->setPlaceholderText(QStringLiteral("(every column)"));
    cbGranteeType = new QComboBox(this);
    cbGranteeType->setObjectName(QStringLiteral("cbGranteeType"));
    // Firebird 3 grants a role to users only.
    for (int type : role ? QList<int>{8} : granteeTypes())
        cbGranteeType->addItem(granteeTypeWord(type), type);
    // Looked up by the type number kept as item data. For a role the list holds only type 8, so
    // another type given in from ends up on that entry.
    const int typeAt = cbGranteeType->findData(from.granteeType);
    cbGranteeType->setCurrentIndex(typeAt < 0 ? 0 : typeAt);
    edGrantee =
        new QLineEdit(from.grantee.isEmpty() ? QString() : QuoteIdentifier(from.grantee), this);
    edGrantee->setObjectName(QStringLiteral("edGrantee"));
    const QString option = role ? QStringLiteral("Admin Option") : QStringLiteral("Grant Option");
    // One box with two meanings: "With Grant Option" adds the option to a grant, while "Grant
    // Option Only" limits a revoke to the option.
    chkOption = new QCheckBox(
        grant ? QStringLiteral("With ") + option : option + QStringLiteral(" Only"), this);
    chkOption->setObjectName(QStringLiteral("chkOption"));
    // A revoke starts unchecked even when the privilege was given with the option, so by default
    // the privilege itself is revoked.
    chkOption->setChecked(grant && from.grantOption != 0);

    if (!role) {
        form->addRow(QStringLiteral("Privilege:"), cbPrivilege);
        // Only tables and views have columns, and only update and references name them.
        if (kind == ObjectKind::Table || kind == ObjectKind::View)
            form->addRow(QStringLiteral("Column:"), edColumn);
        else
            edColumn->hide();
    } else {
        // Hidden but still in use: privilege() reads the privilege letter from this box for roles
        // too.
        cbPrivilege->hide();
        edColumn->hide();
    }
    form->addRow(QStringLiteral("Grantee Type:"), cbGranteeType);
    form->addRow(QStringLiteral("Grantee:"), edGrantee);
    form->addRow(QString(), chkOption);

    edStatement = new QPlainTextEdit(this);
    edStatement->setObjectName(QStringLiteral("edStatement"));
    edStatement->setReadOnly(true);
    edStatement->setFixedHeight(60);
    layout->addWidget(edStatement);

    auto* box = new QDialogButtonBox(this);
    layout->addWidget(box);
    // Help is the help of the editor the dialog works for.
    const auto* owner = qobject_cast<const TarnwellWindow*>(parent ? parent->window() : nullptr);
    buttons = addOkCancelHelp(this, box, owner ? owner->helpContext() : 0);
    connect(buttons.ok, &QPushButton::clicked, this, &GrantPrivilegeDialog::okClick);

    connect(cbPrivilege, &QComboBox::currentIndexChanged, this,
            &GrantPrivilegeDialog::updateStatement);
    connect(cbGranteeType, &QComboBox::currentIndexChanged, this,
            &GrantPrivilegeDialog::updateStatement);
    for (QLineEdit* edit : {edColumn, edGrantee})
        connect(edit, &QLineEdit::textChanged, this, &GrantPrivilegeDialog::updateStatement);
    connect(chkOption, &QCheckBox::toggled, this, &GrantPrivilegeDialog::updateStatement);
    // The starting values were set before the signals were connected, so the first statement and
    // the state of the column field have to be worked out here.
    updateStatement();
    resize(460, sizeHint().height());
    (from.grantee.isEmpty() ? edGrantee : static_cast<QWidget*>(cbPrivilege))->setFocus();
}

// Builds the record anew from the fields on each call, so the preview, the check on OK and the
// opener work from the same reading.
Privilege GrantPrivilegeDialog::privilege() const {
    Privilege p;
    p.object = m_object;
    p.objectType = privilegeObjectType(m_kind);
    p.privilege = cbPrivilege->currentData().toChar();
    const QString column = edColumn->text().trimmed();
    // Only U (update) and R (references) take a column. For the others the text stays in the
    // disabled field but is left out, so it counts again when the user switches back.
    if (p.privilege == QLatin1Char('U') || p.privilege == QLatin1Char('R'))
        p.field = column.isEmpty() ? QString() : CatalogueName(column);
    p.granteeType = cbGranteeType->currentData().toInt();
    const QString grantee = edGrantee->text().trimmed();
    // PUBLIC is a keyword, not a user name, so for type 8 any spelling such as "public" is brought
    // to upper case here. Typed in double quotes it does not match and goes through
    // CatalogueName() like other names.
    p.grantee =
        grantee.compare(QLatin1String("PUBLIC"), Qt::CaseInsensitive) == 0 && p.granteeType == 8
            ? QStringLiteral("PUBLIC")
            : CatalogueName(grantee);
    // Stays 0 for a revoke, where statement() hands the check box to revokeText() as a separate
    // argument.
    p.grantOption = m_mode == Mode::Grant && chkOption->isChecked() ? 1 : 0;
    return p;
}

QString GrantPrivilegeDialog::statement() const {
    const Privilege p = privilege();
    // An empty text marks an incomplete choice; okClick() relies on it to refuse.
    if (p.grantee.isEmpty())
        return QString();
    return m_mode == Mode::Grant ? script::grantText(p)
                                 : script::revokeText(p, chkOption->isChecked());
}

void GrantPrivilegeDialog::updateStatement() {
    const QChar p = cbPrivilege->currentData().toChar();
    // Follows the same two letters as privilege(); a change to one must be made in the other, or
    // an enabled column would be ignored.
    edColumn->setEnabled(p == QLatin1Char('U') || p == QLatin1Char('R'));
    edStatement->setPlainText(statement());
}

void GrantPrivilegeDialog::okClick() {
    // The message names the grantee because a missing one is the case in which statement() itself
    // returns nothing. The dialog stays open with the focus on that field.
    if (statement().isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Error"),
                              QStringLiteral("The grantee must have a name."));
        edGrantee->setFocus();
        return;
    }
    accept();
}

} // namespace tarnwell
