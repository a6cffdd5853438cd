#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace tarnwell {

// Tip of the day: shows the tip after the one shown last; Close stores the
// current tip and the "Show Tips at Startup" choice.
class TfrmTipOfTheDay : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTipOfTheDay(QWidget* parent = nullptr);

    int currentTip() const { return m_current; }
    QString heading() const;
    QString text() const;

    void showNextTip();
    void showPreviousTip();
    void closeAndStore(); // the Close button

private:
    void showTip();

    int m_current = 0;
    QLabel* m_lTitle = nullptr;
    QLabel* m_lTip = nullptr;
    QCheckBox* m_chkShowTips = nullptr;
};

} // namespace tarnwell
