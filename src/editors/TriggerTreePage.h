#pragma once

#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

namespace tarnwell {

class IBDatabase;

// The trigger tree of a table or view: a root "Triggers for [NAME]" with the
// six event nodes, each trigger under every event it fires on. Double-clicking
// a trigger asks for its editor (openTrigger). refresh() reads the catalogue
// (throws EIBError).
class TriggerTreePage : public QWidget {
    Q_OBJECT
public:
    TriggerTreePage(QWidget* parent, IBDatabase* db, const QString& relation);

    void setRelation(const QString& relation) { m_relation = relation; }
    QString relation() const { return m_relation; }
    void refresh();

    // The selected trigger's name, "" unless a trigger node is selected.
    QString selectedTrigger() const;
    // The event of the selection upper-cased ("BEFORE INSERT"): the event node
    // or a trigger's parent; "" for none or the root.
    QString selectedEvent() const;

    // Drop of the selected trigger: the question, the drop dialog (closing
    // the trigger's editor), then the tree again. Nothing without a trigger
    // node selected.
    void dropSelectedTrigger();

    QTreeWidget* tvTriggers = nullptr;

Q_SIGNALS:
    void openTrigger(const QString& name);

private:
    void followCatalogue();
    int level(const QTreeWidgetItem* item) const;

    IBDatabase* m_db;
    QString m_relation;
};

} // namespace tarnwell
