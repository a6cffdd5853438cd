/*
 * Shows a caller's parameter record set in a grid and lets the user fill in a value, Null or
 * Default for a parameter. Edits go straight into that record set, so the caller reads the result
 * from there, and values already entered remain even after Cancel. The dialog keeps a plain
 * pointer, so the record set must outlive it. OK first commits the open cell, then checks the
 * entries and closes only when they pass.
 */
#include "editors/TfrmStoredProcParameters.h"

#include "editors/ProcedureParameters.h"
#include "editors/TextDataSet.h"
#include "shell/Help.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tarnwell {

TfrmStoredProcParameters::TfrmStoredProcParameters(TTextDataSet* parameters, QWidget* parent)
    : QDialog(parent), m_parameters(parameters) {
    setWindowTitle(QStringLiteral("Stored Procedure Parameters"));
    struct GridColumn {
        const char* field;
        const char* title;
        int width;
        bool editable;
        bool checkable;
    };
    // Null and Default are check boxes; Default only where the parameter has one.
    static constexpr GridColumn kColumns[] = {{"param_name", "Parameter", 110, false, false},
                                              {"param_type", "Type", 130, false, false},
                                              {"param_value", "Value", 120, true, false},
                                              {"param_null", "Null", 40, false, true},
                                              {"param_default", "Default", 55, false, true}};
    grdParameters = new QTableView(this);
    grdParameters->setObjectName(QStringLiteral("grdParameters"));
    for (const GridColumn& c : kColumns) {
        // These settings are made on the caller's record set, not on the grid, so they remain
        // there after the dialog is gone.
        parameters->setColumnTitle(QString::fromLatin1(c.field), QString::fromLatin1(c.title));
        parameters->setEditable(QString::fromLatin1(c.field), c.editable);
        parameters->setCheckable(QString::fromLatin1(c.field), c.checkable);
    }
    // A value typed passes that value; ticking Null or Default clears the other.
    connect(parameters, &TTextDataSet::dataChanged, this,
            [parameters](const QModelIndex& from, const QModelIndex& to) {
                // Only a change of a single cell is taken as a choice by the user; a signal
                // covering several cells names no one field to favour.
                if (from.row() == to.row() && from.column() == to.column())
                    keepOneChoice(*parameters, from.row(), parameters->fieldName(from.column()));
            });
    grdParameters->setModel(parameters);
    // Hide every field first, then show just those in kColumns, so that other fields of the record
    // set stay out of sight.
    for (int i = 0; i < parameters->columnCount(); ++i)
        grdParameters->setColumnHidden(i, true);
    // Sums the widths really set. At the listed widths that is 110 + 130 + 120 + 40 + 55 = 455, so
    // the window below becomes 535 wide; with the type column at its limit of 320 it becomes 725.
    int gridWidth = 0;
    for (const GridColumn& c : kColumns) {
        const int i = parameters->fieldIndex(QString::fromLatin1(c.field));
        grdParameters->setColumnHidden(i, false);
        grdParameters->setColumnWidth(i, c.width);
        // A type with its default is shown whole.
        if (qstrcmp(c.field, "param_type") == 0) {
            // Fit to the contents, but within 130 and 320: a needed width of 90 gives 130, 200
            // stays 200 and 400 is cut to 320.
            grdParameters->resizeColumnToContents(i);
            grdParameters->setColumnWidth(i, qBound(c.width, grdParameters->columnWidth(i), 320));
        }
        gridWidth += grdParameters->columnWidth(i);
    }
    grdParameters->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grdParameters->setTabKeyNavigation(true);
    grdParameters->setShowGrid(true);
    grdParameters->verticalHeader()->setDefaultSectionSize(22);
    grdParameters->verticalHeader()->setFixedWidth(14);
    const int value = parameters->fieldIndex(QStringLiteral("param_value"));
    // Start in the first Value cell so that typing can begin at once. A routine without inputs has
    // no row to go to.
    if (parameters->recordCount() > 0)
        grdParameters->setCurrentIndex(parameters->index(0, value));

    auto* buttons = new QDialogButtonBox;
    const DialogButtons row = addOkCancelHelp(this, buttons, kHelpContext);
    btnOK = row.ok;
    btnCancel = row.cancel;
    btnHelp = row.help;
    connect(btnOK, &QPushButton::clicked, this, &TfrmStoredProcParameters::okClick);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Parameters:"), this));
    layout->addWidget(grdParameters, 1);
    layout->addWidget(buttons);
    // The columns, the row header, the scroll bar and the margins.
    resize(qMax(520, gridWidth + 80), 260);
}

void TfrmStoredProcParameters::okClick() {
    // Leaving the cell commits a value still in its editor.
    grdParameters->setCurrentIndex(QModelIndex());
    // This must follow the commit above, or the value just typed would be missed. On an error the
    // dialog stays open with the entries kept.
    const QString error = firstParameterError(*m_parameters);
    if (!error.isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Error"), error);
        return;
    }
    accept();
}

} // namespace tarnwell
