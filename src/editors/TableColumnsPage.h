#pragma once

#include <QStringList>
#include <QWidget>

class QTreeWidget;

namespace tarnwell {

class IBDatabase;

// The column list of a table or view ("Table View"): name, the extractor's
// type text, domain, nullable flag, default and computed source, one row per
// column in position order. refresh() reads the catalogue (throws EIBError).
class TableColumnsPage : public QWidget {
    Q_OBJECT
public:
    TableColumnsPage(QWidget* parent, IBDatabase* db, const QString& relation);

    void setRelation(const QString& relation) { m_relation = relation; }
    QString relation() const { return m_relation; }
    void refresh();

    // The selected column's name, "" when none.
    QString selectedColumn() const;
    // Every listed column in list order.
    QStringList columnNames() const;

    QTreeWidget* lvFieldList = nullptr;

private:
    IBDatabase* m_db;
    QString m_relation;
};

} // namespace tarnwell
