#pragma once

#include "shell/TarnwellWindow.h"

#include <QRect>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class QToolButton;

namespace tarnwell {

class TTarnwellPrinter;
class PreviewPage;

// Shows a finished page document page by page, zooms it and prints it. It owns
// the document from its creation and frees it when it closes.
class TfrmPrintPreview : public TarnwellWindow {
    Q_OBJECT
public:
    TfrmPrintPreview(QWidget* owner, std::unique_ptr<TTarnwellPrinter> document);
    ~TfrmPrintPreview() override;

    int helpContext() const override { return 31; }

    TTarnwellPrinter& document() const { return *m_doc; }
    int currentPage() const { return m_page; }
    QString statusText() const;
    // The page area within the scrolled canvas, in pixels.
    QRect pageArea() const;
    QWidget* pageWidget() const;
    QMenu* pagePopup() const { return m_popup; }
    QToolButton* button(const QString& caption) const;

    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void zoomFullPage();
    void zoomPageWidth();
    void zoomIn(); // a left click on the page
    void print();

    // Creation's placement: below the strip, then maximised.
    void placeBelowStrip();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildToolbar();
    void buildMenus();
    void showPage(int page);
    void setPageArea(const QRect& area);
    // Scrolls to the top left and returns the paper size (empty without pages).
    QSize startZoom();

    std::unique_ptr<TTarnwellPrinter> m_doc;
    int m_page = 1;
    QScrollArea* m_scroll = nullptr;
    PreviewPage* m_view = nullptr;
    QLabel* m_status = nullptr;
    QMenu* m_popup = nullptr;
    QList<QToolButton*> m_buttons;
};

// Opens a preview of a finished document below the strip.
TfrmPrintPreview* showPrintPreview(QWidget* owner, std::unique_ptr<TTarnwellPrinter> document);

} // namespace tarnwell
