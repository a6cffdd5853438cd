/*
 * Shows a report's progress and collects the wish to stop it. Cancelling only sets a flag; the
 * report polls it through cancelRequested() and stops itself.
 */
#include "printing/TPrintObject.h"

#include "db/BusyCursor.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace tarnwell {

TPrintObject::TPrintObject(QWidget* parent)
    : QDialog(parent), m_busy(std::make_unique<BusyCursor>()) {
    setWindowTitle(QStringLiteral("Printing..."));
    auto* layout = new QVBoxLayout(this);
    m_status = new QLabel(this);
    m_status->setMinimumWidth(240);
    layout->addWidget(m_status);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_cancelled = true; });
    adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

// Defined here because unique_ptr needs the complete BusyCursor to delete it.
TPrintObject::~TPrintObject() = default;

void TPrintObject::setStatus(const QString& text) {
    m_status->setText(text);
}

QString TPrintObject::status() const {
    return m_status->text();
}

bool TPrintObject::cancelRequested() {
    // Drawing keeps this thread busy, so clicks are delivered here, and other event handlers may
    // run too.
    QCoreApplication::processEvents();
    return m_cancelled;
}

void TPrintObject::reject() {
    // QDialog::reject() is not called, so the window stays until its owner destroys it.
    m_cancelled = true;
}

} // namespace tarnwell
