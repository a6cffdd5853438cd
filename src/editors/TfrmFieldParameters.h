#pragma once

#include "editors/DdlDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QStackedWidget;
class QTabWidget;

namespace tarnwell {

class FieldTypePanel;
class IBDatabase;

// The field properties dialog: an existing column with its domain's
// properties; the description, the domain and the relation-level NOT NULL
// can be changed, and three marks say which were. The opener fills it, calls
// selectDomain, clears the marks, shows it and writes the changes. Modal, one
// use.
class TfrmFieldParameters : public DdlDialog {
    Q_OBJECT
public:
    TfrmFieldParameters(IBDatabase* db, QWidget* parent = nullptr);

    // Column name, description, the column's own default (blanks around it
    // dropped) and its own NOT NULL.
    void setColumn(const QString& name, const QString& description, const QString& relationDefault,
                   bool relationNotNull);
    // Selects the domain (ignoring case) and loads it; a name missing from the
    // list is added to the workspace's DomainNames first. Loading errors
    // (EIBError) reach the caller.
    void selectDomain(const QString& name);
    void clearChangeMarks();

    QString descriptionText() const;
    bool relationNotNull() const;
    // The domain shown: the list's stored name, or a typed one as the
    // catalogue stores it.
    QString domainName() const;
    bool descriptionChanged() const { return m_descriptionChanged; }
    bool nullFlagChanged() const { return m_nullFlagChanged; }
    bool domainChanged() const { return m_domainChanged; }

    QTabWidget* pgFieldProperties = nullptr;
    QLineEdit* edColumn = nullptr;
    QPlainTextEdit* edDoco = nullptr;
    QComboBox* cmbDomain = nullptr;
    QComboBox* cmbDataType = nullptr;
    QStackedWidget* nbType = nullptr;
    QSpinBox* edLength = nullptr;
    QSpinBox* edPrecision = nullptr;
    QSpinBox* edScale = nullptr;
    QLineEdit* edComputed = nullptr;
    QLineEdit* edDomainDesc = nullptr;
    QLineEdit* edColDefault = nullptr;
    QLineEdit* edRelationDefault = nullptr;
    QLineEdit* edColCheck = nullptr;
    QCheckBox* chkColNotNull = nullptr;
    QCheckBox* chkRelationNotNull = nullptr;

private:
    QWidget* buildColumnPage();
    QWidget* buildTypePage();
    QWidget* buildDefaultPage();
    QWidget* buildConstraintPage();
    void fillDomains();
    void loadDomain(const QString& name);

    FieldTypePanel* m_type = nullptr;
    bool m_descriptionChanged = false;
    bool m_nullFlagChanged = false;
    bool m_domainChanged = false;
};

} // namespace tarnwell
