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
    };
    static constexpr GridColumn kColumns[] = {{"param_name", "Parameter", 110, false},
                                              {"param_type", "Type", 100, false},
                                              {"param_value", "Value", 100, true}};
    grdParameters = new QTableView(this);
    grdParameters->setObjectName(QStringLiteral("grdParameters"));
    for (const GridColumn& c : kColumns) {
        parameters->setColumnTitle(QString::fromLatin1(c.field), QString::fromLatin1(c.title));
        parameters->setEditable(QString::fromLatin1(c.field), c.editable);
    }
    grdParameters->setModel(parameters);
    for (int i = 0; i < parameters->columnCount(); ++i)
        grdParameters->setColumnHidden(i, true);
    for (const GridColumn& c : kColumns) {
        const int i = parameters->fieldIndex(QString::fromLatin1(c.field));
        grdParameters->setColumnHidden(i, false);
        grdParameters->setColumnWidth(i, c.width);
    }
    grdParameters->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grdParameters->setTabKeyNavigation(true);
    grdParameters->setShowGrid(true);
    grdParameters->verticalHeader()->setDefaultSectionSize(22);
    grdParameters->verticalHeader()->setFixedWidth(14);
    const int value = parameters->fieldIndex(QStringLiteral("param_value"));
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
    resize(380, 260);
}

void TfrmStoredProcParameters::okClick() {
    // Leaving the cell commits a value still in its editor.
    grdParameters->setCurrentIndex(QModelIndex());
    const QString error = firstParameterError(*m_parameters);
    if (!error.isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Error"), error);
        return;
    }
    accept();
}

} // namespace tarnwell
