#pragma once

#include <QDialog>
#include <functional>

class QActionGroup;
class QAction;
class QListView;
class QMenu;
class QStackedWidget;
class QStandardItemModel;
class QTreeView;

namespace tarnwell {

// "Tarnwell Databases...": the project manager. Lists every project with its
// database, creates, deletes and edits projects, and hands back the chosen one.
class TfrmTarnwellDatabases : public QDialog {
    Q_OBJECT
public:
    // The project operations of the strip the manager calls (New Project,
    // Properties); without them the buttons do nothing.
    struct Operations {
        std::function<QString()> newProject;
        std::function<void(const QString&)> editProperties;
    };

    explicit TfrmTarnwellDatabases(Operations operations, QWidget* parent = nullptr);
    ~TfrmTarnwellDatabases() override;

    // The chosen project after OK.
    QString selectedProject() const { return m_chosen; }

    // 1 large icons, 2 small icons, 3 list, 4 details.
    int viewStyle() const { return m_viewStyle; }
    void setViewStyle(int style);

    // Captions in list order; the focused and selected item's caption ("" for none).
    QStringList itemCaptions() const;
    QString itemText(int row, int column) const;
    QString focusedCaption() const;
    QString selectedCaption() const;
    void selectItem(const QString& caption);

    // The list the current view style shows.
    QWidget* lvDatabases() const;
    // The context menu, with its items enabled for the current selection.
    QMenu* prepareContextMenu();

    void FillList();
    void btnOKClick();
    void btnNewClick();
    void btnDeleteClick();
    void btnPropertiesClick();

protected:
    void done(int result) override;

private:
    void buildContextMenu();
    void addItem(const QString& caption, const QString& server);
    int selectedRow() const; // -1 without a selection

    Operations m_ops;
    QStandardItemModel* m_model = nullptr;
    QStackedWidget* m_stack = nullptr;
    QListView* m_list = nullptr;
    QTreeView* m_details = nullptr;
    QMenu* m_menu = nullptr;
    QActionGroup* m_viewGroup = nullptr;
    QAction* m_actDelete = nullptr;
    QAction* m_actProperties = nullptr;
    QString m_chosen;
    int m_viewStyle = 1;
};

} // namespace tarnwell
