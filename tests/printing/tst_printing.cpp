// Reports printed to PDF on a real database and read back with pdftotext; the page
// document's rules; the preview's navigation and zoom; Cancel during a report.
#include "ConnectedWorkspace.h"
#include "ModalDriver.h"
#include "PdfText.h"
#include "SqlFormRun.h"
#include "TempDatabase.h"
#include "TestEnvironment.h"
#include "catalog/SimpleObjectCatalogue.h"
#include "core/EditorOpeners.h"
#include "core/PrintHooks.h"
#include "db/IBDataSet.h"
#include "db/IBDatabase.h"
#include "db/ResultSetModel.h"
#include "editors/SimpleObjectDdl.h"
#include "printing/ObjectReports.h"
#include "printing/PrinterSetup.h"
#include "printing/PrintingFeature.h"
#include "printing/ReportRunner.h"
#include "printing/ResultSetReport.h"
#include "printing/TPrintObject.h"
#include "printing/TTarnwellPrinter.h"
#include "printing/TfrmPrintPreview.h"
#include "shell/Commands.h"
#include "sqledit/TfrmSQLForm.h"
#include "textedit/SyntaxMemoWithStuff.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <memory>

using namespace tarnwell;
using namespace tarnwell::test;

namespace {

// Presses Cancel on the report window, as a user would while a report is drawn.
bool cancelReportWindow() {
    // Reports own no handle to their window here, so it is found among the application's top-level
    // widgets by type. With no such window the result is false, which callers check so that a test
    // cannot pass without a real click.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<TPrintObject*>(w)) {
            // click() runs directly connected handlers before it returns, so the cancel request is
            // already made when the drawing code goes on to its next step.
            window->cancelButton()->click();
            return true;
        }
    return false;
}

// The statements are order-dependent: a domain before the columns that use it, dept before
// employee and shift before duty for the foreign keys, and employee before its index, view,
// comments and trigger. Unquoted names are stored in upper case, which is why the tests ask for
// EMPLOYEE or D_NAME.
const QStringList kSchema = {
    "create domain d_name varchar(30) not null check (value <> '')",
    "create table dept (id integer not null primary key, title d_name)",
    "create table employee (id integer not null, name d_name, salary numeric(9,2) default 0, "
    "dept_id integer, constraint pk_employee primary key (id), "
    "constraint fk_emp_dept foreign key (dept_id) references dept (id), "
    "constraint ck_salary check (salary >= 0))",
    "create index ix_emp_name on employee (name)",
    "comment on table employee is 'People on the payroll'",
    "comment on column employee.name is 'Family name first'",
    "create table bare (a integer)",
    "create table shift (dept_id integer not null, day_no integer not null, "
    "constraint pk_shift primary key (dept_id, day_no))",
    "create table duty (id integer not null, dept_id integer, day_no integer, "
    "constraint fk_duty_shift foreign key (dept_id, day_no) references shift (dept_id, day_no))",
    "create view v_emp as select id, name from employee",
    "create exception e_none 'Nothing to do'",
    "create generator g_ids",
    "set generator g_ids to 41",
    "create procedure proc_one (a integer) as begin end",
    "create trigger employee_bi for employee active before insert position 0 as begin "
    "new.salary = coalesce(new.salary, 0); end",
    "declare external function f_abs double precision returns double precision by value "
    "entry_point 'IB_UDF_abs' module_name 'ib_udf'",
    // Packaged routines made before standalone ones of the same names, so a read
    // that does not leave packages out finds the packaged one first.
    "create package pk_twin as begin procedure twin_proc (x date) returns (r integer); "
    "function twin_fn (x date) returns integer; end",
    "create package body pk_twin as begin procedure twin_proc (x date) returns (r integer) as "
    "begin r = 1; suspend; end function twin_fn (x date) returns integer as begin return 1; end "
    "end",
    "comment on procedure pk_twin.twin_proc is 'The packaged procedure'",
    "comment on function pk_twin.twin_fn is 'The packaged function'",
    "create procedure twin_proc (a integer) as begin end",
    "create function twin_fn (a integer) returns integer as begin return a; end",
    "comment on procedure twin_proc is 'The standalone procedure'",
    "comment on function twin_fn is 'The standalone function'",
    "create package pk_udf_twin as begin function f_abs (x date) returns date; end",
    "create package body pk_udf_twin as begin function f_abs (x date) returns date as begin "
    "return x; end end",
};

} // namespace

// Checks printing from the page document up to the SQL editor. Most tests draw a report through
// buildReport or runReport, print it to a PDF named by nextPdf and compare the text read back from
// it. The database, the workspace and the session printer are shared by all the tests, so
// initTestCase has to succeed first, and a printer setting made by one test lasts until another
// changes it. Qt Test runs the slots in the order they are declared.
class TestPrinting : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared before m_ws, which is built from it, so that the workspace is destroyed first even
    // when cleanupTestCase does not run.
    std::unique_ptr<TempDatabase> m_file;
    std::unique_ptr<ConnectedWorkspace> m_ws;
    // Raised before each use, so the first file is out1.pdf and no name comes back. A test that
    // checks whether a PDF exists therefore cannot be misled by one printed earlier.
    int m_pdfs = 0;

    // Points the session's printer at a fresh PDF file and returns its path.
    QString nextPdf() {
        // Only the name is made here; the file appears when something is printed. Call this before
        // printing, since the output name is a setting of the shared printer and not an argument
        // of Print.
        const QString path = m_dir.filePath(QStringLiteral("out%1.pdf").arg(++m_pdfs));
        selectedPrinter().setOutputFormat(QPrinter::PdfFormat);
        selectedPrinter().setOutputFileName(path);
        return path;
    }

    // Builds the document without printing or previewing it, so the caller chooses what to do with
    // it. The result is null when no document was made, as after Cancel, and printedPages accepts
    // that.
    std::unique_ptr<TTarnwellPrinter> objectReport(ObjectKind kind, const QString& name,
                                                   ReportSection section = ReportSection::Whole) {
        // Capturing by reference works because the drawing is over when buildReport returns;
        // nothing keeps the lambda after that.
        return buildReport(
            [&](ReportCanvas& canvas) {
                drawObjectReport(canvas, m_ws->database()->catalogue(), kind, name, section);
            },
            nullptr);
    }

    // Prints a document to a fresh PDF and returns the text of its pages.
    QStringList printedPages(TTarnwellPrinter* doc) {
        const QString pdf = nextPdf();
        // A missing document and a failed print both give an empty list, so the page count
        // compared in the calling test fails before any page is indexed.
        if (!doc || !doc->Print())
            return {};
        const QStringList pages = pdfPageTexts(pdf);
        // The page count and the page texts are obtained separately. If they differ, the message
        // takes the place of the pages, so a content check fails and shows it.
        if (pdfPages(pdf) != pages.size())
            return {QStringLiteral("page count and text disagree")};
        return pages;
    }

    // Prints the report of an object and returns the text of its pages.
    QStringList printed(ObjectKind kind, const QString& name,
                        ReportSection section = ReportSection::Whole) {
        // The temporary document lives until the end of the full expression, so the raw pointer
        // stays valid throughout printedPages.
        return printedPages(objectReport(kind, name, section).get());
    }

    // Prints the rows of a select as the SQL editor's result-set report; the text
    // of its pages, with the number of rows the model fetched in rowsFetched.
    QStringList printedResultSet(const QString& sql, int* rowsFetched = nullptr) {
        // The data set is declared before the model that points to it, so the model is destroyed
        // first.
        IBDataSet ds(m_ws->database());
        ds.setSQL(sql);
        ds.open();
        ResultSetModel model;
        model.setDataSet(&ds);
        auto doc = buildReport(
            [&](ReportCanvas& canvas) { drawResultSetReport(canvas, "SQL Result Set", model); },
            nullptr);
        // Read after the report is drawn, so the number includes the rows that drawing made the
        // model fetch, not just those loaded when the data set was opened.
        if (rowsFetched)
            *rowsFetched = model.rowCount();
        return printedPages(doc.get());
    }

private Q_SLOTS:
    void initTestCase() {
        // Nearly every test reads its PDF with pdftotext. A failure in initTestCase makes Qt Test
        // skip the rest, which gives one clear failure in place of many obscure ones.
        QVERIFY(!runTool("which", {"pdftotext"}).isEmpty());
        m_file = std::make_unique<TempDatabase>();
        QVERIFY2(m_file->isValid(), qPrintable(m_file->error()));
        // The objects exist before the workspace is created, so it starts on a complete database.
        m_file->exec(kSchema);
        m_ws = std::make_unique<ConnectedWorkspace>(*m_file);
        installPrintingFeatures();
    }

    // The workspace goes first because it was built on the temporary database and still uses it.
    void cleanupTestCase() {
        m_ws.reset();
        m_file.reset();
    }

    // Without StartDocument there is no page to measure on or print: widths come back as -1, Print
    // returns false, and not even an empty file is left behind.
    void emptyDocumentPrintsNothing() {
        const QString pdf = nextPdf();
        TTarnwellPrinter doc(&selectedPrinter());
        QCOMPARE(doc.TextWidth("X"), -1);
        QVERIFY(!doc.Print());
        QVERIFY(!QFile::exists(pdf));
    }

    // Follows a document through its states: measuring works between StartDocument and
    // FinishDocument, while finished pages can be fetched only after FinishDocument. Page numbers
    // start at 1.
    void documentPagesAndMeasures() {
        TTarnwellPrinter doc(&selectedPrinter());
        doc.StartDocument();
        QCOMPARE(doc.currentPage(), 1);
        QVERIFY(doc.TextHeight() > 0);
        QVERIFY(doc.TextWidth("WW") > doc.TextWidth("W"));
        // The rectangle starts with no height, so the height found afterwards can only have come
        // from CalcRect.
        QRect r(0, 0, doc.TextWidth("word") * 3, 0);
        const int oneLine = doc.DrawText("word", r, TTarnwellPrinter::CalcRect);
        QCOMPARE(r.height(), oneLine);
        // Set up afresh because CalcRect changed the height of the rectangle passed to it.
        r = QRect(0, 0, doc.TextWidth("word") * 3, 0);
        // The width is that of three words without the blanks between them. Two words and a blank
        // fit, but three words need two blanks more than there is room for, so the four words
        // break as two and two.
        const int wrapped = doc.DrawText("word word word word", r,
                                         TTarnwellPrinter::WordBreak | TTarnwellPrinter::CalcRect);
        // One and a half line heights separate one line from two without fixing the exact line
        // spacing: for a line of 20 the text must be taller than 30.
        QVERIFY(wrapped > oneLine * 3 / 2); // two lines
        QCOMPARE(doc.NewPage(), 2);
        QVERIFY(!doc.Page(1)); // not finished yet
        doc.FinishDocument();
        // After FinishDocument the call reports the last page number again and adds nothing, so
        // PageCount stays at 2.
        QCOMPARE(doc.NewPage(), 2); // finished: no more pages
        QCOMPARE(doc.PageCount(), 2);
        QVERIFY(doc.Page(2));
        QVERIFY(!doc.Page(3));
        QCOMPARE(doc.TextWidth("X"), -1);
    }

    // Single lines are drawn at their baseline without a text layout; they
    // must land where and take what the laid-out text would, previewed and printed.
    void drawTextMatchesLaidOutText_data() {
        // No expected positions are listed: each row gives only the input, and the test works out
        // the expected result with Qt's own layout. The flags column mixes Qt alignment values
        // with the page document's own flags.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("family"); // "" for the page's own font
        const int wrap = TTarnwellPrinter::WordBreak;
        const int clip = TTarnwellPrinter::Clip;
        QTest::newRow("left") << "Field Name" << int(Qt::AlignLeft | Qt::AlignTop) << 3000
                              << QString();
        QTest::newRow("right") << "Page : 12" << int(Qt::AlignRight | Qt::AlignTop) << 3000
                               << QString();
        QTest::newRow("centre") << "Title" << int(Qt::AlignHCenter | Qt::AlignTop) << 3000
                                << QString();
        QTest::newRow("wraps") << "word word word word" << int(Qt::AlignLeft | wrap) << 400
                               << QString();
        QTest::newRow("fits with wrap") << "word" << int(Qt::AlignLeft | wrap) << 3000 << QString();
        // Without word wrap or Clip the text stays on one line and runs out past the right edge of
        // the rectangle, as it does with Qt.
        QTest::newRow("too wide, no wrap")
            << "a long line of text" << int(Qt::AlignLeft) << 100 << QString();
        QTest::newRow("line breaks") << "one\ntwo" << int(Qt::AlignLeft) << 3000 << QString();
        QTest::newRow("non-ASCII")
            << QStringLiteral("Straße Ærø") << int(Qt::AlignLeft) << 3000 << QString();
        // Drawn into a rectangle one line high: only the first line is inked.
        QTest::newRow("wraps, clipped")
            << "word word word word" << int(Qt::AlignLeft | wrap | clip) << 400 << QString();
        QTest::newRow("fits, clipped")
            << "word" << int(Qt::AlignLeft | wrap | clip) << 3000 << QString();
        // Printable ASCII in the fixed-pitch body font is shaped glyph by glyph,
        // without Qt's layout: it must still print what the layout would.
        QString ascii;
        // The loop yields 95 characters, from the blank to the tilde. They are split into two
        // rows: the first 48 end at 0x4f, the letter O, and the remaining 47 begin at 0x50, the
        // letter P.
        for (char16_t c = 0x20; c <= 0x7e; ++c)
            ascii.append(QChar(c));
        const QString body = QStringLiteral("Courier New");
        QTest::newRow("body font, names") << "T0001_C01 RDB$123 VARCHAR(40) (none)"
                                          << int(Qt::AlignLeft | Qt::AlignTop) << 3000 << body;
        // The text holds letter and sign pairs that some fonts join into one glyph. Right
        // alignment makes a wrong total width visible, since it moves where the ink starts.
        QTest::newRow("body font, right")
            << "ffi fl -> != 0123" << int(Qt::AlignRight | Qt::AlignTop) << 3000 << body;
        QTest::newRow("body font, ASCII to O")
            << ascii.left(48) << int(Qt::AlignRight | Qt::AlignTop) << 3000 << body;
        QTest::newRow("body font, ASCII from P")
            << ascii.mid(48) << int(Qt::AlignLeft | Qt::AlignTop) << 3000 << body;
        QTest::newRow("body font, non-ASCII")
            << QStringLiteral("Straße Ærø") << int(Qt::AlignRight | Qt::AlignTop) << 3000 << body;
    }
    // Compares the ink of one text drawn three ways: the recorded page played back, Qt's own
    // drawText into a picture, and the printed PDF turned into an image. Boxes of ink are compared
    // and not single pixels, because the renderers smooth edges differently.
    void drawTextMatchesLaidOutText() {
        QFETCH(QString, text);
        QFETCH(int, flags);
        QFETCH(int, width);
        QFETCH(QString, family);
        TTarnwellPrinter doc(&selectedPrinter());
        doc.StartDocument();
        // An empty family leaves the font that StartDocument chose; otherwise the font is set
        // before anything is measured, so that measuring and drawing agree.
        if (!family.isEmpty())
            doc.setFont(doc.printerFont(family, 8));
        QRect measured(100, 200, width, 0);
        const int height = doc.DrawText(text, measured, flags | TTarnwellPrinter::CalcRect);
        // Taken from the document so that the measurement and the drawing by Qt below use exactly
        // the font the document draws with.
        const QFont font = doc.Font();
        // Clip is a flag of the page document, so it is removed before the flags are handed to Qt.
        const int qtFlags = flags & ~TTarnwellPrinter::Clip;
        // The height of 1 << 24, over 16 million units, leaves wrapped text all the room it needs,
        // so only the width shapes the result.
        const QRect expected =
            QFontMetrics(font).boundingRect(QRect(100, 200, width, 1 << 24), qtFlags, text);
        QCOMPARE(height, expected.height());
        const bool clipped = flags & TTarnwellPrinter::Clip;
        // With Clip the rectangle is one line high, so the wrapping row must lose its later lines.
        // Without it the rectangle takes the measured height and everything fits.
        QRect r(100, 200, width, clipped ? QFontMetrics(font).height() : height);
        // DrawText takes the rectangle by reference and may change it, so Qt is given this
        // untouched copy.
        const QRect drawnInto = r;
        QCOMPARE(doc.DrawText(text, r, flags), drawnInto.height());
        doc.FinishDocument();

        // The same text drawn by Qt's own layout, on the same kind of page (Qt
        // clips to the rectangle it is given).
        QPicture laidOut;
        {
            // The inner block ends the painter, and with it the recording, before the picture is
            // played back.
            QPainter p(&laidOut);
            p.setFont(font);
            p.drawText(drawnInto, qtFlags, text);
        }
        // Finds the smallest box around all pixels darker than mid grey. Faint smoothing at the
        // edges of letters is left out, and a blank image gives an empty rectangle, because
        // uniting with an empty one just returns the other.
        const auto inkBox = [](const QImage& image) {
            QRect box;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qGray(image.pixel(x, y)) < 128)
                        box |= QRect(x, y, 1, 1);
            return box;
        };
        const auto inked = [&](const QPicture& picture) {
            // Wide enough for the widest case, which starts at x 100 and reaches 3100. The PDF is
            // cut out at the same size below, so coordinates in both images can be compared
            // directly.
            QImage image(4000, 1200, QImage::Format_ARGB32);
            // A new QImage holds undefined pixels, which inkBox could otherwise take for ink.
            image.fill(Qt::white);
            QPainter p(&image);
            TTarnwellPrinter::playPage(p, picture);
            // The painter has to let go of the image before its pixels are examined.
            p.end();
            return inkBox(image);
        };
        // Each edge is compared by itself, so a box of the right size in the wrong place fails
        // too.
        const auto near = [](const QRect& a, const QRect& b, int by) {
            return qAbs(a.left() - b.left()) <= by && qAbs(a.top() - b.top()) <= by &&
                   qAbs(a.right() - b.right()) <= by && qAbs(a.bottom() - b.bottom()) <= by;
        };
        const auto describe = [](const QRect& rect) {
            return QStringLiteral("%1,%2 %3x%4")
                .arg(rect.x())
                .arg(rect.y())
                .arg(rect.width())
                .arg(rect.height());
        };
        const QRect ours = inked(*doc.Page(1));
        const QRect theirs = inked(laidOut);
        // Two blank drawings would agree with each other, so there must be ink before the
        // comparisons mean anything.
        QVERIFY(!ours.isEmpty());

        // Printing draws the recorded lines as glyph runs, not the picture: the
        // printed page must ink the same box, printable area offset and all.
        const QString pdf = nextPdf();
        QVERIFY(doc.Print());
        // A recorded page starts at the corner of the printable area, whereas the PDF shows the
        // whole sheet. Starting the cut-out at this offset puts both origins at the same point.
        const QPoint offset = doc.printableOffset();
        const QString png = m_dir.filePath(QStringLiteral("drawn"));
        // Rendering at the printer's own resolution makes one pixel equal one unit of the page
        // document. With -singlefile the output is named drawn.png without a page number, and each
        // data row overwrites it.
        runTool(QStringLiteral("pdftoppm"),
                {"-r", QString::number(doc.dpiX()), "-f", "1", "-l", "1", "-singlefile", "-gray",
                 "-png", "-x", QString::number(offset.x()), "-y", QString::number(offset.y()), "-W",
                 "4000", "-H", "1200", pdf, png});
        const QImage printedImage(png + QStringLiteral(".png"));
        QVERIFY(!printedImage.isNull());
        const QRect printed = inkBox(printedImage);
        // Two pixels are allowed here because a different program renders the PDF; the comparison
        // with Qt below uses the same renderer and allows only one.
        QVERIFY2(near(printed, ours, 2),
                 qPrintable("printed " + describe(printed) + ", previewed " + describe(ours)));
        QVERIFY2(near(ours, theirs, 1),
                 qPrintable("ours " + describe(ours) + ", Qt's " + describe(theirs)));
    }

    void exceptionReport() {
        const QStringList pages = printed(ObjectKind::Exception, "E_NONE");
        QCOMPARE(pages.size(), 2);
        const QStringList first = textLines(pages[0]);
        // Only the label is compared, since the date changes from run to run.
        QVERIFY(first.value(0).startsWith("Date: "));
        QCOMPARE(first.value(1), QString("Database: ") + m_file->connectPath());
        QCOMPARE(first.value(2), QString("User: SYSDBA"));
        QVERIFY(first.contains("Exception : E_NONE"));
        QVERIFY(first.contains("create exception E_NONE 'Nothing to do';"));
        QCOMPARE(first.last(), QString("Page : 1"));
        // An empty description prints "(none)" under the section title.
        const QStringList second = textLines(pages[1]);
        const int title = second.indexOf("Documentation for Exception: E_NONE");
        QVERIFY(title > 0);
        QCOMPARE(second.value(title + 1), QString("(none)"));
        QCOMPARE(second.last(), QString("Page : 2"));
    }

    // A whole table report has six sections, each starting a page of its own in the order of the
    // titles below. The size check comes first because a failed QCOMPARE leaves the test before a
    // missing page is indexed.
    void tableReportSections() {
        const QStringList pages = printed(ObjectKind::Table, "EMPLOYEE");
        QCOMPARE(pages.size(), 6);
        const QStringList titles = {"Table Structure: EMPLOYEE",
                                    "Constraints on Table: EMPLOYEE",
                                    "Indices on Table: EMPLOYEE",
                                    "Dependencies on Table: EMPLOYEE",
                                    "Triggers attached to Table: EMPLOYEE",
                                    "Documentation for Table: EMPLOYEE"};
        for (int i = 0; i < 6; ++i)
            QVERIFY2(textLines(pages[i]).contains(titles[i]), qPrintable(pages[i]));
        const QString structure = pages[0];
        // The column was declared without a null rule of its own; False comes from the not null of
        // its domain, D_NAME.
        QVERIFY(
            structure.contains(QRegularExpression("NAME\\s+VARCHAR\\(30\\)\\s+D_NAME\\s+False")));
        // A column declared with a plain type gets a domain named by the server, starting with
        // RDB$. The rest of that name is not predictable, so the pattern accepts any.
        QVERIFY(structure.contains(
            QRegularExpression("SALARY\\s+NUMERIC\\(9,2\\)\\s+RDB\\$\\w+\\s+True")));
        // Not null by the column's own constraint, over a type of its own.
        QVERIFY(structure.contains(QRegularExpression("ID\\s+INTEGER\\s+RDB\\$\\w+\\s+False")));
        QVERIFY(structure.contains("Family name first"));
        QVERIFY(structure.contains("(none)"));
        const QString constraints = pages[1];
        QVERIFY(constraints.contains(
            QRegularExpression("FK_EMP_DEPT\\s+FOREIGN KEY\\s+DEPT_ID\\s+DEPT\\s+ID")));
        QVERIFY(constraints.contains(QRegularExpression("PK_EMPLOYEE\\s+PRIMARY KEY\\s+ID")));
        QVERIFY(constraints.contains("check (salary >= 0)"));
        // The first flag tells a plain index from a unique one: No here, but Yes for the primary
        // key PK_SHIFT in the next test.
        QVERIFY(pages[2].contains(QRegularExpression("IX_EMP_NAME\\s+NAME\\s+No\\s+Yes")));
        QVERIFY(pages[3].contains(QRegularExpression("V_EMP\\s+ID")));
        QVERIFY(pages[4].contains(QRegularExpression("EMPLOYEE_BI\\s+before insert\\s+0")));
        QVERIFY(pages[5].contains("People on the payroll"));
    }

    // Keys of several fields list them in key order (not by name), the referenced
    // ones too.
    void compositeKeysListTheirFieldsInOrder() {
        // The field names are chosen so that the two orders differ: sorted by name DAY_NO would
        // come first, but both keys begin with DEPT_ID.
        const QStringList constraints =
            printed(ObjectKind::Table, "DUTY", ReportSection::Constraints);
        QCOMPARE(constraints.size(), 1);
        // The pattern ends at the comma after the first referenced field. That is enough to prove
        // the order, and it does not need the second field to be on the same line of text.
        QVERIFY2(constraints[0].contains(QRegularExpression(
                     "FK_DUTY_SHIFT\\s+FOREIGN KEY\\s+DEPT_ID, DAY_NO\\s+SHIFT\\s+DEPT_ID,")),
                 qPrintable(constraints[0]));
        // The key that the foreign key refers to belongs to SHIFT, so it must not be listed among
        // the constraints of DUTY.
        QVERIFY(!constraints[0].contains("PK_SHIFT"));
        const QStringList indices = printed(ObjectKind::Table, "SHIFT", ReportSection::Indices);
        QCOMPARE(indices.size(), 1);
        QVERIFY2(
            indices[0].contains(QRegularExpression("PK_SHIFT\\s+DEPT_ID, DAY_NO\\s+Yes\\s+Yes")),
            qPrintable(indices[0]));
    }

    void tableWithoutConstraintsPrintsHeadingOnly() {
        const QStringList pages = printed(ObjectKind::Table, "BARE", ReportSection::Constraints);
        QCOMPARE(pages.size(), 1);
        const QStringList page = textLines(pages[0]);
        const int title = page.indexOf("Constraints on Table: BARE");
        QVERIFY(title > 0);
        QCOMPARE(page.value(title + 1), QString("Constraint Name Type On Field FK Table FK Field"));
        // The footer directly after the column headings proves that nothing was printed between
        // them.
        QCOMPARE(page.value(title + 2), QString("Page : 1")); // no rows
    }

    // The header is put together from the stored definition: the parameter appears as A, the way
    // the database keeps it, although the script wrote it in lower case. A procedure without
    // output parameters gets no returns clause.
    void procedureHeaderLine() {
        const QStringList pages = printed(ObjectKind::Procedure, "PROC_ONE");
        QCOMPARE(pages.size(), 2);
        const QStringList page = textLines(pages[0]);
        const int title = page.indexOf("Stored Procedure Code: PROC_ONE");
        QVERIFY(title > 0);
        QCOMPARE(page.value(title + 1), QString("create procedure proc_one (A integer)"));
        QCOMPARE(page.value(title + 2), QString("as"));
        QVERIFY(!pages[0].contains("returns ("));
        QVERIFY(textLines(pages[1]).contains("Stored Procedure Documentation: PROC_ONE"));
    }

    void otherKinds_data() {
        // The enum travels through the data table as an int, a type Qt Test already knows, and is
        // cast back in the test.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pageCount");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("domain") << int(ObjectKind::Domain) << "D_NAME" << 1
                                << QStringList{"Domain: D_NAME", "varchar(30)", "Nullable : False",
                                               "check (value <> '')"};
        QTest::newRow("view") << int(ObjectKind::View) << "V_EMP" << 4
                              << QStringList{"View Structure: V_EMP", "View Source",
                                             "select id, name from employee",
                                             "Triggers attached to View: V_EMP"};
        QTest::newRow("trigger") << int(ObjectKind::Trigger) << "EMPLOYEE_BI" << 2
                                 << QStringList{"Trigger Code: EMPLOYEE_BI",
                                                "create trigger employee_bi for EMPLOYEE active "
                                                "before insert position 0",
                                                "Documentation for Trigger: EMPLOYEE_BI"};
        // The schema sets the generator to 41. Seeing that same number shows that the report reads
        // the value without advancing it.
        QTest::newRow("generator") << int(ObjectKind::Generator) << "G_IDS" << 1
                                   << QStringList{"Generator : G_IDS", "Current Value: 41"};
        QTest::newRow("udf") << int(ObjectKind::Function) << "F_ABS" << 2
                             << QStringList{"Definition for UDF: F_ABS",
                                            "Entry Point : IB_UDF_abs",
                                            "Library Name : ib_udf",
                                            "Return Argument : double precision by value",
                                            "Input Paramters",
                                            "double precision by value"};
    }

    void otherKinds() {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(int, pageCount);
        QFETCH(QStringList, expected);
        const QStringList pages = printed(ObjectKind(kind), name);
        QCOMPARE(pages.size(), pageCount);
        // The pages are joined because an expected text may be on any of them; the page count is
        // checked separately above.
        const QString all = textLines(pages.join('\n')).join('\n');
        for (const QString& text : expected)
            QVERIFY2(all.contains(text), qPrintable(text + " not in:\n" + all));
    }

    // A routine's documentation is the standalone routine's, not that of a
    // packaged routine of the same name.
    void routineDocumentationIsTheStandaloneOnes_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("standalone");
        QTest::addColumn<QString>("packaged");
        QTest::newRow("procedure") << int(ObjectKind::Procedure) << "TWIN_PROC"
                                   << "Stored Procedure Documentation: TWIN_PROC"
                                   << "The standalone procedure"
                                   << "The packaged procedure";
        QTest::newRow("function") << int(ObjectKind::Function) << "TWIN_FN"
                                  << "Documentation for UDF: TWIN_FN"
                                  << "The standalone function"
                                  << "The packaged function";
    }

    // The schema creates the packaged twins first, so a lookup by name alone would tend to find
    // the wrong one. Checking that the packaged comment is absent catches a report that prints
    // both.
    void routineDocumentationIsTheStandaloneOnes() {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QString, standalone);
        QFETCH(QString, packaged);
        const QStringList pages = printed(ObjectKind(kind), name, ReportSection::Documentation);
        QCOMPARE(pages.size(), 1);
        const QStringList page = textLines(pages[0]);
        const int at = page.indexOf(title);
        QVERIFY2(at > 0, qPrintable(pages[0]));
        QCOMPARE(page.value(at + 1), standalone);
        QVERIFY2(!pages[0].contains(packaged), qPrintable(pages[0]));
    }

    // A routine's definition is the standalone routine's too: its parameters, not
    // those of a packaged routine of the same name.
    void routineDefinitionIsTheStandaloneOnes_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("standalone");
        QTest::addColumn<QString>("packaged");
        // The unwanted texts are statements from the package bodies, so they could only get into
        // the report by way of the packaged routine.
        QTest::newRow("procedure")
            << int(ObjectKind::Procedure) << int(ReportSection::Code) << "TWIN_PROC"
            << "create procedure twin_proc (A integer)"
            << "r = 1";
        QTest::newRow("external function")
            << int(ObjectKind::Function) << int(ReportSection::Definition) << "F_ABS"
            << "Return Argument : double precision by value"
            << "return x";
    }

    void routineDefinitionIsTheStandaloneOnes() {
        QFETCH(int, kind);
        QFETCH(int, section);
        QFETCH(QString, name);
        QFETCH(QString, standalone);
        QFETCH(QString, packaged);
        const QStringList pages = printed(ObjectKind(kind), name, ReportSection(section));
        QCOMPARE(pages.size(), 1);
        const QString all = textLines(pages[0]).join('\n');
        QVERIFY2(all.contains(standalone), qPrintable(all));
        QVERIFY2(!all.contains(packaged), qPrintable(all));
    }

    // Sixty columns need at least three pages, so the header and footer are checked on a first, a
    // middle and a last page.
    void multiPageTableHasHeadersAndFooters() {
        QStringList columns;
        for (int i = 1; i <= 60; ++i)
            columns << QStringLiteral("c%1 varchar(20)").arg(i);
        m_file->exec("create table wide (" + columns.join(", ") + ")");
        const QStringList pages = printed(ObjectKind::Table, "WIDE", ReportSection::Structure);
        QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
        for (int i = 0; i < pages.size(); ++i) {
            const QStringList page = textLines(pages[i]);
            QVERIFY(page.value(0).startsWith("Date: "));
            QVERIFY(page.value(1).startsWith("Database: "));
            QCOMPARE(page.last(), QString("Page : %1").arg(i + 1));
        }
        const QString all = pages.join('\n');
        // The word boundary in front and the blank required after the number keep C1 from being
        // satisfied by C10 or C19, so every column has to be there itself.
        for (int i = 1; i <= 60; ++i)
            QVERIFY(all.contains(QRegularExpression(QStringLiteral("\\bC%1\\s+VARCHAR").arg(i))));
    }

    void resultSetWiderThanPage() {
        QStringList columns, values;
        // Twelve columns of thirty characters are too many for the width of the page, so some have
        // to be left out, and 120 rows run on to a second page.
        for (int i = 1; i <= 12; ++i) {
            columns << QStringLiteral("col%1 varchar(30)").arg(i);
            values << QStringLiteral("'v%1'").arg(i);
        }
        m_file->exec("create table broad (" + columns.join(", ") + ")");
        for (int row = 0; row < 120; ++row)
            m_file->exec("insert into broad values (" + values.join(", ") + ")");
        int fetched = 0;
        const QStringList pages = printedResultSet("select * from broad", &fetched);
        QCOMPARE(fetched, 120); // printing fetched them all
        QVERIFY(pages.size() >= 2);
        const QString first = pages[0];
        QVERIFY(first.contains(QRegularExpression("COL1\\s+COL2\\s+COL3")));
        QVERIFY(!first.contains("COL12"));
        // Joined with blanks because the note about omitted columns may be broken over several
        // lines.
        const QString last = textLines(pages.last()).join(' ');
        QVERIFY2(last.contains("Columns left out (wider than the page): COL"), qPrintable(last));
        QVERIFY(last.contains("COL12"));
        int rows = 0;
        // The pattern matches once in each row, as v1 followed by a blank cannot be the start of
        // v10 to v12. A total of 120 means that no row was lost or repeated at a page break.
        for (const QString& page : pages)
            rows += page.count(QRegularExpression("\\bv1\\s+v2\\b"));
        QCOMPARE(rows, 120);
    }

    // Each value as wide as its type allows prints whole on its own row line.
    void resultValuesStayOnTheirRow() {
        // The values fill their types: 18 digits in the numeric, 19 digits and a sign in the
        // bigint, the longer of the two boolean words, and twelve copies of a very wide letter. A
        // column measured too narrow would wrap its text or run into its neighbour.
        m_file->exec("create table wide_values (ts timestamp, d date, t time, n numeric(18,4), "
                     "big bigint, flag boolean, w varchar(12))");
        for (int row = 0; row < 3; ++row)
            m_file->exec("insert into wide_values values ('2026-12-17 22:39:24.4890', "
                         "'2026-12-17', '22:39:24.4890', -12345678901234.5678, "
                         "-9223372036854775807, false, 'WWWWWWWWWWWW')");
        const QStringList pages = printedResultSet("select * from wide_values");
        QCOMPARE(pages.size(), 1);
        // Neighbouring cells read back apart: their text does not touch.
        const QRegularExpression rowLine(
            "^2026-12-17 22:39:24.4890\\s+2026-12-17\\s+22:39:24.4890\\s+-12345678901234.5678\\s+"
            "-9223372036854775807\\s+FALSE\\s+WWWWWWWWWWWW$");
        // The pattern is anchored at both ends, so a row counts only when all seven values stand
        // on one line with nothing else.
        QVERIFY2(textLines(pages[0]).filter(rowLine).size() == 3, qPrintable(pages[0]));
        QVERIFY(!pages[0].contains("Columns left out"));
    }

    // With 460 units available, A takes 0 to 100. B would end at 600 and is left out, but the
    // search goes on: C takes 100 to 300 and D takes 300 to 450. A skipped column uses up no
    // space.
    void columnLayoutSkipsWhatDoesNotFit() {
        const auto layout = layoutResultColumns({100, 500, 200, 150}, {"A", "B", "C", "D"}, 460);
        QCOMPARE(int(layout.placed.size()), 3);
        QCOMPARE(layout.placed[1].column, 2);
        QCOMPARE(layout.placed[1].x, 100);
        QCOMPARE(layout.placed[2].x, 300);
        QCOMPARE(layout.leftOut, QStringList{"B"});
    }

    void generatedTexts() {
        // A step of 0 makes gen_id return the current value without changing it. The second name
        // contains a blank and lower-case letters, so it has to be quoted.
        QCOMPARE(generatorValueQuery("G_IDS"),
                 QString("select gen_id(G_IDS, 0) from rdb$database"));
        QCOMPARE(generatorValueQuery("my gen"),
                 QString("select gen_id(\"my gen\", 0) from rdb$database"));
        QCOMPARE(reportTitle(ObjectKind::Procedure, "P", ReportSection::Whole),
                 QString("Stored Procedure P"));
        QCOMPARE(reportTitle(ObjectKind::Table, "T", ReportSection::Constraints),
                 QString("Constraints T"));
        QVERIFY(!hasReportSection(ObjectKind::View, ReportSection::Indices));
    }

    // Cancel is pressed on the fourth of fifty rounds, from inside the drawing code itself. That
    // code never asks whether it was cancelled; a null document must come back all the same.
    void cancelLeavesNoDocument() {
        bool clicked = false;
        auto doc = buildReport(
            [&](ReportCanvas& canvas) {
                canvas.startDocument("Long");
                for (int i = 0; i < 50; ++i) {
                    if (i == 3)
                        clicked = cancelReportWindow();
                    canvas.newPage();
                }
                canvas.finish();
            },
            nullptr);
        QVERIFY(clicked);
        QVERIFY(!doc);
        // The report window may still exist until it is deleted, so it is enough that none is
        // visible.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<TPrintObject*>(w) || !w->isVisible());
    }

    // Printing sends pages to the printer while the report is drawn; Cancel then
    // abandons the job, and the PDF file it had begun is gone.
    void cancelWhilePrintingLeavesNoFile() {
        const QString pdf = nextPdf();
        bool clicked = false;
        // The false asks for printing, not a preview, so the result tells whether the report was
        // completed and there is no document to look at.
        const bool made = runReport(
            [&](ReportCanvas& canvas) {
                canvas.startDocument("Long");
                for (int i = 0; i < 40; ++i) {
                    canvas.textBlock(QStringLiteral("page %1").arg(i));
                    if (i == 20) {
                        // QTRY_VERIFY keeps handling events while it waits for the file. If the
                        // file never appears it leaves only this lambda, so clicked stays false
                        // and the check after the run fails.
                        QTRY_VERIFY(QFile::exists(pdf)); // the job is under way
                        clicked = cancelReportWindow();
                    }
                    canvas.newPage();
                }
                canvas.finish();
            },
            false, nullptr);
        QVERIFY(clicked);
        QVERIFY(!made);
        // This means something only because the file was seen to exist before Cancel was pressed.
        QVERIFY(!QFile::exists(pdf));
    }

    // Without a printer the file to write is asked for before the report is
    // drawn, given the PDF extension when typed without one, and forgotten after.
    void printAsksForThePdfFile() {
        selectedPrinter().setOutputFormat(QPrinter::PdfFormat);
        selectedPrinter().setOutputFileName({});
        const QString typed = m_dir.filePath("asked");
        ModalDriver driver;
        // The answer is queued beforehand because the file dialog is modal: runReport does not
        // return until it has been closed.
        driver.then(ModalDriver::chooseFile(typed));
        QVERIFY(runReport([](ReportCanvas& canvas) { drawTextReport(canvas, "T", "asked for"); },
                          false, nullptr));
        QVERIFY(driver.allAnswered());
        QCOMPARE(driver.titles, QStringList{"Print to PDF File"});
        // value(0) yields an empty string when there are no pages, so a missing file shows up as a
        // failed check and not as an index out of range.
        const QString page = pdfPageTexts(typed + ".pdf").value(0);
        QVERIFY2(textLines(page).contains("asked for"), qPrintable(page));
        QVERIFY(selectedPrinter().outputFileName().isEmpty());
    }

    // A job that cannot be written is reported, not passed over in silence.
    void failedPrintIsReported() {
        selectedPrinter().setOutputFormat(QPrinter::PdfFormat);
        // The folders in this path do not exist, so the print job cannot open its file.
        selectedPrinter().setOutputFileName(m_dir.filePath("no/such/dir/out.pdf"));
        ModalDriver driver;
        driver.answer(QMessageBox::Ok);
        // The result is still true because the report itself was drawn; the failed output is told
        // to the user in a message. Only a report that was not completed, as after Cancel, returns
        // false.
        QVERIFY(runReport([](ReportCanvas& canvas) { drawTextReport(canvas, "T", "some text"); },
                          false, nullptr));
        QVERIFY(driver.allAnswered());
        QCOMPARE(driver.messages, QStringList{"The report could not be printed."});
    }

    void previewNavigationAndZoom() {
        auto doc = std::make_unique<TTarnwellPrinter>(&selectedPrinter());
        doc->Title = "Three";
        doc->StartDocument();
        doc->NewPage();
        doc->NewPage();
        // The preview takes over the document and is never deleted here: closing the window frees
        // it, once deferred deletions are handled.
        auto* preview = new TfrmPrintPreview(nullptr, std::move(doc));
        preview->resize(900, 700);
        preview->show();
        QVERIFY(QTest::qWaitForWindowExposed(preview));
        QCOMPARE(preview->windowTitle(), QString("Preview - [Three]"));
        QCOMPARE(preview->statusText(), QString("Page 1 of 3"));
        // On the first page Previous does nothing, just as Next does nothing on the last page
        // below; the number never leaves 1 to 3.
        preview->button("Previous")->click();
        QCOMPARE(preview->currentPage(), 1);
        preview->button("Next")->click();
        QCOMPARE(preview->statusText(), QString("Page 2 of 3"));
        preview->button("Last Page")->click();
        QCOMPARE(preview->currentPage(), 3);
        preview->button("Next")->click();
        QCOMPARE(preview->statusText(), QString("Page 3 of 3"));
        preview->button("First Page")->click();
        QCOMPARE(preview->currentPage(), 1);

        const QSize paper = preview->document().physicalSize();
        const auto* scroll = qobject_cast<QScrollArea*>(preview->centralWidget());
        // This is the room there is when no scroll bars are shown, which is what a whole page has
        // to fit into.
        const QSize visible = scroll->maximumViewportSize();
        preview->button("Full Page")->click();
        QRect area = preview->pageArea();
        QCOMPARE(area.top(), 15);
        QVERIFY(area.bottom() < visible.height());
        // The width must follow from the height by the proportions of the paper. One pixel is
        // allowed for rounding, here and in the centring check below.
        QVERIFY(qAbs(area.width() - area.height() * paper.width() / paper.height()) <= 1);
        QVERIFY(qAbs(area.left() - (visible.width() - area.width()) / 2) <= 1);
        preview->button("Page Width")->click();
        area = preview->pageArea();
        QCOMPARE(area.topLeft(), QPoint(15, 15));
        // The real viewport is used this time, because a page fitted to the width can be taller
        // than the window and the vertical scroll bar then takes some of the width.
        QVERIFY(area.right() < scroll->viewport()->width());
        const int width = area.width();
        QTest::mouseClick(preview->pageWidget(), Qt::LeftButton, {}, area.center());
        // A click enlarges the page by half, with the fraction dropped: a width of 851 becomes
        // 1276. The page grows from its top left corner, so the margin of 15 stays.
        QCOMPARE(preview->pageArea().width(), int(width * 1.5));
        QCOMPARE(preview->pageArea().topLeft(), QPoint(15, 15));

        const QStringList popup = [&] {
            QStringList texts;
            for (QAction* a : preview->pagePopup()->actions())
                if (!a->isSeparator())
                    texts << a->text();
            return texts;
        }();
        // The extra parentheses keep the macro from reading the commas in the list as separate
        // arguments.
        QCOMPARE(popup, (QStringList{"First", "Previous", "Next", "Last", "Print...",
                                     "Zoom Page Width", "Zoom Full Page"}));
        // A smaller size is requested on purpose; the window must hold to its minimum of 512 by
        // 433.
        preview->resize(300, 200);
        QVERIFY(preview->width() >= 512 && preview->height() >= 433);
        preview->close();
    }

    void printFromPreviewWritesEveryPage() {
        auto doc = objectReport(ObjectKind::Table, "EMPLOYEE");
        QVERIFY(doc);
        auto* preview = new TfrmPrintPreview(nullptr, std::move(doc));
        // The output is set after the preview is made and before the button is pressed, since it
        // is the print itself that uses the printer's file name.
        const QString pdf = nextPdf();
        preview->button("Print")->click();
        // Printing all six pages must leave the preview on the page it was showing.
        QCOMPARE(preview->statusText(), QString("Page 1 of 6"));
        QCOMPARE(pdfPages(pdf), 6);
        preview->close();
    }

    void sqlEditorPrintsResultsAndStatement() {
        // Windows closed by earlier tests are freed by deferred deletion. Handling those events
        // now keeps old previews out of the count of open windows below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_file->exec(
            {"insert into dept values (1, 'Sales')", "insert into dept values (2, 'Ops')"});
        auto* form = new TfrmSQLForm();
        form->show();
        form->edSQLStatement->setText("select id, title from dept order by id");
        executeAndWait(form);
        QCOMPARE(form->pgSQLStatement->currentIndex(), 1); // the results page
        // What the form prints depends on the page in front: with the results showing it is the
        // result set, and after the switch to page 0 further down it is the statement text.
        form->action("Print Pre&view")->trigger();
        const auto previews = TarnwellWindow::openWindows(WindowKind::PrintPreview);
        QCOMPARE(previews.size(), 1);
        auto* preview = static_cast<TfrmPrintPreview*>(previews.first());
        QCOMPARE(preview->windowTitle(), QString("Preview - [SQL Result Set]"));
        QCOMPARE(preview->document().PageCount(), 1);
        preview->close();

        form->pgSQLStatement->setCurrentIndex(0);
        const QString pdf = nextPdf();
        form->action("&Print")->trigger();
        const QString text = textLines(pdfPageTexts(pdf).value(0)).join('\n');
        QVERIFY2(text.contains("select id, title from dept order by id"), qPrintable(text));
        form->close();
    }

    void printSetupWorksOnTheSessionPrinter() {
        QPrinter* seen = nullptr;
        ModalDriver driver;
        driver.then([&](QWidget* w) {
            if (auto* dialog = qobject_cast<QPageSetupDialog*>(w))
                seen = dialog->printer();
            // The dialog has to be closed here, because the command handler is waiting for it and
            // would otherwise never return.
            static_cast<QDialog*>(w)->reject();
        });
        QVERIFY(runCommandHandler(Command::PrintSetup, nullptr));
        QVERIFY(driver.allAnswered());
        // The addresses are compared, so a dialog working on a copy of the printer would fail even
        // with equal settings.
        QCOMPARE(seen, &selectedPrinter());
    }

    void closingPreviewAbortsPrinting() {
        auto doc = objectReport(ObjectKind::Table, "EMPLOYEE");
        QVERIFY(doc);
        // QPointer becomes null when the window is deleted, which lets the end of the test tell a
        // closed preview from a freed one.
        QPointer<TfrmPrintPreview> preview = new TfrmPrintPreview(nullptr, std::move(doc));
        preview->show();
        nextPdf();
        bool printing = false;
        // Runs between the first and the second page.
        QTimer::singleShot(0, preview, [&] {
            printing = preview->document().printing();
            preview->close();
        });
        // The zero timer can fire only when printing lets events through, so the window is closed
        // in the middle of the job, and the abandoned job returns false. The printing flag
        // confirms that the job was really running at that moment.
        QVERIFY(!printDocument(preview->document(), preview));
        QVERIFY(printing);
        QVERIFY(preview); // freed once back in the event loop, not in the middle of the job
        // Deferred deletions are not carried out while the test simply runs on, so they are sent
        // explicitly before checking that the window is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!preview);
    }

    void featuresAreRegistered() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // closed previews
        const QString pdf = nextPdf();
        QVERIFY(printObject(ObjectKind::Generator, "G_IDS", false, {}));
        QCOMPARE(pdfPages(pdf), 1);
        // The last argument asks for a preview, whereas the false in the call above sent the
        // report straight to the PDF file.
        QVERIFY(printObjectReport(ObjectKind::Table, "EMPLOYEE", ReportSection::Indices, true));
        const auto previews = TarnwellWindow::openWindows(WindowKind::PrintPreview);
        QCOMPARE(previews.size(), 1);
        QCOMPARE(previews.first()->windowTitle(), QString("Preview - [Indices for EMPLOYEE]"));
        previews.first()->close();
    }
};

TARNWELL_TEST_MAIN(TestPrinting)
#include "tst_printing.moc"
