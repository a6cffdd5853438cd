#pragma once

#include "sqledit/ResultExport.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace tarnwell {

// "Save To File...": format, separator, qualifier and columns of a row export.
class TfrmSaveFileFormat : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 33;

    TfrmSaveFileFormat(const QStringList& columns, QWidget* parent = nullptr);

    TExportType exportType() const;
    // Checked column names in list order.
    QStringList checkedColumns() const;

    QComboBox* cmbFormat = nullptr;
    QCheckBox* chkFirstRow = nullptr;
    QCheckBox* chkBinaryHex = nullptr;
    QComboBox* cmbSep = nullptr;
    QComboBox* cmbQual = nullptr;
    QListWidget* chkListColumns = nullptr;
    QStackedWidget* pgFormat = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;
};

} // namespace tarnwell
