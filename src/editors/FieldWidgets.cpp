/*
 * Builds the widgets shared by the domain and column dialogs, chiefly the type panel. The combo
 * box drives the panel: a new index runs followType(), which turns nbType to the matching detail
 * page and then emits typeChanged(). choice() and setChoice() move all four values at once,
 * whichever page is showing.
 */
#include "editors/FieldWidgets.h"

#include "core/SettingsStore.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tarnwell {

namespace {

QSpinBox* spin(QWidget* parent, const char* name, int low, int high, int value) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(low, high);
    box->setValue(value);
    return box;
}

// Without margins, so nested forms add no extra indent within the panel.
QFormLayout* bareForm(QWidget* page) {
    auto* form = new QFormLayout(page);
    form->setContentsMargins(0, 0, 0, 0);
    return form;
}

} // namespace

FieldTypePanel::FieldTypePanel(QWidget* parent) : QWidget(parent), m_form(bareForm(this)) {
    cmbDataType = new QComboBox(this);
    cmbDataType->setObjectName(QStringLiteral("cmbDataType"));
    cmbDataType->addItems(fieldTypeNames());
    m_form->addRow(QStringLiteral("Type:"), cmbDataType);
    nbType = new QStackedWidget(this);
    nbType->setObjectName(QStringLiteral("nbType"));
    // Pages are chosen by position in followType(), so blank, char and numeric must be added in
    // this order.
    nbType->addWidget(new QWidget); // blank
    auto* charPage = new QWidget;
    edLength = spin(charPage, "edLength", kMinLength, kMaxLength, kDefaultLength);
    bareForm(charPage)->addRow(QStringLiteral("Length:"), edLength);
    nbType->addWidget(charPage);
    auto* numericPage = new QWidget;
    auto* numericForm = bareForm(numericPage);
    edPrecision = spin(numericPage, "edPrecision", kMinPrecision, kMaxPrecision, kDefaultPrecision);
    edScale = spin(numericPage, "edScale", kMinScale, kMaxScale, kDefaultScale);
    numericForm->addRow(QStringLiteral("Precision:"), edPrecision);
    numericForm->addRow(QStringLiteral("Scale:"), edScale);
    nbType->addWidget(numericPage);
    m_form->addRow(nbType);
    // Connected after the list is filled, so no signal goes out during construction. The panel is
    // consistent all the same: the first entry, SMALLINT, is current and has no details, and the
    // stack starts on its blank page.
    connect(cmbDataType, &QComboBox::currentIndexChanged, this, &FieldTypePanel::followType);
}

void FieldTypePanel::followType() {
    const TypeDetail detail = typeDetail(cmbDataType->currentIndex());
    nbType->setCurrentIndex(detail == TypeDetail::Char ? 1 : detail == TypeDetail::Numeric ? 2 : 0);
    Q_EMIT typeChanged();
}

// Values of hidden pages are included: an INTEGER still carries a length and a precision, which
// the type text leaves out.
FieldTypeChoice FieldTypePanel::choice() const {
    return {cmbDataType->currentIndex(), edLength->value(), edPrecision->value(), edScale->value()};
}

void FieldTypePanel::setChoice(const FieldTypeChoice& c) {
    // An index of -1 (ftNone) clears the selection. The spin boxes below clamp to their ranges, so
    // a length of 0 would be shown as 1.
    cmbDataType->setCurrentIndex(c.index);
    edLength->setValue(c.length);
    edPrecision->setValue(c.precision);
    edScale->setValue(c.scale);
    // The combo box signals only a changed index, so this call covers the case where it stays the
    // same. When it does change, typeChanged() is emitted twice, first while the spin boxes still
    // hold the old details; the last emission sees the complete choice.
    followType();
}

void FieldTypePanel::setChoiceEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{cmbDataType, edLength, edPrecision, edScale})
        w->setEnabled(enabled);
}

QPlainTextEdit* newDescriptionEdit(QWidget* parent) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setObjectName(QStringLiteral("edDoco"));
    // With no font name in the settings the widget keeps its default font. Only the family is
    // replaced, not the size.
    if (!settings().EditorFontName.isEmpty()) {
        QFont font = edit->font();
        font.setFamily(settings().EditorFontName);
        edit->setFont(font);
    }
    return edit;
}

QWidget* newUnderConstructionPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("(Under Construction)"), page));
    layout->addStretch();
    return page;
}

} // namespace tarnwell
