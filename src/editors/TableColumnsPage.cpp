/*
 * Shows the columns of one relation in a six-column report list. The constructor only builds the
 * empty list; refresh() reads the catalogue and replaces the rows, so a name given to
 * setRelation() shows only after the next refresh(). The two getters take their names from the
 * first column of the list, so they answer for the last refresh and not for the catalogue.
 */
#include "editors/TableColumnsPage.h"

#include "catalog/TableCatalogue.h"
#include "core/Workspace.h"
#include "db/BusyCursor.h"
#include "db/IBDatabase.h"
#include "editors/ReportList.h"
#include "shell/ObjectIcons.h"

#include <QTreeWidget>
#include <QVBoxLayout>

namespace tarnwell {

TableColumnsPage::TableColumnsPage(QWidget* parent, IBDatabase* db, const QString& relation)
    : QWidget(parent), m_db(db), m_relation(relation) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    lvFieldList =
        createReportList(this, "lvFieldList",
                         {QStringLiteral("Field Name"), QStringLiteral("Field Type"),
                          QStringLiteral("Domain"), QStringLiteral("Field Nullable Flag"),
                          QStringLiteral("Default Source"), QStringLiteral("Computed Source")});
    layout->addWidget(lvFieldList);
}

void TableColumnsPage::refresh() {
    BusyCursor busy;
    // The read comes before the list is touched: when it throws, the old rows stay and updates are
    // not left switched off.
    const QList<RelationColumnRow> rows = readRelationColumns(m_db->catalogue(), m_relation);
    lvFieldList->setUpdatesEnabled(false);
    lvFieldList->clear();
    const QIcon icon = objectIcon(int(ObjectKind::TableColumn));
    QList<QTreeWidgetItem*> items;
    for (const RelationColumnRow& r : rows) {
        // The cells follow the order of the captions in the constructor; change both together.
        auto* item =
            new QTreeWidgetItem({r.name, r.type, r.domain,
                                 r.nullable ? QStringLiteral("True") : QStringLiteral("False"),
                                 r.defaultSource, r.computedSource});
        item->setIcon(0, icon);
        items.append(item);
    }
    lvFieldList->addTopLevelItems(items);
    setReportWidths(lvFieldList, {200, 90, 100, 100, 300, 300});
    lvFieldList->setUpdatesEnabled(true);
}

QString TableColumnsPage::selectedColumn() const {
    return selectedCaption(lvFieldList);
}

QStringList TableColumnsPage::columnNames() const {
    QStringList out;
    for (int i = 0; i < lvFieldList->topLevelItemCount(); ++i)
        out << lvFieldList->topLevelItem(i)->text(0);
    return out;
}

} // namespace tarnwell
