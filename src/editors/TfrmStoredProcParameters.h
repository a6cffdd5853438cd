#pragma once

#include <QDialog>

class QPushButton;
class QTableView;

namespace tarnwell {

class TTextDataSet;

// "Stored Procedure Parameters": the values of a routine's inputs, typed into
// the Value column of the parameter record set. OK checks every value and
// stays open at the first that does not suit its parameter.
class TfrmStoredProcParameters : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 65;
    TfrmStoredProcParameters(TTextDataSet* parameters, QWidget* parent = nullptr);

    QTableView* grdParameters = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;

private:
    void okClick();
    TTextDataSet* m_parameters;
};

} // namespace tarnwell
