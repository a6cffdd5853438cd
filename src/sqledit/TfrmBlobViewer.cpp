#include "sqledit/TfrmBlobViewer.h"

#include <QFontDatabase>
#include <QHBoxLayout>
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
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(edBlob);
    layout->addLayout(buttons);
    resize(520, 380);
    setFixedSize(size());
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TfrmBlobViewer::text() const {
    return edBlob->toPlainText();
}

} // namespace tarnwell
