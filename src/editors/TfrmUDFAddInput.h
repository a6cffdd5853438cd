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
    QComboBox* cmbRtnType = nullptr; // the input mechanisms; by reference chosen

    void accept() override;
};

// The calling mechanisms a declaration may give an input (or, with forReturn, a
// result), named as the catalogue's mechanism says (script::mechanismName), each
// item holding its mechanism as data.
QComboBox* udfMechanismList(QWidget* parent, bool forReturn);
// Selects the item of a catalogue mechanism (a blob's by reference, 3, is by
// reference); none when the list does not hold it.
void selectMechanism(QComboBox* list, int mechanism);
// The mechanism chosen; by reference when none is.
int chosenMechanism(const QComboBox* list);

} // namespace tarnwell
