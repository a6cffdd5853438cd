#pragma once

#include <QDialog>

class QLineEdit;

namespace tarnwell {

// The explorer's find dialog: a text and Find Next only (no case, whole-word
// or direction choices). Non-modal; each Find Next emits findNext.
class ExplorerFindDialog : public QDialog {
    Q_OBJECT
public:
    explicit ExplorerFindDialog(QWidget* parent = nullptr);
    QString text() const;
    void setText(const QString& text);

Q_SIGNALS:
    void findNext(const QString& text);

private:
    QLineEdit* m_edit;
};

} // namespace tarnwell
