/*
 * Lists the icons and captions of the windows open at construction and lets the user pick one. OK
 * and a double click both go through btnOKClick, which accepts the dialog only with a selected
 * row. The caller then reads the choice through selectedCaption, as text and not as a window
 * pointer.
 */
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

    m_lvWindows = new QListWidget(this);
    m_lvWindows->setIconSize(QSize(16, 16));
    m_lvWindows->setMinimumWidth(200);
    // The strip, the tutorial and this dialog are not TarnwellWindows, so the
    // registry already leaves them out.
    for (TarnwellWindow* w : TarnwellWindow::openWindows()) {
        auto* item = new QListWidgetItem(w->windowIcon(), w->windowTitle(), m_lvWindows);
        item->setSizeHint(QSize(200, 20));
    }
    connect(m_lvWindows, &QListWidget::itemDoubleClicked, this, &TfrmWindowList::btnOKClick);

    auto* buttons = new QDialogButtonBox(this);
    connect(addOkCancelHelp(this, buttons, 38).ok, &QPushButton::clicked, this,
            &TfrmWindowList::btnOKClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lvWindows);
    layout->addWidget(buttons);
    resize(260, 300);
}

// Current and selected are separate states in Qt: a row can hold the keyboard position without
// being selected. The result is then empty, as it is for an empty list.
QString TfrmWindowList::selectedCaption() const {
    const QListWidgetItem* item = m_lvWindows->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void TfrmWindowList::btnOKClick() {
    if (!m_lvWindows->currentItem() || !m_lvWindows->currentItem()->isSelected()) {
        QMessageBox::critical(this, QStringLiteral("Error"),
                              QStringLiteral("You must select a window."));
        // Leaves the dialog open, so the user can still pick a row.
        return;
    }
    accept();
}

} // namespace tarnwell
