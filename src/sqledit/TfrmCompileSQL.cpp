#include "sqledit/TfrmCompileSQL.h"

#include "projects/IBDataSet.h"
#include "projects/IBDatabase.h"
#include "projects/IBError.h"
#include "scripts/ScriptRecorder.h"
#include "shell/Workspace.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace tarnwell {

TfrmCompileSQL::TfrmCompileSQL(QWidget* owner, const QString& sqlText, IBDatabase* database)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_sql(sqlText),
      m_database(database ? database : workspace().database) {
    setWindowTitle(QStringLiteral("Compiling..."));
    setModal(true);

    memStatus = new QPlainTextEdit(this);
    memStatus->setObjectName(QStringLiteral("memStatus"));
    memStatus->setReadOnly(true);
    memStatus->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    aniCompile = new QProgressBar(this);
    aniCompile->setObjectName(QStringLiteral("aniCompile"));
    aniCompile->setRange(0, 1);
    aniCompile->setTextVisible(false);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setVisible(false);
    connect(btnOK, &QPushButton::clicked, this,
            [this] { done(m_succeeded ? QDialog::Accepted : QDialog::Rejected); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(aniCompile);
    layout->addWidget(memStatus, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addStretch();
    layout->addLayout(buttons);

    setFixedSize(420, 220);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

QString TfrmCompileSQL::statusText() const {
    return m_status;
}

void TfrmCompileSQL::setStatus(const QString& text) {
    m_status = text;
    // The memo shows CR LF as one line break.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    memStatus->setPlainText(shown);
}

bool TfrmCompileSQL::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && !m_started)
        QTimer::singleShot(0, this, &TfrmCompileSQL::run);
    return QDialog::event(e);
}

void TfrmCompileSQL::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Platforms that never activate a window (offscreen) still run the text
    // once the dialog is up.
    if (!m_started)
        QTimer::singleShot(0, this, &TfrmCompileSQL::run);
}

void TfrmCompileSQL::run() {
    if (m_started)
        return;
    m_started = true;
    setStatus(QStringLiteral("Compiling..."));
    aniCompile->setRange(0, 0);
    repaint();

    try {
        if (!m_database)
            throw EIBError(QStringLiteral("Not connected to a database."));
        IBDataSet dataSet(m_database);
        dataSet.setSQL(m_sql);
        dataSet.execute();
    } catch (const EIBError& e) {
        finish(false, QStringLiteral("Compile Completed - There Were Errors\r\n") + e.message());
        return;
    } catch (const std::exception& e) {
        finish(false, QStringLiteral("Compile Completed - There Were Errors\r\n") +
                          QString::fromUtf8(e.what()));
        return;
    }

    // The statement is in the database now; a recording failure is reported
    // as such and does not turn the outcome into a failure.
    QString status = QStringLiteral("Compile Completed - No Errors");
    try {
        RecordStatement(m_sql, m_database->username());
    } catch (const EScriptRecordError& e) {
        status += QStringLiteral("\r\n") + e.message();
    }
    finish(true, status);
}

void TfrmCompileSQL::finish(bool success, const QString& status) {
    setStatus(status);
    aniCompile->setRange(0, 1);
    aniCompile->setValue(0);
    m_succeeded = success;
    m_finished = true;
    btnOK->setVisible(true);
    btnOK->setDefault(true);
    btnOK->setFocus();
}

void TfrmCompileSQL::reject() {
    // Escape or the window manager close the dialog only once the text ran,
    // with the same result the OK button gives.
    if (m_finished)
        done(m_succeeded ? QDialog::Accepted : QDialog::Rejected);
}

} // namespace tarnwell
