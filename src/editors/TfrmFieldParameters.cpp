/*
 * Shows one table column and lets the user change its description, its NOT NULL flag and its
 * domain. setColumn() and selectDomain() fill the dialog, keeping the column's own values and the
 * domain's values in separate fields. Three flags record what was touched; since filling raises
 * some of them, clearChangeMarks() has to be called after it. The accessors at the end return the
 * edited values. The list of domain names is the workspace's shared cache, which this code sorts
 * and can extend.
 */
#include "editors/TfrmFieldParameters.h"

#include "catalog/SchemaModel.h"
#include "catalog/SimpleObjectCatalogue.h"
#include "core/SqlQuoting.h"
#include "core/TextHelpers.h"
#include "core/Workspace.h"
#include "db/BusyCursor.h"
#include "db/IBDatabase.h"
#include "editors/FieldTypeList.h"
#include "editors/FieldWidgets.h"
#include "shell/Help.h"
#include "sqledit/BusyDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tarnwell {

namespace {
constexpr int kHelpContext = 26;

QLineEdit* readOnlyLine(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    return edit;
}
} // namespace

TfrmFieldParameters::TfrmFieldParameters(IBDatabase* db, QWidget* parent) : DdlDialog(db, parent) {
    auto* layout = new QVBoxLayout(this);
    pgFieldProperties = new QTabWidget(this);
    pgFieldProperties->setObjectName(QStringLiteral("pgFieldProperties"));
    pgFieldProperties->setUsesScrollButtons(false); // every page's tab in sight
    pgFieldProperties->addTab(buildColumnPage(), QStringLiteral("Column"));
    pgFieldProperties->addTab(buildTypePage(), QStringLiteral("Data Type"));
    pgFieldProperties->addTab(buildDefaultPage(), QStringLiteral("Default"));
    pgFieldProperties->addTab(buildConstraintPage(), QStringLiteral("Constraint"));
    pgFieldProperties->addTab(newUnderConstructionPage(), QStringLiteral("Collation"));
    layout->addWidget(pgFieldProperties);
    auto* buttons = new QDialogButtonBox(this);
    const DialogButtons row = addOkCancelHelp(this, buttons, kHelpContext);
    connect(row.ok, &QPushButton::clicked, this, &TfrmFieldParameters::accept);
    layout->addWidget(lblRefusal);
    layout->addWidget(buttons);

    // Sorts the shared cache itself, not a copy; fillDomains() then takes over its order.
    workspace().caches.DomainNames.sort();
    fillDomains();
    // textChanged also fires for setPlainText(), so setColumn() can raise this mark.
    connect(edDoco, &QPlainTextEdit::textChanged, this, [this] { m_descriptionChanged = true; });
    // clicked fires for the user's action but not for setChecked(), so setColumn() leaves this
    // mark alone.
    connect(chkRelationNotNull, &QCheckBox::clicked, this, [this] { m_nullFlagChanged = true; });
    // activated reports a choice by the user, not setCurrentIndex(), which is why selectDomain()
    // calls loadDomain() itself. The exception is caught here because it must not pass through
    // Qt's event handling.
    connect(cmbDomain, &QComboBox::activated, this, [this](int index) {
        try {
            loadDomain(cmbDomain->itemText(index));
        } catch (const std::exception& e) {
            QMessageBox::critical(this, QStringLiteral("Error"), BusyDialog::messageOf(e));
        }
    });
}

QWidget* TfrmFieldParameters::buildColumnPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    edColumn = readOnlyLine(page, "edColumn");
    edDoco = newDescriptionEdit(page);
    form->addRow(QStringLiteral("Column:"), edColumn);
    form->addRow(QStringLiteral("Description:"), edDoco);
    return page;
}

QWidget* TfrmFieldParameters::buildTypePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    cmbDomain = new QComboBox(page);
    cmbDomain->setObjectName(QStringLiteral("cmbDomain"));
    cmbDomain->setEditable(true);
    // Typed text must stay out of the list, because domainName() takes a listed name as already in
    // its stored form.
    cmbDomain->setInsertPolicy(QComboBox::NoInsert);
    form->addRow(QStringLiteral("Domain:"), cmbDomain);
    layout->addLayout(form);
    m_type = new FieldTypePanel(page);
    // The type belongs to the domain, so it is displayed here and changes only when another domain
    // is loaded.
    m_type->setChoiceEnabled(false);
    cmbDataType = m_type->cmbDataType;
    nbType = m_type->nbType;
    edLength = m_type->edLength;
    edPrecision = m_type->edPrecision;
    edScale = m_type->edScale;
    edComputed = readOnlyLine(page, "edComputed");
    edComputed->setEnabled(false);
    m_type->form()->addRow(QStringLiteral("Computed:"), edComputed);
    edDomainDesc = readOnlyLine(page, "edDomainDesc");
    edDomainDesc->setEnabled(false);
    m_type->form()->addRow(QStringLiteral("Descrip.:"), edDomainDesc);
    layout->addWidget(m_type);
    layout->addStretch();
    return page;
}

// The upper field holds the domain's default, set by loadDomain(); the lower one holds the
// column's own, set by setColumn().
QWidget* TfrmFieldParameters::buildDefaultPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* column = new QGroupBox(QStringLiteral("Column Level"), page);
    auto* columnForm = new QFormLayout(column);
    edColDefault = readOnlyLine(column, "edColDefault");
    columnForm->addRow(QStringLiteral("Default:"), edColDefault);
    auto* relation = new QGroupBox(QStringLiteral("Relation Level"), page);
    auto* relationForm = new QFormLayout(relation);
    edRelationDefault = readOnlyLine(relation, "edRelationDefault");
    relationForm->addRow(QStringLiteral("Default:"), edRelationDefault);
    layout->addWidget(column);
    layout->addWidget(relation);
    layout->addStretch();
    return page;
}

// The same split as on the default page: the domain's check and NOT NULL are only shown, while the
// relation's NOT NULL box can be changed.
QWidget* TfrmFieldParameters::buildConstraintPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* column = new QGroupBox(QStringLiteral("Column Level"), page);
    auto* columnForm = new QFormLayout(column);
    edColCheck = readOnlyLine(column, "edColCheck");
    chkColNotNull = new QCheckBox(QStringLiteral("Not Null"), column);
    chkColNotNull->setObjectName(QStringLiteral("chkColNotNull"));
    chkColNotNull->setEnabled(false);
    columnForm->addRow(QStringLiteral("Check:"), edColCheck);
    columnForm->addRow(QString(), chkColNotNull);
    auto* relation = new QGroupBox(QStringLiteral("Relation Level"), page);
    auto* relationForm = new QFormLayout(relation);
    chkRelationNotNull = new QCheckBox(QStringLiteral("Not Null"), relation);
    chkRelationNotNull->setObjectName(QStringLiteral("chkRelationNotNull"));
    relationForm->addRow(QString(), chkRelationNotNull);
    layout->addWidget(column);
    layout->addWidget(relation);
    layout->addStretch();
    return page;
}

void TfrmFieldParameters::fillDomains() {
    // Signals are held back while the list is rebuilt. Adding to an empty combo box selects the
    // first item, so the index goes back to -1 and no domain is chosen by accident.
    const QSignalBlocker block(cmbDomain);
    cmbDomain->clear();
    cmbDomain->addItems(workspace().caches.DomainNames);
    cmbDomain->setCurrentIndex(-1);
}

void TfrmFieldParameters::setColumn(const QString& name, const QString& description,
                                    const QString& relationDefault, bool relationNotNull) {
    edColumn->setText(name);
    edDoco->setPlainText(description);
    edRelationDefault->setText(TrimControls(relationDefault));
    chkRelationNotNull->setChecked(relationNotNull);
}

// Finds the name without regard to case and, if it is not listed, adds it to the shared cache.
// With A and C listed and B asked for, the first search gives -1; the list becomes A, B, C and the
// second gives 1.
void TfrmFieldParameters::selectDomain(const QString& name) {
    auto find = [&] {
        for (int i = 0; i < cmbDomain->count(); ++i)
            if (cmbDomain->itemText(i).compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    int index = find();
    if (index < 0) {
        QStringList& names = workspace().caches.DomainNames;
        names << name;
        names.sort();
        fillDomains();
        index = find();
    }
    {
        const QSignalBlocker block(cmbDomain);
        cmbDomain->setCurrentIndex(index);
    }
    loadDomain(cmbDomain->itemText(index));
}

void TfrmFieldParameters::loadDomain(const QString& name) {
    // Set before the early returns, so the change counts even when there is no connection or the
    // domain is not found; the fields then keep their earlier contents.
    m_domainChanged = true;
    if (!database())
        return;
    BusyCursor busy;
    const std::optional<FieldSource> domain = readFieldSource(database()->catalogue(), name);
    if (!domain)
        return;
    m_type->setChoice(fieldTypeChoice(domain->type, database()->dialect()));
    edDomainDesc->setText(domain->description);
    edComputed->setText(domain->computedSource);
    edColDefault->setText(domain->defaultSource);
    edColCheck->setText(domain->validationSource);
    chkColNotNull->setChecked(domain->notNull);
}

void TfrmFieldParameters::clearChangeMarks() {
    m_descriptionChanged = m_nullFlagChanged = m_domainChanged = false;
}

QString TfrmFieldParameters::descriptionText() const {
    return edDoco->toPlainText();
}

bool TfrmFieldParameters::relationNotNull() const {
    return chkRelationNotNull->isChecked();
}

// The comparison is exact: with MYDOM in the list, mydom does not match and goes through
// CatalogueName().
QString TfrmFieldParameters::domainName() const {
    QString text = cmbDomain->currentText();
    // A listed name is the stored one; a typed one is read as the server would.
    for (int i = 0; i < cmbDomain->count(); ++i)
        if (cmbDomain->itemText(i) == text)
            return text;
    return CatalogueName(text);
}

} // namespace tarnwell
