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
    QString selectedProject() const { return chosen_; }

    // 1 large icons, 2 small icons, 3 list, 4 details.
    int viewStyle() const { return viewStyle_; }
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

    Operations ops_;
    QStandardItemModel* model_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QListView* list_ = nullptr;
    QTreeView* details_ = nullptr;
    QMenu* menu_ = nullptr;
    QActionGroup* viewGroup_ = nullptr;
    QAction* actDelete_ = nullptr;
    QAction* actProperties_ = nullptr;
    QString chosen_;
    int viewStyle_ = 1;
};

} // namespace tarnwell
