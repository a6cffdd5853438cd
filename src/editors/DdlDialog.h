#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class QLabel;

namespace tarnwell {

class IBDatabase;

// The base of the table editor's dialogs whose OK changes the database (new
// column, column properties, constraint, index). With applyOnOk set, OK runs
// the statements made from what the dialog shows through the execute dialog
// and closes only once they went through: a refusal keeps the dialog open as
// the user left it, with the server's message above the buttons, so nothing
// typed is lost. Without it, OK closes and the opener reads the dialog.
class DdlDialog : public QDialog {
    Q_OBJECT
public:
    using Statements = std::function<QStringList()>;

    DdlDialog(IBDatabase* db, QWidget* parent);

    // What OK applies once the dialog's own checks passed: the statements made
    // from the dialog (run together, all or none); none closes without
    // running anything.
    void applyOnOk(Statements statements);
    // Whether the OK that closed the dialog applied statements.
    bool applied() const { return m_applied; }
    // The server's message of the last refused OK, "" when none.
    QString refusal() const;

    IBDatabase* database() const { return m_db; }

    // Where the server's message shows; the subclass places it above its
    // buttons.
    QLabel* lblRefusal = nullptr;

    // Applies and closes, or shows the refusal and stays. A subclass with
    // checks of its own calls it once they passed.
    void accept() override;

private:
    IBDatabase* m_db;
    Statements m_statements;
    bool m_applied = false;
};

} // namespace tarnwell
