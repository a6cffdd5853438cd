#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace tarnwell {

class IBDatabase;
class Job;

// "Metadata Extract": what to extract and where, the run's progress.
class TfrmMetaExtract : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 58;

    explicit TfrmMetaExtract(IBDatabase* db, QWidget* parent = nullptr);
    ~TfrmMetaExtract() override;

    // An extract runs (a job on the connection's worker).
    bool isRunning() const { return m_job != nullptr; }

    QTabWidget* pages = nullptr;
    QListWidget* lstTypes = nullptr;
    QLineEdit* edFileName = nullptr;
    QPushButton* btnBrowse = nullptr;
    QCheckBox* chkTableData = nullptr;
    QCheckBox* chkDrops = nullptr;
    QCheckBox* chkCreateDB = nullptr;
    QCheckBox* chkIncludePassword = nullptr;
    // The character set the extract reads and writes in; the database's own at first.
    QComboBox* cbCharSet = nullptr;
    QLabel* lblExtract = nullptr;
    QProgressBar* pbExtract = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;

Q_SIGNALS:
    // Help button and F1: the window's help context.
    void helpRequested(int context);

public Q_SLOTS:
    // Cancel, Esc and closing: while a run goes on they stop it (the target file stays
    // as it was) and the dialog stays open.
    void reject() override;

private Q_SLOTS:
    void btnOKClick();
    void btnBrowseClick();

private:
    struct Outcome {
        bool succeeded = false;
        bool cancelled = false;
        QString message;
        QString leftOut;
    };

    void setRunning(bool running);
    void showLeftOut(const QString& text);
    void progress(const QString& message, int percent);
    void runEnded();

    IBDatabase* m_db;
    Job* m_job = nullptr; // the run going on, if any
    Outcome m_outcome;
};

// Opens the dialog modally on the given connection; returns the dialog's result.
int ShowMetaExtract(IBDatabase* db, QWidget* parent = nullptr);

} // namespace tarnwell
