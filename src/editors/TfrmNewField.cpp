#include "editors/TfrmNewField.h"

#include "shell/Help.h"
#include "shell/TextHelpers.h"
#include "shell/Workspace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tarnwell {

namespace {
constexpr int kHelpContext = 3;
enum TypePage { RawTypePage = 0, DomainPage = 1, ComputedPage = 2 };

QSpinBox* spin(QWidget* parent, const char* name, int low, int high, int value) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(low, high);
    box->setValue(value);
    return box;
}
} // namespace

TfrmNewField::TfrmNewField(IBDatabase* db, QWidget* parent) : QDialog(parent), m_db(db) {
    auto* layout = new QVBoxLayout(this);
    pgMain = new QTabWidget(this);
    pgMain->setObjectName(QStringLiteral("pgMain"));
    setMinimumWidth(420);
    pgMain->addTab(buildColumnPage(), QStringLiteral("Column"));
    auto* collation = new QWidget;
    auto* collationLayout = new QVBoxLayout(collation);
    collationLayout->addWidget(new QLabel(QStringLiteral("(Under Construction)"), collation));
    collationLayout->addStretch();
    pgMain->addTab(collation, QStringLiteral("Collation"));
    layout->addWidget(pgMain);
    auto* buttons = new QDialogButtonBox(this);
    const DialogButtons row = addOkCancelHelp(this, buttons, kHelpContext);
    connect(row.ok, &QPushButton::clicked, this, &TfrmNewField::accept);
    layout->addWidget(buttons);

    // The workspace's own RDB$ domains (made for columns with a raw type) are
    // not offered for new columns.
    for (const QString& name : workspace().caches.DomainNames)
        if (name.left(4).toUpper() != QLatin1String("RDB$"))
            cmbDomain->addItem(name);
    cmbDataType->setCurrentIndex(ftSmallint);
    typeChanged();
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
    auto* form = new QFormLayout(page);
    cmbDataType = new QComboBox(page);
    cmbDataType->setObjectName(QStringLiteral("cmbDataType"));
    cmbDataType->addItems(fieldTypeNames());
    form->addRow(QStringLiteral("Type:"), cmbDataType);
    nbType = new QStackedWidget(page);
    nbType->setObjectName(QStringLiteral("nbType"));
    nbType->addWidget(new QWidget); // blank
    auto* charPage = new QWidget;
    auto* charForm = new QFormLayout(charPage);
    charForm->setContentsMargins(0, 0, 0, 0);
    edLength = spin(charPage, "edLength", kMinLength, kMaxLength, kDefaultLength);
    charForm->addRow(QStringLiteral("Length:"), edLength);
    nbType->addWidget(charPage);
    auto* numericPage = new QWidget;
    auto* numericForm = new QFormLayout(numericPage);
    numericForm->setContentsMargins(0, 0, 0, 0);
    edPrecision = spin(numericPage, "edPrecision", kMinPrecision, kMaxPrecision, kDefaultPrecision);
    edScale = spin(numericPage, "edScale", kMinScale, kMaxScale, kDefaultScale);
    numericForm->addRow(QStringLiteral("Precision:"), edPrecision);
    numericForm->addRow(QStringLiteral("Scale:"), edScale);
    nbType->addWidget(numericPage);
    form->addRow(nbType);
    connect(cmbDataType, &QComboBox::currentIndexChanged, this, &TfrmNewField::typeChanged);
    return page;
}

void TfrmNewField::typeChanged() {
    const TypeDetail detail = typeDetail(cmbDataType->currentIndex());
    nbType->setCurrentIndex(detail == TypeDetail::Char ? 1 : detail == TypeDetail::Numeric ? 2 : 0);
}

void TfrmNewField::setTableName(const QString& name, bool editable) {
    edTable->setText(name);
    edTable->setEnabled(editable);
}

void TfrmNewField::focusTableName() {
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

ColumnSpec TfrmNewField::columnSpec() const {
    ColumnSpec spec;
    spec.name = edColumn->text();
    switch (pgTypes->currentIndex()) {
    case DomainPage:
        spec.kind = ColumnSpec::Kind::Domain;
        break;
    case ComputedPage:
        spec.kind = ColumnSpec::Kind::Computed;
        break;
    default:
        spec.kind = ColumnSpec::Kind::RawType;
        break;
    }
    spec.type = {cmbDataType->currentIndex(), edLength->value(), edPrecision->value(),
                 edScale->value()};
    spec.domain = cmbDomain->currentText();
    spec.computed = edComputed->text();
    spec.defaultText = edDefault->text();
    spec.notNull = chkNotNull->isChecked();
    return spec;
}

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
    const ColumnSpec spec = columnSpec();
    if (spec.kind == ColumnSpec::Kind::Domain && spec.domain.isEmpty())
        return fail(QStringLiteral("The domain name is empty."), DomainPage, cmbDomain);
    if (spec.kind == ColumnSpec::Kind::Computed && TrimControls(spec.computed).isEmpty())
        return fail(QStringLiteral("There is no computed by expression."), ComputedPage,
                    edComputed);
    m_columnDefinition = tarnwell::columnDefinition(spec);
    QDialog::accept();
}

} // namespace tarnwell
