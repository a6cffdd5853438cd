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

// Draws a report into a document (a new one on the session's printer unless
// given) while the report window shows its progress (also passed to status, when
// given). Returns null when the report window's Cancel stopped it; catalogue
// errors pass through. The report window is closed in every case.
std::unique_ptr<TTarnwellPrinter> buildReport(const ReportDrawFn& draw, QWidget* parent,
                                              const StatusFn& status = {},
                                              std::unique_ptr<TTarnwellPrinter> into = {});

// Builds the report and hands it to a new preview window (preview), or prints
// it on the session's printer, each page as soon as it is drawn, and frees it.
// Cancel abandons the job. Errors are shown to the user. Returns whether a
// document was made.
bool runReport(const ReportDrawFn& draw, bool preview, QWidget* parent,
               const StatusFn& status = {});

} // namespace tarnwell
