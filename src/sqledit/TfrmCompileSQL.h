#pragma once

#include <QDialog>

class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace tarnwell {

class IBDatabase;

// The execute dialog: runs one SQL text on the connection when it is first
// activated, records it to the recording scripts on success and shows the
// outcome. The modal result is Accepted (OK) when the text executed without
// error and Rejected (Cancel) otherwise; no error escapes the dialog.
class TfrmCompileSQL : public QDialog {
    Q_OBJECT
public:
    // database defaults to the program's connection (workspace().database).
    TfrmCompileSQL(QWidget* owner, const QString& sqlText, IBDatabase* database = nullptr);

    bool finished() const { return m_finished; }
    bool succeeded() const { return m_succeeded; }
    // The status text as set (lines joined by CR LF).
    QString statusText() const;

    QPlainTextEdit* memStatus = nullptr;
    QProgressBar* aniCompile = nullptr; // the "compile" busy animation
    QPushButton* btnOK = nullptr;

public Q_SLOTS:
    void reject() override;

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void run();
    void finish(bool success, const QString& status);
    void setStatus(const QString& text);

    QString m_sql;
    QString m_status;
    IBDatabase* m_database;
    bool m_started = false;
    bool m_finished = false;
    bool m_succeeded = false;
};

} // namespace tarnwell
