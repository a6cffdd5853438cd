#pragma once

#include "core/PrintHooks.h"
#include "core/Workspace.h"

#include <QString>

namespace tarnwell {

class CatalogueReader;
class ReportCanvas;

// The document title of an object's report: "Table EMPLOYEE" for the whole
// object, "Indices for EMPLOYEE" for one section.
QString reportTitle(ObjectKind kind, const QString& name, ReportSection section);

// Whether the kind has the section (Whole: every kind that prints).
bool hasReportSection(ObjectKind kind, ReportSection section);

// Draws the report of one object, every section or one, into a new document on
// the canvas and finishes it. Catalogue errors (EIBError) and a cancel
// (ReportCancelled) come out of it.
void drawObjectReport(ReportCanvas& canvas, CatalogueReader& catalogue, ObjectKind kind,
                      const QString& name, ReportSection section);

} // namespace tarnwell
