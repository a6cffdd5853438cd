#pragma once

#include <QDialog>

class QPushButton;
class QTreeWidget;

namespace tarnwell {

// "SQL Statement History": picks one executed statement of an SQL editor.
class TfrmStatementHistory : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 34;

    TfrmStatementHistory(const QStringList& statements, QWidget* parent = nullptr);

    // The chosen row after OK, -1 when none.
    int selectedRow() const;

    QTreeWidget* lvStatements = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;

private:
    void btnOKClick();
};

} // namespace tarnwell
