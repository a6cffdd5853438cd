#include "shell/TfrmWindowList.h"
#include "shell/Help.h"
#include "shell/TarnwellWindow.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarnwell {

TfrmWindowList::TfrmWindowList(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Window List"));

    lvWindows_ = new QListWidget(this);
    lvWindows_->setIconSize(QSize(16, 16));
    lvWindows_->setMinimumWidth(200);
    // The strip, the tutorial and this dialog are not TarnwellWindows, so the
    // registry already leaves them out.
    for (TarnwellWindow* w : TarnwellWindow::openWindows()) {
        auto* item = new QListWidgetItem(w->windowIcon(), w->windowTitle(), lvWindows_);
        item->setSizeHint(QSize(200, 20));
    }
    connect(lvWindows_, &QListWidget::itemDoubleClicked, this, &TfrmWindowList::btnOKClick);

    auto* buttons = new QDialogButtonBox(this);
    connect(addOkCancelHelp(this, buttons, 38).ok, &QPushButton::clicked, this,
            &TfrmWindowList::btnOKClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvWindows_);
    layout->addWidget(buttons);
    resize(260, 300);
}

QString TfrmWindowList::selectedCaption() const {
    const QListWidgetItem* item = lvWindows_->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void TfrmWindowList::btnOKClick() {
    if (!lvWindows_->currentItem() || !lvWindows_->currentItem()->isSelected()) {
        QMessageBox::critical(this, QStringLiteral("Error"),
                              QStringLiteral("You must select a window."));
        return;
    }
    accept();
}

} // namespace tarnwell
