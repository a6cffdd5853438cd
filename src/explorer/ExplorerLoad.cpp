// The explorer's catalogue work: the load, object notices and the SQL Assistant.
#include "explorer/TfrmDatabaseExplorer.h"

#include "catalog/CatalogueConsumer.h"
#include "catalog/ExplorerCategories.h"
#include "catalog/NameCacheFiller.h"
#include "catalog/RelationColumns.h"
#include "core/EditorOpeners.h"
#include "db/BusyCursor.h"
#include "db/CatalogueReader.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"
#include "explorer/ColumnListView.h"
#include "explorer/ExplorerLists.h"
#include "explorer/ImageItem.h"
#include "explorer/RelationListView.h"
#include "shell/ObjectIcons.h"
#include "shell/TfrmTarnwellMain.h"
#include "shell/WindowOperations.h"

#include <QHash>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>

namespace tarnwell {

namespace {
QTreeWidgetItem* makeNode(const QString& text, int image) {
    return new ImageItem(text, image);
}

// An object's node; one captioned otherwise than its name (an index, a
// packaged routine) keeps the name, owner and kind for the commands.
QTreeWidgetItem* makeObjectNode(const ListedObject& object) {
    const QString caption = objectCaption(object);
    QTreeWidgetItem* item = makeNode(caption, categoryImage(object.kind));
    if (caption != object.name || !object.owner.isEmpty()) {
        item->setData(0, kNameRole, object.name);
        item->setData(0, kOwnerRole, object.owner);
        item->setData(0, kObjectKindRole, int(object.kind));
    }
    return item;
}

QString nodeName(const QTreeWidgetItem* item) {
    const QVariant name = item->data(0, kNameRole);
    return name.isValid() ? name.toString() : item->text(0);
}

// Relation names are exact in a dialect-3 catalogue ("emp" and EMP are two
// tables): an exact match wins, a case-insensitive one is the fallback.
template <typename Items> auto findByName(const Items& items, const QString& name) {
    auto it = std::find_if(items.begin(), items.end(),
                           [&](auto* item) { return nodeName(item) == name; });
    if (it == items.end())
        it = std::find_if(items.begin(), items.end(), [&](auto* item) {
            return nodeName(item).compare(name, Qt::CaseInsensitive) == 0;
        });
    return it == items.end() ? nullptr : *it;
}

QList<QTreeWidgetItem*> childrenOf(const QTreeWidgetItem* item) {
    QList<QTreeWidgetItem*> children;
    for (int i = 0; i < item->childCount(); ++i)
        children.append(item->child(i));
    return children;
}
} // namespace

// Collects what a load reads. A category's object nodes are made when it is
// first expanded or searched (fillCategory), the relation list's items when
// its page is first shown (fillRelationList): most of a large catalogue's
// nodes are never looked at, and making them all cost more than reading them.
class TfrmDatabaseExplorer::TreeFiller : public CatalogueConsumer {
public:
    TreeFiller(TfrmDatabaseExplorer& window, QTreeWidgetItem* root)
        : m_window(window), m_root(root), m_caches(workspace().caches) {}

    void stepStarted(const CatalogueStep& step) override {
        m_window.m_stepLabel = step.label;
        m_window.setStatus(step.label + QStringLiteral("..."));
        m_category = nullptr;
        if (!step.category.isEmpty()) {
            m_category = makeNode(step.category, 1);
            m_root->addChild(m_category);
        }
    }

    void rowRead(const CatalogueStep& step, const ListedObject& object, int rowNumber) override {
        m_caches.rowRead(step, object, rowNumber);
        if (rowNumber % 10 == 0 && m_window.statusPaintDue())
            m_window.setStatus(step.label + QStringLiteral(" (") + QString::number(rowNumber) +
                               QStringLiteral(")..."));
        if (!m_category)
            return;
        ++m_window.m_objectCount;
        m_objects.append(object);
        if (relationImage(step.kind) >= 0)
            m_window.m_unlistedRelations.append({object.name, QString(), step.kind});
    }

    void stepFinished(const CatalogueStep&) override { flush(); }

    // Hands the rows read so far to the tree.
    void flush() {
        if (m_category && !m_objects.isEmpty()) {
            m_category->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
            m_window.m_unfilled.insert(m_category, m_objects);
        }
        m_objects.clear();
    }

private:
    TfrmDatabaseExplorer& m_window;
    QTreeWidgetItem* m_root;
    NameCacheFiller m_caches;
    QTreeWidgetItem* m_category = nullptr;
    QVector<ListedObject> m_objects;
};

void TfrmDatabaseExplorer::fillCategory(QTreeWidgetItem* category) {
    const auto it = m_unfilled.find(category);
    if (it == m_unfilled.end())
        return;
    const QVector<ListedObject> objects = std::move(*it);
    m_unfilled.erase(it);
    QList<QTreeWidgetItem*> nodes;
    nodes.reserve(objects.size());
    QHash<QString, QTreeWidgetItem*> packages;
    for (const ListedObject& object : objects) {
        QTreeWidgetItem* node = makeObjectNode(object);
        if (!object.owner.isEmpty() && object.kind != ObjectKind::Index) {
            // A packaged routine: its package's row came first.
            if (QTreeWidgetItem* package = packages.value(object.owner))
                package->addChild(node);
            else
                delete node;
            continue;
        }
        if (object.kind == ObjectKind::Package)
            packages.insert(object.name, node);
        nodes.append(node);
    }
    category->addChildren(nodes);
    category->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

void TfrmDatabaseExplorer::fillRelationList() {
    if (m_unlistedRelations.isEmpty())
        return;
    QList<QTreeWidgetItem*> items;
    items.reserve(m_unlistedRelations.size());
    for (const ListedObject& relation : std::as_const(m_unlistedRelations))
        items.append(RelationListView::makeItem(relation.name, int(relation.kind)));
    m_unlistedRelations.clear();
    m_relations->addTopLevelItems(items);
}

RelationListView* TfrmDatabaseExplorer::relationList() {
    fillRelationList();
    return m_relations;
}

void TfrmDatabaseExplorer::fillTree() {
    const QList<QTreeWidgetItem*> categories = m_unfilled.keys();
    for (QTreeWidgetItem* category : categories)
        fillCategory(category);
}

QVector<CatalogueStep> TfrmDatabaseExplorer::loadSteps() const {
    return catalogueSteps(m_showSystem);
}

void TfrmDatabaseExplorer::setStatus(const QString& text) {
    m_status->setText(text);
    if (statusPaintDue()) {
        m_status->repaint();
        m_statusPainted.start();
    }
}

bool TfrmDatabaseExplorer::statusPaintDue() const {
    // Painted at once, as the load holds the event loop, but not more often
    // than the eye follows: painting every text of a large load costs more
    // than its queries, and a text not painted is not worth making.
    return isVisible() && (!m_statusPainted.isValid() || m_statusPainted.elapsed() >= 40);
}

QString TfrmDatabaseExplorer::statusText() const {
    return m_status->text();
}

void TfrmDatabaseExplorer::setBusy(bool busy) {
    setEnabled(!busy);
    m_pages->setVisible(!busy);
    m_animation->setVisible(busy);
    if (busy) {
        const QWidget* area = centralWidget();
        m_animation->move(area->width() / 2 - 50, area->height() / 2 - 28);
        m_animation->raise();
    }
}

void TfrmDatabaseExplorer::LoadCatalogue() {
    m_loaded = true;
    IBDatabase* db = workspace().database;
    if (!db || !db->connected())
        return;
    QString error;
    {
        BusyCursor busy;
        m_objectCount = 0;
        setBusy(true);
        workspace().caches.clear();
        m_tree->setUpdatesEnabled(false);
        m_relations->setUpdatesEnabled(false);
        m_unfilled.clear();
        m_unlistedRelations.clear();
        m_tree->clear();
        m_relations->clear();
        auto* root = makeNode(QStringLiteral("Database"), 0);
        m_tree->addTopLevelItem(root);
        TreeFiller filler(*this, root);
        try {
            loadCatalogue(db->catalogue(), loadSteps(), filler);
        } catch (const EIBError& e) {
            // What the failed step read so far stays in the tree.
            filler.flush();
            error = e.message();
        }
        m_tree->setUpdatesEnabled(true);
        m_relations->setUpdatesEnabled(true);
        m_relationsUnfitted = true;
        fitRelationListIfShown();
        setBusy(false);
        setStatus(QString::number(m_objectCount) + QStringLiteral(" Objects"));
        m_tree->setFocus();
    }
    if (!error.isEmpty())
        QMessageBox::critical(this, QStringLiteral("Error"), error);
}

// Making and measuring every relation item of a large catalogue costs more
// than the tree: the list is filled and widened when its page is first shown
// after a load.
void TfrmDatabaseExplorer::fitRelationListIfShown() {
    if (!m_relationsUnfitted || m_pages->currentWidget() != m_splitter)
        return;
    fillRelationList();
    fitColumnsToContent(m_relations, {kRelationListWidth});
    m_relationsUnfitted = false;
}

// ---- object notices --------------------------------------------------------------

void TfrmDatabaseExplorer::ObjectChanged(const QString& name, ObjectKind kind, int action) {
    if (action == 0)
        addObject(name, kind);
    else if (action == 1)
        removeObject(name, kind);
}

QTreeWidgetItem* TfrmDatabaseExplorer::categoryNode(ObjectKind kind) {
    const QString caption = categoryCaption(kind);
    if (caption.isEmpty() || m_tree->topLevelItemCount() == 0)
        return nullptr;
    // Categories are the root's children: an object named like a category
    // (a table called FUNCTIONS) is never taken for one.
    QTreeWidgetItem* root = m_tree->topLevelItem(0);
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->text(0) == caption) {
            fillCategory(root->child(i));
            return root->child(i);
        }
    return nullptr;
}

void TfrmDatabaseExplorer::addObject(const QString& name, ObjectKind kind) {
    QTreeWidgetItem* category = categoryNode(kind);
    // A notice for an object already listed (a package compiled again) renews
    // its node, whose routines may have changed.
    QTreeWidgetItem* known = category ? findByName(childrenOf(category), name) : nullptr;
    const bool renewed = known && nodeName(known) == name;
    if (renewed)
        delete known;
    else if (QStringList* cache = nameCacheOf(workspace().caches, kind))
        cache->append(name.toUpper());
    if (relationImage(kind) >= 0 && !renewed) {
        if (m_unlistedRelations.isEmpty())
            m_relations->addTopLevelItem(RelationListView::makeItem(name, int(kind)));
        else
            m_unlistedRelations.append({name, QString(), kind});
    }
    if (!category)
        return;
    // The name stays as the catalogue stores it: upper-casing a quoted name
    // would show an object that does not exist.
    ListedObject object{name, QString(), kind};
    QVector<ListedObject> routines;
    IBDatabase* db = workspace().database;
    try {
        if (db && db->connected() && kind == ObjectKind::Index)
            object.owner = indexTable(db->catalogue(), name);
        if (db && db->connected() && kind == ObjectKind::Package)
            routines = packageRoutines(db->catalogue(), name);
    } catch (const EIBError&) {
        // The node still shows, captioned by its name alone.
    }
    QTreeWidgetItem* node = makeObjectNode(object);
    for (const ListedObject& routine : std::as_const(routines))
        node->addChild(makeObjectNode(routine));
    category->addChild(node);
    QList<QTreeWidgetItem*> children = category->takeChildren();
    std::stable_sort(children.begin(), children.end(), [](auto* a, auto* b) {
        return QString::localeAwareCompare(a->text(0), b->text(0)) < 0;
    });
    category->addChildren(children);
}

void TfrmDatabaseExplorer::removeObject(const QString& name, ObjectKind kind) {
    if (QStringList* cache = nameCacheOf(workspace().caches, kind)) {
        const auto it = std::find_if(cache->begin(), cache->end(), [&](const QString& entry) {
            return entry.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (it != cache->end())
            cache->erase(it);
    }
    if (relationImage(kind) >= 0) {
        fillRelationList();
        QList<QTreeWidgetItem*> items;
        for (int i = 0; i < m_relations->topLevelItemCount(); ++i)
            if (m_relations->topLevelItem(i)->data(0, kKindRole).toInt() == int(kind))
                items.append(m_relations->topLevelItem(i));
        delete findByName(items, name);
    }
    closeDroppedObjectEditor(name, kind);
    // Only the kind's own category: a trigger may share its name with a table.
    if (QTreeWidgetItem* category = categoryNode(kind))
        delete findByName(childrenOf(category), name);
}

// ---- SQL Assistant -------------------------------------------------------------

void TfrmDatabaseExplorer::relationClicked(QTreeWidgetItem* item) {
    if (!item)
        return;
    const QString name = item->text(0);
    const bool isProcedure = ObjectKind(item->data(0, kKindRole).toInt()) == ObjectKind::Procedure;
    // Exact comparison: "emp" and EMP are different relations in dialect 3.
    if (name == m_lastRelation && isProcedure == m_columns->relationIsProcedure())
        return;
    IBDatabase* db = workspace().database;
    if (!db || !db->connected())
        return;
    QString error;
    {
        BusyCursor busy;
        try {
            const int dialect = db->dialect();
            // Bound as stored: upper-casing would miss "Order Lines" or "Straße".
            const QVector<RelationColumn> columns =
                isProcedure ? procedureOutputs(db->catalogue(), name, dialect)
                            : relationColumns(db->catalogue(), name, dialect);
            QList<QTreeWidgetItem*> items;
            items.reserve(columns.size());
            const QIcon icon = objectIcon(int(ObjectKind::TableColumn));
            for (const RelationColumn& c : columns) {
                auto* line = new QTreeWidgetItem(QStringList{c.name, c.type, c.domain});
                line->setIcon(0, icon);
                line->setData(0, kImageRole, 6);
                items.append(line);
            }
            m_columns->setUpdatesEnabled(false);
            m_columns->clear();
            m_columns->addTopLevelItems(items);
            fitColumnsToContent(m_columns, kColumnListWidths);
            m_columns->setUpdatesEnabled(true);
            m_columns->setRelation(name, isProcedure);
            m_lastRelation = name;
        } catch (const EIBError& e) {
            error = e.message();
        }
    }
    if (!error.isEmpty())
        QMessageBox::critical(this, QStringLiteral("Error"), error);
}

} // namespace tarnwell
