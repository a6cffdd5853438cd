/*
 * Offers the texts an unfinished run left in the recovery store, then keeps the current run's
 * texts saved. startCrashRecovery() opens the store first; if that fails there is neither an offer
 * nor a timer. The dialog never touches the store: its result code tells the caller whether to
 * discard. A repeating timer does the saving from then on, and endCrashRecovery() reports the
 * clean end to the store.
 */
#include "shell/RecoveredTextsDialog.h"

#include "core/TextFile.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

namespace tarnwell {

namespace {

// Time between two saves; what was typed since the last one is lost in a crash.
constexpr int kSaveEveryMs = 5000;

QString recoveryFolder() {
    // An empty variable counts as unset.
    QString forced = qEnvironmentVariable("TARNWELL_RECOVERY_DIR");
    if (!forced.isEmpty())
        return forced;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("Recovery"));
}

} // namespace

RecoveredTextsDialog::RecoveredTextsDialog(const QList<RecoveredText>& texts, QWidget* parent)
    : QDialog(parent), m_texts(texts) {
    setObjectName(QStringLiteral("frmRecoveredTexts"));
    setWindowTitle(QStringLiteral("Recovered Texts"));
    auto* intro = new QLabel(
        QStringLiteral("Tarnwell did not end normally last time. These texts were kept from "
                       "its editing windows; save or copy what you need."));
    intro->setWordWrap(true);

    lstTexts = new QListWidget;
    lstTexts->setObjectName(QStringLiteral("lstTexts"));
    // Rows follow the order of m_texts, so a row number is also the index showSelected() uses.
    // Sorting the list would break that.
    for (const RecoveredText& t : m_texts)
        lstTexts->addItem(t.title + QStringLiteral("  (") +
                          QLocale().toString(t.saved, QLocale::ShortFormat) + QStringLiteral(")"));
    edText = new QPlainTextEdit;
    edText->setObjectName(QStringLiteral("edText"));
    edText->setReadOnly(true);
    edText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* split = new QSplitter;
    split->addWidget(lstTexts);
    split->addWidget(edText);
    split->setStretchFactor(1, 2);

    btnSaveAs = new QPushButton(QStringLiteral("Save As..."));
    btnCopy = new QPushButton(QStringLiteral("Copy"));
    btnKeep = new QPushButton(QStringLiteral("Keep for Later"));
    btnDiscard = new QPushButton(QStringLiteral("Discard"));
    // Return picks the choice that loses nothing.
    btnKeep->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnSaveAs);
    buttons->addWidget(btnCopy);
    buttons->addStretch();
    buttons->addWidget(btnKeep);
    buttons->addWidget(btnDiscard);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);
    resize(760, 420);

    connect(lstTexts, &QListWidget::currentRowChanged, this, &RecoveredTextsDialog::showSelected);
    connect(btnSaveAs, &QPushButton::clicked, this, &RecoveredTextsDialog::saveSelected);
    connect(btnCopy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(edText->toPlainText()); });
    // Escape and the window's close button reject as well, so Discard is the one way to Accepted.
    connect(btnKeep, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnDiscard, &QPushButton::clicked, this, &QDialog::accept);
    // Comes after the connections: the change from no row to row 0 runs showSelected(), which
    // fills the text box.
    lstTexts->setCurrentRow(0);
}

void RecoveredTextsDialog::showSelected() {
    const int row = lstTexts->currentRow();
    // currentRow() is -1 when nothing is selected; the box is then emptied and both buttons are
    // disabled.
    edText->setPlainText(row >= 0 && row < m_texts.size() ? m_texts.at(row).text : QString());
    btnSaveAs->setEnabled(row >= 0);
    btnCopy->setEnabled(row >= 0);
}

// Writes what the text box shows, in the default TextEncoding. The dialog stays open afterwards,
// also after an error, so the user can try another file or save another text.
void RecoveredTextsDialog::saveSelected() {
    const QString file = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save Recovered Text"), QString(),
        QStringLiteral("SQL Files (*.sql);;Text Files (*.txt);;All Files (*)"));
    if (file.isEmpty())
        return;
    QString error;
    if (!writeTextFile(file, edText->toPlainText(), TextEncoding(), &error))
        QMessageBox::critical(this, QStringLiteral("Error"), error);
}

void startCrashRecovery(QWidget* parent) {
    RecoveryStore& store = recoveryStore();
    if (!store.open(recoveryFolder()))
        return;
    const QList<RecoveredText> texts = store.abandonedTexts();
    if (!texts.isEmpty()) {
        // exec() returns only when the dialog closes, and the timer starts after that, so these
        // periodic saves do not run while the user is still choosing.
        RecoveredTextsDialog offer(texts, parent);
        if (offer.exec() == QDialog::Accepted)
            store.discardAbandoned();
    }
    auto* timer = new QTimer(qApp);
    // The captured text belongs to the lambda and lasts from one tick to the next; mutable lets it
    // be changed.
    QObject::connect(timer, &QTimer::timeout, [shown = QString()]() mutable {
        RecoveryStore& saving = recoveryStore();
        saving.saveChanged();
        // Said once for each new reason: the texts are then only as safe as
        // their last copy.
        const QString problem = saving.problem();
        // An empty problem is remembered too, which arms the warning again: a reason that is
        // reported, goes away and comes back is shown twice, while one that simply lasts is shown
        // once.
        if (problem.isEmpty() || problem == shown) {
            shown = problem;
            return;
        }
        shown = problem;
        auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Recovery"),
                                    QStringLiteral("Unsaved texts cannot be kept for recovery "
                                                   "after a crash: ") +
                                        problem,
                                    QMessageBox::Ok);
        // Shown without blocking, so the timer's handler returns at once and saving goes on behind
        // the box; it deletes itself when closed.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setModal(false);
        box->show();
    });
    timer->start(kSaveEveryMs);
}

void endCrashRecovery() {
    recoveryStore().finishCleanly();
}

} // namespace tarnwell
