#pragma once

#include <QList>
#include <QStringList>

class QTreeWidget;
class QWidget;

namespace tarnwell {

// The read-only report lists of the object editors (columns, constraints,
// indices, dependencies, privileges): grid lines, whole-row selection in the
// highlight colour, no tree decoration.
QTreeWidget* createReportList(QWidget* parent, const char* objectName, const QStringList& headers);
// Sets the column widths back to the given ones after a refill, wider where a
// header or value needs more.
void setReportWidths(QTreeWidget* list, const QList<int>& widths);
// The caption of the selected row, "" when none.
QString selectedCaption(const QTreeWidget* list);

} // namespace tarnwell
