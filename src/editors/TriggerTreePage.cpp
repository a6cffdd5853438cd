/*
 * Shows a relation's triggers as a three-level tree and keeps it in step with the catalogue.
 * refresh() rebuilds the whole tree from one catalogue read; it runs after a drop and whenever the
 * database's events report a trigger created, altered or dropped. The selection methods and the
 * double-click tell nodes apart by depth alone, so the root, event, trigger nesting that refresh()
 * builds must stay as it is.
 */
#include "editors/TriggerTreePage.h"
#include "db/CatalogueEvents.h"

#include "catalog/TableCatalogue.h"
#include "core/Workspace.h"
#include "db/BusyCursor.h"
#include "db/IBDatabase.h"
#include "editors/EditorKinds.h"
#include "editors/TfrmDropObject.h"
#include "shell/ObjectIcons.h"

#include <QApplication>
#include <QMessageBox>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tarnwell {

TriggerTreePage::TriggerTreePage(QWidget* parent, IBDatabase* db, const QString& relation)
    : QWidget(parent), m_db(db), m_relation(relation) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tvTriggers = new QTreeWidget(this);
    tvTriggers->setObjectName(QStringLiteral("tvTriggers"));
    tvTriggers->setHeaderHidden(true);
    tvTriggers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The pop-up acts on the node under the pointer.
    tvTriggers->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(tvTriggers);
    connect(tvTriggers, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
        // Only trigger nodes open an editor; on the root and event nodes the text is no trigger
        // name.
        if (level(item) == 2)
            Q_EMIT openTrigger(item->text(0));
    });
    followCatalogue();
}

void TriggerTreePage::refresh() {
    // The catalogue is read before the tree is touched, so when the read throws, the old nodes
    // stay and painting has not been switched off.
    BusyCursor busy;
    const QList<RelationTrigger> triggers =
        readRelationTriggers(m_db->catalogue(), m_relation, ServerVersionAtLeast5(*m_db));
    tvTriggers->setUpdatesEnabled(false);
    tvTriggers->clear();
    auto* root = new QTreeWidgetItem(
        tvTriggers, {QStringLiteral("Triggers for [") + m_relation + QLatin1Char(']')});
    root->setIcon(0, objectIcon(int(ObjectKind::Table)));
    const QIcon eventIcon = styleIcon(QStyle::SP_DirIcon);
    const QIcon triggerIcon = objectIcon(int(ObjectKind::Trigger));
    QList<QTreeWidgetItem*> events;
    // The position of a caption becomes the node number that triggerEventNodes() refers to below,
    // so the two must agree on the order.
    for (const QString& caption : triggerEventCaptions()) {
        auto* node = new QTreeWidgetItem(root, {caption});
        node->setIcon(0, eventIcon);
        events.append(node);
    }
    // A trigger that fires on several events gets a separate item under each of them.
    for (const RelationTrigger& t : triggers)
        for (int node : triggerEventNodes(t.type)) {
            auto* item = new QTreeWidgetItem(events[node], {t.name});
            item->setIcon(0, triggerIcon);
        }
    tvTriggers->expandAll();
    tvTriggers->setUpdatesEnabled(true);
}

// Counts the parents: 0 for the root, 1 for an event, 2 for a trigger. A null item also gives 0,
// so callers that test for 1 or 2 reject it too.
int TriggerTreePage::level(const QTreeWidgetItem* item) const {
    int depth = 0;
    for (; item && item->parent(); item = item->parent())
        ++depth;
    return depth;
}

QString TriggerTreePage::selectedTrigger() const {
    const QTreeWidgetItem* item = tvTriggers->currentItem();
    // The current item can be unselected in Qt, so both states are checked.
    return item && item->isSelected() && level(item) == 2 ? item->text(0) : QString();
}

QString TriggerTreePage::selectedEvent() const {
    const QTreeWidgetItem* item = tvTriggers->currentItem();
    if (!item || !item->isSelected())
        return {};
    switch (level(item)) {
    case 1:
        return item->text(0).toUpper();
    case 2:
        return item->parent()->text(0).toUpper();
    default:
        return {};
    }
}

void TriggerTreePage::dropSelectedTrigger() {
    const QString trigger = selectedTrigger();
    if (trigger.isEmpty())
        return;
    if (QMessageBox::question(this, QStringLiteral("Confirm"),
                              dropQuestion(ObjectKind::Trigger, trigger),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    {
        // The block destroys the dialog before the tree is read again. The refresh follows
        // whatever the dialog's outcome, and a read error from it reaches the caller.
        TfrmDropObject dialog(window(), true, int(ObjectKind::Trigger), trigger);
        dialog.setDatabase(m_db);
        dialog.exec();
    }
    refresh();
}

void TriggerTreePage::followCatalogue() {
    if (!m_db)
        return;
    // Any trigger created, altered or dropped by the program may belong here.
    CatalogueEvents& events = m_db->catalogueEvents();
    auto changed = [this](ObjectKind kind, const QString&) {
        if (kind != ObjectKind::Trigger || m_relation.isEmpty())
            return;
        // This runs as a slot, and Qt does not support exceptions passing out of a slot through
        // the signal that called it.
        try {
            refresh();
        } catch (const std::exception&) {
            // A window whose relation is gone shows the old tree until closed.
        }
    };
    connect(&events, &CatalogueEvents::objectCreated, this, changed);
    connect(&events, &CatalogueEvents::objectAltered, this, changed);
    connect(&events, &CatalogueEvents::objectDropped, this, changed);
}

} // namespace tarnwell
