/*
 * Shows the grants on an editor's object and lets the user add or revoke them. Each time the tab
 * is shown, refresh() reads the rows into m_rows and rebuilds the list from them. Grant and Revoke
 * open a dialog that supplies a statement; runStatement() executes it and refreshes again. List
 * and m_rows must stay in the same order, because Revoke finds its privilege by row number.
 */
#include "editors/PrivilegesPage.h"

#include "catalog/Privileges.h"
#include "db/IBDatabase.h"
#include "editors/GrantPrivilegeDialog.h"
#include "editors/ObjectEditor.h"
#include "editors/ReportList.h"
#include "sqledit/TfrmCompileSQL.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tarnwell {

// The editor is kept as a plain pointer and asked for its name and connection at each use, so it
// must outlive the page.
PrivilegesPage::PrivilegesPage(ObjectEditor* editor, ObjectKind kind)
    : m_editor(editor), m_kind(kind) {
    setObjectName(QStringLiteral("tsPrivileges"));
    auto* layout = new QVBoxLayout(this);
    // refresh() fills the cells in this column order, and the role case below hides columns by
    // number.
    lvPrivileges = createReportList(this, "lvPrivileges",
                                    {QStringLiteral("Grantee"), QStringLiteral("Grantee Type"),
                                     QStringLiteral("Privilege"), QStringLiteral("Column"),
                                     QStringLiteral("Grant Option"), QStringLiteral("Grantor")});
    layout->addWidget(lvPrivileges, 1);
    auto* row = new QHBoxLayout;
    row->addStretch();
    btnGrant = new QPushButton(QStringLiteral("&Grant..."), this);
    btnGrant->setObjectName(QStringLiteral("btnGrant"));
    btnRevoke = new QPushButton(QStringLiteral("&Revoke..."), this);
    btnRevoke->setObjectName(QStringLiteral("btnRevoke"));
    row->addWidget(btnGrant);
    row->addWidget(btnRevoke);
    layout->addLayout(row);
    connect(btnGrant, &QPushButton::clicked, this, &PrivilegesPage::Grant1Click);
    connect(btnRevoke, &QPushButton::clicked, this, &PrivilegesPage::Revoke1Click);
    // Revoke works on the current row, so its button follows the selection and starts out
    // disabled.
    connect(lvPrivileges, &QTreeWidget::itemSelectionChanged, this,
            [this] { btnRevoke->setEnabled(lvPrivileges->currentItem() != nullptr); });
    btnRevoke->setEnabled(false);
    // A role's grants are its members: no privilege or column to show.
    if (kind == ObjectKind::Role) {
        layout->setContentsMargins(0, 0, 0, 0);
        lvPrivileges->setColumnHidden(2, true);
        lvPrivileges->setColumnHidden(3, true);
    }
}

void PrivilegesPage::refresh() {
    IBDatabase* db = m_editor->database();
    // Without a connection, or before the first compile, there are no stored grants to read; the
    // list is left as it is.
    if (!db || m_editor->NewObject)
        return;
    try {
        // m_rows is replaced once the read has succeeded. After an error both it and the list keep
        // their old contents and still match.
        m_rows = readObjectPrivileges(db->catalogue(), m_editor->ObjectName,
                                      privilegeObjectType(m_kind));
    } catch (const std::exception& e) {
        QMessageBox::critical(this, QStringLiteral("Error"), BusyDialog::messageOf(e));
        return;
    }
    lvPrivileges->clear();
    for (const Privilege& p : m_rows) {
        // Zero leaves the cell empty. Any other value reads "Admin" for a role membership and
        // "Yes" for other privileges, so a value of 1 on Select shows "Yes".
        const QString option = p.grantOption == 0                ? QString()
                               : p.privilege == QLatin1Char('M') ? QStringLiteral("Admin")
                                                                 : QStringLiteral("Yes");
        // Items are added in the order of m_rows. Sorting the list on its own would make
        // Revoke1Click() pick the wrong privilege.
        new QTreeWidgetItem(lvPrivileges, {p.grantee, granteeTypeWord(p.granteeType),
                                           privilegeWord(p.privilege), p.field, option, p.grantor});
    }
    for (int c = 0; c < lvPrivileges->columnCount(); ++c)
        lvPrivileges->resizeColumnToContents(c);
    btnRevoke->setEnabled(false);
}

// The list is read again whatever the dialog's outcome, so it shows what the catalogue holds and
// not what was asked for.
void PrivilegesPage::runStatement(const QString& sql) {
    TfrmCompileSQL dialog(this, sql, m_editor->database());
    dialog.exec();
    refresh();
}

void PrivilegesPage::Grant1Click() {
    Privilege from;
    // value(0) gives a null QChar when the kind has no privileges, where first() would need a list
    // that is not empty.
    from.privilege = grantablePrivileges(m_kind).value(0);
    GrantPrivilegeDialog dialog(GrantPrivilegeDialog::Mode::Grant, m_kind, m_editor->ObjectName,
                                from, this);
    if (dialog.exec() == QDialog::Accepted)
        runStatement(dialog.statement());
}

void PrivilegesPage::Revoke1Click() {
    // With no current item indexOfTopLevelItem() gives -1, which the test below catches before
    // m_rows is indexed.
    const int row = lvPrivileges->indexOfTopLevelItem(lvPrivileges->currentItem());
    if (row < 0 || row >= int(m_rows.size()))
        return;
    GrantPrivilegeDialog dialog(GrantPrivilegeDialog::Mode::Revoke, m_kind, m_editor->ObjectName,
                                m_rows[row], this);
    if (dialog.exec() == QDialog::Accepted)
        runStatement(dialog.statement());
}

// Creates the page and adds it to the editor's tabs. Nothing is read yet; that waits until the
// user turns to the tab.
PrivilegesPage* addPrivilegesPage(ObjectEditor* editor, ObjectKind kind) {
    auto* page = new PrivilegesPage(editor, kind);
    editor->addOtherPage(QStringLiteral("Privileges"), page);
    // The page is the context object of the connection, so Qt drops the connection when the page
    // is destroyed and the lambda cannot run with a dangling pointer.
    QObject::connect(editor->pgEditor, &QTabWidget::currentChanged, page, [editor, page] {
        if (editor->pgEditor->currentWidget() == page)
            page->refresh();
    });
    return page;
}

} // namespace tarnwell
