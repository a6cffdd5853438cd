/*
 * Shows a finished document page by page on a scrollable desk, to browse, zoom and print. The
 * window holds the document; the canvas keeps just a page number and the sheet's rectangle, and
 * fetches the page through the window whenever it paints. Page commands end in showPage() and zoom
 * commands in setPageArea(), which store the new value in the canvas and ask for a repaint.
 * Construction sets no zoom: the sheet gets its first rectangle from the resize event that comes
 * with showing the window.
 */
#include "printing/TfrmPrintPreview.h"

#include "printing/PrinterSetup.h"
#include "printing/TTarnwellPrinter.h"
#include "shell/ObjectIcons.h"
#include "shell/TfrmTarnwellMain.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace tarnwell {

// The scrolled canvas: a grey desk with the page sheet at pageArea.
class PreviewPage : public QWidget {
public:
    PreviewPage(TfrmPrintPreview* preview, QWidget* parent) : QWidget(parent), m_preview(preview) {
        setContextMenuPolicy(Qt::CustomContextMenu);
    }
    // In this widget's own pixels, and empty until the first zoom. Change it through
    // setPageArea(), which also resizes the widget to hold the sheet.
    QRect pageArea;
    int page = 1;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Mid));
        if (pageArea.isEmpty())
            return;
        const TTarnwellPrinter& doc = m_preview->document();
        p.fillRect(pageArea.translated(3, 3), Qt::darkGray); // the shadow
        p.fillRect(pageArea, Qt::white);
        p.setPen(Qt::black);
        // A one-pixel outline covers one pixel more than the rectangle's width and height, so both
        // are reduced by one to keep the border on the sheet.
        p.drawRect(pageArea.adjusted(0, 0, -1, -1));
        const QPicture* picture = doc.Page(page);
        // Without a picture the sheet stays blank. The size test also keeps the division below
        // from meeting a zero paper width.
        if (!picture || doc.physicalSize().isEmpty())
            return;
        const double scale = double(pageArea.width()) / doc.physicalSize().width();
        QSizeF printable(doc.pageWidth(), doc.pageHeight());
        if (printable.width() >= printable.height())
            printable.transpose();
        p.save();
        // The clip is in widget pixels, so it must be set before the painter is moved and scaled.
        p.setClipRect(pageArea);
        // Moving before scaling keeps the offset in pixels. With a sheet 500 pixels wide at left
        // 15 and paper 5000 units wide, scale is 0.1, and a printable offset of 100 units puts the
        // origin at 15 + 10 = 25.
        p.translate(pageArea.left() + doc.printableOffset().x() * scale,
                    pageArea.top() + doc.printableOffset().y() * scale);
        p.scale(scale * printable.width() / doc.pageWidth(),
                scale * printable.height() / doc.pageHeight());
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        TTarnwellPrinter::playPage(p, *picture);
        p.restore();
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && pageArea.contains(e->pos()))
            m_preview->zoomIn();
    }

private:
    TfrmPrintPreview* m_preview;
};

TfrmPrintPreview::TfrmPrintPreview(QWidget* owner, std::unique_ptr<TTarnwellPrinter> document)
    : TarnwellWindow(WindowKind::PrintPreview), m_doc(std::move(document)) {
    Q_UNUSED(owner); // a top-level window of its own: it outlives the window that printed
    // Page() returns null until the document is finished, so an open one would preview as blank
    // sheets.
    if (!m_doc->finished())
        m_doc->FinishDocument();
    setWindowTitle(QStringLiteral("Preview - [") + m_doc->Title + QLatin1Char(']'));
    setWindowMenuCaption(QStringLiteral("Print Preview [") + m_doc->Title + QLatin1Char(']'));
    setMinimumSize(512, 433);
    m_scroll = new QScrollArea(this);
    // setPageArea() sizes the canvas itself; a resizable widget would have its size managed by the
    // scroll area instead.
    m_scroll->setWidgetResizable(false);
    m_view = new PreviewPage(this, m_scroll);
    m_scroll->setWidget(m_view);
    setCentralWidget(m_scroll);
    m_status = new QLabel(this);
    statusBar()->addWidget(m_status, 1);
    buildToolbar();
    buildMenus();
    connect(m_view, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_popup->popup(m_view->mapToGlobal(at)); });
    showPage(1);
}

TfrmPrintPreview::~TfrmPrintPreview() = default;

void TfrmPrintPreview::buildToolbar() {
    QToolBar* bar = addToolBar(QStringLiteral("Preview"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The captions are also the keys that button() compares exactly, so renaming one changes what
    // its callers must ask for.
    const struct {
        const char* caption;
        QStyle::StandardPixmap icon;
        void (TfrmPrintPreview::*slot)();
    } items[] = {
        {"Print", QStyle::SP_DialogSaveButton, &TfrmPrintPreview::print},
        {"Full Page", QStyle::SP_TitleBarMaxButton, &TfrmPrintPreview::zoomFullPage},
        {"Page Width", QStyle::SP_ToolBarHorizontalExtensionButton,
         &TfrmPrintPreview::zoomPageWidth},
        {"First Page", QStyle::SP_MediaSkipBackward, &TfrmPrintPreview::firstPage},
        {"Previous", QStyle::SP_MediaSeekBackward, &TfrmPrintPreview::previousPage},
        {"Next", QStyle::SP_MediaSeekForward, &TfrmPrintPreview::nextPage},
        {"Last Page", QStyle::SP_MediaSkipForward, &TfrmPrintPreview::lastPage},
    };
    for (const auto& item : items) {
        auto* button = new QToolButton(bar);
        button->setText(QString::fromLatin1(item.caption));
        button->setIcon(styleIcon(item.icon));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true); // flat
        button->setMinimumWidth(64);
        connect(button, &QToolButton::clicked, this, item.slot);
        bar->addWidget(button);
        m_buttons.append(button);
    }
}

void TfrmPrintPreview::buildMenus() {
    m_popup = new QMenu(this);
    m_popup->addAction(QStringLiteral("First"), this, &TfrmPrintPreview::firstPage);
    m_popup->addAction(QStringLiteral("Previous"), this, &TfrmPrintPreview::previousPage);
    m_popup->addAction(QStringLiteral("Next"), this, &TfrmPrintPreview::nextPage);
    m_popup->addAction(QStringLiteral("Last"), this, &TfrmPrintPreview::lastPage);
    m_popup->addSeparator();
    m_popup->addAction(QStringLiteral("Print..."), this, &TfrmPrintPreview::print);
    m_popup->addSeparator();
    m_popup->addAction(QStringLiteral("Zoom Page Width"), this, &TfrmPrintPreview::zoomPageWidth);
    m_popup->addAction(QStringLiteral("Zoom Full Page"), this, &TfrmPrintPreview::zoomFullPage);
    addWindowCommands(addMergedMenu(1, QStringLiteral("&View")), false);
}

QToolButton* TfrmPrintPreview::button(const QString& caption) const {
    for (QToolButton* b : m_buttons)
        if (b->text() == caption)
            return b;
    return nullptr;
}

QString TfrmPrintPreview::statusText() const {
    return m_status->text();
}

QRect TfrmPrintPreview::pageArea() const {
    return m_view->pageArea;
}

QWidget* TfrmPrintPreview::pageWidget() const {
    return m_view;
}

void TfrmPrintPreview::showPage(int page) {
    // The inner max keeps the upper bound at 1 for a document without pages, as std::clamp is
    // undefined when the bounds cross. The page commands can therefore pass 0 here and still land
    // on page 1.
    m_page = std::clamp(page, 1, std::max(1, m_doc->PageCount()));
    m_view->page = m_page;
    m_view->update();
    m_status->setText(QStringLiteral("Page ") + QString::number(m_page) + QStringLiteral(" of ") +
                      QString::number(m_doc->PageCount()));
}

void TfrmPrintPreview::firstPage() {
    showPage(1);
}

void TfrmPrintPreview::previousPage() {
    showPage(std::max(1, m_page - 1));
}

void TfrmPrintPreview::nextPage() {
    showPage(std::min(m_doc->PageCount(), m_page + 1));
}

void TfrmPrintPreview::lastPage() {
    showPage(m_doc->PageCount());
}

void TfrmPrintPreview::setPageArea(const QRect& area) {
    m_view->pageArea = area;
    const QSize visible = m_scroll->maximumViewportSize();
    // The canvas fills at least the viewport, so the desk leaves no gap, and grows past it to
    // scroll. A 600 x 840 sheet at (15, 15) has right 614 and bottom 854, so it needs 629 x 869.
    m_view->resize(std::max(visible.width(), area.right() + 15),
                   std::max(visible.height(), area.bottom() + 15));
    // Needed even after the resize: a new area may leave the canvas at its old size, which alone
    // would not repaint it.
    m_view->update();
}

// Scrolls back to the top left corner before a fresh zoom and returns the paper size, which
// callers check for being empty before dividing by it.
QSize TfrmPrintPreview::startZoom() {
    m_scroll->horizontalScrollBar()->setValue(0);
    m_scroll->verticalScrollBar()->setValue(0);
    return m_doc->physicalSize();
}

void TfrmPrintPreview::zoomFullPage() {
    const QSize paper = startZoom();
    if (paper.isEmpty())
        return;
    // The whole sheet fits: the visible area without scroll bars, 15 pixels of desk
    // above and below the sheet.
    const QSize visible = m_scroll->maximumViewportSize();
    // With a 1000 x 730 viewport and 5000 x 7000 paper, the sheet is 700 high and 500 wide, with
    // its left edge at 250. The minimum of 1 covers a viewport of 30 pixels or less.
    const int height = std::max(1, visible.height() - 30);
    const int width = int(double(height) * paper.width() / paper.height());
    setPageArea(QRect((visible.width() - width) / 2, 15, width, height));
}

void TfrmPrintPreview::zoomPageWidth() {
    const QSize paper = startZoom();
    if (paper.isEmpty())
        return;
    // The sheet runs below the visible area, so leave room for the vertical bar.
    const int visible =
        m_scroll->maximumViewportSize().width() - m_scroll->verticalScrollBar()->sizeHint().width();
    const int width = std::max(1, visible - 30);
    const int height = int(double(width) * paper.height() / paper.width());
    setPageArea(QRect(15, 15, width, height));
}

void TfrmPrintPreview::zoomIn() {
    const QSize paper = m_doc->physicalSize();
    if (paper.isEmpty())
        return;
    // Each step widens the sheet by half, 400 to 600 pixels. The height comes from the paper, not
    // the previous height, so rounding does not build up and distort the proportions.
    const int width = int(m_view->pageArea.width() * 1.5);
    const int height = int(double(width) * paper.height() / paper.width());
    setPageArea(QRect(15, 15, width, height));
}

void TfrmPrintPreview::print() {
    m_status->setText(QStringLiteral("Printing..."));
    printDocument(*m_doc, this);
    // Puts the page count back in place of the printing message.
    showPage(m_page);
}

void TfrmPrintPreview::resizeEvent(QResizeEvent* e) {
    TarnwellWindow::resizeEvent(e);
    // Any resize returns to page width, dropping a full-page or enlarged view and the scroll
    // position.
    zoomPageWidth();
}

void TfrmPrintPreview::closeEvent(QCloseEvent* e) {
    // A job still spooling stops; the document goes with the window.
    if (m_doc->printing())
        m_doc->abortPrinting();
    TarnwellWindow::closeEvent(e);
}

void TfrmPrintPreview::placeBelowStrip() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect full = screen->geometry();
    const QWidget* strip = mainWindow();
    const int top = strip ? strip->frameGeometry().bottom() + 1 : 0;
    const int stripHeight = strip ? strip->frameGeometry().height() : 0;
    // On a 1920 x 1080 screen the window starts at 484 and is 1436 wide. A strip 100 high at the
    // top edge gives top 100 and height 540 + 100 = 640.
    const int left = full.width() / 4 + 4;
    setGeometry(left, top, full.width() - left, full.height() / 2 + stripHeight);
}

TfrmPrintPreview* showPrintPreview(QWidget* owner, std::unique_ptr<TTarnwellPrinter> document) {
    auto* preview = new TfrmPrintPreview(owner, std::move(document));
    // Placed before maximizing, so this is the geometry the window has to return to when restored.
    preview->placeBelowStrip();
    preview->showMaximized();
    return preview;
}

} // namespace tarnwell
