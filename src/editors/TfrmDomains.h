#pragma once

#include "catalog/SchemaModel.h"
#include "editors/FieldTypeList.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;

namespace tarnwell {

class FieldTypePanel;

// Domain properties: creates a domain, or changes an existing one's type, its
// NOT NULL and its description through DDL. Modal.
class TfrmDomains : public QDialog {
    Q_OBJECT
public:
    // name empty: a new domain ("new_domain"). Reads the domain (throws
    // EIBError).
    explicit TfrmDomains(const QString& name, QWidget* parent = nullptr);

    bool isNew() const { return !m_domain.has_value(); }

    QTabWidget* pgFieldProperties = nullptr;
    QLineEdit* edColumn = nullptr;
    QPlainTextEdit* edDoco = nullptr;
    QPushButton* btnPrint = nullptr;
    QComboBox* cmbDataType = nullptr;
    QStackedWidget* nbType = nullptr;
    QSpinBox* edLength = nullptr;
    QSpinBox* edPrecision = nullptr;
    QSpinBox* edScale = nullptr;
    QLineEdit* edColDefault = nullptr;
    QLineEdit* edColCheck = nullptr;
    QCheckBox* chkColNotNull = nullptr;
    QComboBox* cmbCharSet = nullptr;   // "Collation" page, new mode, text types
    QComboBox* cmbCollation = nullptr; // "" is the character set's default

    // The choice the Data Type page shows.
    FieldTypeChoice choice() const;
    void setChoice(const FieldTypeChoice& choice);

    void accept() override;

private:
    QWidget* buildDomainPage();
    QWidget* buildTypePage();
    QWidget* buildCollationPage();
    void typeChanged();
    void charSetChanged();
    // The type text for DDL, with the character set where it applies.
    QString typeText() const;
    // Run the statements; throw on the first that fails.
    void createDomain();
    void alterDomain();
    void fail(const QString& message, QWidget* focus = nullptr);

    std::optional<Domain> m_domain;
    FieldTypePanel* m_type = nullptr;
};

} // namespace tarnwell
