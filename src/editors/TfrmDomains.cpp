/*
 * Shows one domain in a tabbed dialog and writes the user's changes as DDL. The constructor reads
 * the domain first, since the page builders and later handlers ask isNew(), which tells only
 * whether m_domain holds a value. The panel's type signal and the character set's index signal
 * keep the two collation boxes filled and enabled. On OK, accept() checks the input and calls
 * createDomain() or alterDomain(); an exception from either is shown and leaves the dialog open.
 */
#include "editors/TfrmDomains.h"
#include "db/CatalogueEvents.h"

#include "catalog/SimpleObjectCatalogue.h"
#include "core/CharacterSets.h"
#include "core/PrintHooks.h"
#include "core/SqlQuoting.h"
#include "db/BusyCursor.h"
#include "db/CatalogueReader.h"
#include "db/IBDatabase.h"
#include "editors/FieldWidgets.h"
#include "editors/ObjectDdl.h"
#include "editors/SimpleObjectDdl.h"
#include "shell/Help.h"
#include "shell/WindowOperations.h"
#include "sqledit/BusyDialog.h"
#include "sqledit/TfrmCompileSQL.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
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
const QString kNewName = QStringLiteral("new_domain");

IBDatabase* db() {
    return workspace().database;
}

// A text type's collation by name: the character set's own one (id 0) is named
// after the set.
QString collationName(const ColumnType& type) {
    return type.collation.isEmpty() ? type.charSet : type.collation;
}
} // namespace

TfrmDomains::TfrmDomains(const QString& name, QWidget* parent) : QDialog(parent) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    if (!name.isEmpty()) {
        BusyCursor busy;
        // Without a connection the result is empty as well, so both cases end in the exception
        // below and no half-built dialog is shown.
        m_domain = db() ? readDomain(db()->catalogue(), name) : std::nullopt;
        if (!m_domain)
            throw std::runtime_error(
                QStringLiteral("Domain \"%1\" was not found.").arg(name).toStdString());
    }
    setWindowTitle(QStringLiteral("Properties for [") + (isNew() ? kNewName : name) +
                   QLatin1Char(']'));
    auto* layout = new QVBoxLayout(this);
    pgFieldProperties = new QTabWidget(this);
    pgFieldProperties->setObjectName(QStringLiteral("pgFieldProperties"));
    pgFieldProperties->addTab(buildDomainPage(), QStringLiteral("Domain"));
    pgFieldProperties->addTab(buildTypePage(), QStringLiteral("Data Type"));
    auto* defaultPage = new QWidget;
    auto* defaultForm = new QFormLayout(defaultPage);
    edColDefault = new QLineEdit(defaultPage);
    edColDefault->setObjectName(QStringLiteral("edColDefault"));
    defaultForm->addRow(QStringLiteral("Default:"), edColDefault);
    pgFieldProperties->addTab(defaultPage, QStringLiteral("Default"));
    auto* checkPage = new QWidget;
    auto* checkForm = new QFormLayout(checkPage);
    edColCheck = new QLineEdit(checkPage);
    edColCheck->setObjectName(QStringLiteral("edColCheck"));
    chkColNotNull = new QCheckBox(QStringLiteral("Not Null"), checkPage);
    chkColNotNull->setObjectName(QStringLiteral("chkColNotNull"));
    checkForm->addRow(QStringLiteral("Check:"), edColCheck);
    checkForm->addRow(chkColNotNull);
    pgFieldProperties->addTab(checkPage, QStringLiteral("Constraint"));
    pgFieldProperties->addTab(buildCollationPage(), QStringLiteral("Collation"));
    layout->addWidget(pgFieldProperties);
    auto* buttons = new QDialogButtonBox(this);
    const DialogButtons row = addOkCancelHelp(this, buttons, kHelpContext);
    connect(row.ok, &QPushButton::clicked, this, &TfrmDomains::accept);
    layout->addWidget(buttons);

    // m_domain is empty here, so this branch must return before it is dereferenced below.
    if (isNew()) {
        edColumn->setText(kNewName);
        edColumn->setFocus();
        setChoice({});
        return;
    }
    const Domain& d = *m_domain;
    edColumn->setText(d.name);
    edDoco->setPlainText(d.description);
    setChoice(fieldTypeChoice(d.type));
    edColDefault->setText(d.defaultSource);
    edColCheck->setText(d.validationSource);
    chkColNotNull->setChecked(d.notNull);
    // alterDomain() takes only the type, NOT NULL and the description from the widgets, so the
    // name, default and check are locked for an existing domain.
    for (QLineEdit* field : {edColumn, edColDefault, edColCheck})
        field->setReadOnly(true);
    // Shown, not changed: a type change keeps them.
    if (!d.type.charSet.isEmpty()) {
        // Changing the set runs charSetChanged(), which refills cmbCollation; the collation can be
        // found only after that. A name missing from a list gives index -1, which shows as no
        // selection.
        cmbCharSet->setCurrentIndex(cmbCharSet->findText(d.type.charSet));
        cmbCollation->setCurrentIndex(cmbCollation->findText(collationName(d.type)));
    }
}

QWidget* TfrmDomains::buildDomainPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    edColumn = new QLineEdit(page);
    edColumn->setObjectName(QStringLiteral("edColumn"));
    edDoco = newDescriptionEdit(page);
    btnPrint = new QPushButton(QStringLiteral("&Print"), page);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    // The print handler dereferences m_domain, so the button is enabled only when a domain was
    // read.
    btnPrint->setEnabled(!isNew());
    connect(btnPrint, &QPushButton::clicked, this, [this] {
        printObjectReport(ObjectKind::Domain, m_domain->name, ReportSection::Whole, false, this);
    });
    form->addRow(QStringLiteral("Domain:"), edColumn);
    form->addRow(QStringLiteral("Description:"), edDoco);
    form->addRow(QString(), btnPrint);
    return page;
}

QWidget* TfrmDomains::buildTypePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* panel = new FieldTypePanel(page);
    layout->addWidget(panel);
    layout->addStretch();
    m_type = panel;
    cmbDataType = panel->cmbDataType;
    nbType = panel->nbType;
    edLength = panel->edLength;
    edPrecision = panel->edPrecision;
    edScale = panel->edScale;
    // The handler uses cmbCharSet and cmbCollation, which buildCollationPage() makes later, so
    // nothing may change the panel's type before that page exists.
    connect(panel, &FieldTypePanel::typeChanged, this, &TfrmDomains::typeChanged);
    return page;
}

QWidget* TfrmDomains::buildCollationPage() {
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    cmbCharSet = new QComboBox(page);
    cmbCharSet->setObjectName(QStringLiteral("cmbCharSet"));
    cmbCharSet->addItems(characterSetNames());
    cmbCollation = new QComboBox(page);
    cmbCollation->setObjectName(QStringLiteral("cmbCollation"));
    form->addRow(QStringLiteral("Character Set:"), cmbCharSet);
    form->addRow(QStringLiteral("Collation:"), cmbCollation);
    form->addRow(new QLabel(isNew() ? QStringLiteral("For CHAR and VARCHAR domains; empty: the "
                                                     "database's default.")
                                    : QStringLiteral("The domain's own; a change of its type "
                                                     "keeps them."),
                            page));
    // Connected after the names are added: filling an empty combo box selects its first item, and
    // the handler must not run before both combo boxes exist.
    connect(cmbCharSet, &QComboBox::currentIndexChanged, this, &TfrmDomains::charSetChanged);
    return page;
}

// The character set can be picked only for a new domain of a text type, the collation only once a
// set is picked as well. With VARCHAR and no set, the first box is enabled and the second is not.
void TfrmDomains::typeChanged() {
    const bool collates = isNew() && typeDetail(cmbDataType->currentIndex()) == TypeDetail::Char;
    cmbCharSet->setEnabled(collates);
    cmbCollation->setEnabled(collates && !cmbCharSet->currentText().isEmpty());
}

void TfrmDomains::charSetChanged() {
    // Clearing first removes the old set's collations, so an empty set, no connection or a failed
    // read cannot leave a stale choice behind.
    cmbCollation->clear();
    const QString charSet = cmbCharSet->currentText();
    if (!charSet.isEmpty() && db()) {
        try {
            // The blank entry comes first and so becomes the selection, which stands for the set's
            // default until the user picks a collation.
            cmbCollation->addItem(QString());
            cmbCollation->addItems(readCollations(db()->catalogue(), charSet));
        } catch (const std::exception& e) {
            QMessageBox::critical(this, QStringLiteral("Error"), BusyDialog::messageOf(e));
        }
    }
    typeChanged();
}

FieldTypeChoice TfrmDomains::choice() const {
    return m_type->choice();
}

void TfrmDomains::setChoice(const FieldTypeChoice& c) {
    m_type->setChoice(c);
}

QString TfrmDomains::typeText() const {
    const FieldTypeChoice c = choice();
    QString text = fieldTypeChoiceText(c);
    if (typeDetail(c.index) != TypeDetail::Char)
        return text;
    // An existing domain keeps its stored set, whatever the box shows, so the text differs from
    // alterDomain()'s oldType only if the type itself was changed.
    const QString charSet = isNew() ? cmbCharSet->currentText() : m_domain->type.charSet;
    if (!charSet.isEmpty())
        text += QStringLiteral(" character set ") + QuoteIdentifier(charSet);
    return text;
}

void TfrmDomains::fail(const QString& message, QWidget* focus) {
    QMessageBox::critical(this, QStringLiteral("Error"), message);
    if (focus)
        focus->setFocus();
}

void TfrmDomains::createDomain() {
    const QString name = CatalogueName(edColumn->text());
    // The collation box may still hold a choice made while a text type was selected, so it is
    // passed on only for text types.
    const bool collates = typeDetail(cmbDataType->currentIndex()) == TypeDetail::Char;
    QStringList statements = {createDomainStatement(
        name, typeText(), edColDefault->text(), chkColNotNull->isChecked(), edColCheck->text(),
        collates ? cmbCollation->currentText() : QString())};
    if (!edDoco->toPlainText().isEmpty())
        statements << commentOnStatement(ObjectKind::Domain, name, edDoco->toPlainText());
    // The create statement is first, because the comment names the domain; an exception stops the
    // loop and skips the event below.
    for (const QString& sql : statements)
        executeAndRecord(db(), sql);
    db()->catalogueEvents().created(ObjectKind::Domain, name);
}

void TfrmDomains::alterDomain() {
    const Domain& d = *m_domain;
    FieldTypeChoice old = fieldTypeChoice(d.type);
    QString oldType = fieldTypeChoiceText(old);
    // Must match the way typeText() builds its text, or an untouched type would look like a
    // change.
    if (typeDetail(old.index) == TypeDetail::Char && !d.type.charSet.isEmpty())
        oldType += QStringLiteral(" character set ") + QuoteIdentifier(d.type.charSet);
    DomainCollation collation;
    // Filled only if the new type is text and the domain has a set. With set WIN1252 and no stored
    // collation, collationName() gives WIN1252, so charSet and collation are then equal.
    if (typeDetail(choice().index) == TypeDetail::Char && !d.type.charSet.isEmpty()) {
        collation.charSet = d.type.charSet;
        collation.collation = collationName(d.type);
        collation.setDefault = defaultCollation(db()->catalogue(), d.type.charSet);
    }
    const QStringList statements =
        alterDomainStatements(d.name, oldType, typeText(), d.notNull, chkColNotNull->isChecked(),
                              d.description, edDoco->toPlainText(), collation);
    // No statement means nothing was changed, and accept() then just closes the dialog. Several
    // are handed over in one call.
    if (statements.size() == 1)
        executeAndRecord(db(), statements.front());
    else if (!statements.isEmpty())
        executeAllAndRecord(db(), statements);
}

void TfrmDomains::accept() {
    // Only the test trims the name. The first page is brought to the front because edColumn, which
    // gets the focus, would otherwise be out of sight.
    if (isNew() && edColumn->text().trimmed().isEmpty()) {
        pgFieldProperties->setCurrentIndex(0);
        fail(QStringLiteral("The new domain must have a name."), edColumn);
        return;
    }
    if (!isNew() && blobChangeRefused(m_domain->type.fieldType, cmbDataType->currentIndex())) {
        fail(blobChangeRefusal());
        return;
    }
    try {
        // Lives inside the try block, so it is gone before fail() opens its message box.
        BusyCursor busy;
        isNew() ? createDomain() : alterDomain();
    } catch (const std::exception& e) {
        fail(BusyDialog::messageOf(e));
        return;
    }
    QDialog::accept();
}

} // namespace tarnwell
