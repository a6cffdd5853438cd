#pragma once

#include <QDialog>

namespace tarnwell {

// The start-up picture: borderless, on top, centred; closes itself after
// the given time.
class SplashWindow : public QDialog {
    Q_OBJECT
public:
    explicit SplashWindow(int milliseconds = 3500, QWidget* parent = nullptr);
};

} // namespace tarnwell
