/*
 * Gathers the properties of a trigger in a form and gives them back through plain accessors; it
 * builds no SQL itself. The table list is filled at construction from the workspace caches, and
 * preset() may then choose a table and a firing. OK goes through okClick(), which closes the
 * dialog only when entryError() finds no broken rule. The accessors read the controls directly, so
 * the dialog object must still exist when the caller asks for the values.
 */
#include "editors/TfrmNewTrigger.h"

#include "core/Workspace.h"
#include "editors/TriggerText.h"
#include "shell/Help.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tarnwell {

namespace {
constexpr int kHelpContext = 30;
} // namespace

TfrmNewTrigger::TfrmNewTrigger(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("New Trigger"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edTriggerName = new QLineEdit(this);
    edTriggerName->setObjectName(QStringLiteral("edTriggerName"));
    form->addRow(QStringLiteral("Name:"), edTriggerName);
    cmbTables = new QComboBox(this);
    cmbTables->setObjectName(QStringLiteral("cmbTables"));
    cmbTables->addItems(workspace().caches.TableNames);
    cmbTables->addItems(workspace().caches.ViewNames);
    // Adding items to an empty combo box selects the first one. Clearing that makes the user
    // choose, and entryError() can then notice a missing table.
    cmbTables->setCurrentIndex(-1);
    form->addRow(QStringLiteral("For:"), cmbTables);
    cmbActive = new QComboBox(this);
    cmbActive->setObjectName(QStringLiteral("cmbActive"));
    cmbActive->addItems({QStringLiteral("active"), QStringLiteral("inactive")});
    form->addRow(QString(), cmbActive);
    cmbTrigPos = new QComboBox(this);
    cmbTrigPos->setObjectName(QStringLiteral("cmbTrigPos"));
    cmbTrigPos->setEditable(true);
    // A typed firing stays in the edit field and is not added to the list, so the rows keep the
    // order of triggerFirings().
    cmbTrigPos->setInsertPolicy(QComboBox::NoInsert);
    cmbTrigPos->addItems(triggerFirings());
    cmbTrigPos->setCurrentIndex(-1);
    form->addRow(QString(), cmbTrigPos);
    edPosition = new QSpinBox(this);
    edPosition->setObjectName(QStringLiteral("edPosition"));
    edPosition->setRange(0, 32767);
    form->addRow(QStringLiteral("Position:"), edPosition);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(this);
    const DialogButtons row = addOkCancelHelp(this, buttons, kHelpContext);
    btnOK = row.ok;
    btnCancel = row.cancel;
    connect(btnOK, &QPushButton::clicked, this, &TfrmNewTrigger::okClick);
    layout->addWidget(buttons);
    setMinimumWidth(360);
}

void TfrmNewTrigger::preset(const QString& table, const QString& firing) {
    // The search runs to the end, so of two names that differ only in case the later one wins. An
    // empty or unknown name leaves the selection as it was.
    for (int i = 0; i < cmbTables->count(); ++i)
        if (!table.isEmpty() && cmbTables->itemText(i).compare(table, Qt::CaseInsensitive) == 0)
            cmbTables->setCurrentIndex(i);
    cmbTrigPos->setCurrentIndex(triggerFiringIndex(firing));
}

QString TfrmNewTrigger::triggerName() const {
    return edTriggerName->text().trimmed();
}

QString TfrmNewTrigger::tableName() const {
    return cmbTables->currentText();
}

bool TfrmNewTrigger::active() const {
    // Row 1 is "inactive"; any other index, even -1 for no selection, counts as active.
    return cmbActive->currentIndex() != 1;
}

QString TfrmNewTrigger::firing() const {
    // Typed text may carry stray blanks: "  before   insert " becomes "before insert". The letter
    // case is kept.
    return cmbTrigPos->currentText().simplified();
}

int TfrmNewTrigger::position() const {
    return edPosition->value();
}

// The table rule looks at the firing too: with both empty, the missing table is reported first,
// while a firing that needs no table passes with the table left empty.
QString TfrmNewTrigger::entryError() const {
    if (triggerName().isEmpty())
        return QStringLiteral("Trigger must have a name.");
    // Database and DDL triggers belong to no table.
    if (tableName().isEmpty() && (firing().isEmpty() || firingNeedsTable(firing())))
        return QStringLiteral("Trigger must be attached to a table.");
    if (firing().isEmpty())
        return QStringLiteral("Trigger must be assigned a position.");
    return {};
}

void TfrmNewTrigger::okClick() {
    const QString error = entryError();
    if (!error.isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Error"), error);
        return;
    }
    accept();
}

} // namespace tarnwell
