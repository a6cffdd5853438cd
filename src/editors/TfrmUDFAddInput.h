#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace tarnwell {

// "Add UDF Input Parameter": a type text and its mechanism.
class TfrmUDFAddInput : public QDialog {
    Q_OBJECT
public:
    explicit TfrmUDFAddInput(QWidget* parent = nullptr);

    QLineEdit* edParameter = nullptr;
    QComboBox* cmbRtnType = nullptr; // "value", "reference" (chosen)

    void accept() override;
};

// The calling mechanisms as the UDF editor and its dialog list them: "value"
// (index 0), "reference" (index 1).
QComboBox* udfMechanismList(QWidget* parent);

} // namespace tarnwell
