#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

namespace tarnwell::test {

// Answers the modal dialogs a command opens, one step per dialog activation,
// from a timer that keeps firing inside their event loops. A step never asserts
// (a failed check there would leave the dialog open); the test checks what the
// driver recorded once the command has returned. A modal dialog without a step
// left is closed and recorded as unexpected, so no test hangs on one.
class ModalDriver : public QObject {
    Q_OBJECT
public:
    using Step = std::function<void(QWidget*)>;

    ModalDriver() {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, &ModalDriver::tick);
        m_timer.start();
    }

    ModalDriver& then(Step step) {
        m_steps.push_back({nullptr, std::move(step)});
        return *this;
    }
    // A message box: its text is recorded (as for every box seen), then the
    // button is pressed.
    // It waits for a message box: a dialog active before the box comes (the
    // compile dialog whose checks ask) is not the one it answers.
    ModalDriver& answer(QMessageBox::StandardButton button) {
        m_steps.push_back({[](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
                           [this, button](QWidget* w) {
                               // Past its patience the step meets whatever is there.
                               auto* box = qobject_cast<QMessageBox*>(w);
                               if (!box) {
                                   unexpected << w->windowTitle();
                                   rejectDialog()(w);
                                   return;
                               }
                               box->button(button) ? box->button(button)->click() : box->reject();
                           }});
        return *this;
    }

    // Picks a file in a file dialog. selectFile() leaves the name field alone
    // while it has focus, and whether the dialog was activated by now depends on
    // the machine's load: the focus is taken away first so the name always
    // lands. Another dialog in its place is rejected.
    static Step chooseFile(const QString& path) {
        return [path](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            if (!dialog)
                return rejectDialog()(w);
            if (QWidget* focused = dialog->focusWidget())
                focused->clearFocus();
            dialog->selectFile(path);
            QMetaObject::invokeMethod(dialog, "accept");
            if (dialog->isVisible()) // the name was not taken: fail the test, do not hang it
                dialog->reject();
        };
    }
    static Step rejectDialog() {
        return [](QWidget* w) {
            if (auto* dialog = qobject_cast<QDialog*>(w))
                dialog->reject();
            else
                w->close();
        };
    }

    bool allAnswered() const { return m_steps.empty() && unexpected.isEmpty(); }
    // How long a modal the next step does not take may stay before the step
    // meets it anyway.
    void setPatience(qint64 ms) { m_patienceMs = ms; }

    QStringList titles;     // window titles of every modal seen, in order
    QStringList messages;   // texts of every message box seen, in order
    QStringList unexpected; // titles of modals that had no step left

Q_SIGNALS:
    // After each look at the active modal, whether or not it was answered: a test
    // whose dialog works a while before it goes on waits for the driver with it.
    void looked();

private:
    void tick() {
        look();
        Q_EMIT looked();
    }

    void look() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || (m_last && m_last == w))
            return;
        // The box last answered is hidden, but its exec() has not returned yet:
        // this tick runs inside its event loop, and the dialog under it is active
        // again before the code after the box (the caller's finish) has run.
        // Answering that dialog now would meet it half-done: wait for the loop.
        if (unwinding(w)) {
            if (m_waiting != w) {
                m_waiting = w;
                m_waitingFor.start();
            }
            if (m_waitingFor.elapsed() < m_patienceMs)
                return;
        }
        // A modal the next step does not take: wait for the one it does, unless
        // this one stays so long that nothing else is coming. A modal already
        // answered comes back for a moment as the box it opened closes (a file
        // dialog's "replace?"): with no step left, give it time to go.
        const bool notForNext =
            !m_steps.empty() && m_steps.front().accepts && !m_steps.front().accepts(w);
        const bool closing =
            m_steps.empty() && std::find(m_seen.begin(), m_seen.end(), w) != m_seen.end();
        if (notForNext || closing) {
            if (m_waiting != w) {
                m_waiting = w;
                m_waitingFor.start();
            }
            if (m_waitingFor.elapsed() < (closing ? kClosingMs : m_patienceMs))
                return;
        }
        m_last = w;
        m_lastLevel = QThread::currentThread()->loopLevel();
        m_under.clear();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != w && top->isVisible() && top->isModal())
                m_under.push_back(top);
        m_seen.push_back(w);
        titles << w->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(w))
            messages << box->text();
        if (m_steps.empty()) {
            unexpected << w->windowTitle();
            if (auto* dialog = qobject_cast<QDialog*>(w))
                dialog->reject();
            else
                w->close();
            return;
        }
        // Run outside this timer's slot: a step that opens another modal (a
        // refused OK) would otherwise block the timer in its nested loop.
        QTimer::singleShot(0, w, [w, step = std::move(m_steps.front().run)] { step(w); });
        m_steps.pop_front();
    }

    bool unwinding(QWidget* w) const {
        return m_last && !m_last->isVisible() && m_lastLevel > m_baseLevel &&
               QThread::currentThread()->loopLevel() >= m_lastLevel &&
               std::find(m_under.begin(), m_under.end(), w) != m_under.end();
    }

    struct Pending {
        std::function<bool(QWidget*)> accepts; // null: any modal
        Step run;
    };
    qint64 m_patienceMs = 30000;
    static constexpr qint64 kClosingMs = 2000;
    QTimer m_timer;
    std::deque<Pending> m_steps;
    QPointer<QWidget> m_last;
    int m_lastLevel = 0;                    // event loop depth when m_last was taken
    std::vector<QPointer<QWidget>> m_under; // the modals shown below m_last then
    const int m_baseLevel = QThread::currentThread()->loopLevel();
    std::vector<QPointer<QWidget>> m_seen;
    QPointer<QWidget> m_waiting;
    QElapsedTimer m_waitingFor;
};

// The first top-level widget of that type, or null.
template <typename T> T* topLevel() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w))
            return t;
    return nullptr;
}

} // namespace tarnwell::test
