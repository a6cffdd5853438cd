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
public:
    using Step = std::function<void(QWidget*)>;

    ModalDriver() {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, &ModalDriver::tick);
        timer_.start();
    }

    ModalDriver& then(Step step) {
        steps_.push_back({nullptr, std::move(step)});
        return *this;
    }
    // A message box: its text is recorded (as for every box seen), then the
    // button is pressed.
    // It waits for a message box: a dialog active before the box comes (the
    // compile dialog whose checks ask) is not the one it answers.
    ModalDriver& answer(QMessageBox::StandardButton button) {
        steps_.push_back({[](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; },
                          [button](QWidget* w) {
                              auto* box = static_cast<QMessageBox*>(w);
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

    bool allAnswered() const { return steps_.empty() && unexpected.isEmpty(); }

    QStringList titles;     // window titles of every modal seen, in order
    QStringList messages;   // texts of every message box seen, in order
    QStringList unexpected; // titles of modals that had no step left

private:
    void tick() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || (last_ && last_ == w))
            return;
        // The box last answered is hidden, but its exec() has not returned yet:
        // this tick runs inside its event loop, and the dialog under it is active
        // again before the code after the box (the caller's finish) has run.
        // Answering that dialog now would meet it half-done: wait for the loop.
        if (unwinding(w)) {
            if (waiting_ != w) {
                waiting_ = w;
                waitingFor_.start();
            }
            if (waitingFor_.elapsed() < kPatienceMs)
                return;
        }
        // A modal the next step does not take: wait for the one it does, unless
        // this one stays so long that nothing else is coming. A modal already
        // answered comes back for a moment as the box it opened closes (a file
        // dialog's "replace?"): with no step left, give it time to go.
        const bool notForNext =
            !steps_.empty() && steps_.front().accepts && !steps_.front().accepts(w);
        const bool closing =
            steps_.empty() && std::find(seen_.begin(), seen_.end(), w) != seen_.end();
        if (notForNext || closing) {
            if (waiting_ != w) {
                waiting_ = w;
                waitingFor_.start();
            }
            if (waitingFor_.elapsed() < (closing ? kClosingMs : kPatienceMs))
                return;
        }
        last_ = w;
        lastLevel_ = QThread::currentThread()->loopLevel();
        under_.clear();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != w && top->isVisible() && top->isModal())
                under_.push_back(top);
        seen_.push_back(w);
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
        QTimer::singleShot(0, w, [w, step = std::move(steps_.front().run)] { step(w); });
        steps_.pop_front();
    }

    bool unwinding(QWidget* w) const {
        return last_ && !last_->isVisible() && lastLevel_ > baseLevel_ &&
               QThread::currentThread()->loopLevel() >= lastLevel_ &&
               std::find(under_.begin(), under_.end(), w) != under_.end();
    }

    struct Pending {
        std::function<bool(QWidget*)> accepts; // null: any modal
        Step run;
    };
    static constexpr qint64 kPatienceMs = 30000;
    static constexpr qint64 kClosingMs = 2000;
    QTimer timer_;
    std::deque<Pending> steps_;
    QPointer<QWidget> last_;
    int lastLevel_ = 0;                    // event loop depth when last_ was taken
    std::vector<QPointer<QWidget>> under_; // the modals shown below last_ then
    const int baseLevel_ = QThread::currentThread()->loopLevel();
    std::vector<QPointer<QWidget>> seen_;
    QPointer<QWidget> waiting_;
    QElapsedTimer waitingFor_;
};

// The first top-level widget of that type, or null.
template <typename T> T* topLevel() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w))
            return t;
    return nullptr;
}

} // namespace tarnwell::test
