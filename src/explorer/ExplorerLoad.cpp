// The explorer's catalogue work: the load, object notices and the SQL Assistant.
#include "explorer/TfrmDatabaseExplorer.h"

#include "explorer/EditorOpeners.h"
#include "explorer/ExplorerCategories.h"
#include "explorer/ExplorerLists.h"
#include "explorer/RelationColumns.h"
#include "projects/BusyCursor.h"
#include "projects/CatalogueReader.h"
#include "projects/IBDatabase.h"
#include "projects/IBError.h"
#include "shell/ObjectIcons.h"
#include "shell/TfrmTarnwellMain.h"
#include "shell/WindowOperations.h"

#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>

namespace tarnwell {

namespace {
QTreeWidgetItem* makeNode(const QString& text, int image) {
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setIcon(0, explorerImage(image));
    item->setData(0, kImageRole, image);
    return item;
}

// Relation names are exact in a dialect-3 catalogue ("emp" and EMP are two
// tables): an exact match wins, a case-insensitive one is the fallback.
template <typename Items> auto findByName(const Items& items, const QString& name) {
    auto it =
        std::find_if(items.begin(), items.end(), [&](auto* item) { return item->text(0) == name; });
    if (it == items.end())
        it = std::find_if(items.begin(), items.end(), [&](auto* item) {
            return item->text(0).compare(name, Qt::CaseInsensitive) == 0;
        });
    return it == items.end() ? nullptr : *it;
}
} // namespace

// Collects what a load reads and puts each category's objects into the tree
// in one insertion, so a large catalogue costs no repaint per row.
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
        m_image = categoryImage(step.kind);
    }

    void rowRead(const CatalogueStep& step, const QString& name, int rowNumber) override {
        m_caches.rowRead(step, name, rowNumber);
        if (rowNumber % 10 == 0)
            m_window.setStatus(step.label + QStringLiteral(" (") + QString::number(rowNumber) +
                               QStringLiteral(")..."));
        if (!m_category)
            return;
        ++m_window.m_objectCount;
        m_pending.append(makeNode(name, m_image));
        if (relationImage(step.kind) >= 0)
            m_relations.append(RelationListView::makeItem(name, int(step.kind)));
    }

    void stepFinished(const CatalogueStep&) override { flush(); }

    // Hands the rows read so far to the tree and the relation list.
    void flush() {
        if (m_category && !m_pending.isEmpty())
            m_category->addChildren(m_pending);
        m_pending.clear();
        if (!m_relations.isEmpty())
            m_window.m_relations->addTopLevelItems(m_relations);
        m_relations.clear();
    }

private:
    TfrmDatabaseExplorer& m_window;
    QTreeWidgetItem* m_root;
    NameCacheFiller m_caches;
    QTreeWidgetItem* m_category = nullptr;
    int m_image = -1;
    QList<QTreeWidgetItem*> m_pending;
    QList<QTreeWidgetItem*> m_relations;
};

QVector<CatalogueStep> TfrmDatabaseExplorer::loadSteps() const {
    return catalogueSteps(m_showSystem);
}

void TfrmDatabaseExplorer::setStatus(const QString& text) {
    m_status->setText(text);
    if (isVisible())
        m_status->repaint();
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
        fitColumnsToContent(m_relations, {kRelationListWidth});
        m_relations->setUpdatesEnabled(true);
        setBusy(false);
        setStatus(QString::number(m_objectCount) + QStringLiteral(" Objects"));
        m_tree->setFocus();
    }
    if (!error.isEmpty())
        QMessageBox::critical(this, QStringLiteral("Error"), error);
}

// ---- object notices --------------------------------------------------------------

void TfrmDatabaseExplorer::objectNotice(const QString& name, ObjectKind kind, int action) {
    ObjectChanged(name, kind, action);
}

void TfrmDatabaseExplorer::ObjectChanged(const QString& name, ObjectKind kind, int action) {
    if (action == 0)
        addObject(name, kind);
    else if (action == 1)
        removeObject(name, kind);
}

QTreeWidgetItem* TfrmDatabaseExplorer::categoryNode(ObjectKind kind) const {
    const QString caption = categoryCaption(kind);
    if (caption.isEmpty() || m_tree->topLevelItemCount() == 0)
        return nullptr;
    QTreeWidgetItemIterator it(m_tree->topLevelItem(0));
    for (++it; *it; ++it)
        if ((*it)->text(0).compare(caption, Qt::CaseInsensitive) == 0)
            return *it;
    return nullptr;
}

void TfrmDatabaseExplorer::addObject(const QString& name, ObjectKind kind) {
    if (QStringList* cache = nameCacheOf(workspace().caches, kind))
        cache->append(name.toUpper());
    if (relationImage(kind) >= 0)
        m_relations->addTopLevelItem(RelationListView::makeItem(name, int(kind)));
    if (kind == ObjectKind::Trigger)
        notifyTriggersChanged();
    QTreeWidgetItem* category = categoryNode(kind);
    if (!category)
        return;
    // The name stays as the catalogue stores it: upper-casing a quoted name
    // would show an object that does not exist.
    category->addChild(makeNode(name, categoryImage(kind)));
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
        QList<QTreeWidgetItem*> items;
        for (int i = 0; i < m_relations->topLevelItemCount(); ++i)
            if (m_relations->topLevelItem(i)->data(0, kKindRole).toInt() == int(kind))
                items.append(m_relations->topLevelItem(i));
        delete findByName(items, name);
    }
    if (kind == ObjectKind::Trigger)
        notifyTriggersChanged();
    closeEditorsOf(name, kind);
    // Only the kind's own category: a trigger may share its name with a table.
    if (QTreeWidgetItem* category = categoryNode(kind)) {
        QList<QTreeWidgetItem*> children;
        for (int i = 0; i < category->childCount(); ++i)
            children.append(category->child(i));
        delete findByName(children, name);
    }
}

void TfrmDatabaseExplorer::closeEditorsOf(const QString& name, ObjectKind kind) {
    const WindowKind editor = editorWindowKind(kind);
    if (editor == WindowKind::Other)
        return;
    QList<QPointer<TarnwellWindow>> doomed;
    for (TarnwellWindow* w : TarnwellWindow::openWindows(editor))
        if (w->editedObjectName().compare(name, Qt::CaseInsensitive) == 0)
            doomed.append(w);
    for (const QPointer<TarnwellWindow>& w : doomed) {
        if (!w)
            continue;
        w->setDroppedObjectMark(true);
        w->close();
    }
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
