#pragma once

#include <QTreeWidget>

namespace tarnwell {

// Data roles of the explorer's items.
inline constexpr int kImageRole = Qt::UserRole;    // image index of the item
inline constexpr int kKindRole = Qt::UserRole + 1; // ObjectKind of a relation item
// A tree node whose caption is not its object's name (an index, a packaged
// routine): the object's name, its owner (table or package) and its kind.
inline constexpr int kNameRole = Qt::UserRole + 2;
inline constexpr int kOwnerRole = Qt::UserRole + 3;
inline constexpr int kObjectKindRole = Qt::UserRole + 4;

// Icon shown for an image index of the explorer (0 database, 1 category,
// 2 table, 3 procedure, 4 trigger, 5 view, 6 domain, 7 exception,
// 8 generator, 9 function, 10 index, 11 PSQL function, 12 package, 13 role).
QIcon explorerImage(int image);

// An item of the explorer's views whose icon follows its image index
// (kImageRole): the icon is looked up when painted, not stored in each of a
// large catalogue's items.
class ImageItem : public QTreeWidgetItem {
public:
    ImageItem(const QString& text, int image);
    QVariant data(int column, int role) const override;
};

// The SQL Assistant's column widths as created; content may widen them.
inline constexpr int kRelationListWidth = 250;
inline const QList<int> kColumnListWidths = {150, 90, 90};

// Widens each column of a report view to its widest text (and caption), never
// below the given minimum width.
void fitColumnsToContent(QTreeWidget* view, const QList<int>& minimumWidths);

// The SQL Assistant's relation list: report view, drags the clicked relation.
class RelationListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit RelationListView(QWidget* parent = nullptr);
    // A relation item with its image (2 table, 5 view, 3 procedure).
    static QTreeWidgetItem* makeItem(const QString& name, int kind);

protected:
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    QStringList mimeTypes() const override;
};

// The SQL Assistant's column list: report view, multi-select, drags the
// selected columns with the relation they belong to.
class ColumnListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit ColumnListView(QWidget* parent = nullptr);
    void setRelation(const QString& relation, bool isProcedure);
    QString relation() const { return m_relation; }
    bool relationIsProcedure() const { return m_isProcedure; }

protected:
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    QStringList mimeTypes() const override;

private:
    QString m_relation;
    bool m_isProcedure = false;
};

} // namespace tarnwell
