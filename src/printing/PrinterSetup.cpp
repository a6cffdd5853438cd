/*
 * Keeps one printer for the session and readies it for each job. A job holds a PrintTarget while
 * it prints, so a PDF name asked for lasts for that job and is cleared with it.
 */
#include "printing/PrinterSetup.h"
#include "printing/TTarnwellPrinter.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace tarnwell {

QPrinter& selectedPrinter() {
    // Made at the first call and never deleted, so references to it stay valid until the program
    // ends.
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

PrintTarget::PrintTarget(QWidget* parent) {
    QPrinter& p = printer();
    // A PDF name set beforehand is used as it is: m_asked stays false, so the destructor does not
    // clear it.
    if (p.outputFormat() != QPrinter::PdfFormat || !p.outputFileName().isEmpty())
        return;
    QString file = QFileDialog::getSaveFileName(parent, QStringLiteral("Print to PDF File"),
                                                QString(), QStringLiteral("PDF (*.pdf)"));
    m_ready = !file.isEmpty();
    // "report" becomes "report.pdf", while "report.txt" keeps its suffix.
    if (m_ready && QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".pdf");
    m_asked = m_ready;
    if (m_ready)
        p.setOutputFileName(file);
}

PrintTarget::~PrintTarget() {
    if (m_asked)
        printer().setOutputFileName({});
}

QPrinter& PrintTarget::printer() const {
    return selectedPrinter();
}

bool printDocument(TTarnwellPrinter& document, QWidget* parent) {
    const PrintTarget target(parent);
    return target.ready() && document.Print();
}

} // namespace tarnwell
