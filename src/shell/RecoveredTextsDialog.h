#pragma once

#include "core/RecoveryStore.h"

#include <QDialog>

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace tarnwell {

// Offers the texts an abnormally ended run left behind: each can be looked at,
// saved to a file or copied. Discard drops them all; Keep for Later leaves them
// to be offered again at the next start.
class RecoveredTextsDialog : public QDialog {
    Q_OBJECT
public:
    explicit RecoveredTextsDialog(const QList<RecoveredText>& texts, QWidget* parent = nullptr);

    QListWidget* lstTexts = nullptr;
    QPlainTextEdit* edText = nullptr;
    QPushButton* btnSaveAs = nullptr;
    QPushButton* btnCopy = nullptr;
    QPushButton* btnKeep = nullptr;
    QPushButton* btnDiscard = nullptr;

private:
    void showSelected();
    void saveSelected();

    QList<RecoveredText> m_texts;
};

// At start: opens the run's recovery folder (TARNWELL_RECOVERY_DIR, else the
// per-user data folder), offers what an abnormal end left, and saves the
// editing windows' texts every few seconds from then on.
void startCrashRecovery(QWidget* parent);
// At a clean end: the run's kept texts go.
void endCrashRecovery();

} // namespace tarnwell
