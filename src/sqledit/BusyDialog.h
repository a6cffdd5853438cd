#pragma once

#include <QDialog>
#include <exception>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace tarnwell {

// The small modal dialogs that do one piece of work as soon as they are up
// (execute, compile, drop): no system buttons, a busy animation, a status area
// and an OK button that stays hidden until the work has ended. run() is called
// once, on the first activation (or once shown, on platforms that activate
// nothing); it ends with finish(). OK, and Escape once finished, close the
// dialog: Accepted after success, Rejected otherwise.
class BusyDialog : public QDialog {
    Q_OBJECT
public:
    // Box: a read-only multi-line status memo with a vertical scroll bar.
    // Line: one status line.
    enum class StatusArea { Box, Line };

    BusyDialog(QWidget* owner, const QString& caption, StatusArea area);

    bool started() const { return m_started; }
    bool finished() const { return m_finished; }
    bool succeeded() const { return m_succeeded; }
    // The status text as set (lines joined by CR LF).
    QString statusText() const { return m_status; }

    // The text of a failure: the server's message of an EIBError, else what().
    static QString messageOf(const std::exception& e);

    QPlainTextEdit* memStatus = nullptr; // Box
    QLabel* lblStatus = nullptr;         // Line
    QProgressBar* aniCompile = nullptr;  // the busy animation, shown while the work runs
    QPushButton* btnOK = nullptr;

public Q_SLOTS:
    void reject() override;

protected:
    // The work; called once. Must end with finish().
    virtual void run() = 0;

    // Shows the text at once (the work that follows blocks the event loop).
    void setStatus(const QString& text);
    void startAnimation();
    // Stops the animation, shows the status and the OK button.
    void finish(bool success, const QString& status);

    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void start();

    QString m_status;
    bool m_started = false;
    bool m_finished = false;
    bool m_succeeded = false;
};

} // namespace tarnwell
