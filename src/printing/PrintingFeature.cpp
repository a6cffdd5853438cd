/*
 * Connects the print set-up command, the printers of the object kinds and the editors' print hooks
 * to the report code. Every report route ends in runReport() with a callback that draws on the
 * canvas it is given, so preview, printing and cancelling are handled there and not here.
 */
#include "printing/PrintingFeature.h"

#include "core/EditorOpeners.h"
#include "core/PrintHooks.h"
#include "db/IBDatabase.h"
#include "printing/ObjectReports.h"
#include "printing/PrinterSetup.h"
#include "printing/ReportRunner.h"
#include "printing/ResultSetReport.h"
#include "shell/Commands.h"

#include <QAbstractItemModel>

namespace tarnwell {

namespace {

void printObjectSection(ObjectKind kind, const QString& name, ReportSection section, bool preview,
                        QWidget* parent, const StatusFn& status = {}) {
    IBDatabase* db = workspace().database;
    // Without an open database, or for a section the kind does not have, nothing is printed and no
    // message appears.
    if (!db || !hasReportSection(kind, section))
        return;
    runReport(
        [&](ReportCanvas& canvas) {
            // The catalogue is read while the report is drawn, so an EIBError raised here is shown
            // by runReport().
            drawObjectReport(canvas, db->catalogue(), kind, name, section);
        },
        preview, parent, status);
}

} // namespace

void installPrintingFeatures() {
    setCommandHandler(Command::PrintSetup, [](QWidget* sender) { showPrintSetup(sender); });
    for (ObjectKind kind :
         {ObjectKind::Domain, ObjectKind::Table, ObjectKind::View, ObjectKind::Procedure,
          ObjectKind::Trigger, ObjectKind::Generator, ObjectKind::Exception, ObjectKind::Function})
        setObjectPrinter(kind, [kind](const QString& name, bool preview, const StatusFn& status) {
            printObjectSection(kind, name, ReportSection::Whole, preview, nullptr, status);
        });
    PrintHooks hooks;
    hooks.objectReport = [](ObjectKind kind, const QString& name, ReportSection section,
                            bool preview, QWidget* parent) {
        printObjectSection(kind, name, section, preview, parent);
    };
    hooks.resultSet = [](const QString& title, QAbstractItemModel& model, bool preview,
                         QWidget* parent) {
        // Capturing by reference is enough: drawing ends before runReport() returns, and a preview
        // keeps the recorded pages, not the model.
        runReport([&](ReportCanvas& canvas) { drawResultSetReport(canvas, title, model); }, preview,
                  parent);
    };
    hooks.text = [](const QString& title, const QString& text, bool preview, QWidget* parent) {
        runReport([&](ReportCanvas& canvas) { drawTextReport(canvas, title, text); }, preview,
                  parent);
    };
    setPrintHooks(std::move(hooks));
}

} // namespace tarnwell
