#pragma once

#include "db/IBMonitor.h"
#include "shell/TarnwellWindow.h"

#include <QPointer>

class QAction;
class QLabel;
class QMenu;
class QStatusBar;

namespace tarnwell {

class TSyntaxMemoWithStuff;
class TraceLogQueue;

// The SQL trace window: a read-only, growing, time-stamped log of what the
// connection's statement monitor reports, from every window. At most one
// exists; the strip's Tools > SQL Trace toggle creates and closes it.
class TfrmSQLTrace : public TarnwellWindow {
    Q_OBJECT
public:
    // monitor: the statement monitor to log; null takes the monitor of
    // workspace().database (then, or when tracing is switched on later).
    explicit TfrmSQLTrace(IBMonitor* monitor = nullptr, QWidget* parent = nullptr);
    ~TfrmSQLTrace() override;

    int helpContext() const override { return 12; }
    // Switches the monitor's Enabled on or off.
    void setMonitorActive(bool on) override;
    IBMonitor* monitor() const { return trcSQL; }

    // Monitor output: one log line per item, separators (ten hyphens) dropped.
    // Lines reach the log once control is back in the event loop;
    // flushPendingItems() writes them at once.
    void monitorOutputItem(const QString& itemText);
    void flushPendingItems();

    // File > Save To File...: the save dialog, then saveLogTo().
    void SaveToFile1Click();
    // Writes the log as it stands; false (with the reason) when it cannot.
    bool saveLogTo(const QString& fileName, QString* error = nullptr) const;

    TSyntaxMemoWithStuff* edTrace = nullptr;
    QStatusBar* stsScript = nullptr;
    QLabel* stsPanels[3] = {};

    QMenu* mnuFile = nullptr;
    QMenu* mnuEdit = nullptr;
    QMenu* mnuView = nullptr;
    QMenu* mnuPopup = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void buildControls();
    void buildMenus();
    void attachMonitor();
    void appendLines(const QString& text);
    void updateStatusBar();

    QPointer<IBMonitor> trcSQL;
    TraceLogQueue* m_queue = nullptr;
};

} // namespace tarnwell
