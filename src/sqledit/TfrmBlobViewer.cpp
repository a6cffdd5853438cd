/*
 * Shows a text in a fixed-pitch, unwrapped editor and lets the caller fetch it after the dialog
 * closes. The dialog writes nothing back itself: the caller checks the result of exec() and then
 * reads text().
 */
#include "sqledit/TfrmBlobViewer.h"

#include "shell/Help.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarnwell {

TfrmBlobViewer::TfrmBlobViewer(const QString& text, bool editable, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Blob Viewer"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    edBlob = new QPlainTextEdit(this);
    edBlob->setObjectName(QStringLiteral("edBlob"));
    edBlob->setLineWrapMode(QPlainTextEdit::NoWrap);
    edBlob->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edBlob->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edBlob->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    edBlob->setPlainText(text);
    edBlob->setReadOnly(!editable);
    auto* buttons = new QDialogButtonBox;
    const DialogButtons row = addOkCancel(this, buttons);
    btnOK = row.ok;
    btnCancel = row.cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(edBlob);
    layout->addWidget(buttons);
    resize(520, 380);
    // Locks the dialog at the size just set, so resize() must come first.
    setFixedSize(size());
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

// Line breaks come back as LF, even where the text passed in had CR LF.
QString TfrmBlobViewer::text() const {
    return edBlob->toPlainText();
}

} // namespace tarnwell
