#pragma once

#include "editors/FieldTypeList.h"

#include <QWidget>

class QComboBox;
class QFormLayout;
class QPlainTextEdit;
class QSpinBox;
class QStackedWidget;

namespace tarnwell {

// The type choice of the domain and column dialogs: the type list ("Type:")
// and the detail page that follows it (blank; "Length:"; "Precision:" and
// "Scale:"). Rows of the dialog's own go into form().
class FieldTypePanel : public QWidget {
    Q_OBJECT
public:
    explicit FieldTypePanel(QWidget* parent = nullptr);

    FieldTypeChoice choice() const;
    void setChoice(const FieldTypeChoice& choice);
    // Shows the choice without letting it be changed.
    void setChoiceEnabled(bool enabled);
    QFormLayout* form() const { return m_form; }

    QComboBox* cmbDataType = nullptr;
    QStackedWidget* nbType = nullptr; // 0 blank, 1 char, 2 numeric
    QSpinBox* edLength = nullptr;
    QSpinBox* edPrecision = nullptr;
    QSpinBox* edScale = nullptr;

Q_SIGNALS:
    // After the detail page has followed a new type.
    void typeChanged();

private:
    void followType();

    QFormLayout* m_form;
};

// A description editor in the editor font of the settings.
QPlainTextEdit* newDescriptionEdit(QWidget* parent);
// The column dialogs' "Collation" page, which carries no function yet.
QWidget* newUnderConstructionPage();

} // namespace tarnwell
