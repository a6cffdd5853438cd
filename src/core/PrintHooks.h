#pragma once

#include "core/Workspace.h"

#include <QString>
#include <functional>

class QAbstractItemModel;
class QWidget;

namespace tarnwell {

// What a window can ask the printing subsystem to print. The windows that
// print (SQL editor, object editors, data views) sit below printing, so they
// reach it through these hooks; until printing installs them the calls do
// nothing and return false.

// The parts of an object's documentation report; Whole prints them all, each
// other value prints that one section alone (an editor's current page).
enum class ReportSection {
    Whole,
    Definition,   // domain, exception, UDF, generator value
    Structure,    // table, view (with its source)
    Constraints,  // table
    Indices,      // table
    Dependencies, // table, view
    Triggers,     // table, view
    Documentation,
    Code, // procedure, trigger
};

struct PrintHooks {
    std::function<void(ObjectKind kind, const QString& name, ReportSection section, bool preview,
                       QWidget* parent)>
        objectReport;
    std::function<void(const QString& title, QAbstractItemModel& model, bool preview,
                       QWidget* parent)>
        resultSet;
    std::function<void(const QString& title, const QString& text, bool preview, QWidget* parent)>
        text;
};

void setPrintHooks(PrintHooks hooks);
// Whether printing has installed its hooks (Print items are disabled until then).
bool printingInstalled();

// Builds the report and prints it (preview false) or opens the print preview.
bool printObjectReport(ObjectKind kind, const QString& name, ReportSection section, bool preview,
                       QWidget* parent = nullptr);
// The rows of the model as a ruled table under the title (rows the model has
// not fetched yet are fetched).
bool printResultSet(const QString& title, QAbstractItemModel& model, bool preview,
                    QWidget* parent = nullptr);
// A plain text (a statement) under the title.
bool printText(const QString& title, const QString& text, bool preview, QWidget* parent = nullptr);

} // namespace tarnwell
