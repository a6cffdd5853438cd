#include "printing/PrinterSetup.h"
#include "printing/TTarnwellPrinter.h"

#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace tarnwell {

QPrinter& selectedPrinter() {
    static QPrinter* printer = [] {
        auto* p = new QPrinter(QPrinter::HighResolution);
        // The report layouts are measured for a 600 dpi page.
        p->setResolution(600);
        if (QPrinterInfo::availablePrinters().isEmpty())
            p->setOutputFormat(QPrinter::PdfFormat);
        return p;
    }();
    return *printer;
}

void showPrintSetup(QWidget* parent) {
    QPageSetupDialog dialog(&selectedPrinter(), parent);
    dialog.exec();
}

bool printDocument(TTarnwellPrinter& document, QWidget* parent) {
    QPrinter& printer = selectedPrinter();
    const bool askFile =
        printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty();
    if (askFile) {
        const QString file = QFileDialog::getSaveFileName(
            parent, QStringLiteral("Print to PDF File"), QString(), QStringLiteral("PDF (*.pdf)"));
        if (file.isEmpty())
            return false;
        printer.setOutputFileName(file);
    }
    const bool printed = document.Print();
    if (askFile)
        printer.setOutputFileName({});
    return printed;
}

} // namespace tarnwell
