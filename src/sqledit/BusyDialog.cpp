#include "sqledit/BusyDialog.h"

#include "db/IBError.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace tarnwell {

BusyDialog::BusyDialog(QWidget* owner, const QString& caption, StatusArea area)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(caption);
    setModal(true);

    // Shown only while the work runs, as a busy bar: an empty bar reads as a
    // field to type into. Its place is kept, so showing it moves nothing.
    aniCompile = new QProgressBar(this);
    aniCompile->setObjectName(QStringLiteral("aniCompile"));
    aniCompile->setRange(0, 0);
    aniCompile->setTextVisible(false);
    QSizePolicy keepPlace = aniCompile->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    aniCompile->setSizePolicy(keepPlace);
    aniCompile->setVisible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(aniCompile);
    if (area == StatusArea::Box) {
        memStatus = new QPlainTextEdit(this);
        memStatus->setObjectName(QStringLiteral("memStatus"));
        memStatus->setReadOnly(true);
        memStatus->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        layout->addWidget(memStatus, 1);
    } else {
        lblStatus = new QLabel(this);
        lblStatus->setObjectName(QStringLiteral("lblStatus"));
        lblStatus->setWordWrap(true);
        lblStatus->setAlignment(Qt::AlignCenter);
        layout->addWidget(lblStatus, 1);
    }

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setVisible(false);
    connect(btnOK, &QPushButton::clicked, this,
            [this] { done(m_succeeded ? QDialog::Accepted : QDialog::Rejected); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addStretch();
    layout->addLayout(buttons);

    if (area == StatusArea::Box)
        setFixedSize(420, 220);
    else
        setFixedSize(380, 150);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

QString BusyDialog::messageOf(const std::exception& e) {
    if (const auto* ib = dynamic_cast<const EIBError*>(&e))
        return ib->message();
    return QString::fromUtf8(e.what());
}

void BusyDialog::setStatus(const QString& text) {
    m_status = text;
    // The status area shows CR LF as one line break.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (memStatus)
        memStatus->setPlainText(shown);
    else
        lblStatus->setText(shown);
    repaint();
}

void BusyDialog::startAnimation() {
    aniCompile->setRange(0, 0);
    aniCompile->setVisible(true);
    aniCompile->repaint();
}

bool BusyDialog::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && !m_started)
        QTimer::singleShot(0, this, &BusyDialog::start);
    return QDialog::event(e);
}

void BusyDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Platforms that never activate a window (offscreen) still do the work once
    // the dialog is up.
    if (!m_started)
        QTimer::singleShot(0, this, &BusyDialog::start);
}

void BusyDialog::start() {
    if (m_started)
        return;
    m_started = true;
    run();
}

void BusyDialog::finish(bool success, const QString& status) {
    setStatus(status);
    aniCompile->setVisible(false);
    m_succeeded = success;
    m_finished = true;
    btnOK->setVisible(true);
    btnOK->setDefault(true);
    btnOK->setFocus();
}

void BusyDialog::reject() {
    // Escape or the window manager close the dialog only once the work ended,
    // with the same result the OK button gives.
    if (m_finished)
        done(m_succeeded ? QDialog::Accepted : QDialog::Rejected);
}

} // namespace tarnwell
