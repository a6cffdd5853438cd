#pragma once

#include "core/Workspace.h"
#include "sqledit/BusyDialog.h"

namespace tarnwell {

class IBDatabase;

// "Dropping...": drops one object when it comes up (drop kinds 0-13 as
// ObjectKind counts them; table is the table of kinds 8 to 10; a package body
// before its header), records the statements,
// tells the explorer and, when asked to, closes the editor of the dropped
// object; then shows the outcome until OK.
class TfrmDropObject : public BusyDialog {
    Q_OBJECT
public:
    // For kinds that act inside a table; the editor closing is off.
    TfrmDropObject(QWidget* owner, int kind, const QString& table, const QString& name);
    TfrmDropObject(QWidget* owner, bool closeEditor, int kind, const QString& name);

    int dropKind() const { return m_kind; }

    // The database defaults to the program's connection.
    void setDatabase(IBDatabase* db) { m_database = db; }

protected:
    void run() override;

private:
    // The statement to run, or "" when the run ended before it (status set).
    QString prepare();

    int m_kind;
    QString m_table;
    QString m_name;
    bool m_closeEditor;
    IBDatabase* m_database;
};

// Runs the dialog modally over the active window (the opener's part).
void runDropDialog(ObjectKind kind, const QString& name, bool closeEditor);

} // namespace tarnwell
