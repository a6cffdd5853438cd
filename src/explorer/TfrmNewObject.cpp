#include "explorer/TfrmNewObject.h"

#include "core/EditorOpeners.h"
#include "shell/Help.h"
#include "shell/ObjectIcons.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarnwell {

namespace {
constexpr int kHelpContext = 29;
}

const QList<NewObjectEntry>& newObjectEntries() {
    static const QList<NewObjectEntry> entries{
        {QStringLiteral("Table"), 4, ObjectKind::Table},
        {QStringLiteral("View"), 7, ObjectKind::View},
        {QStringLiteral("Stored Procedure"), 3, ObjectKind::Procedure},
        {QStringLiteral("Trigger"), 5, ObjectKind::Trigger},
        {QStringLiteral("Exception"), 1, ObjectKind::Exception},
        {QStringLiteral("Domain"), 0, ObjectKind::Domain},
        {QStringLiteral("Generator"), 2, ObjectKind::Generator},
        {QStringLiteral("UDF"), 6, ObjectKind::Function},
        {QStringLiteral("Function"), 8, ObjectKind::PsqlFunction},
        {QStringLiteral("Package"), 9, ObjectKind::Package},
        {QStringLiteral("Role"), 10, ObjectKind::Role},
    };
    return entries;
}

TfrmNewObject::TfrmNewObject(QWidget* parent) : QDialog(parent), lvObjects(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("New Metadata Object..."));
    setObjectName(QStringLiteral("frmNewObject"));
    lvObjects->setObjectName(QStringLiteral("lvObjects"));
    lvObjects->setViewMode(QListView::IconMode);
    lvObjects->setIconSize(QSize(32, 32));
    lvObjects->setGridSize(QSize(104, 72));
    lvObjects->setMovement(QListView::Static);
    lvObjects->setResizeMode(QListView::Adjust);
    lvObjects->setWordWrap(true);
    // The pictures are the object icons of each entry's kind.
    for (const NewObjectEntry& e : newObjectEntries())
        new QListWidgetItem(objectIcon(int(e.kind)), e.caption, lvObjects);
    lvObjects->setSelectionMode(QAbstractItemView::SingleSelection);
    // Enter reaches OK as the default button; a double-click selects first.
    connect(lvObjects, &QListWidget::itemDoubleClicked, this, &TfrmNewObject::accept);

    auto* buttons = new QDialogButtonBox(this);
    const DialogButtons row = addOkCancelHelp(this, buttons, kHelpContext);
    connect(row.ok, &QPushButton::clicked, this, &TfrmNewObject::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvObjects);
    layout->addWidget(buttons);
    // Three rows of entries without a scroll bar.
    resize(460, 320);
}

void TfrmNewObject::accept() {
    const QList<QListWidgetItem*> chosen = lvObjects->selectedItems();
    if (chosen.isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Error"),
                              QStringLiteral("You must first choose an object"));
        return;
    }
    m_kind = newObjectEntries().at(lvObjects->row(chosen.first())).kind;
    m_caption = chosen.first()->text();
    QDialog::accept();
}

void New2Click(QWidget* parent) {
    ObjectKind kind;
    QString caption;
    {
        TfrmNewObject dialog(parent);
        if (dialog.exec() != QDialog::Accepted)
            return;
        kind = dialog.kind();
        caption = dialog.caption();
    }
    if (!newObjectEditor(kind))
        QMessageBox::information(parent, QStringLiteral("Information"),
                                 QStringLiteral("The ") + caption +
                                     QStringLiteral(" editor is not available yet."));
}

} // namespace tarnwell
