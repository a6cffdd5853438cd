/*
 * Gathers the properties of one new table column and turns them into its SQL definition. The type
 * comes from one of three tabs: a raw data type, an existing domain or a computed expression.
 * newColumn takes a snapshot of all the controls and marks which tab was in front; accept checks
 * the names and that kind's required entry, then stores the definition before closing. A refused
 * entry brings its tab forward and gets the focus, with the dialog still open.
 */
#include "editors/TfrmNewField.h"

#include "core/SqlQuoting.h"
#include "core/TextHelpers.h"
#include "core/Workspace.h"
#include "editors/FieldWidgets.h"
#include "shell/Help.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tarnwell {

namespace {
constexpr int kHelpContext = 3;
// Tab positions in pgTypes, matching the order of the addTab calls in buildColumnPage. newColumn
// reads them to find the kind and accept passes them to fail, so moving a tab means changing them
// too.
enum TypePage { RawTypePage = 0, DomainPage = 1, ComputedPage = 2 };
} // namespace

// buildColumnPage has to run before the domains are filled in and the starting type is set,
// because it creates both cmbDomain and m_type. Names shorter than four characters need no special
// test in the domain filter, as left(4) returns them whole.
TfrmNewField::TfrmNewField(IBDatabase* db, QWidget* parent) : DdlDialog(db, parent) {
    auto* layout = new QVBoxLayout(this);
    pgMain = new QTabWidget(this);
    pgMain->setObjectName(QStringLiteral("pgMain"));
    setMinimumWidth(420);
    pgMain->addTab(buildColumnPage(), QStringLiteral("Column"));
    pgMain->addTab(newUnderConstructionPage(), QStringLiteral("Collation"));
    layout->addWidget(pgMain);
    auto* buttons = new QDialogButtonBox(this);
    const DialogButtons row = addOkCancelHelp(this, buttons, kHelpContext);
    connect(row.ok, &QPushButton::clicked, this, &TfrmNewField::accept);
    layout->addWidget(lblRefusal);
    layout->addWidget(buttons);

    // The workspace's own RDB$ domains (made for columns with a raw type) are
    // not offered for new columns.
    for (const QString& name : workspace().caches.DomainNames)
        if (name.left(4).toUpper() != QLatin1String("RDB$"))
            cmbDomain->addItem(name);
    // Sets a definite starting type, so choice() has something to report even if the user never
    // touches the raw type tab.
    m_type->setChoice({ftSmallint});
}

QWidget* TfrmNewField::buildColumnPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* names = new QFormLayout;
    edTable = new QLineEdit(page);
    edTable->setObjectName(QStringLiteral("edTable"));
    edColumn = new QLineEdit(page);
    edColumn->setObjectName(QStringLiteral("edColumn"));
    names->addRow(QStringLiteral("&Table:"), edTable);
    names->addRow(QStringLiteral("C&olumn:"), edColumn);
    layout->addLayout(names);

    pgTypes = new QTabWidget(page);
    pgTypes->setObjectName(QStringLiteral("pgTypes"));
    pgTypes->setUsesScrollButtons(false);
    pgTypes->addTab(buildRawTypePage(), QStringLiteral("Raw Data Type"));
    auto* domainPage = new QWidget;
    auto* domainForm = new QFormLayout(domainPage);
    cmbDomain = new QComboBox(domainPage);
    cmbDomain->setObjectName(QStringLiteral("cmbDomain"));
    domainForm->addRow(QStringLiteral("Domain:"), cmbDomain);
    pgTypes->addTab(domainPage, QStringLiteral("Domain"));
    auto* computedPage = new QWidget;
    auto* computedForm = new QFormLayout(computedPage);
    edComputed = new QLineEdit(computedPage);
    edComputed->setObjectName(QStringLiteral("edComputed"));
    computedForm->addRow(QStringLiteral("By:"), edComputed);
    pgTypes->addTab(computedPage, QStringLiteral("Computed"));
    layout->addWidget(pgTypes);

    auto* rest = new QFormLayout;
    edDefault = new QLineEdit(page);
    edDefault->setObjectName(QStringLiteral("edDefault"));
    rest->addRow(QStringLiteral("De&fault:"), edDefault);
    chkNotNull = new QCheckBox(QStringLiteral("&Not Null"), page);
    chkNotNull->setObjectName(QStringLiteral("chkNotNull"));
    rest->addRow(QString(), chkNotNull);
    layout->addLayout(rest);
    return page;
}

QWidget* TfrmNewField::buildRawTypePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    m_type = new FieldTypePanel(page);
    layout->addWidget(m_type);
    layout->addStretch();
    // These members point at the panel's own controls and are not copies: a change made through
    // either is seen by m_type->choice(). The panel is what creates them, so it must exist first.
    cmbDataType = m_type->cmbDataType;
    nbType = m_type->nbType;
    edLength = m_type->edLength;
    edPrecision = m_type->edPrecision;
    edScale = m_type->edScale;
    return page;
}

// Disabling the field stops typing but not the check in accept, so a fixed table name must still
// not be empty.
void TfrmNewField::setTableName(const QString& name, bool editable) {
    edTable->setText(name);
    edTable->setEnabled(editable);
}

void TfrmNewField::focusTableName() {
    // Brings the column page forward first, so the focus does not go to a field on a hidden tab.
    pgMain->setCurrentIndex(0);
    edTable->setFocus();
}

void TfrmNewField::focusColumnName() {
    pgMain->setCurrentIndex(0);
    edColumn->setFocus();
}

QString TfrmNewField::tableName() const {
    return edTable->text();
}

// Gives the name in catalogue form for lookups, whereas tableName returns exactly what was typed.
QString TfrmNewField::storedTableName() const {
    return CatalogueName(edTable->text());
}

// Copies every control whichever tab is in front, so only kind tells which source applies. With
// the Domain tab active, kind is Domain while type still carries the raw type panel's choice.
NewColumn TfrmNewField::newColumn() const {
    NewColumn typed;
    typed.name = edColumn->text();
    switch (pgTypes->currentIndex()) {
    case DomainPage:
        typed.kind = NewColumn::Kind::Domain;
        break;
    case ComputedPage:
        typed.kind = NewColumn::Kind::Computed;
        break;
    default:
        typed.kind = NewColumn::Kind::RawType;
        break;
    }
    typed.type = m_type->choice();
    typed.domain = cmbDomain->currentText();
    typed.computed = edComputed->text();
    typed.defaultText = edDefault->text();
    typed.notNull = chkNotNull->isChecked();
    return typed;
}

// The message box blocks until it is dismissed; the tabs are switched afterwards and the focus is
// set last, on a control that is then visible. A typePage of -1 leaves the type tab alone, for
// fields that lie outside it.
void TfrmNewField::fail(const QString& message, int typePage, QWidget* focus) {
    QMessageBox::critical(this, QStringLiteral("Error"), message);
    pgMain->setCurrentIndex(0);
    if (typePage >= 0)
        pgTypes->setCurrentIndex(typePage);
    focus->setFocus();
}

void TfrmNewField::accept() {
    if (edTable->text().isEmpty())
        return fail(QStringLiteral("The new table must have a name."), -1, edTable);
    if (edColumn->text().isEmpty())
        return fail(QStringLiteral("The new column must have a name."), -1, edColumn);
    // One snapshot serves both the checks and the definition, so what was checked is what gets
    // built. A raw type has no check of its own here.
    const NewColumn typed = newColumn();
    if (typed.kind == NewColumn::Kind::Domain && typed.domain.isEmpty())
        return fail(QStringLiteral("The domain name is empty."), DomainPage, cmbDomain);
    if (typed.kind == NewColumn::Kind::Computed && TrimControls(typed.computed).isEmpty())
        return fail(QStringLiteral("There is no computed by expression."), ComputedPage,
                    edComputed);
    // The qualifier selects the namespace's free function, since an unqualified call would find a
    // class member of that name first.
    m_columnDefinition = tarnwell::columnDefinition(typed);
    DdlDialog::accept();
}

} // namespace tarnwell
