/*
 * Builds the About dialog: emblem, title, version and the machine's physical memory in a grid,
 * with an OK button below. All of it is set up in the constructor, and the memory figure is read
 * once at that time, so it does not change while the dialog is open.
 */
#include "shell/TfrmAboutBox.h"
#include "core/MemoryInfo.h"
#include "shell/Help.h"
#include "shell/StripPictures.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarnwell {

QString aboutMemoryText() {
    return memoryText(physicalMemoryBytes());
}

TfrmAboutBox::TfrmAboutBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About Tarnwell"));
    installHelpKey(this, 0);

    auto* picture = new QLabel(this);
    picture->setPixmap(programPicture(96));
    auto* title = new QLabel(QStringLiteral("Tarnwell - The Interbase SQL Tool"), this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    // Scales the default font instead of fixing a size, so 10 points become 13.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    title->setFont(titleFont);
    auto* version = new QLabel(QStringLiteral("Version 1.00b(IB-OBJ)"), this);
    auto* powered = new QPushButton(QStringLiteral("Powered By IBObjects"), this);
    powered->setFlat(true);
    auto* memoryCaption = new QLabel(QStringLiteral("Physical Memory Avaliable to Windows:"), this);
    auto* memory = new QLabel(aboutMemoryText(), this);
    memory->setObjectName(QStringLiteral("lblMemory"));

    auto* grid = new QGridLayout;
    // The picture spans the three rows beside title, version and button; the memory lines below
    // use both columns.
    grid->addWidget(picture, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(title, 0, 1);
    grid->addWidget(version, 1, 1);
    grid->addWidget(powered, 2, 1, Qt::AlignLeft);
    grid->addWidget(memoryCaption, 3, 0, 1, 2);
    grid->addWidget(memory, 4, 0, 1, 2);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    // The button has the accept role, so pressing it makes the box emit accepted(), which closes
    // the dialog.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

} // namespace tarnwell
