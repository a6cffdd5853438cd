#pragma once

#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;

namespace tarnwell {

class BusyCursor;

// The small window shown while a report is drawn: caption "Printing...", a
// status label and Cancel, which stops the report (the document is discarded).
// The access layer counts as busy while it exists.
class TPrintObject : public QDialog {
    Q_OBJECT
public:
    explicit TPrintObject(QWidget* parent = nullptr);
    ~TPrintObject() override;

    void setStatus(const QString& text);
    QString status() const;
    // Lets the window take clicks, then says whether Cancel was pressed.
    bool cancelRequested();
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    void reject() override; // Escape and the close box cancel too

private:
    QLabel* m_status;
    QPushButton* m_cancel;
    bool m_cancelled = false;
    std::unique_ptr<BusyCursor> m_busy;
};

} // namespace tarnwell
