/*
 * Runs a report's draw callback under a progress window and sends the result to a preview or to
 * the printer. Both routes share buildReport(), which returns null on Cancel and lets an EIBError
 * pass to its caller, where the message is shown. When printing, pages leave for the spooler while
 * later ones are still being drawn.
 */
#include "printing/ReportRunner.h"

#include "core/SettingsStore.h"
#include "core/Workspace.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"
#include "printing/PrintSpooler.h"
#include "printing/PrinterSetup.h"
#include "printing/TPrintObject.h"
#include "printing/TTarnwellPrinter.h"
#include "printing/TfrmPrintPreview.h"

#include <QMessageBox>

namespace tarnwell {

ReportContext currentReportContext() {
    ReportContext context;
    context.time = QDateTime::currentDateTime();
    if (IBDatabase* db = workspace().database) {
        // Without a database both texts stay empty, and the page header shows "UNKNOWN" as the
        // user.
        context.database = db->databaseName();
        context.user = db->username();
    }
    context.bodyFont = settings().EditorFontName.isEmpty() ? QStringLiteral("Courier New")
                                                           : settings().EditorFontName;
    return context;
}

std::unique_ptr<TTarnwellPrinter> buildReport(const ReportDrawFn& draw, QWidget* parent,
                                              const StatusFn& status,
                                              std::unique_ptr<TTarnwellPrinter> into) {
    // A local object, so the window goes away on return, on Cancel and when an exception passes
    // through.
    TPrintObject window(parent);
    window.show();
    std::unique_ptr<TTarnwellPrinter> document =
        into ? std::move(into) : std::make_unique<TTarnwellPrinter>(&selectedPrinter());
    ReportCanvas canvas(
        *document, currentReportContext(),
        [&](const QString& text) {
            window.setStatus(text);
            if (status)
                status(text);
        },
        [&] { return window.cancelRequested(); });
    try {
        draw(canvas);
    } catch (const ReportCancelled&) {
        return nullptr;
    }
    return document;
}

namespace {

// The report's pages go to the printer on the spooler's thread while the next
// are drawn.
bool printReport(const ReportDrawFn& draw, QWidget* parent, const StatusFn& status) {
    const PrintTarget target(parent);
    if (!target.ready())
        return false;
    // The order of these locals matters. The document hands its pages to the spooler and must go
    // first; the spooler uses the printer and must stop before the target clears the PDF name.
    PrintSpooler spooler(target.printer());
    std::unique_ptr<TTarnwellPrinter> document;
    try {
        document = buildReport(draw, parent, status, spooler.newDocument());
    } catch (const EIBError& e) {
        // Abandoned before the message box, so no pages go on printing while the user reads it.
        spooler.abort();
        QMessageBox::critical(parent, QStringLiteral("Error"), e.message());
        return false;
    }
    if (!document) {
        spooler.abort();
        return false;
    }
    if (status)
        status(QStringLiteral("Spooling to Printer..."));
    const bool printed = spooler.finish();
    if (status)
        status(QString());
    if (!printed)
        QMessageBox::critical(parent, QStringLiteral("Error"),
                              QStringLiteral("The report could not be printed."));
    // True even after a failed print, since the result tells whether a document was made.
    return true;
}

} // namespace

bool runReport(const ReportDrawFn& draw, bool preview, QWidget* parent, const StatusFn& status) {
    if (!preview)
        return printReport(draw, parent, status);
    std::unique_ptr<TTarnwellPrinter> document;
    try {
        document = buildReport(draw, parent, status);
    } catch (const EIBError& e) {
        QMessageBox::critical(parent, QStringLiteral("Error"), e.message());
        return false;
    }
    if (!document)
        return false;
    // The preview takes over the document.
    showPrintPreview(parent, std::move(document));
    return true;
}

} // namespace tarnwell
