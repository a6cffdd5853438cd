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

// The session's printer made ready for one job. Without an installed printer and
// with no PDF file named (tests name one), asks for the PDF file to write this
// time, and forgets it when the job is done.
class PrintTarget {
public:
    explicit PrintTarget(QWidget* parent);
    ~PrintTarget();
    PrintTarget(const PrintTarget&) = delete;
    PrintTarget& operator=(const PrintTarget&) = delete;

    bool ready() const { return m_ready; } // false when the file was not chosen
    QPrinter& printer() const;

private:
    bool m_ready = true;
    bool m_asked = false;
};

// Prints the document on the session's printer (a PrintTarget). Returns false
// when cancelled or nothing was printed.
bool printDocument(TTarnwellPrinter& document, QWidget* parent);

} // namespace tarnwell
