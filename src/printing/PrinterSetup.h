#pragma once

class QPrinter;
class QWidget;

namespace tarnwell {

// The printer chosen with File > Print Setup, kept for the session. Without an
// installed printer it writes PDF (the file is asked for when printing).
QPrinter& selectedPrinter();

// File > Print Setup...: Qt's page set-up dialog on the session's printer.
void showPrintSetup(QWidget* parent);

class TTarnwellPrinter;

// Prints the document on the session's printer. Without an installed printer
// and with no PDF file named (tests name one), asks for the PDF file to write
// this time. Returns false when cancelled or nothing was printed.
bool printDocument(TTarnwellPrinter& document, QWidget* parent);

} // namespace tarnwell
