#include "printing/ReportRunner.h"

#include "printing/PrinterSetup.h"
#include "printing/TPrintObject.h"
#include "printing/TTarnwellPrinter.h"
#include "printing/TfrmPrintPreview.h"
#include "projects/IBDatabase.h"
#include "projects/IBError.h"
#include "shell/SettingsStore.h"
#include "shell/Workspace.h"

#include <QMessageBox>

namespace tarnwell {

ReportContext currentReportContext() {
    ReportContext context;
    context.time = QDateTime::currentDateTime();
    if (IBDatabase* db = workspace().database) {
        context.database = db->databaseName();
        context.user = db->username();
    }
    context.bodyFont = settings().EditorFontName.isEmpty() ? QStringLiteral("Courier New")
                                                           : settings().EditorFontName;
    return context;
}

std::unique_ptr<TTarnwellPrinter> buildReport(const ReportDrawFn& draw, QWidget* parent,
                                              const StatusFn& status) {
    TPrintObject window(parent);
    window.show();
    auto document = std::make_unique<TTarnwellPrinter>(&selectedPrinter());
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

bool runReport(const ReportDrawFn& draw, bool preview, QWidget* parent, const StatusFn& status) {
    std::unique_ptr<TTarnwellPrinter> document;
    try {
        document = buildReport(draw, parent, status);
    } catch (const EIBError& e) {
        QMessageBox::critical(parent, QStringLiteral("Error"), e.message());
        return false;
    }
    if (!document)
        return false;
    if (preview) {
        showPrintPreview(parent, std::move(document));
    } else {
        if (status)
            status(QStringLiteral("Spooling to Printer..."));
        printDocument(*document, parent);
        if (status)
            status(QString());
    }
    return true;
}

} // namespace tarnwell
