#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace tarnwell {

// A small always-on-top window near the bottom-right corner of the desktop
// carrying short guidance texts.
class TfrmTutorial : public QWidget {
    Q_OBJECT
public:
    explicit TfrmTutorial(QWidget* owner = nullptr);

    void setText(const QString& text);
    QString text() const;

private:
    QPlainTextEdit* m_memo = nullptr;
};

} // namespace tarnwell
