#pragma once

#include <QDialog>

class QListWidget;

namespace tarnwell {

// "Window List": the captions of the open windows; OK hands back the chosen one.
class TfrmWindowList : public QDialog {
    Q_OBJECT
public:
    explicit TfrmWindowList(QWidget* parent = nullptr);

    QString selectedCaption() const;
    QListWidget* list() const { return m_lvWindows; }

    void btnOKClick(); // refuses without a selection

private:
    QListWidget* m_lvWindows = nullptr;
};

} // namespace tarnwell
