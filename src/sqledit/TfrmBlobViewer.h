#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace tarnwell {

// "Blob Viewer": the text of one memo value, editable when the rows are live.
class TfrmBlobViewer : public QDialog {
    Q_OBJECT
public:
    TfrmBlobViewer(const QString& text, bool editable, QWidget* parent = nullptr);
    QString text() const;

    QPlainTextEdit* edBlob = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

} // namespace tarnwell
