#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QTableView;
class QToolBar;

namespace tarnwell {

class DataViewModel;
class IBDatabase;
class IBDataSet;
class SqlResultDelegate;

// The rows of a table or view in the live grid of the SQL editor, fetched as
// the grid scrolls, with a navigator: first, prior, next, last, insert,
// delete, edit, post, cancel, refresh. Edits are posted through the access
// layer's live update; a refused post shows the server's message and keeps
// the user's values.
class DataViewPage : public QWidget {
    Q_OBJECT
public:
    DataViewPage(QWidget* parent, IBDatabase* db, const QString& relation);

    void setRelation(const QString& relation) { m_relation = relation; }
    QString relation() const { return m_relation; }

    // (Re)opens "select * from RELATION" (throws EIBError).
    void open();
    void close();
    bool isOpen() const;

    // Navigator commands.
    void first();
    void prior();
    void next();
    void last();
    void insert();
    void remove(); // asks first
    void edit();
    void post();
    void cancel();
    void refresh();

    // Save To File: the save-format dialog, the file dialog, the export.
    void saveToFile();
    // The current row (-1 when none).
    int currentRow() const;

    IBDataSet* tblTableData = nullptr;
    DataViewModel* dsTableData = nullptr;
    QTableView* grdDataView = nullptr;
    QToolBar* navDataView = nullptr;
    SqlResultDelegate* delegate = nullptr;
    QLabel* lblError = nullptr; // the server's last refusal, hidden when none

private:
    void addNavigatorButton(const QString& name, const QString& hint, int icon,
                            void (DataViewPage::*slot)());
    void moveTo(int row);
    // Commits the open cell editor, if any; false when the server refused it.
    bool commitCellEditor();
    // "" hides it.
    void showError(const QString& message);

    IBDatabase* m_db;
    QString m_relation;
};

} // namespace tarnwell
