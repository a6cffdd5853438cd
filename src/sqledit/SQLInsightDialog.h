#pragma once

#include <QDialog>

class QLineEdit;

namespace tarnwell {

// Shortcut and description of one code template. The caller sets the caption
// ("Add Code Template" or "Edit Code Template") and reads the two fields
// after an accepted exec().
class TfrmSQLInsight : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSQLInsight(QWidget* parent = nullptr);

    QLineEdit* edShortCut;
    QLineEdit* edDescription;

public Q_SLOTS:
    // "OK": refuses an empty shortcut or description with an error box.
    void accept() override;
};

} // namespace tarnwell
