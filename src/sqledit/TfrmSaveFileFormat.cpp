/*
 * Asks how result rows are to be written to a file: as separated values or as insert statements,
 * and with which columns. The constructor builds all the controls, and the format box switches a
 * stack of option pages. The dialog writes nothing itself; after it is accepted, the caller reads
 * the choices through exportType() and checkedColumns().
 */
#include "sqledit/TfrmSaveFileFormat.h"

#include "shell/Help.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tarnwell {

TfrmSaveFileFormat::TfrmSaveFileFormat(const QStringList& columns, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Save To File..."));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    cmbFormat = new QComboBox(this);
    cmbFormat->addItems({QStringLiteral("Seperated Values"), QStringLiteral("Insert Statement")});

    auto* separatedPage = new QWidget;
    chkFirstRow = new QCheckBox(QStringLiteral("First Row Contains Field Names"));
    chkFirstRow->setChecked(true);
    cmbSep = new QComboBox;
    cmbSep->addItems(
        {QStringLiteral(","), QStringLiteral("TAB"), QStringLiteral("^"), QStringLiteral("~")});
    cmbQual = new QComboBox;
    cmbQual->addItems({QStringLiteral("\""), QStringLiteral("'"), QStringLiteral("(NONE)")});
    auto* form = new QFormLayout(separatedPage);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(chkFirstRow);
    form->addRow(QStringLiteral("Seperator:"), cmbSep);
    form->addRow(QStringLiteral("String Qualifier:"), cmbQual);
    chkBinaryHex = new QCheckBox(QStringLiteral("Binary Blobs as Hexadecimal (else left out)"));
    chkBinaryHex->setObjectName(QStringLiteral("chkBinaryHex"));
    chkBinaryHex->setChecked(true);
    form->addRow(chkBinaryHex);
    pgFormat = new QStackedWidget(this);
    // The pages must stand in the order of the format box, whose index selects them. Insert
    // statements have no options, so their page is blank.
    pgFormat->addWidget(separatedPage);
    pgFormat->addWidget(new QWidget);

    chkListColumns = new QListWidget(this);
    for (const QString& c : columns) {
        // Passing the list as parent appends the item and hands over its ownership. The check box
        // appears only once a check state is set.
        auto* item = new QListWidgetItem(c, chkListColumns);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }

    auto* buttons = new QDialogButtonBox;
    const DialogButtons row = addOkCancelHelp(this, buttons, kHelpContext);
    btnOK = row.ok;
    btnCancel = row.cancel;
    btnHelp = row.help;

    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("Format:"), cmbFormat);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(pgFormat);
    layout->addWidget(new QLabel(QStringLiteral("Export These Columns:"), this));
    layout->addWidget(chkListColumns);
    layout->addWidget(buttons);
    resize(380, 420);
    // Fixes the size just set, so the user cannot resize the dialog.
    setFixedSize(size());

    connect(cmbFormat, &QComboBox::currentIndexChanged, pgFormat, &QStackedWidget::setCurrentIndex);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

// Separator and qualifier are passed on as the labels shown: choosing TAB yields the three letters
// and not a tab character, and "(NONE)" yields that very text, so the code using them must
// translate both. The format is the box's index, 0 for separated values and 1 for inserts.
TExportType TfrmSaveFileFormat::exportType() const {
    TExportType t;
    t.format = cmbFormat->currentIndex();
    t.firstRow = chkFirstRow->isChecked();
    t.separator = cmbSep->currentText();
    t.qualifier = cmbQual->currentText();
    t.binaryAsHex = chkBinaryHex->isChecked();
    return t;
}

// Returns names in the order given to the constructor; the list is empty when nothing is checked.
QStringList TfrmSaveFileFormat::checkedColumns() const {
    QStringList out;
    for (int i = 0; i < chkListColumns->count(); ++i)
        if (chkListColumns->item(i)->checkState() == Qt::Checked)
            out << chkListColumns->item(i)->text();
    return out;
}

} // namespace tarnwell
