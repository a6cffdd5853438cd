#pragma once

#include "catalog/MetadataSearch.h"
#include "shell/TarnwellWindow.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarnwell {

class Job;

// The results of a metadata search, one row per match. The search runs on a
// worker thread with a connection of its own; rows arrive in batches. Closing
// the window stops the search and waits for the worker.
class TfrmSearchMetaData : public TarnwellWindow {
    Q_OBJECT
public:
    explicit TfrmSearchMetaData(const SearchLogin& login, QWidget* parent = nullptr);
    ~TfrmSearchMetaData() override;

    int helpContext() const override { return 60; }

    // Starts a search (the list is cleared first); returns at once.
    void SearchMetadata(const QString& text, const SearchSources& sources);
    bool isSearching() const { return m_running; }
    // Stop: the running search ends at its next check.
    void btnStopClick();
    // Stops a running search and waits for its worker.
    void stopAndWait();

    // Double-click: opens the row's object in its editor at the match.
    void lvFindDblClick(QTreeWidgetItem* item);

    QLabel* lblSearch;
    QPushButton* btnStop;
    QProgressBar* aniSearch;
    QTreeWidget* lvFind;

Q_SIGNALS:
    // After a search has ended and the label says so.
    void searchFinished();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void appendHits(const QList<SearchHit>& hits);
    void finishSearch();
    void placeBottomRight();

    SearchLogin m_login;
    Job* m_job = nullptr; // the running search, a child of this window
    bool m_running = false;
};

// The strip's Tools > Search Metadata... (login: that of the main connection).
void SearchMetadata1Click(QWidget* sender);

} // namespace tarnwell
