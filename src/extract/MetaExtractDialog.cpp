#include "extract/MetaExtractDialog.h"
#include "shell/Help.h"

#include "catalog/DatabaseCatalogue.h"
#include "core/CharacterSets.h"
#include "core/DataPaths.h"
#include "db/IBDatabase.h"
#include "db/IBError.h"
#include "extract/TIBMetaExtract.h"

#include <QApplication>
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

TfrmMetaExtract::TfrmMetaExtract(IBDatabase* db, QWidget* parent) : QDialog(parent), m_db(db) {
    setWindowTitle(QStringLiteral("Metadata Extract"));
    setProperty("helpContext", HelpContext);

    pages = new QTabWidget(this);
    auto* extractPage = new QWidget;
    auto* extractLayout = new QVBoxLayout(extractPage);
    auto* typesLabel = new QLabel(QStringLiteral("Object Types:"));
    lstTypes = new QListWidget;
    typesLabel->setBuddy(lstTypes);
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
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnBrowse, &QPushButton::clicked, this, &TfrmMetaExtract::btnBrowseClick);
    connect(btnHelp, &QPushButton::clicked, this, [this] { Q_EMIT helpRequested(HelpContext); });
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [this] { Q_EMIT helpRequested(HelpContext); });
}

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

void TfrmMetaExtract::progress(const QString& message, int percent) {
    QApplication::processEvents();
    lblExtract->setText(message);
    lblExtract->repaint();
    pbExtract->setValue(percent);
}

void TfrmMetaExtract::reject() {
    if (m_run) {
        m_run->requestCancel();
        return;
    }
    QDialog::reject();
}

void TfrmMetaExtract::btnOKClick() {
    const QString path = edFileName->text();
    if (QFileInfo::exists(path) &&
        QMessageBox::question(this, windowTitle(),
                              QStringLiteral("The file \"") + path +
                                  QStringLiteral("\" exists. Do you wish to overwrite?"),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    setRunning(true);
    {
        TIBMetaExtract extract(this);
        extract.OnProgress = [this](QObject*, const QString& message, int percent) {
            progress(message, percent);
        };
        extract.setDatabase(m_db);
        extract.IncludeData = chkTableData->isChecked();
        extract.UseDrops = chkDrops->isChecked();
        extract.CreateDatabase = chkCreateDB->isChecked();
        extract.IncludePassword = chkIncludePassword->isChecked();
        extract.FileName = path;
        auto ticked = [this](int row) { return lstTypes->item(row)->checkState() == Qt::Checked; };
        extract.Domains = ticked(0);
        extract.Tables = ticked(1);
        extract.Views = ticked(2);
        extract.StoredProcedures = ticked(3);
        extract.Triggers = ticked(4);
        extract.Exceptions = ticked(5);
        extract.Generators = ticked(6);
        extract.UDFs = ticked(7);
        extract.Privileges = ticked(8);
        extract.CharSet = cbCharSet->currentText().trimmed();
        QString leftOut;
        bool cancelled = false;
        m_run = &extract;
        try {
            if (extract.Extract()) {
                leftOut = extract.leftOutText();
                showLeftOut(leftOut);
                QMessageBox::information(this, windowTitle(), extract.resultMessage());
            } else if (extract.cancelRequested()) {
                cancelled = true;
            } else {
                QMessageBox::critical(this, windowTitle(), extract.resultMessage());
            }
        } catch (const EIBError& e) {
            QMessageBox::critical(this, windowTitle(), e.message());
        }
        m_run = nullptr;
        extract.OnProgress = nullptr;
        setRunning(false);
        showLeftOut(leftOut);
        if (cancelled) {
            // The dialog stays, saying so, for another try.
            lblExtract->setText(extract.resultMessage());
            lblExtract->show();
            return;
        }
    }
    accept();
}

int ShowMetaExtract(IBDatabase* db, QWidget* parent) {
    TfrmMetaExtract dialog(db, parent);
    QObject::connect(&dialog, &TfrmMetaExtract::helpRequested, &dialog, &showHelpContext);
    return dialog.exec();
}

} // namespace tarnwell
