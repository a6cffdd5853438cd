/*
 * Shows the extract dialog and runs the extract as a job beside it. The constructor builds two
 * pages of settings; OK copies them out of the widgets and starts the job, whose progress signal
 * feeds the label and the bar. The job leaves its result in m_outcome, and its finished signal
 * leads to runEnded, which reads that result, gives up the job and closes the dialog, or keeps it
 * open after a cancel. m_job is set while a run goes on and decides what OK and Cancel do.
 */
#include "extract/MetaExtractDialog.h"
#include "shell/Help.h"

#include "catalog/DatabaseCatalogue.h"
#include "core/CharacterSets.h"
#include "core/DataPaths.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"
#include "db/Job.h"
#include "extract/TIBMetaExtract.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tarnwell {

// A null or closed connection is accepted here; the character set box then stays empty, and
// btnOKClick deals with the null pointer.
TfrmMetaExtract::TfrmMetaExtract(IBDatabase* db, QWidget* parent) : QDialog(parent), m_db(db) {
    setWindowTitle(QStringLiteral("Metadata Extract"));
    setProperty("helpContext", HelpContext);

    pages = new QTabWidget(this);
    auto* extractPage = new QWidget;
    auto* extractLayout = new QVBoxLayout(extractPage);
    auto* typesLabel = new QLabel(QStringLiteral("Object Types:"));
    lstTypes = new QListWidget;
    typesLabel->setBuddy(lstTypes);
    // The row order is a contract with btnOKClick, which reads the ticks by row number: row 0 is
    // Domains, row 8 Privileges. A type added in the middle would shift the later ones onto the
    // wrong kinds.
    for (const char* type : {"Domains", "Tables", "Views", "Stored Procedures", "Triggers",
                             "Exceptions", "Generators", "User Defined Functions", "Privileges"}) {
        auto* item = new QListWidgetItem(QString::fromLatin1(type), lstTypes);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    auto* fileLabel = new QLabel(QStringLiteral("Filename:"));
    // The user's own folder: an installed program folder is not writable.
    edFileName = new QLineEdit(QDir(userDocumentsDir()).filePath(QStringLiteral("extract.sql")));
    fileLabel->setBuddy(edFileName);
    btnBrowse = new QPushButton(QStringLiteral("..."));
    btnBrowse->setFixedWidth(btnBrowse->fontMetrics().horizontalAdvance(QStringLiteral("...")) +
                             16);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(edFileName, 1);
    fileRow->addWidget(btnBrowse);
    extractLayout->addWidget(typesLabel);
    extractLayout->addWidget(lstTypes, 1);
    extractLayout->addWidget(fileLabel);
    extractLayout->addLayout(fileRow);
    pages->addTab(extractPage, QStringLiteral("Extract"));

    auto* optionsPage = new QWidget;
    auto* optionsLayout = new QVBoxLayout(optionsPage);
    chkTableData = new QCheckBox(QStringLiteral("Include Data for Tables"));
    chkDrops = new QCheckBox(QStringLiteral("Use Drop Statements"));
    chkCreateDB = new QCheckBox(QStringLiteral("Generate 'create database' statement"));
    chkIncludePassword = new QCheckBox(
        QStringLiteral("Include Password in 'connect' and 'create database' statements"));
    for (QCheckBox* box : {chkTableData, chkDrops, chkCreateDB, chkIncludePassword})
        optionsLayout->addWidget(box);
    auto* charSetLabel = new QLabel(QStringLiteral("Character Set:"));
    cbCharSet = new QComboBox;
    cbCharSet->setEditable(true);
    cbCharSet->addItems(characterSetNames());
    charSetLabel->setBuddy(cbCharSet);
    QString defaultCharSet;
    if (m_db && m_db->connected()) {
        try {
            defaultCharSet = databaseCharacterSet(m_db->catalogue()).trimmed();
        } catch (const EIBError&) {
        }
        // The name is empty both when the catalogue gives none and when reading it failed: that
        // error is swallowed, and the box says NONE.
        if (defaultCharSet.isEmpty())
            defaultCharSet = QStringLiteral("NONE");
    }
    cbCharSet->setCurrentText(defaultCharSet);
    auto* charSetRow = new QHBoxLayout;
    charSetRow->addWidget(charSetLabel);
    charSetRow->addWidget(cbCharSet, 1);
    optionsLayout->addLayout(charSetRow);
    optionsLayout->addStretch(1);
    pages->addTab(optionsPage, QStringLiteral("Options"));

    lblExtract = new QLabel;
    lblExtract->setWordWrap(true);
    pbExtract = new QProgressBar;
    pbExtract->setRange(0, 100);
    lblExtract->hide();
    pbExtract->hide();

    btnOK = new QPushButton(QStringLiteral("OK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"));
    btnHelp = new QPushButton(QStringLiteral("Help"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addWidget(lblExtract);
    layout->addWidget(pbExtract);
    layout->addLayout(buttons);
    resize(420, 400);

    connect(btnOK, &QPushButton::clicked, this, &TfrmMetaExtract::btnOKClick);
    // QDialog::reject is virtual, so this reaches the override below, and Cancel stops a run
    // before it closes anything.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnBrowse, &QPushButton::clicked, this, &TfrmMetaExtract::btnBrowseClick);
    connect(btnHelp, &QPushButton::clicked, this, [this] { Q_EMIT helpRequested(HelpContext); });
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [this] { Q_EMIT helpRequested(HelpContext); });
}

// The chosen path only fills the edit; nothing is opened or created until OK. A name typed without
// an extension gets .sql.
void TfrmMetaExtract::btnBrowseClick() {
    QFileDialog dialog(this, QStringLiteral("Extract File Name"), edFileName->text());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("sql"));
    dialog.setNameFilters({QStringLiteral("SQL Files (*.sql)"),
                           QStringLiteral("Text Files (*.txt)"),
                           QStringLiteral("All Files (*.*)")});
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        edFileName->setText(dialog.selectedFiles().constFirst());
}

// Switches between idle and running. Ending a run hides the label too, so runEnded must set and
// show any closing text after this call, not before.
void TfrmMetaExtract::setRunning(bool running) {
    // Cancel stays usable: it stops the run.
    pages->setEnabled(!running);
    btnOK->setEnabled(!running);
    if (running)
        lblExtract->clear();
    lblExtract->setVisible(running);
    pbExtract->setVisible(running);
}

void TfrmMetaExtract::showLeftOut(const QString& text) {
    // The status line keeps saying what the script lacks.
    if (text.isEmpty())
        return;
    pbExtract->hide();
    lblExtract->setText(text);
    lblExtract->show();
}

// A negative percent changes the text only and leaves the bar where it stands.
void TfrmMetaExtract::progress(const QString& message, int percent) {
    lblExtract->setText(message);
    if (percent >= 0)
        pbExtract->setValue(percent);
}

// During a run this only asks the job to stop and returns at once; the dialog stays at least until
// runEnded has cleared m_job.
void TfrmMetaExtract::reject() {
    if (m_job) {
        m_job->cancel();
        return;
    }
    QDialog::reject();
}

// The job's function holds this dialog's pointer and delivers into m_outcome, so the job goes
// first, while the members still exist. Deleting null does nothing.
TfrmMetaExtract::~TfrmMetaExtract() {
    delete m_job;
}

// Everything the run needs is read from the widgets here, on the GUI thread, and captured by
// value: the lambda runs on the worker, where widgets must not be touched. A second click during a
// run is ignored.
void TfrmMetaExtract::btnOKClick() {
    if (m_job)
        return;
    const QString path = edFileName->text();
    if (QFileInfo::exists(path) &&
        QMessageBox::question(this, windowTitle(),
                              QStringLiteral("The file \"") + path +
                                  QStringLiteral("\" exists. Do you wish to overwrite?"),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    auto ticked = [this](int row) { return lstTypes->item(row)->checkState() == Qt::Checked; };
    ExtractKinds kinds;
    kinds.Domains = ticked(0);
    kinds.Tables = ticked(1);
    kinds.Views = ticked(2);
    kinds.StoredProcedures = ticked(3);
    kinds.Triggers = ticked(4);
    kinds.Exceptions = ticked(5);
    kinds.Generators = ticked(6);
    kinds.UDFs = ticked(7);
    kinds.Privileges = ticked(8);
    const bool includeData = chkTableData->isChecked();
    const bool useDrops = chkDrops->isChecked();
    const bool createDb = chkCreateDB->isChecked();
    const bool includePassword = chkIncludePassword->isChecked();
    const QString charSet = cbCharSet->currentText().trimmed();
    IBDatabase* db = m_db;
    // Cleared so that a run ending without a result cannot show the one before it.
    m_outcome = {};
    try {
        if (!db)
            throw EIBError(QStringLiteral("Database not assigned"));
        // The extract reads on the connection's worker; the dialog only shows its
        // progress and takes Cancel.
        m_job = Job::startOnConnection(
            *db,
            [=, this](JobControl& control) {
                TIBMetaExtract extract;
                extract.OnProgress = [&control, &extract](QObject*, const QString& message,
                                                          int percent) {
                    // A cancel is noticed only here, when the extract reports progress, and is
                    // passed on as a request.
                    if (control.cancelled())
                        extract.requestCancel();
                    control.report(message, percent);
                };
                extract.setDatabase(db);
                extract.IncludeData = includeData;
                extract.UseDrops = useDrops;
                extract.CreateDatabase = createDb;
                extract.IncludePassword = includePassword;
                extract.FileName = path;
                // Assigns only the ExtractKinds base of the object; the other settings made here
                // stay.
                static_cast<ExtractKinds&>(extract) = kinds;
                extract.CharSet = charSet;
                Outcome outcome;
                outcome.succeeded = extract.Extract();
                // A cancel that comes too late, after the script is complete, counts as success.
                outcome.cancelled = !outcome.succeeded && extract.cancelRequested();
                outcome.message = extract.resultMessage();
                outcome.leftOut = outcome.succeeded ? extract.leftOutText() : QString();
                control.deliver([this, outcome] { m_outcome = outcome; });
            },
            this);
    } catch (const EIBError& e) {
        // No job came into being, so m_job is still null and runEnded will not follow; the dialog
        // closes here.
        QMessageBox::critical(this, windowTitle(), e.message());
        accept();
        return;
    }
    connect(m_job, &Job::progress, this, &TfrmMetaExtract::progress);
    connect(m_job, &Job::finished, this, &TfrmMetaExtract::runEnded);
    setRunning(true);
}

void TfrmMetaExtract::runEnded() {
    // The error is copied before the job goes. deleteLater is needed because this slot is run by
    // the job's own signal; m_job is cleared at once, so the dialog counts as idle from here on.
    const QString failure = m_job->error();
    m_job->deleteLater();
    m_job = nullptr;
    setRunning(false);
    // An error of the job itself, as opposed to a failure the extract reports through m_outcome.
    if (!failure.isEmpty()) {
        QMessageBox::critical(this, windowTitle(), failure);
        accept();
        return;
    }
    showLeftOut(m_outcome.leftOut);
    if (m_outcome.cancelled) {
        // The dialog stays, saying so, for another try.
        lblExtract->setText(m_outcome.message);
        lblExtract->show();
        return;
    }
    if (m_outcome.succeeded)
        QMessageBox::information(this, windowTitle(), m_outcome.message);
    else
        QMessageBox::critical(this, windowTitle(), m_outcome.message);
    accept();
}

// The result does not tell success: a failed run ends in accept() too, just as a successful one
// does.
int ShowMetaExtract(IBDatabase* db, QWidget* parent) {
    TfrmMetaExtract dialog(db, parent);
    QObject::connect(&dialog, &TfrmMetaExtract::helpRequested, &dialog, &showHelpContext);
    return dialog.exec();
}

} // namespace tarnwell
