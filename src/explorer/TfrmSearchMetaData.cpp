#include "explorer/TfrmSearchMetaData.h"
#include "db/Job.h"

#include "core/EditorOpeners.h"
#include "db/IBDatabase.h"
#include "explorer/TfrmFindInMetaData.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <optional>
#include <utility>

namespace tarnwell {

namespace {

constexpr int kLineRole = Qt::UserRole;
constexpr int kColumnRole = Qt::UserRole + 1;

struct OpenTarget {
    ObjectKind kind;
    const char* editor;
};

// The editor a row's type opens; types without one open nothing.
std::optional<OpenTarget> openTarget(const QString& type) {
    if (type == QLatin1String("[PROC]"))
        return OpenTarget{ObjectKind::Procedure, "stored procedure"};
    if (type == QLatin1String("[TRIG]"))
        return OpenTarget{ObjectKind::Trigger, "trigger"};
    if (type == QLatin1String("[VIEW]"))
        return OpenTarget{ObjectKind::View, "view"};
    return std::nullopt;
}

} // namespace

// ---- results window -------------------------------------------------------------

TfrmSearchMetaData::TfrmSearchMetaData(const SearchLogin& login, QWidget* parent)
    : TarnwellWindow(WindowKind::SearchResults, parent), m_login(login) {
    setWindowTitle(QStringLiteral("Search MetaData"));
    setObjectName(QStringLiteral("frmSearchMetaData"));
    setWindowMenuCaption(QStringLiteral("Search in Metadata Results"));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* top = new QHBoxLayout;
    lblSearch = new QLabel(central);
    lblSearch->setObjectName(QStringLiteral("lblSearch"));
    aniSearch = new QProgressBar(central);
    aniSearch->setObjectName(QStringLiteral("aniSearch"));
    aniSearch->setRange(0, 1);
    aniSearch->setTextVisible(false);
    aniSearch->setFixedWidth(80);
    aniSearch->hide(); // shown while a search runs
    btnStop = new QPushButton(QStringLiteral("Stop"), central);
    btnStop->setObjectName(QStringLiteral("btnStop"));
    btnStop->setEnabled(false);
    connect(btnStop, &QPushButton::clicked, this, &TfrmSearchMetaData::btnStopClick);
    top->addWidget(lblSearch, 1);
    top->addWidget(aniSearch);
    top->addWidget(btnStop);

    lvFind = new QTreeWidget(central);
    lvFind->setObjectName(QStringLiteral("lvFind"));
    lvFind->setRootIsDecorated(false);
    lvFind->setUniformRowHeights(true);
    lvFind->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvFind->setHeaderLabels(
        {QStringLiteral("Object"), QStringLiteral("Type"), QStringLiteral("Text")});
    lvFind->setColumnWidth(0, 200);
    lvFind->setColumnWidth(1, 55);
    lvFind->setColumnWidth(2, 400);
    connect(lvFind, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { lvFindDblClick(item); });

    layout->addLayout(top);
    layout->addWidget(lvFind, 1);
    setCentralWidget(central);
    resize(680, 300);
    placeBottomRight();
}

TfrmSearchMetaData::~TfrmSearchMetaData() {
    stopAndWait();
}

void TfrmSearchMetaData::placeBottomRight() {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect work = screen->availableGeometry();
    const QSize frame = frameGeometry().size();
    move(work.right() + 1 - 10 - frame.width(), work.bottom() + 1 - 10 - frame.height());
}

void TfrmSearchMetaData::SearchMetadata(const QString& text, const SearchSources& sources) {
    if (m_running)
        return;
    lvFind->clear();
    btnStop->setEnabled(true);
    m_running = true;
    aniSearch->setRange(0, 0);
    aniSearch->show();
    lblSearch->setText(QStringLiteral("Searching..."));

    const SearchLogin login = m_login;
    // The search has a connection of its own; the job is this window's child,
    // so hits delivered after the window went are dropped with it.
    m_job = Job::start(
        [this, login, text, sources](JobControl& control) {
            runMetadataSearch(login, text, sources, control.cancelFlag(),
                              [this, &control](QList<SearchHit> batch) {
                                  control.deliver(
                                      [this, batch = std::move(batch)] { appendHits(batch); });
                              });
        },
        this);
    connect(m_job, &Job::finished, this, &TfrmSearchMetaData::finishSearch);
}

void TfrmSearchMetaData::appendHits(const QList<SearchHit>& hits) {
    QList<QTreeWidgetItem*> rows;
    rows.reserve(hits.size());
    for (const SearchHit& hit : hits) {
        auto* row = new QTreeWidgetItem({hit.name, hit.type, hit.text});
        if (!hit.isError()) {
            row->setData(0, kLineRole, hit.line);
            row->setData(0, kColumnRole, hit.column);
        }
        rows.append(row);
    }
    lvFind->addTopLevelItems(rows);
    if (!hits.isEmpty() && m_running)
        lblSearch->setText(QStringLiteral("Seaching \"") + hits.constLast().name +
                           QStringLiteral("\"..."));
}

void TfrmSearchMetaData::finishSearch() {
    Job* job = std::exchange(m_job, nullptr);
    if (!job)
        return;
    job->deleteLater();
    aniSearch->setRange(0, 1);
    aniSearch->hide();
    m_running = false;
    btnStop->setEnabled(false);
    lblSearch->setText(QStringLiteral("Search Completed (") +
                       QString::number(lvFind->topLevelItemCount()) +
                       QStringLiteral(" items found)."));
    Q_EMIT searchFinished();
}

void TfrmSearchMetaData::btnStopClick() {
    if (m_job)
        m_job->cancel();
}

void TfrmSearchMetaData::stopAndWait() {
    if (!m_job)
        return;
    // Closing: the search stops at its next row; the hits it found and its
    // end, already queued to the job, are shown before the window goes.
    m_job->cancel();
    m_job->wait();
    QCoreApplication::sendPostedEvents(m_job, QEvent::MetaCall);
    finishSearch();
}

void TfrmSearchMetaData::closeEvent(QCloseEvent* e) {
    stopAndWait();
    TarnwellWindow::closeEvent(e);
}

void TfrmSearchMetaData::lvFindDblClick(QTreeWidgetItem* item) {
    if (!item)
        return;
    const auto target = openTarget(item->text(1));
    if (!target)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool opened =
        openObjectEditorAt(target->kind, item->text(0), item->data(0, kLineRole).toInt(),
                           item->data(0, kColumnRole).toInt());
    QApplication::restoreOverrideCursor();
    if (!opened)
        QMessageBox::information(this, QStringLiteral("Information"),
                                 QStringLiteral("The ") + QLatin1String(target->editor) +
                                     QStringLiteral(" editor is not available yet."));
}

// ---- command --------------------------------------------------------------------

void SearchMetadata1Click(QWidget* sender) {
    const auto open = TarnwellWindow::openWindows(WindowKind::SearchResults);
    auto* results = open.isEmpty() ? nullptr : qobject_cast<TfrmSearchMetaData*>(open.first());
    if (results && results->isSearching()) {
        QMessageBox::information(sender, QStringLiteral("Information"),
                                 QStringLiteral("Search already in progress."));
        results->bringToFront();
        return;
    }
    TfrmFindInMetaData dialog(sender);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (results) {
        results->bringToFront();
    } else {
        SearchLogin login;
        if (IBDatabase* db = workspace().database)
            login = {db->databaseName(), db->username(), db->password()};
        results = new TfrmSearchMetaData(login);
        results->show();
    }
    results->SearchMetadata(dialog.edSearchString->text(), dialog.sources());
}

} // namespace tarnwell
