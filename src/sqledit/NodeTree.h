#pragma once

#include <QTreeWidget>

namespace tarnwell {

// TNodeData of a tree node: its image (1 folder, 10 snippet or syntax entry),
// title and the text shown and dropped into editors.
struct TNodeData {
    int ImageIndex = 10;
    QString Title;
    QString Text;
};
inline constexpr int kFolderImage = 1;
inline constexpr int kEntryImage = 10;
void setNodeData(QTreeWidgetItem* item, const TNodeData& data);
TNodeData nodeData(const QTreeWidgetItem* item);

// A tree whose nodes drag their text into the editors (as DropText reads it).
class NodeTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit NodeTree(QWidget* parent = nullptr);

protected:
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
};

} // namespace tarnwell
