#pragma once

#include <QTreeWidget>

namespace tarnwell {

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
