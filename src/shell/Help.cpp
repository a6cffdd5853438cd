#include "shell/Help.h"
#include "core/DataPaths.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace tarnwell {

namespace {

// One help browser for the whole program, brought to front when asked again.
QTextBrowser* helpBrowser() {
    static QPointer<QDialog> window;
    if (!window) {
        // Closing hides it: a help asked for again at once finds it whole.
        window = new QDialog(nullptr, Qt::Window);
        window->setWindowTitle(QStringLiteral("Tarnwell Help"));
        window->resize(640, 520);
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* browser = new QTextBrowser(window);
        browser->setObjectName(QStringLiteral("helpBrowser"));
        browser->setOpenLinks(true);
        browser->setSearchPaths({dataFile(QStringLiteral("help"))});
        layout->addWidget(browser);
    }
    return window->findChild<QTextBrowser*>(QStringLiteral("helpBrowser"));
}

void showPage(const QString& fileName) {
    QTextBrowser* browser = helpBrowser();
    const QString path = dataFile(QStringLiteral("help/") + fileName);
    if (QFileInfo::exists(path))
        browser->setSource(QUrl::fromLocalFile(path));
    else
        browser->setHtml(QStringLiteral("<h2>Help</h2><p>This help topic is not available.</p>"
                                        "<p><a href=\"index.html\">Help contents</a></p>"));
    QWidget* window = browser->window();
    // A modal dialog blocks every window but its own: help asked for from one
    // belongs to it while it is open, and stays open after it.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != window && window->parentWidget() != modal) {
        window->setParent(modal, window->windowFlags());
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            QObject::connect(
                dialog, &QDialog::finished, window,
                [window] {
                    const bool shown = window->isVisible();
                    window->setParent(nullptr, window->windowFlags());
                    if (shown)
                        window->show();
                },
                Qt::SingleShotConnection);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

// Puts the focus into the dialog's first field when it first shows, unless
// the dialog already chose a field itself.
class FirstFieldFocus : public QObject {
public:
    explicit FirstFieldFocus(QDialog* dialog) : QObject(dialog), dialog_(dialog) {
        dialog->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == dialog_ && e->type() == QEvent::Show) {
            dialog_->removeEventFilter(this);
            if (!isField(dialog_->focusWidget()))
                if (QWidget* first = firstField())
                    first->setFocus(Qt::TabFocusReason);
        }
        return false;
    }

private:
    // Page tabs and buttons are not fields; a widget that hands its focus on
    // (a page control to its tabs) counts as what it hands it to.
    static bool isField(const QWidget* w) {
        return w && !w->focusProxy() && !qobject_cast<const QAbstractButton*>(w) &&
               !qobject_cast<const QTabBar*>(w) && (w->focusPolicy() & Qt::TabFocus);
    }

    QWidget* firstField() const {
        for (QWidget* w = dialog_->nextInFocusChain(); w && w != dialog_; w = w->nextInFocusChain())
            if (isField(w) && w->isVisibleTo(dialog_) && w->isEnabled())
                return w;
        return nullptr;
    }

    QDialog* dialog_;
};

} // namespace

void showHelpContext(int context) {
    showPage(QStringLiteral("%1.html").arg(context));
}

void showHelpContents() {
    showPage(QStringLiteral("index.html"));
}

void installHelpKey(QWidget* window, int context) {
    auto* action = new QAction(window);
    action->setShortcut(QKeySequence(Qt::Key_F1));
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, window, [context] { showHelpContext(context); });
    window->addAction(action);
}

DialogButtons addOkCancel(QDialog* dialog, QDialogButtonBox* buttons) {
    DialogButtons row;
    row.ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    row.ok->setObjectName(QStringLiteral("btnOK"));
    row.ok->setDefault(true);
    row.cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    row.cancel->setObjectName(QStringLiteral("btnCancel"));
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    new FirstFieldFocus(dialog);
    return row;
}

DialogButtons addOkCancelHelp(QDialog* dialog, QDialogButtonBox* buttons, int context) {
    DialogButtons row = addOkCancel(dialog, buttons);
    row.help = buttons->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole);
    row.help->setObjectName(QStringLiteral("btnHelp"));
    QObject::connect(row.help, &QPushButton::clicked, dialog,
                     [context] { showHelpContext(context); });
    installHelpKey(dialog, context);
    return row;
}

} // namespace tarnwell
