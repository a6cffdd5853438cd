#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;

namespace tarnwell {

// A one-line input: prompt, text field, OK and Cancel. OK with an empty
// field says so and keeps the dialog open.
class TfrmInputDialog : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInputDialog(QWidget* parent = nullptr);

    // Runs the dialog with the caption, prompt and a filled-in value; on OK
    // value holds the text and true is returned.
    static bool ask(QWidget* parent, const QString& caption, const QString& prompt, QString& value);

    QLabel* lblPrompt;
    QLineEdit* edItem;

public Q_SLOTS:
    void accept() override;
};

} // namespace tarnwell
