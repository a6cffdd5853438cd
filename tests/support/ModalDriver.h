#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <functional>

namespace tarnwell::test {

// Answers the modal dialogs a command opens, one step per dialog activation,
// from a timer that keeps firing inside their event loops. A step never asserts
// (a failed check there would leave the dialog open); the test checks what the
// driver recorded once the command has returned. A modal dialog without a step
// left is closed and recorded as unexpected, so no test hangs on one.
class ModalDriver : public QObject {
public:
    using Step = std::function<void(QWidget*)>;

    ModalDriver() {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, &ModalDriver::tick);
        timer_.start();
    }

    ModalDriver& then(Step step) {
        steps_.push_back(std::move(step));
        return *this;
    }
    // A message box: its text is recorded (as for every box seen), then the
    // button is pressed.
    ModalDriver& answer(QMessageBox::StandardButton button) {
        return then([button](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w))
                box->button(button) ? box->button(button)->click() : box->reject();
        });
    }

    bool allAnswered() const { return steps_.empty() && unexpected.isEmpty(); }

    QStringList titles;     // window titles of every modal seen, in order
    QStringList messages;   // texts of every message box seen, in order
    QStringList unexpected; // titles of modals that had no step left

private:
    void tick() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || (last_ && last_ == w))
            return;
        last_ = w;
        titles << w->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(w))
            messages << box->text();
        if (steps_.empty()) {
            unexpected << w->windowTitle();
            if (auto* dialog = qobject_cast<QDialog*>(w))
                dialog->reject();
            else
                w->close();
            return;
        }
        // Run outside this timer's slot: a step that opens another modal (a
        // refused OK) would otherwise block the timer in its nested loop.
        QTimer::singleShot(0, w, [w, step = std::move(steps_.front())] { step(w); });
        steps_.pop_front();
    }

    QTimer timer_;
    std::deque<Step> steps_;
    QPointer<QWidget> last_;
};

} // namespace tarnwell::test
