#pragma once

#include <QDialog>

namespace tarnwell {

// "About Tarnwell": title, version, picture and the machine's physical memory.
class TfrmAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAboutBox(QWidget* parent = nullptr);
};

// The memory line's value, e.g. "65,536 KB".
QString aboutMemoryText();

} // namespace tarnwell
