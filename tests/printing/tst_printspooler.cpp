// Pages printed as one job on the spooler's thread while they are drawn: what the
// PDF holds against the same documents printed on this thread, abandoning a job,
// and a job that cannot start.
#include "PdfText.h"
#include "printing/PrintSpooler.h"
#include "printing/ReportCanvas.h"
#include "printing/TTarnwellPrinter.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

ReportContext context() {
    ReportContext c;
    c.time = QDateTime(QDate(2026, 12, 18), QTime(9, 30));
    c.database = QStringLiteral("/data/spool.fdb");
    c.user = QStringLiteral("SYSDBA");
    c.bodyFont = QStringLiteral("Courier New");
    return c;
}

// Document n: a title in the header font, then body lines over about two pages,
// some of them outside ASCII (shaped by Qt's layout rather than glyph by glyph).
void drawDocument(TTarnwellPrinter& document, int n) {
    ReportCanvas canvas(document, context());
    canvas.startDocument(QStringLiteral("Document %1").arg(n));
    canvas.sectionTitle(QStringLiteral("Section of document %1").arg(n));
    for (int line = 0; line < 90; ++line)
        canvas.textBlock(line % 7 == 3 ? QStringLiteral("Größe %1.%2 — naïve café").arg(n).arg(line)
                                       : QStringLiteral("doc %1 line %2").arg(n).arg(line));
    canvas.footer();
    canvas.finish();
}

void pointAt(QPrinter& printer, const QString& file) {
    printer.setResolution(600);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
}

} // namespace

class TestPrintSpooler : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    // The spooled job prints every page of every document in order, with the
    // same text and layout as printing the documents one after another here.
    void spooledJobMatchesPrintingHere() {
        constexpr int kDocuments = 5;
        const QString here = m_dir.filePath(QStringLiteral("here.pdf"));
        const QString spooled = m_dir.filePath(QStringLiteral("spooled.pdf"));
        int pages = 0;
        {
            QPrinter printer(QPrinter::HighResolution);
            pointAt(printer, here);
            QPainter out;
            for (int n = 0; n < kDocuments; ++n) {
                TTarnwellPrinter document(&printer);
                drawDocument(document, n);
                pages += document.PageCount();
                if (n == 0)
                    QVERIFY(out.begin(&printer));
                QVERIFY(document.printPages(out, n > 0));
            }
            QVERIFY(out.end());
        }
        {
            QPrinter printer(QPrinter::HighResolution);
            pointAt(printer, spooled);
            PrintSpooler spooler(printer);
            for (int n = 0; n < kDocuments; ++n) {
                std::unique_ptr<TTarnwellPrinter> document = spooler.newDocument();
                drawDocument(*document, n);
                // Its pages went to the job: it has none to show or print itself.
                QVERIFY(document->PageCount() > 1);
                QVERIFY(!document->Page(1));
                QVERIFY(!document->Print());
            }
            QVERIFY(spooler.finish());
            QCOMPARE(spooler.pagesPrinted(), pages);
            QCOMPARE(printer.docName(), QStringLiteral("tst_printspooler - Document 0"));
        }
        QVERIFY(pages > kDocuments); // each document runs over a page
        QCOMPARE(pdfPages(spooled), pages);
        const QStringList expected = pdfPageTexts(here);
        const QStringList got = pdfPageTexts(spooled);
        QCOMPARE(got.size(), pages);
        for (int i = 0; i < pages; ++i)
            QCOMPARE(got[i], expected[i]);
        QVERIFY(textLines(got.join('\n')).contains(QStringLiteral("Größe 4.3 — naïve café")));
        QVERIFY(textLines(got.last()).contains(QStringLiteral("doc 4 line 89")));
    }

    // Abandoning a job stops it, drops the pages drawn after, and removes the
    // PDF file it had begun.
    void abandonedJobLeavesNoFile() {
        QPrinter printer(QPrinter::HighResolution);
        const QString file = m_dir.filePath(QStringLiteral("abandoned.pdf"));
        pointAt(printer, file);
        PrintSpooler spooler(printer);
        for (int n = 0; n < 3; ++n)
            drawDocument(*spooler.newDocument(), n);
        QVERIFY(!spooler.failed());
        spooler.abort();
        QVERIFY(spooler.failed());
        drawDocument(*spooler.newDocument(), 9);
        QVERIFY(!spooler.finish());
        QVERIFY(!QFile::exists(file));
    }

    // A job whose file cannot be written fails at its first page; the pages
    // drawn after are dropped instead of piling up, and finish says so.
    void jobThatCannotStartFails() {
        QPrinter printer(QPrinter::HighResolution);
        pointAt(printer, m_dir.filePath(QStringLiteral("no/such/dir/out.pdf")));
        PrintSpooler spooler(printer);
        for (int n = 0; n < 6; ++n)
            drawDocument(*spooler.newDocument(), n);
        QVERIFY(!spooler.finish());
        QVERIFY(spooler.failed());
        QCOMPARE(spooler.pagesPrinted(), 0);
    }

    // A spooler given nothing prints nothing and says so.
    void emptyJobPrintsNothing() {
        QPrinter printer(QPrinter::HighResolution);
        const QString file = m_dir.filePath(QStringLiteral("empty.pdf"));
        pointAt(printer, file);
        PrintSpooler spooler(printer);
        QVERIFY(!spooler.finish());
        QVERIFY(!QFile::exists(file));
    }
};

QTEST_MAIN(TestPrintSpooler)
#include "tst_printspooler.moc"
