#pragma once

#include "printing/ReportCanvas.h"

#include <functional>
#include <memory>

class QWidget;

namespace tarnwell {

class TTarnwellPrinter;

// The header texts of a report on the program's connection: now, its database
// file and login user, and the editor font.
ReportContext currentReportContext();

using ReportDrawFn = std::function<void(ReportCanvas&)>;
using StatusFn = std::function<void(const QString&)>;

// Draws a report into a new document on the session's printer while the
// report window shows its progress (also passed to status, when given).
// Returns null when the report window's Cancel stopped it; catalogue errors
// pass through. The report window is closed in every case.
std::unique_ptr<TTarnwellPrinter> buildReport(const ReportDrawFn& draw, QWidget* parent,
                                              const StatusFn& status = {});

// Builds the report, then prints it and frees it (preview false) or hands it to a
// new preview window. Errors are shown to the user. Returns whether a document
// was made.
bool runReport(const ReportDrawFn& draw, bool preview, QWidget* parent,
               const StatusFn& status = {});

} // namespace tarnwell
