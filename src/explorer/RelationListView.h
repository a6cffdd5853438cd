#pragma once

#include <QTreeWidget>

namespace tarnwell {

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

} // namespace tarnwell
